// SPDX-License-Identifier: GPL-3.0-or-later
#include "uGridDelegate.h"

#include "base/uNumbers.h"
#include "dataset/uDatasetModel.h"
#include "uLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

#include <limits>
#include <optional>

namespace {

// The model hands numbers over as the text the user reads: an empty text is a null.
bool IsNull(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::EditRole);
    return !value.isValid() || value.isNull()
        || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// A cell's number; its text is in the user's locale ("0,5"). Nothing for a
// null or for a text that is no number.
std::optional<double> CellNumber(const QModelIndex &index)
{
    if (IsNull(index))
        return std::nullopt;
    // A dataset's stored number, not its rounded text, where the model has one.
    QVariant value = index.data(TDatasetModel::ValueRole);
    // Models without the stored number, or with a null there, fall back to the edit value.
    if (!value.isValid() || value.isNull())
        value = index.data(Qt::EditRole);
    if (value.typeId() != QMetaType::QString) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    // Text goes through the locale-aware parser, which reports a bad number by throwing; here that
    // becomes "no number", so painting and editing can go on with the raw text.
    try {
        return TextToFloat(value.toString());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A model may offer a check state or just a boolean edit value; the check state wins when there is
// one, and a partial check counts as unchecked.
bool IsChecked(const QModelIndex &index)
{
    const QVariant state = index.data(Qt::CheckStateRole);
    if (state.isValid())
        return state.toInt() == Qt::Checked;
    return index.data(Qt::EditRole).toBool();
}

// The spin box's own text line (its accessor is protected).
QLineEdit *SpinText(QSpinBox *spin)
{
    return spin->findChild<QLineEdit *>();
}

// Centres a box of the style's own size in the cell. Only painting uses it: editorEvent accepts a
// click anywhere in the cell.
QRect CheckRect(const QStyleOptionViewItem &option)
{
    QStyleOptionButton box;
    box.rect = option.rect;
    const QRect indicator =
        QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
}

} // namespace

TGridDelegate::TGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TGridDelegate::SetColumnEditor(int column, TColumnEditor editor)
{
    m_editors[column] = std::move(editor);
}

// Null means the column has no settings, and the callers then use Qt's standard behaviour. The
// pointer leads into m_editors; adding other columns leaves it valid, since map entries do not
// move.
const TColumnEditor *TGridDelegate::ColumnEditor(int column) const
{
    const auto found = m_editors.find(column);
    return found == m_editors.end() ? nullptr : &found->second;
}

// Only builds the widget; its value comes later from setEditorData. That method and setModelData
// recognise the editor by its class, so a new kind of widget needs a branch in both.
QWidget *TGridDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TColumnEditor *column = ColumnEditor(index.column());
    if (!column)
        return QStyledItemDelegate::createEditor(parent, option, index);
    switch (column->kind) {
    case TColumnEditor::TKind::Calc: {
        auto *edit = new TCalcEdit(column->format, parent);
        edit->setObjectName(QStringLiteral("edCalc"));
        edit->setFrame(false);
        return edit;
    }
    case TColumnEditor::TKind::Spin: {
        auto *spin = new QSpinBox(parent);
        spin->setObjectName(QStringLiteral("edSpin"));
        // The lowest value, shown blank, stands for an empty cell.
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        // A single space, because Qt takes an empty special text as none being set and would show
        // the lowest number instead.
        spin->setSpecialValueText(QStringLiteral(" "));
        spin->setFrame(false);
        return spin;
    }
    case TColumnEditor::TKind::Combo: {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbColumn"));
        combo->setEditable(true);
        // Typed text that is not in the list is still stored by setModelData, but does not become
        // a new entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(column->dropDownRows);
        if (column->maxLength > 0)
            combo->lineEdit()->setMaxLength(column->maxLength);
        if (column->items)
            combo->addItems(column->items());
        combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
        return combo;
    }
    case TColumnEditor::TKind::Check:
        return nullptr; // toggled in place
    case TColumnEditor::TKind::Text:
        break;
    }
    // Qt picks the widget by the value's type, so the length limit is applied only when a line
    // edit comes back.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && column->maxLength > 0)
        line->setMaxLength(column->maxLength);
    return editor;
}

void TGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *edit = qobject_cast<TCalcEdit *>(editor)) {
        const std::optional<double> number = CellNumber(index);
        edit->SetValue(number.value_or(0));
        // Overwrites the 0 set just above: a null opens as an empty edit, and a text that is no
        // number stays visible so the user can correct it.
        if (!number)
            edit->setText(IsNull(index) ? QString() : value.toString());
        edit->selectAll();
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        const std::optional<double> number = CellNumber(index);
        // The minimum is the blank position, so a null cell opens empty rather than as 0.
        spin->setValue(number ? RoundToIntHalfEven(*number) : spin->minimum());
        spin->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int found = combo->findText(value.toString(), Qt::MatchExactly);
        // A value outside the list gives -1, which selects nothing. The text is set afterwards
        // because changing the index also changes the text, and the cell's own value has to
        // survive.
        combo->setCurrentIndex(found);
        combo->setEditText(value.toString());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void TGridDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<TCalcEdit *>(editor)) {
        // An emptied cell stays empty; a bad number is refused and nothing stored.
        if (edit->text().trimmed().isEmpty()) {
            // Leaving an already empty cell writes nothing, so the model sees no change.
            if (!IsNull(index))
                model->setData(index, QVariant(), Qt::EditRole);
        } else if (edit->Accept()) {
            model->setData(index, edit->Value(), Qt::EditRole);
        }
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        // Must be read before interpretText(), which puts the previous value back into an emptied
        // spin box: clearing a 7 would otherwise store 7 again instead of a null.
        const bool emptied = SpinText(spin)->text().trimmed().isEmpty();
        spin->interpretText();
        // A cell that opened blank and was left alone still sits at the minimum, so it too is
        // stored as a null.
        const bool empty = emptied || spin->value() == spin->minimum();
        model->setData(index, empty ? QVariant() : QVariant(spin->value()), Qt::EditRole);
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

// Later steps override earlier ones: Qt's defaults, the column's format and alignment, the
// highlight, then the window's styler. Both painting and DisplayedText come through here, so they
// agree on the text.
void TGridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const TColumnEditor *column = ColumnEditor(index.column())) {
        if (column->kind == TColumnEditor::TKind::Calc) {
            // A text that is no number is shown as it stands, not as 0.
            if (const std::optional<double> number = CellNumber(index))
                option->text = TCalcEdit::FormatValue(*number, column->format);
        }
        if (column->kind == TColumnEditor::TKind::Check) {
            // The box is drawn centred by paint(), not at the left by the style.
            option->text.clear();
            // Without this the style would draw a second box beside the centred one.
            option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        }
        if (column->kind == TColumnEditor::TKind::Calc
            || column->kind == TColumnEditor::TKind::Spin)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    // The initial -1 matches no column, so nothing is highlighted until a column is set.
    if (index.column() == m_highlighted)
        option->backgroundBrush = LookColor(TLookColor::InfoBackground);
    if (m_styler)
        m_styler(index, *option);
}

// Includes what the styler changed; a check box column gives an empty text.
QString TGridDelegate::DisplayedText(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

// The standard painting lays down background and selection first; the check box goes on top of it.
void TGridDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const TColumnEditor *column = ColumnEditor(index.column());
    if (!column || column->kind != TColumnEditor::TKind::Check)
        return;
    QStyleOptionViewItem check = option;
    // The base class filled in its own copy of the option, so the colours and the styler's changes
    // have to be worked out again for the box.
    initStyleOption(&check, index);
    check.rect = CheckRect(option);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= IsChecked(index) ? QStyle::State_On : QStyle::State_Off;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter);
}

// Check boxes have no editor widget, so mouse and keyboard toggle the value here directly. A
// read-only cell, neither checkable nor editable, ignores both.
bool TGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const TColumnEditor *column = ColumnEditor(index.column());
    if (!column || column->kind != TColumnEditor::TKind::Check)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const bool checkable = index.flags() & Qt::ItemIsUserCheckable;
    if (!checkable && !(index.flags() & Qt::ItemIsEditable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        toggle =
            mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true; // no text editor for a check box
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    }
    // Returning false leaves the event to the view, for instance to select the row.
    if (!toggle)
        return false;
    // Writes to the role the flags announce: a checkable cell gets a check state, a merely
    // editable one a plain boolean.
    if (checkable)
        return model->setData(
            index, IsChecked(index) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return model->setData(index, !IsChecked(index), Qt::EditRole);
}

bool TGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *combo = qobject_cast<QComboBox *>(editor);
        // While the drop-down list is open, Enter and the arrows belong to it and must not close
        // the editor.
        const bool popupOpen = combo && combo->view()->isVisible();
        if (!popupOpen
            && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up
                || key == Qt::Key_Down)) {
            // Commit comes before close, while the editor still holds the text. LeaveCell follows
            // last, so whoever moves the row finds the value already handed over.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                emit LeaveCell(key == Qt::Key_Up ? -1 : 1);
            // The key stops here; otherwise Up and Down would also step a spin box or a combo box.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
