// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmSklad.h"

#include "base/uValueRanges.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "widgets/uDBGrid.h"
#include "widgets/uFrmPicture.h"

#include <QChildEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
// Sets up an editable grid over the kd_Sklad table and adds a texture preview on Ctrl+click. The
// constructor loads the decor names, opens the table, attaches range checks and gives each column
// its editor, then puts the window's event filter on the grid and its viewport. The filter turns
// Ctrl and mouse events into a cursor change or a call to ShowTexture, which reads the dataset's
// current row. So the grid's current cell has to be moved before the preview is asked for.
constexpr int kDekorColumn = 4;
}

TFRMSklad::TFRMSklad(TDMDatabase &database)
    : TFRMLookupEditor(QStringLiteral("FRMSklad"), QStringLiteral("Sklad desek"))
    , m_database(database)
{
    BusyUntilShown();
    m_dekors = m_database.DekorList();
    OpenTable(m_database.ADOConnectionZakazka(),
        {QStringLiteral("kd_Sklad"), QStringLiteral("idSklad"), QStringLiteral("Delka"),
            {{QStringLiteral("Delka"), QStringLiteral("Délka (mm) - směr let")},
                {QStringLiteral("Sirka"), QStringLiteral("Šířka (mm)")},
                {QStringLiteral("Tloustka"), QStringLiteral("Tloušťka (mm)")},
                {QStringLiteral("Pocet"), QStringLiteral("Počet")},
                {QStringLiteral("Dekor"),
                    QStringLiteral("Dekor (typ fólie) - název musí být "
                                   "stejný se jménem textury z ArConu")},
                {QStringLiteral("Cena"), QStringLiteral("Orientační cena za m2")},
                {QStringLiteral("Unicolor"), QStringLiteral("Unicolor")}}});
    // Pocet, Dekor and Unicolor have no entry here, so this call attaches no check to them.
    CheckRangesBeforePost(
        {{QStringLiteral("Delka"), CheckBoardSize}, {QStringLiteral("Sirka"), CheckBoardSize},
            {QStringLiteral("Tloustka"), CheckThickness}, {QStringLiteral("Cena"), CheckPrice}});
    // Column numbers follow the order of the field list passed to OpenTable: 0 is Delka, 4 is
    // Dekor, 6 is Unicolor. Moving a field there means renumbering these calls, kDekorColumn and
    // the resize loop below.
    Grid()->SetColumnEditor(0, TColumnEditor::Calc(TCalcFormat::TwoDecimals));
    Grid()->SetColumnEditor(1, TColumnEditor::Calc(TCalcFormat::TwoDecimals));
    Grid()->SetColumnEditor(2, TColumnEditor::Calc(TCalcFormat::Whole));
    Grid()->SetColumnEditor(3, TColumnEditor::Spin());
    Grid()->SetColumnEditor(kDekorColumn, TColumnEditor::Combo([this] { return m_dekors; }, 15));
    Grid()->SetColumnEditor(5, TColumnEditor::Calc(TCalcFormat::Whole));
    Grid()->SetColumnEditor(6, TColumnEditor::Check());
    Grid()->horizontalHeader()->setSectionResizeMode(kDekorColumn, QHeaderView::Stretch);
    for (int column : {0, 1, 2, 3, 5, 6})
        Grid()->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // A key press goes to the focused grid, but a mouse press goes to its viewport, so both need
    // the filter.
    Grid()->installEventFilter(this);
    Grid()->viewport()->installEventFilter(this);
}

void TFRMSklad::AfterChange()
{
    m_database.SkladRefresh();
}

bool TFRMSklad::ShowTexture()
{
    if (!Dataset() || !Dataset()->Active() || Dataset()->IsEmpty())
        return false;
    return ShowDekorTexture(this, Dataset()->AsString(QStringLiteral("Dekor")));
}

void TFRMSklad::WatchForTexture(QObject *object)
{
    // The decor drop-down is made anew for every edit; it reacts to Ctrl+click too.
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        combo->installEventFilter(this);
        if (combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

bool TFRMSklad::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == Grid() && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Control)
            Grid()->viewport()->setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::KeyRelease:
        if (watched == Grid())
            Grid()->viewport()->unsetCursor();
        break;
    case QEvent::ChildAdded:
        if (watched == Grid()->viewport())
            WatchForTexture(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            // The press is swallowed below, so the grid would not select the clicked row by
            // itself; without this step the preview would show the decor of the row that was
            // current before. A click beside the rows keeps the current row.
            if (watched == Grid()->viewport()) {
                const QModelIndex index = Grid()->indexAt(mouse->position().toPoint());
                if (index.isValid())
                    Grid()->setCurrentIndex(index);
            }
            ShowTexture();
            Grid()->viewport()->unsetCursor();
            // Consumed even when ShowTexture returned false, so a left Ctrl+click does not reach
            // the grid's own selection handling.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TFRMLookupEditor::eventFilter(watched, event);
}
