// SPDX-License-Identifier: GPL-3.0-or-later
// "Výběr dílce": a catalogue part and its kind in the carcass, the parts whose
// orientation suits the kind listed first.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class TDBGrid;
class TDBLookupComboBox;
class TMemoryTable;
class TQueryDataset;

struct TDilecVolba
{
    int IdDilce = -1;
    QString Typ;
    QString Olepeni;
};

class TFRMDilceVyber : public QDialog
{
    Q_OBJECT
public:
    // Raises EKorvelError when the catalogue cannot be read.
    TFRMDilceVyber(const QSqlDatabase &katalog, const QString &typ, QWidget *parent = nullptr);
    ~TFRMDilceVyber() override;
    // The chosen kind (held in a scratch row that is never saved).
    QString Typ() const;
    void SetTyp(const QString &typ);
    // The selected part with the chosen kind; nothing for an empty list.
    std::optional<TDilecVolba> Selected() const;
    TQueryDataset *Dilce() const { return m_dilce; }
    TDBGrid *Grid() const { return m_grid; }
    TDBLookupComboBox *TypCombo() const { return m_typCombo; }
    // OK over an empty list closes as cancelled.
    void accept() override;
    static std::optional<TDilecVolba> Choose(
        QWidget *parent, const QSqlDatabase &katalog, const QString &typ);

private:
    void ReadDilce();

    TMemoryTable *m_volba;
    TQueryDataset *m_typy;
    TQueryDataset *m_dilce;
    TDBLookupComboBox *m_typCombo;
    TDBGrid *m_grid;
};
