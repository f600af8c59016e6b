// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmEditOperation.h"

#include "base/uNumbers.h"
#include "widgets/uCalcEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Record values are 32-bit floats: seven digits show what was typed.
constexpr int kShownDigits = 7;

} // namespace

// Builds the widgets and the layout but leaves the selectors and the value grid empty. The derived
// constructor fills them with AddField and AddEntry and then calls SelectIndex once to bring up
// the first state. ApplyEntry is pure virtual here, so nothing in this constructor may select an
// entry.
TFRMEditOperation::TFRMEditOperation(
    const QString &objectName, QSize client, QSize picture, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(client);

    auto *operaceLabel = new QLabel(QStringLiteral("Operace :"), this);
    m_operace = new QComboBox(this);
    m_operace->setObjectName(QStringLiteral("cbOperace"));
    m_operace->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    operaceLabel->setBuddy(m_operace);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvOperace"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(picture);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSpacing(6);

    // Columns 0 to 2 hold the first caption, field and unit, columns 4 to 6 the second. Column 3
    // lies between them and takes the spare width.
    m_fields = new QGridLayout;
    m_fields->setHorizontalSpacing(8);
    m_fields->setColumnStretch(3, 1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_storno = new QPushButton(QStringLiteral("Storno"), this);
    m_storno->setObjectName(QStringLiteral("btnStorno"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_storno, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(operaceLabel);
    top->addWidget(m_operace, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_storno);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(m_fields);
    layout->addLayout(buttons);

    // Both selectors report to one slot without saying which was used. That works because AddEntry
    // appends to both, so an index means the same entry in each.
    connect(m_operace, &QComboBox::currentIndexChanged, this, &TFRMEditOperation::EntryChosen);
    connect(m_list, &QListWidget::currentRowChanged, this, &TFRMEditOperation::EntryChosen);
}

void TFRMEditOperation::AddEntry(const QString &text, const QImage &picture)
{
    // A combo box makes the first item added to it current and signals that. Blocked, the signal
    // cannot reach ApplyEntry while the list still lacks the matching row.
    const QSignalBlocker comboBlocker(m_operace);
    const QSignalBlocker listBlocker(m_list);
    m_operace->addItem(text);
    // Passing the list as parent appends the item and gives the list ownership. The item has no
    // text of its own, so the tooltip has to name the operation.
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString(), m_list);
    item->setToolTip(text);
    item->setSizeHint(m_list->iconSize() + QSize(8, 8));
}

QLineEdit *TFRMEditOperation::AddField(
    const QString &name, const QString &label, int row, int column, QLabel **labelWidget)
{
    auto *caption = new QLabel(label, this);
    // Drops the two-letter prefix of the field name: "edUmisteni" gives the caption "lblUmisteni".
    // Names passed in need such a prefix.
    caption->setObjectName(QStringLiteral("lbl") + name.mid(2));
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMaximumWidth(110);
    caption->setBuddy(field);
    // Each pair takes four grid columns: pair 0 starts at column 0, pair 1 at column 4.
    const int at = column * 4;
    m_fields->addWidget(caption, row, at, Qt::AlignRight);
    m_fields->addWidget(field, row, at + 1);
    m_fields->addWidget(new QLabel(QStringLiteral("mm"), this), row, at + 2);
    if (column == 0)
        m_fields->setColumnMinimumWidth(3, 24);
    if (labelWidget)
        *labelWidget = caption;
    return field;
}

int TFRMEditOperation::Index() const
{
    return m_operace->currentIndex();
}

// An index outside the entries falls back to the first one. After the call ApplyEntry has run even
// if the index was already current, which derived constructors rely on.
void TFRMEditOperation::SelectIndex(int index)
{
    if (index < 0 || index >= m_operace->count())
        index = 0;
    // Setting the index a combo box already has emits nothing. This is the case when a dialog
    // opens on entry 0, which became current as it was added, so the slot is called directly.
    if (m_operace->currentIndex() == index)
        EntryChosen(index);
    else
        m_operace->setCurrentIndex(index);
}

void TFRMEditOperation::EntryChosen(int index)
{
    // Qt reports -1 when nothing is current, and there is no entry to apply then.
    if (index < 0)
        return;
    {
        // Setting the other selector would signal back into this slot and apply the entry twice.
        // The block ends before ApplyEntry, which runs with signals working again.
        const QSignalBlocker comboBlocker(m_operace);
        const QSignalBlocker listBlocker(m_list);
        m_operace->setCurrentIndex(index);
        m_list->setCurrentRow(index);
    }
    ApplyEntry(index);
}

double TFRMEditOperation::FieldValue(const QLineEdit *field)
{
    return EvaluateNumberText(field->text()).value_or(0.0);
}

void TFRMEditOperation::ShowFieldValue(QLineEdit *field, double value)
{
    field->setText(FloatToText(value, kShownDigits));
}
