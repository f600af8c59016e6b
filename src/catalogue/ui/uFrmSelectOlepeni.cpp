// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmSelectOlepeni.h"

#include "base/uUserInterface.h"
#include "catalogue/uKatalogDialogs.h"
#include "dataset/uQueryDataset.h"
#include "uListGrid.h"
#include "widgets/uDBGrid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Offers the edge bandings in a read-only list near the mouse and returns the id and thickness of
// the selected one. The grid shows the dataset m_olepeni, and Selected reads that dataset's
// current row rather than the grid. Closing with OK runs through the overridden accept, which
// keeps the dialog open while the selection is refused. Choose places the dialog before running it
// and reads the selection while the dialog and its dataset still exist.
TFRMSelectOlepeni::TFRMSelectOlepeni(const QSqlDatabase &zakazka, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_olepeni(new TQueryDataset(zakazka, QStringLiteral("SELECT * FROM kd_Olepeni"), this))
{
    setObjectName(QStringLiteral("FRMSelectOlepeni"));
    setWindowTitle(QStringLiteral("Vyberte olepení"));
    setFixedSize(428, 294);
    m_olepeni->SetUpdateTable(QStringLiteral("kd_Olepeni"), QStringLiteral("IdOlepeni"));
    m_olepeni->SetReadOnly(true);
    m_olepeni->Open();
    m_olepeni->SetSort(QStringLiteral("Popis"));
    // Moves to the first row after sorting, so the selection starts at the top of the list as
    // shown.
    m_olepeni->First();
    // The grid's callback calls the overridden accept, so it passes the same check as the OK
    // button.
    m_grid = MakeListGrid(
        QStringLiteral("DBGOlepeni"), m_olepeni,
        {{"Popis", QStringLiteral("Název")}, {"Tloustka", QStringLiteral("Tloušťka (mm)")},
            {"Sirka", QStringLiteral("Šířka (mm)")}},
        [this] { accept(); }, this);
    m_grid->setColumnWidth(0, 200);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFRMSelectOlepeni::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    m_grid->setFocus();
}

TFRMSelectOlepeni::~TFRMSelectOlepeni() = default;

// A cursor that lies on no screen falls back to the primary one; with no screen at all, an area of
// the dialog's own size at the cursor stands in.
void TFRMSelectOlepeni::PlaceAt(const QPoint &cursor)
{
    QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(cursor, size());
    // Before the window is first shown its frame may not be known, so the plain size serves as the
    // lower bound.
    move(SelectOlepeniPlacement(cursor, frameGeometry().size().expandedTo(size()), area));
}

std::optional<TOlepeniVolba> TFRMSelectOlepeni::Selected() const
{
    // Tested before any field is read, as there is no current row to read from in these cases.
    if (m_olepeni->IsEmpty() || m_olepeni->CurrentRow() < 0)
        return std::nullopt;
    const int id = m_olepeni->AsInteger(QStringLiteral("IdOlepeni"));
    // An id of 0 counts as no selection, which matches the 0 that accept passes on for an empty
    // result.
    if (id == 0)
        return std::nullopt;
    return TOlepeniVolba{id, float(m_olepeni->AsFloat(QStringLiteral("Tloustka")))};
}

// Returning without calling the base keeps the dialog open, with the focus back in the list for
// another choice.
void TFRMSelectOlepeni::accept()
{
    const std::optional<TOlepeniVolba> selected = Selected();
    const QString refusal = SelectOlepeniRefusal(selected ? selected->IdOlepeni : 0);
    if (!refusal.isEmpty()) {
        UI().ShowWarning(refusal);
        m_grid->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<TOlepeniVolba> TFRMSelectOlepeni::Choose(QWidget *parent, const QSqlDatabase &zakazka)
{
    TFRMSelectOlepeni dialog(zakazka, parent);
    dialog.PlaceAt(QCursor::pos());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Selected();
}
