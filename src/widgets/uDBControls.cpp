// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDBControls.h"

#include "base/uNumbers.h"
#include "dataset/uDataset.h"
#include "uDBFieldLink.h"

#include <QLocale>

namespace {

// Connects Qt input widgets to a dataset field through a TDBFieldLink, which is given one callback
// to show the field's value and another to apply the read-only state. User input goes back through
// the link's Write. Most controls listen to signals that Qt sends for user actions only, so
// showing a value does not write it back; the memo has no such signal and asks the link's
// Showing() instead. Plain text is written at every keystroke, while TDBEdit holds back other
// types until editing ends and TDBCalcEdit writes whenever the text is a complete number.
bool IsTextField(const TDatasetField *field)
{
    return field && field->IsText();
}

// The read-only look of a line edit: the parent's colour instead of the window's.
void LineEditLook(QLineEdit *edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    edit->setBackgroundRole(readOnly ? QPalette::Window : QPalette::Base);
}

} // namespace

// --- TDBEdit ------------------------------------------------------------------------------

TDBEdit::TDBEdit(const QString &objectName, QWidget *parent)
    : QLineEdit(parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { LineEditLook(this, readOnly); }))
{
    setObjectName(objectName);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Any partial text is a valid text value, but a partial number or date need not be valid,
        // so other types are only marked as edited.
        if (IsTextField(m_link->Field()))
            m_link->Write(text);
        else
            m_edited = true;
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Qt also sends editingFinished when the focus leaves an untouched field; without the flag
        // that would write to the dataset.
        if (!m_edited)
            return;
        // Cleared before Write, so that a ShowValue or another editingFinished during the write
        // finds nothing pending.
        m_edited = false;
        const QString typed = text().trimmed();
        // An emptied field of a non-text type becomes null, whereas an emptied text field gets an
        // empty text from the keystroke handler above.
        m_link->Write(typed.isEmpty() ? QVariant() : QVariant(typed));
    });
}

void TDBEdit::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBEdit::ShowValue()
{
    // The field's value replaces whatever was typed, so a pending edit is dropped.
    m_edited = false;
    const TDatasetField *field = m_link->Field();
    // A text field's size limits the typing itself; 32767 is QLineEdit's default and stands for no
    // particular limit.
    setMaxLength(field && field->IsText() && field->Size() > 0 ? field->Size() : 32767);
    const QString shown = field ? field->TextOf(m_link->Value()) : QString();
    // setText moves the cursor to the end, which would disturb typing in the middle if a
    // keystroke's own write led back here.
    if (text() != shown)
        setText(shown);
}

// --- TDBMemo ------------------------------------------------------------------------------

TDBMemo::TDBMemo(const QString &objectName, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { setReadOnly(readOnly); }))
{
    setObjectName(objectName);
    // Tab moves on to the next control instead of entering a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged is also sent when setPlainText loads a value; without this test, merely
        // showing a row would write to it.
        if (!m_link->Showing())
            m_link->Write(toPlainText());
    });
}

void TDBMemo::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBMemo::ShowValue()
{
    const QString shown = m_link->Value().toString();
    // Loading the same text again would reset the cursor and the undo history.
    if (toPlainText() != shown)
        setPlainText(shown);
}

// --- TDBCheckBox --------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString &objectName, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
    , m_link(new TDBFieldLink(
          this, [this] { setChecked(m_link->Value().toBool()); },
          [this](bool readOnly) {
              // A check box has no read-only mode. Shutting out mouse and focus stops the user
              // from changing it without the greyed look of a disabled one.
              setAttribute(Qt::WA_TransparentForMouseEvents, readOnly);
              setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
          }))
{
    setObjectName(objectName);
    // clicked is not sent by setChecked, so the show callback does not write. A null value shows
    // as unchecked and stays null until the user clicks.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { m_link->Write(checked); });
}

void TDBCheckBox::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

// --- TDBComboBox --------------------------------------------------------------------------

TDBComboBox::TDBComboBox(const QString &objectName, const QStringList &items, QWidget *parent)
    : QComboBox(parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { setEnabled(!readOnly); }))
{
    setObjectName(objectName);
    addItems(items);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated is sent even if the same item is picked again. A null value reads as an empty
        // text here, so picking an empty item over null writes nothing.
        if (index >= 0 && itemText(index) != m_link->Value().toString())
            m_link->Write(itemText(index));
    });
}

void TDBComboBox::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBComboBox::ShowValue()
{
    const QVariant value = m_link->Value();
    // Null selects the empty item if the list has one. Without one, or for a text that is not in
    // the list, the index is -1 and nothing is selected.
    setCurrentIndex(value.isNull() && findText(QString()) < 0 ? -1 : findText(value.toString()));
}

// --- TDBLookupComboBox --------------------------------------------------------------------

TDBLookupComboBox::TDBLookupComboBox(const QString &objectName, QWidget *parent)
    : QComboBox(parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { setEnabled(!readOnly); }))
{
    setObjectName(objectName);
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant key = itemData(index);
        // Keys are compared as text, so a number 5 and a text "5" count as the same; what gets
        // written is the key as the list dataset supplied it.
        if (index >= 0 && key.toString() != m_link->Value().toString())
            m_link->Write(key);
    });
}

void TDBLookupComboBox::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBLookupComboBox::SetListSource(
    TDataset *list, const QString &keyField, const QString &descriptionField)
{
    // The former list has to be disconnected first, or its changes would go on refilling this
    // combo.
    for (const QMetaObject::Connection &connection : std::as_const(m_listConnections))
        disconnect(connection);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_descriptionField = descriptionField;
    if (list) {
        m_listConnections << connect(
            list, &TDataset::RowsReset, this, &TDBLookupComboBox::FillItems);
        m_listConnections << connect(
            list, &TDataset::AfterPost, this, &TDBLookupComboBox::FillItems);
        m_listConnections << connect(
            list, &TDataset::AfterDelete, this, &TDBLookupComboBox::FillItems);
    }
    // Runs for a null list as well, which leaves the combo without items.
    FillItems();
}

QStringList TDBLookupComboBox::ItemTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void TDBLookupComboBox::FillItems()
{
    // Clearing also loses the selection, which ShowValue restores at the end. Neither step sends
    // activated, so refilling does not write to the field.
    clear();
    if (m_list && m_list->Active()) {
        const TDatasetField *key = m_list->FindField(m_keyField);
        const TDatasetField *description = m_list->FindField(m_descriptionField);
        // Without the key field no row is offered; without the description field the items show
        // the code alone.
        for (int row = 0; key && row < m_list->RecordCount(); ++row) {
            const QVariant code = m_list->RowValue(row, *key);
            QString text = code.toString();
            if (description)
                text += QStringLiteral(" – ") + m_list->RowValue(row, *description).toString();
            addItem(text, code);
        }
    }
    ShowValue();
}

void TDBLookupComboBox::ShowValue()
{
    // Null selects nothing, and so does a code that the list lacks; the field itself keeps its
    // value in both cases.
    const QVariant value = m_link->Value();
    int found = -1;
    for (int i = 0; !value.isNull() && i < count(); ++i)
        if (itemData(i).toString() == value.toString()) {
            found = i;
            break;
        }
    setCurrentIndex(found);
}

// --- TDBCalcEdit --------------------------------------------------------------------------

TDBCalcEdit::TDBCalcEdit(const QString &objectName, QWidget *parent)
    : TCalcEdit(TCalcFormat::Exact, parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { LineEditLook(this, readOnly); }))
{
    setObjectName(objectName);
    connect(this, &QLineEdit::textEdited, this, &TDBCalcEdit::Typed);
    connect(this, &QLineEdit::editingFinished, this, &TDBCalcEdit::Finish);
    // The calculator sets the text by code, which sends no textEdited, so its result reaches the
    // field through this signal alone.
    connect(this, &TCalcEdit::ValueAccepted, this, &TDBCalcEdit::Accepted);
}

void TDBCalcEdit::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBCalcEdit::ShowValue()
{
    m_dirty = false;
    const QVariant value = m_link->Value();
    if (value.isNull()) {
        // The edit's own value becomes 0, but the text is then emptied so that null can be told
        // from a stored zero.
        TCalcEdit::SetValue(0);
        setText(QString());
        return;
    }
    TCalcEdit::SetValue(value.toDouble());
}

double TDBCalcEdit::Stored(double value) const
{
    const TDatasetField *field = m_link->Field();
    // Halves go to the even neighbour: for an integer field 2.5 becomes 2 and 3.5 becomes 4.
    return field && field->DataType() == TFieldType::Integer ? RoundHalfEven(value, 0) : value;
}

void TDBCalcEdit::Typed()
{
    m_dirty = true;
    // A complete number goes to the field at once, so a save from the tool bar
    // takes it; a half-typed sum waits for the end of typing.
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        m_link->Write(QVariant());
        return;
    }
    // Typing "600+2*18" writes 6, 60 and 600, nothing at "600+", then 602, nothing at "600+2*",
    // 602 again and at last 636.
    if (const std::optional<double> value = EvaluateNumberText(typed))
        m_link->Write(Stored(*value));
}

void TDBCalcEdit::Finish()
{
    // Leaving an untouched field does nothing. Without a bound field the check is passed over, and
    // the control acts like a plain TCalcEdit.
    if (!m_dirty && m_link->Field())
        return;
    // Typed has already written the null for an emptied text; Accept would report the empty text
    // as an invalid number.
    if (text().trimmed().isEmpty()) {
        m_dirty = false;
        return;
    }
    // A text that is no number leaves the field as the last complete number made it.
    if (!Accept())
        m_link->Show();
}

void TDBCalcEdit::Accepted(double value)
{
    // The value as shown is the stored one; only a changed value is written.
    const QVariant stored = m_link->Value();
    const double wanted = Stored(value);
    // Cleared before the write, so that an editingFinished arriving meanwhile does not start the
    // same work again.
    m_dirty = false;
    if (!stored.isNull() && stored.toDouble() == wanted) {
        // Usually reached after typing, since Typed has stored the number already. It still has to
        // replace a sum by its result, and in an integer field a typed 2.5 by the stored 2.
        TCalcEdit::SetValue(wanted);
        return;
    }
    // The edit takes over the rounded value only if Write reports success.
    if (m_link->Write(wanted))
        TCalcEdit::SetValue(wanted);
}
