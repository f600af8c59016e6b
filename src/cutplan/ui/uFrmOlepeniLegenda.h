// SPDX-License-Identifier: GPL-3.0-or-later
// "Legenda olepení": every edge banding of the orders database with its colour.
#pragma once

#include <QDialog>
#include <QStringList>

class QTableWidget;
class TDMDatabase;

class TFRMOlepeniLegenda : public QDialog
{
    Q_OBJECT
public:
    // Raises EKorvelError when the bandings cannot be read.
    explicit TFRMOlepeniLegenda(const TDMDatabase &dm, QWidget *parent = nullptr);
    QTableWidget *Grid() const { return m_grid; }
    // "Tisk": the grid as an HTML page to the print program.
    void Print();

private:
    QTableWidget *m_grid;
    QStringList m_rows;
};
