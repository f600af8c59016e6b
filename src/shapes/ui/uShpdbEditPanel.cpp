// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbEditPanel.h"

#include "base/uUserInterface.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "uShpdbGlyphs.h"
#include "uShpdbPanel.h"
#include "uShpdbShapePanel.h"

#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Offers buttons for the corners and edges of the current shape and a list of its holes, and
// passes each request to the owning panel, which does the editing. The panel keeps no shape data:
// the list is rebuilt from the owner's current shape, and a hole is known only by the number at
// the start of its text. UpdateEditState sets what is enabled and refreshes the list, which drops
// the selection. Selecting a hole then enables its buttons and redraws the shape with that hole
// singled out.
constexpr int kCell = 42, kGap = 20;

// This text is also the key of the item: SelectedHole reads the id up to the first space and
// SelectHole matches the whole text. Hole 7 gives "7 otvor". A changed format must keep the id
// first, followed by a space.
QString HoleItemText(int idHole)
{
    return QString::number(idHole) + QStringLiteral(" otvor");
}

} // namespace

TShpdbEditPanel::TShpdbEditPanel(TShpdbPanel &owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("__EditPanel"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);

    auto *shape = new QGroupBox(QStringLiteral("Úpravy tvaru"), this);
    shape->setFixedHeight(226);
    const struct
    {
        const char *name;
        const char *glyph;
        int row, col;
        ElementId element;
    } elements[] = {
        {"_btnLeftTopCorner", "Corner_TL", 0, 0, eiCornerTL},
        {"_btnTopSide", "Side_T", 0, 1, eiEdgeT},
        {"_btnRightTopCorner", "Corner_TR", 0, 2, eiCornerTR},
        {"_btnLeftSide", "Side_L", 1, 0, eiEdgeL},
        {"_btnRightSide", "Side_R", 1, 2, eiEdgeR},
        {"_btnLeftBottomCorner", "Corner_BL", 2, 0, eiCornerBL},
        {"_btnBottomSide", "Side_B", 2, 1, eiEdgeB},
        {"_btnRightBottomCorner", "Corner_BR", 2, 2, eiCornerBR},
    };
    for (const auto &e : elements) {
        // Cells repeat every 62 pixels. Column 2 starts at 67 + 124 = 191 and row 2 at 30 + 124 =
        // 154, so the last row ends at 196, inside the group's fixed height of 226. The middle
        // cell stays empty.
        const QRect geometry(
            67 + e.col * (kCell + kGap), 30 + e.row * (kCell + kGap), kCell, kCell);
        QToolButton *button = AddButton(shape, e.name, e.glyph, geometry);
        // The lambda needs its own copy, because the table is a local that is gone by the time a
        // button is clicked.
        const ElementId element = e.element;
        connect(button, &QToolButton::clicked, this,
            Guarded([this, element] { m_owner.EditCornerOrSide(element); }));
        m_elementButtons.append(button);
    }
    column->addWidget(shape);

    auto *holes = new QGroupBox(QStringLiteral("Otvory v desce"), this);
    holes->setMinimumHeight(230);
    m_holes = new QListWidget(holes);
    m_holes->setObjectName(QStringLiteral("_lbHoles"));
    m_holes->setGeometry(10, 30, 270, 150);
    m_holes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_holes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items are ordered by text, so a row number is not the index of the hole in the shape. Use
    // the id in the text instead.
    m_holes->setSortingEnabled(true);
    // Needed for the redraw on focus in eventFilter.
    m_holes->installEventFilter(this);
    connect(
        m_holes, &QListWidget::itemSelectionChanged, this, &TShpdbEditPanel::HoleSelectionChanged);
    m_holeEdit = AddButton(holes, "_btnHoleEdit", "HoleEdit", QRect(10, 185, 32, 32),
        QStringLiteral("Edituje aktuálně vybraný otvor"));
    m_holeRemove = AddButton(holes, "_btnHoleRemove", "HoleDelete", QRect(248, 185, 32, 32),
        QStringLiteral("Odstraní aktuálně vybraný otvor z desky"));
    m_holeAdd = AddButton(holes, "_btnHoleAdd", "HoleNew", QRect(248 - 5 - 32, 185, 32, 32),
        QStringLiteral("Přidá nový otvor k desce"));
    connect(m_holeEdit, &QToolButton::clicked, this, Guarded([this] {
        // Id 0 means no selection here but a new hole to the owner, so it must not get through
        // from the edit button.
        if (const int id = SelectedHole(); id > 0)
            m_owner.EditHole(id);
    }));
    connect(m_holeAdd, &QToolButton::clicked, this, Guarded([this] { m_owner.EditHole(0); }));
    connect(m_holeRemove, &QToolButton::clicked, this, Guarded([this] {
        if (const int id = SelectedHole(); id > 0)
            m_owner.RemoveHole(id);
    }));
    column->addWidget(holes);
    column->addStretch(1);
    hide();
}

QToolButton *TShpdbEditPanel::AddButton(
    QWidget *parent, const char *name, const char *glyph, QRect geometry, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(ShpdbGlyph(QLatin1String(glyph)));
    button->setIconSize(geometry.size() - QSize(8, 8));
    button->setGeometry(geometry);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

// Answers 0 without a selection; the callers therefore treat only ids above 0 as holes.
int TShpdbEditPanel::SelectedHole() const
{
    const QList<QListWidgetItem *> items = m_holes->selectedItems();
    return items.isEmpty() ? 0 : items.first()->text().section(QLatin1Char(' '), 0, 0).toInt();
}

// An id that is not in the list leaves the selection as it is. A found one becomes current, and
// the selection signal then updates the buttons and the drawing.
void TShpdbEditPanel::SelectHole(int idHole)
{
    const QList<QListWidgetItem *> items =
        m_holes->findItems(HoleItemText(idHole), Qt::MatchExactly);
    if (!items.isEmpty())
        m_holes->setCurrentItem(items.first());
}

// The edit and remove buttons are missing here because they depend on a selected hole:
// RefreshHoles turns them off and HoleSelectionChanged turns them on again.
void TShpdbEditPanel::UpdateEditState()
{
    const bool enabled = m_owner.Editing() && m_owner.CurrentShape();
    m_holes->setEnabled(enabled);
    m_holeAdd->setEnabled(enabled);
    for (QToolButton *button : std::as_const(m_elementButtons))
        button->setEnabled(enabled);
    RefreshHoles();
}

void TShpdbEditPanel::RefreshHoles()
{
    // Clearing and filling would otherwise run HoleSelectionChanged in between. With signals
    // blocked, the buttons and the drawing are brought up to date by hand at the end. A caller
    // that wants a hole selected afterwards has to call SelectHole again.
    const QSignalBlocker block(m_holes);
    m_holes->clear();
    if (TShape *shape = m_owner.CurrentShape())
        for (int i = 0; i < shape->HoleCount(); ++i)
            m_holes->addItem(HoleItemText(shape->HoleAt(i)->IdHole()));
    m_holes->clearSelection();
    m_holeEdit->setEnabled(false);
    m_holeRemove->setEnabled(false);
    DrawCurrent(0);
}

void TShpdbEditPanel::HoleSelectionChanged()
{
    const int id = SelectedHole();
    const bool selected = id > 0 && m_owner.Editing();
    m_holeEdit->setEnabled(selected);
    m_holeRemove->setEnabled(selected);
    DrawCurrent(id);
}

// Does nothing without a current shape, before the surface is ready or during an update of the
// owner. Id 0 draws the shape with no hole singled out.
void TShpdbEditPanel::DrawCurrent(int idHole)
{
    TShape *shape = m_owner.CurrentShape();
    if (!shape || !m_owner.SurfaceReady() || m_owner.Updating())
        return;
    shape->DrawAlone(idHole > 0 ? shape->HoleById(idHole) : nullptr);
    m_owner.ShapePanel().update();
}

bool TShpdbEditPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back to the list does not change its selection, so no signal would redraw the
    // selected hole. The event is only observed and goes on to the list as usual.
    if (watched == m_holes && event->type() == QEvent::FocusIn && SelectedHole() > 0)
        DrawCurrent(SelectedHole());
    return QWidget::eventFilter(watched, event);
}

void TShpdbEditPanel::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    // The limits are 450 pixels of width, one and a half times the panel, and 376 of height. Below
    // either the user decides, and a no leaves the panel hidden. Hiding never asks.
    if (m_owner.width() < kWidth * 3 / 2 || m_owner.height() < 376) {
        if (!UI().AskYesNo(QStringLiteral("Zobrazovací plocha je příliš malá, abyste mohli "
                                          "zapnout editační panel. Přejete si editační panel "
                                          "zapnout?")))
            return;
    }
    show();
}
