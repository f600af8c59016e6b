// SPDX-License-Identifier: GPL-3.0-or-later
// "Vyberte zakázku a zakázkový list": the order sheet a hand part goes to.
#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QTreeWidget;

struct TZakazkaListChoice
{
    int idZakazka = 0;
    int idZakazkaList = 0;
    QString ZakazkaNazev;
    QString ZakazkaListNazev;
};

class TFRMVyberZakazka : public QDialog
{
    Q_OBJECT
public:
    // Raises EKorvelError when the orders cannot be read.
    explicit TFRMVyberZakazka(const QSqlDatabase &orders, QWidget *parent = nullptr);

    QTreeWidget *Tree() const { return m_tree; }
    // The chosen sheet; valid after OK.
    TZakazkaListChoice Choice() const;
    void accept() override;

private:
    void Fill(const QSqlDatabase &orders);

    QTreeWidget *m_tree;
};
