// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmDilce.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uUserInterface.h"
#include "catalogue/uKatalogActions.h"
#include "catalogue/uKatalogAsk.h"
#include "catalogue/uKatalogDialogs.h"
#include "catalogue/uKatalogUsage.h"
#include "data/uDMChanges.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uGridSort.h"
#include "dataset/uQueryDataset.h"
#include "uFrmPouzite.h"
#include "uKatalogPictures.h"
#include "uKatalogWidgets.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"
#include "widgets/uIcons.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Runs the parts catalogue window: one dataset over kd_Dilce feeds the grid, the detail fields and
// the status panels, and its state decides which actions are enabled. User commands arrive through
// guarded slots, each handed RestoreView as its recovery step. New and search save an open edit
// first and stop if that fails. Saving can also carry changed sizes over to copies of the part,
// through ChangeCopies. A refresh asked for while a row is being edited waits until the edit is
// saved or cancelled.
const QSize kOrientaceSize(150, 110);

QPixmap OrientaceCodePixmap(int code, const QSize &size)
{
    return OrientacePixmap(OrientacePicture(code), size);
}

} // namespace

// The order of the steps matters: the dataset must exist before the model and BuildDetail bind to
// it, and the panels and actions before UpdateActions touches them. The dataset's signals are
// therefore connected near the end, followed by one direct UpdateActions for the starting state.
TFRMDilce::TFRMDilce()
    : TFRMChild(QStringLiteral("FRMDilce"), QStringLiteral("Číselník - Dílce"))
{
    TDMDatabase &dm = *DMDatabase();
    m_aNew = KatalogAction(this, "aNew", QStringLiteral("Nový záznam"), int(TImage::New),
        QKeySequence(Qt::CTRL | Qt::Key_N));
    m_aDelete = KatalogAction(this, "aDelete", QStringLiteral("Smazat záznam"), int(TImage::Delete),
        QKeySequence(Qt::CTRL | Qt::Key_D));
    m_aCopy = KatalogAction(this, "aCopy", QStringLiteral("Kopírovat"), int(TImage::Copy));
    m_aSave = KatalogAction(this, "aSave", QStringLiteral("Uložit záznam"), int(TImage::Save),
        QKeySequence(Qt::CTRL | Qt::Key_S));
    m_aCancel = KatalogAction(this, "aCancel", QStringLiteral("Zpět bez uložení"),
        int(TImage::Cancel), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QToolBar *bar = addToolBar(QStringLiteral("Nástroje"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(kImageSize, kImageSize));
    bar->addAction(m_aNew);
    bar->addAction(m_aDelete);
    bar->addAction(m_aCopy);
    bar->addSeparator();
    bar->addAction(m_aSave);
    bar->addAction(m_aCancel);

    // All columns are selected because the detail panel also edits fields that the grid leaves
    // out, such as Orientace, DelkaPosun and SirkaPosun.
    m_qDilce =
        new TQueryDataset(dm.ADOConnectionKorpus(), QStringLiteral("SELECT * FROM kd_Dilce"), this);
    m_qDilce->setObjectName(QStringLiteral("qDilce"));
    m_qDilce->SetUpdateTable(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"));
    m_qDilce->SetNewRecordHandler(
        [](TDataset &row) { row.SetValue(QStringLiteral("Orientace"), 10); });
    m_qDilce->Open();
    m_qDilce->SetSort(QStringLiteral("EvCislo"));
    // Called after the sort, so the window opens on the first row of the sorted order.
    m_qDilce->First();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(4, 2, 4, 0);
    searchRow->addWidget(KatalogSortHint(central), 1);
    searchRow->addWidget(new QLabel(QStringLiteral("Hledat :"), central));
    m_search = new QLineEdit(central);
    m_search->setObjectName(QStringLiteral("edHledat"));
    m_search->setPlaceholderText(QStringLiteral("Evidenční číslo"));
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);

    auto *split = new QSplitter(Qt::Vertical, central);
    m_grid = new TDBGrid(QStringLiteral("DBGDilce"), split);
    m_grid->SetTitleButtons(true);
    m_grid->FitColumnsToWidth(true);
    m_grid->SetRowSelect(true);
    m_model = new TDatasetModel(m_qDilce, this);
    // The order here is the column order of the grid. Titles hold Czech letters and go through
    // fromUtf8; field names are plain ASCII.
    const struct
    {
        const char *field;
        const char *title;
    } columns[] = {{"EvCislo", "Ev. čislo"}, {"Material", "Materiál"}, {"Delka", "Délka (mm)"},
        {"Sirka", "Šířka (mm)"}, {"Tloustka", "Tloušťka (mm)"}, {"Olepeni", "Olepení"},
        {"Popis", "Popis"}};
    QStringList fields;
    for (const auto &column : columns) {
        m_qDilce->FieldByName(QLatin1String(column.field))
            .SetDisplayLabel(QString::fromUtf8(column.title));
        fields << QLatin1String(column.field);
    }
    m_model->SetColumns(fields);
    m_grid->setModel(m_model);
    // Has to follow setModel, which gives the view a new selection model.
    m_model->SetSelectionModel(m_grid->selectionModel());
    // The grid only shows and selects; values are changed in the detail panel.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *detail = new QWidget(split);
    // Creates m_orientace, which the connections below need.
    BuildDetail(detail);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    setCentralWidget(central);

    m_panels = KatalogStatusPanels(statusBar(),
        {QStringLiteral("Aktuální režim"), QStringLiteral("Aktuální záznam"),
            QStringLiteral("Celkový počet záznamů")});

    // Shared by all the guarded user commands, so the grid and the buttons are brought back in
    // line with the dataset in one way.
    const auto restore = [this] { RestoreView(); };
    ConnectGuarded(
        m_aNew, &QAction::triggered, this, [this] { NewRecord(); }, restore);
    ConnectGuarded(
        m_aDelete, &QAction::triggered, this, [this] { DeleteRecord(); }, restore);
    ConnectGuarded(
        m_aCopy, &QAction::triggered, this, [this] { CopyRecord(); }, restore);
    ConnectGuarded(
        m_aSave, &QAction::triggered, this, [this] { SaveRecord(); }, restore);
    ConnectGuarded(
        m_aCancel, &QAction::triggered, this, [this] { CancelRecord(); }, restore);
    ConnectGuarded(
        m_orientace, &TCodePicture::Clicked, this, [this] { ChooseOrientace(); }, restore);
    ConnectGuarded(
        m_grid, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_grid, column); }, restore);
    // textEdited comes only from the user's typing, not from setText, so filling the box from code
    // starts no search.
    ConnectGuarded(
        m_search, &QLineEdit::textEdited, this, [this](const QString &text) { Search(text); },
        restore);
    // State, position, row count and content all feed the buttons or the panels, so each of these
    // signals leads to the same full update.
    connect(m_qDilce, &TDataset::StateChange, this, [this] { UpdateActions(); });
    connect(m_qDilce, &TDataset::AfterScroll, this, [this] { UpdateActions(); });
    connect(m_qDilce, &TDataset::RowsReset, this, [this] { UpdateActions(); });
    connect(m_qDilce, &TDataset::DataChange, this, [this] { UpdateActions(); });
    // DeleteRecord relies on this connection: it deletes the row and leaves the refresh of the
    // other lists to the signal.
    connect(m_qDilce, &TDataset::AfterDelete, this, [this] { AfterChange(); });
    // Part changes announced by the shared database module arrive here and go through Refresh,
    // which holds back during an edit.
    ConnectGuarded(&dm.Changes(), &TDMChanges::DilecChanged, this, [this] { Refresh(); });
    // The question is kept as a function, so ChangeCopies needs to know only the answer: true when
    // the dialog was accepted. The same list then goes on to DilecPouzitiApply.
    m_pouzitiAsk = [this](TDilecPouzitiList &list) {
        TFRMDilcePouzite dialog(list, this);
        return dialog.exec() == QDialog::Accepted;
    };
    UpdateActions();
}

TFRMDilce::~TFRMDilce() = default;

// Builds the detail panel. Each control is bound directly to a field of m_qDilce, so no code here
// copies values between the controls and the row.
void TFRMDilce::BuildDetail(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(4, 0, 4, 4);
    auto *title = new QLabel(QStringLiteral("  Detail záznamu"), parent);
    title->setObjectName(QStringLiteral("lblDetail"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto *row = new QHBoxLayout();
    layout->addLayout(row, 1);

    auto *form = new QFormLayout();
    auto *evCislo = new TDBEdit(QStringLiteral("edEvCislo"), parent);
    evCislo->SetDataSource(m_qDilce, QStringLiteral("EvCislo"));
    auto *popis = new TDBMemo(QStringLiteral("edPopis"), parent);
    popis->SetDataSource(m_qDilce, QStringLiteral("Popis"));
    popis->setMaximumHeight(70);
    auto *material = new TDBEdit(QStringLiteral("edMaterial"), parent);
    material->SetDataSource(m_qDilce, QStringLiteral("Material"));
    auto *olepeni = new TDBComboBox(QStringLiteral("cbOlepeni"),
        {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AA"),
            QStringLiteral("BB"), QStringLiteral("AB"), QStringLiteral("ABB"),
            QStringLiteral("ABBA")},
        parent);
    olepeni->SetDataSource(m_qDilce, QStringLiteral("Olepeni"));
    form->addRow(QStringLiteral("Evidenční číslo :"), evCislo);
    form->addRow(QStringLiteral("Popis :"), popis);
    form->addRow(QStringLiteral("Materiál :"), material);
    form->addRow(QStringLiteral("Olepení :"), olepeni);
    row->addLayout(form, 2);

    auto *orientace = new QGroupBox(QStringLiteral(" Orientace "), parent);
    orientace->setObjectName(QStringLiteral("gbOrientace"));
    auto *orientaceLayout = new QVBoxLayout(orientace);
    m_orientace = new TCodePicture(
        QStringLiteral("imgOrientace"), kOrientaceSize, OrientaceCodePixmap, orientace);
    m_orientace->SetDataSource(m_qDilce, QStringLiteral("Orientace"));
    orientaceLayout->addWidget(m_orientace);
    row->addWidget(orientace);

    auto *rozmery = new QGroupBox(QStringLiteral(" Rozměry (mm) "), parent);
    rozmery->setObjectName(QStringLiteral("gbRozmery"));
    auto *grid = new QGridLayout(rozmery);
    const struct
    {
        const char *caption, *field, *edit, *check, *hint;
    } sizes[] = {
        {"Délka :", "Delka", "edDelka", "cbDelkaPosun", "Umožnit relativní posun délky dílce"},
        {"Šířka :", "Sirka", "edSirka", "cbSirkaPosun", "Umožnit relativní posun šířky dílce"},
        {"Tloušťka :", "Tloustka", "edTloustka", nullptr, nullptr}};
    int line = 0;
    for (const auto &size : sizes) {
        grid->addWidget(new QLabel(QString::fromUtf8(size.caption), rozmery), line, 0);
        auto *edit = new TDBCalcEdit(QLatin1String(size.edit), rozmery);
        edit->SetDataSource(m_qDilce, QLatin1String(size.field));
        grid->addWidget(edit, line, 1);
        if (size.check) {
            auto *check = new TDBCheckBox(QLatin1String(size.check), QString(), rozmery);
            check->SetDataSource(
                m_qDilce, QString::fromLatin1(size.field) + QStringLiteral("Posun"));
            check->setToolTip(QString::fromUtf8(size.hint));
            grid->addWidget(check, line, 2);
        }
        ++line;
    }
    row->addWidget(rozmery, 1);
}

// Finds the label by its object name, so panel 1 means the label StatusPanel1; an unknown number
// gives an empty text.
QString TFRMDilce::StatusPanelText(int panel) const
{
    const QList<QLabel *> all =
        statusBar()->findChildren<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel));
    return all.isEmpty() ? QString() : all.first()->text();
}

void TFRMDilce::UpdateActions()
{
    const bool active = m_qDilce->Active();
    // A closed dataset counts as empty, so the actions follow the same rules as for a table
    // without rows.
    const TDilceEnabled e =
        DilceActionsEnabled({m_qDilce->State(), !active || m_qDilce->IsEmpty()});
    m_aNew->setEnabled(e.New);
    m_aDelete->setEnabled(e.Delete);
    m_aCopy->setEnabled(e.Copy);
    m_aSave->setEnabled(e.Save);
    m_aCancel->setEnabled(e.Cancel);
    m_panels[0]->setText(KatalogModeText(m_qDilce->State()));
    // Without a current record the panel stays blank instead of showing 0.
    m_panels[1]->setText(m_qDilce->RecNo() > 0 ? QString::number(m_qDilce->RecNo()) : QString());
    m_panels[2]->setText(QString::number(active ? m_qDilce->RecordCount() : 0));
}

void TFRMDilce::RestoreView()
{
    // The model is lined up with the dataset first, so the actions and panels are then updated for
    // the row the grid shows.
    m_model->FollowDataset();
    UpdateActions();
}

void TFRMDilce::Refresh()
{
    // A row being typed into is never posted behind the user's back.
    if (m_qDilce->IsEditing()) {
        // SaveRecord and CancelRecord carry the refresh out once the edit ends; several requests
        // in the meantime come to one reload.
        m_refreshPending = true;
        return;
    }
    m_refreshPending = false;
    m_qDilce->Refresh();
}

// Reached in two ways: through the dataset's AfterDelete signal and directly from SaveRecord after
// a post.
void TFRMDilce::AfterChange()
{
    DMDatabase()->DilecRefresh();
    DMDatabase()->KorpusDilecRefresh();
}

void TFRMDilce::NewRecord()
{
    // An open edit is saved first; if that fails, the user stays on the unsaved row and no new one
    // is added.
    if (m_qDilce->IsEditing() && !SaveRecord())
        return;
    m_qDilce->Append();
    if (auto *edit = findChild<QWidget *>(QStringLiteral("edEvCislo")))
        edit->setFocus();
}

// Works only on an existing row that is not being edited, so an unsaved row is left through
// cancel, not through delete.
void TFRMDilce::DeleteRecord()
{
    if (m_qDilce->State() != TDatasetState::Browse || m_qDilce->IsEmpty())
        return;
    TDMDatabase &dm = *DMDatabase();
    // Uses are counted in both the catalogue and the orders. The number only shapes the question:
    // a part in use can still be deleted if the user agrees.
    const int uses = DilecUseCount(dm.ADOConnectionKorpus(), dm.ADOConnectionZakazka(),
        m_qDilce->AsInteger(QStringLiteral("idDilce")));
    if (!UI().AskYesNo(KatalogDeleteQuestion(uses)))
        return;
    m_qDilce->Delete();
}

void TFRMDilce::CopyRecord()
{
    if (m_qDilce->State() != TDatasetState::Browse || m_qDilce->IsEmpty())
        return;
    const int id = DMDatabase()->DilecCopy(m_qDilce->AsInteger(QStringLiteral("idDilce")));
    // The refresh comes before LocateKey because the copy can be found only among the loaded rows.
    // An id of 0 or less leaves the current row as it is.
    DMDatabase()->DilecRefresh();
    if (id > 0)
        m_qDilce->LocateKey(id);
}

// Tells the save whether it may go on. It may when no copies are found or when they were updated;
// it stops when the user declines or DilecPouzitiApply returns false.
bool TFRMDilce::ChangeCopies(int idDilce, const TDilecSizes &old, const TDilecSizes &now)
{
    TDilecPouzitiList list;
    try {
        // Copies are looked up by the sizes before the edit; the new sizes are used only when the
        // change is applied.
        list = DMDatabase()->DilecPouzitiFind(idDilce, old.Delka, old.Sirka, old.Tloustka);
    } catch (const std::exception &e) {
        // The save goes on as if the part were used nowhere.
        UI().ShowError(ExceptionText(e));
        return true;
    }
    if (list.empty())
        return true;
    if (!m_pouzitiAsk(list))
        return false;
    return DMDatabase()->DilecPouzitiApply(list, now.Delka, now.Sirka, now.Tloustka);
}

// True means there is nothing left to save: either no edit was open or the row was posted.
// NewRecord, Search and ConfirmClose rely on this to decide whether to go on.
bool TFRMDilce::SaveRecord()
{
    if (!m_qDilce->IsEditing())
        return true;
    // Taking the focus away makes the field being typed into finish its editing before the row is
    // posted.
    if (auto *edit = findChild<QWidget *>(QStringLiteral("edEvCislo")))
        edit->setFocus();
    bool posted = false;
    try {
        // DilceSave gets ChangeCopies as a callback, so the question about copies is asked in the
        // course of the save and its answer goes back to DilceSave.
        posted = DilceSave(*m_qDilce, DMDatabase()->ADOConnectionKorpus(),
            DMDatabase()->ADOConnectionZakazka(),
            [this](int id, const TDilecSizes &old, const TDilecSizes &now) {
                return ChangeCopies(id, old, now);
            });
    } catch (const std::exception &e) {
        // The error is shown here and becomes a false result, so callers stop in the ordinary way
        // and no exception reaches them.
        UI().ShowError(ExceptionText(e));
        return false;
    }
    if (posted) {
        AfterChange();
        // Carcasses are refreshed as well, since the save may have changed sizes of parts used in
        // them.
        DMDatabase()->KorpusRefresh();
        if (m_refreshPending)
            Refresh();
    }
    return posted;
}

void TFRMDilce::CancelRecord()
{
    if (!m_qDilce->IsEditing())
        return;
    m_qDilce->Cancel();
    // Must come after Cancel: while the row was still being edited, Refresh would only set the
    // flag again.
    if (m_refreshPending)
        Refresh();
}

void TFRMDilce::ChooseOrientace()
{
    if (!m_qDilce->Active())
        return;
    // An empty table or a null field passes code 0 to the picker.
    const int code = m_qDilce->IsEmpty() || m_qDilce->IsNull(QStringLiteral("Orientace"))
        ? 0
        : m_qDilce->AsInteger(QStringLiteral("Orientace"));
    const std::optional<int> chosen = KatalogAsk().Orientace(code);
    // Leaving the picker without a choice changes nothing; the row is not even put into edit mode.
    if (!chosen)
        return;
    // The dataset must be in an editing state before SetValue. With no rows at all, the choice
    // starts a new record.
    if (m_qDilce->IsEmpty())
        m_qDilce->Append();
    else if (!m_qDilce->IsEditing())
        m_qDilce->Edit();
    // Set after Append, so the chosen code replaces the default 10 of a new row.
    m_qDilce->SetValue(QStringLiteral("Orientace"), *chosen);
    if (auto *olepeni = findChild<QWidget *>(QStringLiteral("cbOlepeni")))
        olepeni->setFocus();
}

// Runs on every typed character. An emptied box returns false and leaves the current row where it
// is.
bool TFRMDilce::Search(const QString &text)
{
    if (text.isEmpty() || !m_qDilce->Active())
        return false;
    // Moving to another row would leave the open edit, so it is saved first; a failed save cancels
    // the search.
    if (m_qDilce->IsEditing() && !SaveRecord())
        return false;
    return m_qDilce->Locate(QStringLiteral("EvCislo"), text, {true, true});
}

bool TFRMDilce::ConfirmClose()
{
    if (!m_qDilce->IsEditing())
        return true;
    // A new row the user has not touched is dropped without a save, so opening one by mistake does
    // not hold up closing.
    if (m_qDilce->State() == TDatasetState::Insert && !m_qDilce->Modified()) {
        m_qDilce->Cancel();
        return true;
    }
    // For a real edit the outcome of the save is the answer, so a refused or failed save returns
    // false.
    return SaveRecord();
}

void TFRMDilce::CloseDatasets()
{
    // From here on Active() is false, and UpdateActions would show a total of 0.
    m_qDilce->Close();
}
