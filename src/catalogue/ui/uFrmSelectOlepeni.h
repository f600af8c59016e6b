// SPDX-License-Identifier: GPL-3.0-or-later
// "Vyberte olepení": the edge bandings of the orders database to put on a
// shape segment, opened at the mouse.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

class TDBGrid;
class TQueryDataset;

struct TOlepeniVolba
{
    int IdOlepeni = 0;
    float Tloustka = 0;
};

class TFRMSelectOlepeni : public QDialog
{
    Q_OBJECT
public:
    // Raises EKorvelError when the bandings cannot be read.
    explicit TFRMSelectOlepeni(const QSqlDatabase &zakazka, QWidget *parent = nullptr);
    ~TFRMSelectOlepeni() override;
    // Moves the top left corner to the cursor, kept on the screen under it.
    void PlaceAt(const QPoint &cursor);
    // The selected banding; nothing while none is selected.
    std::optional<TOlepeniVolba> Selected() const;
    TDBGrid *Grid() const { return m_grid; }
    TQueryDataset *Dataset() const { return m_olepeni; }
    // OK: refused with a message unless a banding a segment can hold is selected.
    void accept() override;
    // At the mouse; the chosen banding on OK, nothing when closed.
    static std::optional<TOlepeniVolba> Choose(QWidget *parent, const QSqlDatabase &zakazka);

private:
    TQueryDataset *m_olepeni;
    TDBGrid *m_grid;
};
