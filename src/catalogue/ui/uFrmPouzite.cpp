// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPouzite.h"

#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "catalogue/uPouzitiPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists the places where a part or a carcass is already used and lets the user tick those that
// should take the new size. The base dialog builds the texts, grid and buttons; a subclass turns
// its list into rows, hands them to Fill and writes ticks back in SetUse. Grid row and list index
// are the same number throughout, so neither side may be sorted or shortened while the dialog is
// open. Ticks reach the caller's list at once, not on OK, so after a cancelled dialog the list
// still holds them and the dialog result must be checked.
constexpr int kWidth = 695;
constexpr int kHeight = 363;

// Word wrap is needed because the dialog has a fixed width and the warning texts are longer than
// one line.
QLabel *Text(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Leaves the grid without rows, because the virtual SetUse and the subclass's list are not
// available until the subclass constructor runs; that one calls Fill.
TFRMPouzite::TFRMPouzite(const QString &objectName, const QString &caption,
    const QString &firstText, const QString &secondText, std::vector<TColumn> columns,
    QWidget *parent)
    : QDialog(parent)
    , m_columns(std::move(columns))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    QLabel *heading =
        Text(this, QStringLiteral("lblUpozorneni"), QStringLiteral("Důležité upozornění"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(Text(this, QStringLiteral("lblText1"), firstText));
    layout->addWidget(Text(this, QStringLiteral("lblText2"), secondText));

    // One column more than the caller described, for the tick in column 0. Four described columns
    // give a grid of five.
    m_grid = new QTableWidget(0, int(m_columns.size()) + 1, this);
    m_grid->setObjectName(QStringLiteral("DBGPouziti"));
    QStringList titles{QStringLiteral("Výběr")};
    for (const TColumn &column : m_columns)
        titles << column.Title;
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Blocks typing into the texts; the tick boxes still react, as they depend on the item flags
    // set in Fill.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout();
    auto *all = new QLabel(QStringLiteral("<a href=\"all\">Vybrat vše</a>"), this);
    all->setObjectName(QStringLiteral("lblVybratVse"));
    buttons->addWidget(all);
    buttons->addStretch(1);
    auto *print = new QPushButton(QStringLiteral("Tisk"), this);
    print->setObjectName(QStringLiteral("btnTisk"));
    print->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *storno = new QPushButton(QStringLiteral("&Storno"), this);
    storno->setObjectName(QStringLiteral("btnStorno"));
    storno->setAutoDefault(false);
    buttons->addWidget(print);
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    layout->addLayout(buttons);

    connect(all, &QLabel::linkActivated, this, [this] { SelectAll(); });
    // Printing goes through the guarded connection, unlike the plain ones around it, because it
    // writes a file and starts other work that can fail.
    ConnectGuarded(print, &QPushButton::clicked, this, [this] { Print(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged fires for a change in any cell, so the column is tested before the check state
    // is taken as a tick. Ticks set by mouse, by keyboard and by SelectAll all arrive here.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            SetUse(item->row(), item->checkState() == Qt::Checked);
    });
}

// Needs one entry in ticked for each row, since it is indexed without a bounds check. Calling it
// again replaces the contents, as the row count is set anew and each cell gets a new item.
void TFRMPouzite::Fill(const std::vector<QStringList> &rows, const std::vector<bool> &ticked)
{
    // Without the blocker, setting up the items would emit itemChanged and write the ticks
    // straight back through SetUse while the grid is still half filled.
    const QSignalBlocker blocker(m_grid);
    m_grid->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        auto *tick = new QTableWidgetItem();
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(ticked[size_t(row)] ? Qt::Checked : Qt::Unchecked);
        m_grid->setItem(row, 0, tick);
        // Texts move one column to the right to leave column 0 to the tick: text 0 lands in column
        // 1, text 3 in column 4.
        for (int column = 0; column < rows[size_t(row)].size(); ++column)
            m_grid->setItem(row, column + 1, new QTableWidgetItem(rows[size_t(row)][column]));
    }
    m_grid->resizeColumnsToContents();
}

// Signals are left on here, so that each newly ticked row passes through itemChanged to SetUse and
// the list follows the grid. Rows already ticked do not change and emit nothing.
void TFRMPouzite::SelectAll()
{
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->item(row, 0)->setCheckState(Qt::Checked);
}

// Reads the texts and ticks from the grid, so the page matches what is on screen. With no row
// ticked it still builds a page, from the headings and an empty row list.
QString TFRMPouzite::Page() const
{
    QStringList headings;
    for (const TColumn &column : m_columns)
        headings << column.PrintTitle;
    std::vector<QStringList> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->item(row, 0)->checkState() != Qt::Checked)
            continue;
        QStringList cells;
        // Starts at 1 to skip the tick column, which keeps the cells in step with the headings
        // taken from m_columns.
        for (int column = 1; column < m_grid->columnCount(); ++column)
            cells << m_grid->item(row, column)->text();
        rows.push_back(cells);
    }
    return PouzitiPage(headings, rows);
}

void TFRMPouzite::Print()
{
    // The name is appended as it is, so the folder has to end with a separator.
    PrintHtml(GetTempFolder() + QStringLiteral("Korvel.html"), Page());
}

// --- the part's copies ---------------------------------------------------------------

TFRMDilcePouzite::TFRMDilcePouzite(TDilecPouzitiList &list, QWidget *parent)
    : TFRMPouzite(QStringLiteral("FRMDilcePouzite"), QStringLiteral("Použití dílce"),
        QStringLiteral("Pokoušíte se změnit velikost dílce, který je již použit v korpusu "
                       "nebo v zákazce. V tabulce jsou zobrazeny dané korpusy."),
        QStringLiteral("Můžete novou velikost dílce automaticky změnit i v korpusech. Stačí "
                       "v seznamu vybrat daný záznam. \nVýběr záznamu provedete "
                       "zaškrtnutím (první sloupeček)"),
        {{QStringLiteral("Použití"), QStringLiteral("Použití")},
            {QStringLiteral("Ev. číslo korpusu"), QStringLiteral("Ev. číslo korpusu")},
            {QStringLiteral("Typ dílce v korpusu"), QStringLiteral("Typ dílce v korpusu")},
            {QStringLiteral("Popis korpusu"), QStringLiteral("Popis kurpusu")}},
        parent)
    , m_list(list)
{
    // The texts must follow the order of the columns passed to the base above, as Fill matches
    // them by position only.
    std::vector<QStringList> rows;
    std::vector<bool> ticked;
    for (const TDilecPouziti &row : m_list) {
        rows.push_back({row.Pouziti, row.EvCislo, row.Typ, row.Popis});
        ticked.push_back(row.Use);
    }
    Fill(rows, ticked);
}

// Writes through the reference to the caller's list, which therefore has to outlive the dialog.
void TFRMDilcePouzite::SetUse(int row, bool use)
{
    m_list.at(size_t(row)).Use = use;
}

// --- the carcass's copies ------------------------------------------------------------

TFRMKorpusPouzite::TFRMKorpusPouzite(TKorpusPouzitiList &list, QWidget *parent)
    : TFRMPouzite(QStringLiteral("FRMKorpusPouzite"), QStringLiteral("Použití korpusu"),
        QStringLiteral("Pokoušíte se změnit velikost korpusu, který je již použit v zákazce. "
                       "V tabulce jsou zobrazeny dané korpusy a zakázky"),
        QStringLiteral("Můžete novou velikost korpusu automaticky změnit i v korpusech v "
                       "zakázce. Stačí v seznamu vybrat daný záznam. \nVýběr záznamu "
                       "provedete zaškrtnutím (první sloupeček)"),
        {{QStringLiteral("Ev. číslo"), QStringLiteral("Ev. číslo")},
            {QStringLiteral("Typ korpusu"), QStringLiteral("Typ korpusu")},
            {QStringLiteral("Zakázka"), QStringLiteral("Zakázka")},
            {QStringLiteral("List zakázky"), QStringLiteral("List zakázky")},
            {QStringLiteral("Popis korpusu"), QStringLiteral("Popis korpusu")}},
        parent)
    , m_list(list)
{
    // Five texts per row for the five columns above; the order name and sheet name come before the
    // description, as in the headings.
    std::vector<QStringList> rows;
    std::vector<bool> ticked;
    for (const TKorpusPouziti &row : m_list) {
        rows.push_back({row.EvCislo, row.Typ, row.ZakazkaNazev, row.ZakazkaListNazev, row.Popis});
        ticked.push_back(row.Use);
    }
    Fill(rows, ticked);
}

void TFRMKorpusPouzite::SetUse(int row, bool use)
{
    m_list.at(size_t(row)).Use = use;
}
