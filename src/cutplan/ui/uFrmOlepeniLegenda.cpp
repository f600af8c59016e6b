// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmOlepeniLegenda.h"

#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "cutplan/ui/uFrmNarezovyPlan.h"
#include "cutplan/uPlanPartsList.h"
#include "data/uDMDatabase.h"

#include <QDateTime>
#include <QLocale>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows the edge bandings in a read-only grid and prints them. The constructor reads the list
// once, splits each line into cells for the grid and keeps the raw lines in m_rows. Print builds
// its page from those lines, not from the grid or the database, so paper and window show the state
// at the time of opening. The data module is used only during construction and is not kept.
TFRMOlepeniLegenda::TFRMOlepeniLegenda(const TDMDatabase &dm, QWidget *parent)
    : QDialog(parent)
    , m_grid(new QTableWidget(0, 4, this))
{
    setObjectName(QStringLiteral("FRMOlepeniLegenda"));
    setWindowTitle(QStringLiteral("Legenda olepení"));
    setFixedSize(539, 471);
    m_grid->setObjectName(QStringLiteral("sgOlepeni"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Název barvy"), QStringLiteral("Popis"),
        QStringLiteral("Tloušťka (mm)"), QStringLiteral("Šířka (mm)")});
    m_grid->setColumnWidth(0, 100);
    m_grid->setColumnWidth(1, 200);
    m_grid->setColumnWidth(2, 100);
    // The three set widths add up to 400 in a dialog 539 wide; the last column stretches over
    // whatever the grid has left.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList rows;
    dm.OlepeniBarvyList(&rows);
    m_rows = rows;
    for (const QString &line : rows) {
        const QStringList cells = LegendCells(line);
        // A line that yields no cells gets no grid row, though it stays in m_rows for printing.
        // Any other result must hold at least four cells, since indexes 0 to 3 are read below.
        if (cells.isEmpty())
            continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    auto *close = new QPushButton(QStringLiteral("Zavřít"), this);
    close->setObjectName(QStringLiteral("btnZavrit"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *print = new QPushButton(QStringLiteral("Tisk"), this);
    print->setObjectName(QStringLiteral("btnTisk"));
    ConnectGuarded(print, &QPushButton::clicked, this, [this] { Print(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

void TFRMOlepeniLegenda::Print()
{
    const QString html =
        LegendHtml(m_rows, QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    // The folder and the file name are joined without a separator, so GetTempFolder has to end
    // with one. The page goes out through the plan window's static Dialogs, like the plan's own
    // lists.
    TFRMNarezovyPlan::Dialogs().PrintPage(GetTempFolder() + PlanPageFileName(), html);
}
