// SPDX-License-Identifier: GPL-3.0-or-later
// The where-used dialogs "Použití dílce" and "Použití korpusu": the warning,
// a list of the copies with a tick per row, "Vybrat vše", "Tisk", OK and
// Storno. They work on the caller's list: ticking sets its Use.
#pragma once

#include "catalogue/uParametric.h"
#include "data/uDMDatabase.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QTableWidget;

class TFRMPouzite : public QDialog
{
    Q_OBJECT
public:
    struct TColumn
    {
        QString Title; // in the grid
        QString PrintTitle; // on the printed page
    };

    QTableWidget *Grid() const { return m_grid; }
    // Ticks every row.
    void SelectAll();
    // Writes the page of the ticked rows to the temporary folder and hands it
    // to the print program.
    void Print();
    // The page "Tisk" writes.
    QString Page() const;

protected:
    TFRMPouzite(const QString &objectName, const QString &caption, const QString &firstText,
        const QString &secondText, std::vector<TColumn> columns, QWidget *parent);
    // The rows' texts after "Výběr" and their ticks, from the caller's list.
    void Fill(const std::vector<QStringList> &rows, const std::vector<bool> &ticked);
    // A tick changed in the grid.
    virtual void SetUse(int row, bool use) = 0;

private:
    std::vector<TColumn> m_columns;
    QTableWidget *m_grid;
};

class TFRMDilcePouzite : public TFRMPouzite
{
    Q_OBJECT
public:
    TFRMDilcePouzite(TDilecPouzitiList &list, QWidget *parent = nullptr);

protected:
    void SetUse(int row, bool use) override;

private:
    TDilecPouzitiList &m_list;
};

class TFRMKorpusPouzite : public TFRMPouzite
{
    Q_OBJECT
public:
    TFRMKorpusPouzite(TKorpusPouzitiList &list, QWidget *parent = nullptr);

protected:
    void SetUse(int row, bool use) override;

private:
    TKorpusPouzitiList &m_list;
};
