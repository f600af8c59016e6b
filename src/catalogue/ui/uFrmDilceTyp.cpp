// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmDilceTyp.h"

#include "base/uGuardedSlot.h"
#include "base/uUserInterface.h"
#include "catalogue/uDilceTypOps.h"
#include "catalogue/uKorpusRecords.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "db/uSchema.h"
#include "widgets/uDBGrid.h"
#include "widgets/uLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTimer>

namespace {

// Runs the lookup editor for part kinds and keeps the protected ones from being edited or deleted.
// The constructor opens kd_DilceTyp through the base class, lets TDilceTypOps attach itself to the
// dataset, and hangs a row styler and a key filter on the grid. UpdateState carries the
// protection: it asks CurrentIsProtected about the current row, switches the grid's selection mode
// to match, and queues RefuseProtectedEdit when an edit has begun on such a row. m_refusing links
// the two, so one edit gets one refusal. Deletion is stopped separately, in CanDeleteCurrent.
QLabel *ColourLabel(const QString &name, const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setContentsMargins(6, 2, 6, 2);
    label->setFrameShape(QFrame::StyledPanel);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    return label;
}

} // namespace

TFRMDilceTyp::TFRMDilceTyp(TDMDatabase &database)
    : TFRMLookupEditor(QStringLiteral("FRMDilceTyp"), QStringLiteral("Číselník - Typy dílců"))
    , m_database(database)
{
    auto *legend = new QWidget(this);
    auto *layout = new QHBoxLayout(legend);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(ColourLabel(QStringLiteral("lblEditovatelne"),
        QStringLiteral("Záznamy jsou editovatelné"), LookColor(TLookColor::Window), legend));
    layout->addWidget(ColourLabel(QStringLiteral("lblChranene"),
        QStringLiteral("Záznamy jsou chráněné"), LookColor(TLookColor::MenuBar), legend));
    layout->addStretch();
    AddAboveGrid(legend);

    OpenTable(m_database.ADOConnectionKorpus(),
        {QStringLiteral("kd_DilceTyp"), QStringLiteral("idDilceTyp"), QStringLiteral("Kod"),
            {{QStringLiteral("Kod"), QStringLiteral("Kód")},
                {QStringLiteral("Popis"), QStringLiteral("Název")}}});
    // Dataset() is dereferenced from here on, so OpenTable has to come first.
    TDilceTypOps(m_database.KorpusRecords()).Attach(*Dataset());
    Grid()->SetCellStyler([this](const QModelIndex &index, QStyleOptionViewItem &option) {
        StyleCell(index, option);
    });
    Grid()->SetTabWrapsColumns(true);
    Grid()->installEventFilter(this);
    UpdateState();
}

// The kind is judged by what StoredKod returns for the row's key, not by the dataset's Kod field,
// which may hold a half typed value during an edit. A row being inserted counts as unprotected.
bool TFRMDilceTyp::CurrentIsProtected() const
{
    const TQueryDataset *query = Dataset();
    if (!query || !query->Active() || query->IsEmpty() || query->State() == TDatasetState::Insert)
        return false;
    return IsProtectedPartKind(TDilceTypOps(m_database.KorpusRecords())
                                   .StoredKod(query->AsInteger(QStringLiteral("idDilceTyp"))));
}

void TFRMDilceTyp::StyleCell(const QModelIndex &index, QStyleOptionViewItem &option) const
{
    const TQueryDataset *query = Dataset();
    // The highlight of the current row wins over the protected colour, hence the early return.
    if (index.row() == query->CurrentRow()) {
        option.backgroundBrush = LookColor(TLookColor::MenuHighlight);
        option.palette.setColor(QPalette::Text, LookColor(TLookColor::Window));
        option.palette.setColor(QPalette::HighlightedText, LookColor(TLookColor::Window));
        return;
    }
    const TDatasetField *kod = query->FindField(QStringLiteral("Kod"));
    if (kod && IsProtectedPartKind(query->RowValue(index.row(), *kod).toString()))
        option.backgroundBrush = LookColor(TLookColor::MenuBar);
}

void TFRMDilceTyp::UpdateState()
{
    TFRMLookupEditor::UpdateState();
    const TQueryDataset *query = Dataset();
    if (!query)
        return;
    const bool isProtected = CurrentIsProtected();
    if (Grid()->RowSelect() != isProtected)
        Grid()->SetRowSelect(isProtected);
    // m_refusing stays true until the queued refusal has run, so further calls in the meantime do
    // not queue a second one.
    if (query->State() == TDatasetState::Edit && isProtected && !m_refusing) {
        // Let the edit that started finish its step, then undo it.
        m_refusing = true;
        QTimer::singleShot(0, this,
            Guarded([this] { RefuseProtectedEdit(); },
                [this] {
                    // The recovery path clears the flag too; left at true, it would block the
                    // refusal of later edits.
                    m_refusing = false;
                    UpdateState();
                }));
    }
    Grid()->viewport()->update();
}

void TFRMDilceTyp::RefuseProtectedEdit()
{
    // The cell editor goes first, without a commit, so its text is not written into the row that
    // Cancel is about to restore.
    Grid()->CloseEditorWithoutCommit();
    // Tested again because the edit may have ended while this call was queued; then there is
    // nothing to undo and no message.
    if (Dataset() && Dataset()->State() == TDatasetState::Edit) {
        Dataset()->Cancel();
        UI().ShowInformation(DilceTypProtectedText());
    }
    m_refusing = false;
}

bool TFRMDilceTyp::CanDeleteCurrent()
{
    if (!CurrentIsProtected())
        return true;
    UI().ShowInformation(DilceTypProtectedText());
    return false;
}

void TFRMDilceTyp::AfterChange()
{
    m_database.DilceTypRefresh();
}

bool TFRMDilceTyp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter while browsing steps down one row and is swallowed even at the end: with 5
        // records, record 4 leads to 5, and on 5 nothing moves. While a cell is being edited the
        // key goes on to the base class.
        if (enter && Dataset() && Dataset()->State() == TDatasetState::Browse
            && !Grid()->IsEditingCell()) {
            if (Dataset()->RecNo() < Dataset()->RecordCount())
                Grid()->MoveCurrentRow(1);
            return true;
        }
    }
    return TFRMLookupEditor::eventFilter(watched, event);
}
