// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmLookupEditor.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uUserInterface.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "uDBGrid.h"
#include "uIcons.h"
#include "uLook.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// Builds a window for editing one lookup table: the constructor makes the actions, grid and status
// panels, and OpenTable then attaches the query, its model and the signals. The actions change the
// dataset through NewRecord, SaveRecord, CancelRecord and DeleteRecord; the dataset's signals lead
// back to UpdateState, which enables the actions and fills the panels. Saving, starting a new row,
// deleting and closing all pass through FinishRecord, so a row that cannot be stored stops each of
// them. OpenTable must come before CheckRangesBeforePost, which uses the query without a check.
TFRMLookupEditor::TFRMLookupEditor(const QString &objectName, const QString &caption)
    : TFRMChild(objectName, caption)
{
    m_aNew = NewAction("aNew", QStringLiteral("Nový záznam"), int(TImage::New),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    m_aDelete = NewAction("aDelete", QStringLiteral("Smazat záznam"), int(TImage::Delete),
        QKeySequence(Qt::CTRL | Qt::Key_D));
    m_aSave = NewAction("aSave", QStringLiteral("Uložit záznam"), int(TImage::Save),
        QKeySequence(Qt::CTRL | Qt::Key_S));
    m_aCancel = NewAction("aCancel", QStringLiteral("Zpět bez uložení"), int(TImage::Cancel),
        QKeySequence(Qt::CTRL | Qt::Key_Z));

    const auto restore = [this] { RestoreView(); };
    ConnectGuarded(
        m_aNew, &QAction::triggered, this, [this] { NewRecord(); }, restore);
    ConnectGuarded(
        m_aDelete, &QAction::triggered, this, [this] { DeleteRecord(); }, restore);
    ConnectGuarded(
        m_aSave, &QAction::triggered, this, [this] { SaveRecord(); }, restore);
    ConnectGuarded(
        m_aCancel, &QAction::triggered, this, [this] { CancelRecord(); }, restore);

    QToolBar *bar = addToolBar(QStringLiteral("Nástroje"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    bar->addAction(m_aNew);
    bar->addAction(m_aDelete);
    bar->addSeparator();
    bar->addAction(m_aSave);
    bar->addAction(m_aCancel);

    auto *central = new QWidget(this);
    m_layout = new QVBoxLayout(central);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto *hint = new QLabel(
        QStringLiteral("Kliknutím na hlavičku tabulky provedete řazení záznamů"), central);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setContentsMargins(4, 2, 4, 2);
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, LookColor(TLookColor::Hint));
    hint->setPalette(grey);
    m_layout->addWidget(hint);
    m_grid = new TDBGrid(QStringLiteral("DBGrid"), central);
    m_grid->SetTitleButtons(true);
    m_grid->FitColumnsToWidth(true);
    m_layout->addWidget(m_grid, 1);
    setCentralWidget(central);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    const QString texts[] = {QStringLiteral("Aktuální režim"), QString(),
        QStringLiteral("Aktuální záznam"), QString(), QStringLiteral("Celkový počet záznamů"),
        QString()};
    // Even panels hold fixed captions and odd ones the values, so UpdateState writes to 1, 3 and
    // 5. The last panel takes the remaining width.
    for (int i = 0; i < 6; ++i) {
        auto *panel = new QLabel(texts[i], status);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setMinimumWidth(i % 2 ? 90 : panel->sizeHint().width() + 8);
        status->addWidget(panel, i == 5 ? 1 : 0);
        m_panels << panel;
    }
}

QAction *TFRMLookupEditor::NewAction(
    const char *name, const QString &caption, int image, const QKeySequence &key)
{
    auto *action = new QAction(ImageListIcon(image), caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(caption);
    action->setStatusTip(caption);
    // Stays disabled until UpdateState finds a query, which OpenTable creates.
    action->setEnabled(false);
    // Ties the shortcut to the window itself, so that it does not depend on the toolbar being
    // visible.
    addAction(action);
    return action;
}

void TFRMLookupEditor::AddAboveGrid(QWidget *widget)
{
    // The grid has to stay last in the layout. With the hint and the grid the count is 2, so the
    // first widget goes to index 1, between them, and the next one to index 2, below the first.
    m_layout->insertWidget(m_layout->count() - 1, widget);
}

QString TFRMLookupEditor::StatusPanelText(int panel) const
{
    // A panel number out of range gives an empty text.
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

TFRMLookupEditor::~TFRMLookupEditor() = default;

QString TFRMLookupEditor::ModeText(TDatasetState state)
{
    switch (state) {
    case TDatasetState::Edit:
        return QStringLiteral("Editace");
    case TDatasetState::Insert:
        return QStringLiteral("Nový záznam");
    // Every other state, a closed dataset included, reads as browsing.
    default:
        return QStringLiteral("Prohlížení");
    }
}

void TFRMLookupEditor::OpenTable(const QSqlDatabase &db, const TLookupTable &table)
{
    // A table name cannot be a bound parameter in SQL, so it is put into the text as it stands and
    // must be a valid identifier.
    m_query = new TQueryDataset(db, QStringLiteral("SELECT * FROM %1").arg(table.table), this);
    // Drops the first three characters of the table name: "tabCity" would give "qCity".
    m_query->setObjectName(QStringLiteral("q") + table.table.mid(3));
    m_query->SetUpdateTable(table.table, table.keyField);
    m_query->Open();
    m_query->SetSort(table.initialSort);
    // Sorting keeps the row that was current; an editor opens on the first one.
    m_query->First();
    QStringList fields;
    for (const TLookupColumn &column : table.columns) {
        m_query->FieldByName(column.field).SetDisplayLabel(column.title);
        fields << column.field;
    }
    m_model = new TDatasetModel(m_query, this);
    // Grid columns follow the order of table.columns, so an index into fields is also the column
    // number for SetColumnEditor below.
    m_model->SetColumns(fields);
    for (int column = 0; column < fields.size(); ++column) {
        const TDatasetField &field = m_query->FieldByName(fields[column]);
        if (field.DataType() == TFieldType::String && field.Size() > 0)
            m_grid->SetColumnEditor(column, TColumnEditor::Text(field.Size()));
    }
    m_grid->setModel(m_model);
    // setModel() gives the view a new selection model, so it can be fetched only after that call.
    m_model->SetSelectionModel(m_grid->selectionModel());
    ConnectGuarded(
        m_grid, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_grid, column); }, [this] { RestoreView(); });
    connect(m_query, &TDataset::StateChange, this, [this] { UpdateState(); });
    connect(m_query, &TDataset::DataChange, this, [this] { UpdateState(); });
    connect(m_query, &TDataset::AfterScroll, this, [this] { UpdateState(); });
    connect(m_query, &TDataset::RowsReset, this, [this] { UpdateState(); });
    connect(m_query, &TDataset::AfterPost, this, [this] { AfterChange(); });
    connect(m_query, &TDataset::AfterDelete, this, [this] { AfterChange(); });
    // The query was opened and positioned before the connections existed, so the first state has
    // to be read by hand.
    UpdateState();
}

void TFRMLookupEditor::CheckRangesBeforePost(std::vector<std::pair<QString, TValueCheck>> checks)
{
    // The handler keeps its own copy of the checks for as long as the query holds it. A check's
    // result is not used, so it can object only by throwing. Null fields are not checked.
    m_query->SetBeforePostHandler([checks = std::move(checks)](TDataset &row) {
        for (const auto &[name, check] : checks) {
            const TDatasetField &field = row.FieldByName(name);
            if (!field.IsNull())
                check(field.AsFloat(), field.DisplayLabel());
        }
    });
}

void TFRMLookupEditor::RestoreView()
{
    // Before OpenTable there is neither model nor query; this test and the one in UpdateState make
    // the call do nothing then.
    if (m_model)
        m_model->FollowDataset();
    UpdateState();
}

void TFRMLookupEditor::UpdateState()
{
    if (!m_query)
        return;
    const TDatasetState state = m_query->State();
    const bool active = m_query->Active();
    const bool browsing = state == TDatasetState::Browse;
    // "New" stays usable while a row is edited: it saves that row first.
    m_aNew->setEnabled(active);
    m_aSave->setEnabled(m_query->IsEditing());
    m_aCancel->setEnabled(m_query->IsEditing());
    m_aDelete->setEnabled(browsing && !m_query->IsEmpty());
    m_panels[1]->setText(ModeText(state));
    // Without a current record the number is left blank, while the total below is always shown.
    m_panels[3]->setText(m_query->RecNo() > 0 ? QString::number(m_query->RecNo()) : QString());
    m_panels[5]->setText(QString::number(m_query->RecordCount()));
}

void TFRMLookupEditor::NewRecord()
{
    if (!m_query || !m_query->Active())
        return;
    // A row nobody typed into is dropped rather than stored empty.
    if (m_query->IsEditing() && !FinishRecord(true))
        return;
    m_grid->setFocus();
    m_query->Insert();
    // With no current cell the column is -1, which becomes 0; otherwise the new row is entered in
    // the column the user was in.
    const int column = qMax(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(m_query->CurrentRow(), column));
}

bool TFRMLookupEditor::SaveRecord()
{
    return FinishRecord(false);
}

// Ends the editing of the current row and returns true when nothing is left pending, also when no
// row was being edited. With dropUnchanged the dataset's CheckBrowseMode decides between storing
// and dropping; without it the row is posted in any case. A failure is shown to the user and
// returned as false, and callers must then leave the row alone.
bool TFRMLookupEditor::FinishRecord(bool dropUnchanged)
{
    if (!m_query || !m_query->IsEditing())
        return true;
    // A cell editor still open holds the value last typed.
    m_grid->CommitEditor();
    try {
        if (dropUnchanged)
            m_query->CheckBrowseMode();
        else
            m_query->Post();
        return true;
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        return false;
    }
}

void TFRMLookupEditor::CancelRecord()
{
    if (!m_query || !m_query->IsEditing())
        return;
    // The editor goes first, so its text cannot be written into the row after Cancel has restored
    // it.
    m_grid->CloseEditorWithoutCommit();
    m_query->Cancel();
}

void TFRMLookupEditor::DeleteRecord()
{
    if (!m_query || !m_query->Active())
        return;
    // The row being typed into is saved first, as "new" does, so the question is
    // about a stored row and nothing typed is lost on No. An untouched new row
    // just goes: the question would otherwise hit the row that becomes current.
    if (m_grid->IsEditingCell() || m_query->IsEditing()) {
        // FinishRecord returns before its own commit when the dataset is not in edit, so an editor
        // opened over a browsed row has to be committed here.
        m_grid->CommitEditor();
        // Read after the commit, so that text just typed counts as a change, and before
        // FinishRecord, which ends the Insert state.
        const bool untouchedNewRow =
            m_query->State() == TDatasetState::Insert && !m_query->Modified();
        if (!FinishRecord(true) || untouchedNewRow)
            return;
    }
    // Checked again because finishing the row may have left the table empty.
    if (m_query->State() != TDatasetState::Browse || m_query->IsEmpty())
        return;
    // A refusal here ends the deletion before the user is asked anything.
    if (!CanDeleteCurrent())
        return;
    if (!UI().AskYesNo(QStringLiteral("Opravdu si přejete smazat záznam ?")))
        return;
    try {
        m_query->Delete();
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
    }
}

void TFRMLookupEditor::BusyUntilShown()
{
    // The scope lives in a member because it has to outlast this call; showEvent ends it.
    m_busy = std::make_unique<TBusyScope>();
}

void TFRMLookupEditor::showEvent(QShowEvent *event)
{
    TFRMChild::showEvent(event);
    // Later shows find the pointer already empty, and the reset does nothing.
    m_busy.reset();
}

bool TFRMLookupEditor::ConfirmClose()
{
    // A row still being edited is saved; when that fails the window stays.
    return FinishRecord(true);
}

void TFRMLookupEditor::CloseDatasets()
{
    // There is no query if OpenTable was never called. Only the dataset is closed; the object
    // remains a child of the window.
    if (m_query)
        m_query->Close();
}
