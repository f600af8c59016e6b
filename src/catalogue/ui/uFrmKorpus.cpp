// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmKorpus.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uNumbers.h"
#include "base/uUserInterface.h"
#include "catalogue/uKatalogActions.h"
#include "catalogue/uKatalogAsk.h"
#include "catalogue/uKatalogRowEdits.h"
#include "catalogue/uKatalogUsage.h"
#include "catalogue/uParametricDatasetRow.h"
#include "data/uDMChanges.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uGridSort.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlDialect.h"
#include "uFrmPouzite.h"
#include "uKatalogWidgets.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Drives the carcass catalogue as two stacked views: the list of carcasses and the parts of the
// one chosen there. m_qKorpusDilce is a detail of m_qKorpus through idKorpus; ShowDilce opens it
// and DilceBack closes it. The two save methods post edits and then call RefreshAll, while a
// refresh that arrives during an edit is parked in a pending flag until the edit is over. Dataset
// signals lead to UpdateActions and UpdateSpojEdits, which work out the enabled and read-only
// states afresh from the datasets.
const QString kDilceSql =
    QStringLiteral("select *,\r\n(select kd_DilceTyp.Popis from kd_DilceTyp where "
                   "kd_KorpusDilce.Typ = kd_DilceTyp.Kod limit 1) as TypPopis\r\nfrom "
                   "kd_KorpusDilce\r\nwhere kd_KorpusDilce.idKorpus = :idKorpus\r\norder by %1, %2")
        .arg(TextOrder(QStringLiteral("kd_KorpusDilce.Typ")),
            TextOrder(QStringLiteral("kd_KorpusDilce.EvCislo")));

// The choices of the three kinds that define a dimension.
const char *const kPocetTypSql[] = {
    "SELECT 'D' AS Kod, 'Dno' AS Popis UNION ALL SELECT 'P', 'Puda' UNION ALL SELECT 'Z', 'Záda'",
    "SELECT 'B' AS Kod, 'Bok' AS Popis UNION ALL SELECT 'Z', 'Záda'",
    "SELECT 'B' AS Kod, 'Bok' AS Popis UNION ALL SELECT 'D', 'Dno' UNION ALL SELECT 'P', 'Puda'"};

} // namespace

TFRMKorpus::TFRMKorpus()
    : TFRMChild(QStringLiteral("FRMKorpus"), QStringLiteral("Číselník - Korpus"))
{
    // The order of the steps below matters. ConnectSignals uses the datasets, actions, grids and
    // pictures, and UpdateTitles and UpdateActions write into m_panels, so all of these must exist
    // before.
    OpenDatasets();
    BuildActions();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(4, 2, 4, 0);
    searchRow->addStretch(1);
    searchRow->addWidget(new QLabel(QStringLiteral("Hledat :"), central));
    m_search = new QLineEdit(central);
    m_search->setObjectName(QStringLiteral("edHledat"));
    m_search->setPlaceholderText(QStringLiteral("Typ / Ev. číslo"));
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);
    m_views = new QStackedWidget(central);
    // The list must stay at index 0 and the parts at index 1: IsDilceView, ShowDilce and DilceBack
    // use these numbers directly.
    m_views->addWidget(BuildKorpusView());
    m_views->addWidget(BuildDilceView());
    layout->addWidget(m_views, 1);
    setCentralWidget(central);
    m_panels = KatalogStatusPanels(statusBar(),
        {QStringLiteral("Aktuální režim"), QStringLiteral("Aktuální záznam"),
            QStringLiteral("Celkový počet záznamů"), QStringLiteral("Zobrazený data")});
    WirePanel();
    ConnectSignals();
    UpdateSpojEdits();
    UpdateTitles();
    UpdateActions();
}

TFRMKorpus::~TFRMKorpus() = default;

void TFRMKorpus::OpenDatasets()
{
    TDMDatabase &dm = *DMDatabase();
    const QSqlDatabase db = dm.ADOConnectionKorpus();
    // The index ties three things together: 0 is qSirkaPocetTyp, 1 qVyskaPocetTyp and 2
    // qHloubkaPocetTyp. The SQL texts and the names must keep the same order, or a dimension would
    // offer the wrong choices.
    for (int i = 0; i < 3; ++i) {
        m_qPocetTyp[size_t(i)] = new TQueryDataset(db, QString::fromUtf8(kPocetTypSql[i]), this);
        m_qPocetTyp[size_t(i)]->setObjectName(QStringList{QStringLiteral("qSirkaPocetTyp"),
            QStringLiteral("qVyskaPocetTyp"), QStringLiteral("qHloubkaPocetTyp")}[i]);
        m_qPocetTyp[size_t(i)]->Open();
    }
    m_qKorpus = new TQueryDataset(db,
        QStringLiteral("select * from kd_Korpus order by ") + TextOrder(QStringLiteral("EvCislo")),
        this);
    m_qKorpus->setObjectName(QStringLiteral("qKorpus"));
    m_qKorpus->SetUpdateTable(QStringLiteral("kd_Korpus"), QStringLiteral("idKorpus"));
    SetKorpusCalcFields(*m_qKorpus, dm.Parametric(), false);
    // Each default has to be among the choices of its own list: D is offered for SirkaPocetTyp, B
    // for VyskaPocetTyp and HloubkaPocetTyp. B would not do for the width, whose list has D, P and
    // Z.
    m_qKorpus->SetNewRecordHandler([](TDataset &row) {
        row.SetValue(QStringLiteral("HloubkaPocetTyp"), QStringLiteral("B"));
        row.SetValue(QStringLiteral("SirkaPocetTyp"), QStringLiteral("D"));
        row.SetValue(QStringLiteral("VyskaPocetTyp"), QStringLiteral("B"));
    });
    m_qKorpus->Open();
    m_qKorpus->SetSort(QStringLiteral("EvCislo"));
    m_qKorpus->First();
    const struct
    {
        const char *field, *label;
    } korpusLabels[] = {{"EvCislo", "Typ"}, {"SirkaRelativ", "Šířka - Relativní posun (mm)"},
        {"VyskaRelativ", "Výška - Relativní posun (mm)"},
        {"HloubkaRelativ", "Hloubka - Relativní posun (mm)"}, {"SirkaPozice", "Položení (šířka)"},
        {"VyskaPozice", "Položení (výška)"}, {"HloubkaPozice", "Položení (hloubka)"}};
    for (const auto &label : korpusLabels)
        m_qKorpus->FieldByName(QLatin1String(label.field))
            .SetDisplayLabel(QString::fromUtf8(label.label));

    // Only prepared here and left closed. Until ShowDilce opens it, DilecId gives -1 and
    // RefreshDilce returns at once.
    m_qKorpusDilce = new TQueryDataset(db, kDilceSql, this);
    m_qKorpusDilce->setObjectName(QStringLiteral("qKorpusDilce"));
    m_qKorpusDilce->SetUpdateTable(
        QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"));
    m_qKorpusDilce->SetMaster(m_qKorpus, QStringLiteral("idKorpus"), QStringLiteral("idKorpus"));
    SetDilecCalcFields(*m_qKorpusDilce, dm.Parametric(), false);

    m_qDilceTyp = new TQueryDataset(db,
        QStringLiteral("select * from kd_DilceTyp order by ") + TextOrder(QStringLiteral("Kod")),
        this);
    m_qDilceTyp->setObjectName(QStringLiteral("qDilceTyp"));
    m_qDilceTyp->Open();
    m_qDilceTyp->SetSort(QStringLiteral("Kod"));
}

void TFRMKorpus::ConnectSignals()
{
    // Handed to the guarded connections as their recovery step, so that the grids and buttons
    // match the datasets again after a failure.
    const auto restore = [this] { RestoreView(); };
    const std::pair<QAction *, std::function<void()>> actions[] = {
        {m_aKorpusNew, [this] { KorpusNew(); }}, {m_aKorpusDelete, [this] { KorpusDelete(); }},
        {m_aKorpusCopy, [this] { KorpusCopy(); }}, {m_aKorpusSave, [this] { KorpusSave(); }},
        {m_aKorpusCancel, [this] { KorpusCancel(); }}, {m_aKorpusSVH, [this] { KorpusSVH(); }},
        {m_aDilceBack, [this] { DilceBack(); }}, {m_aDilceNew, [this] { DilceNew(); }},
        {m_aDilceDelete, [this] { DilceDelete(); }}, {m_aDilceCopy, [this] { DilceCopy(); }},
        {m_aDilceSave, [this] { DilceSave(); }}, {m_aDilceCancel, [this] { DilceCancel(); }},
        {m_aDilceDST, [this] { DilceDST(); }}};
    for (const auto &[action, run] : actions)
        ConnectGuarded(action, &QAction::triggered, this, run, restore);
    // druh is captured by value, so each picture keeps its own kind after the loop has moved on.
    for (TSpojDruh druh : {TSpojDruh::Dno, TSpojDruh::Puda, TSpojDruh::Zada})
        ConnectGuarded(
            m_spoj[size_t(druh)], &TCodePicture::Clicked, this, [this, druh] { ChooseSpoj(druh); },
            restore);
    ConnectGuarded(
        m_orientace, &TCodePicture::Clicked, this, [this] { ChooseOrientace(); }, restore);
    ConnectGuarded(
        m_gridKorpus, &QAbstractItemView::doubleClicked, this, [this] { ShowDilce(); }, restore);
    ConnectGuarded(
        m_gridKorpus, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_gridKorpus, column); }, restore);
    ConnectGuarded(
        m_gridDilce, &TDBGrid::TitleClicked, this,
        [this](int column) { SortGridByColumn(m_gridDilce, column); }, restore);
    ConnectGuarded(
        m_search, &QLineEdit::textEdited, this, [this](const QString &text) { Search(text); },
        restore);

    // UpdateActions reads the state, the record number, the row count and the Posun field, so it
    // has to follow all four signals of both datasets.
    for (TQueryDataset *ds : {m_qKorpus, m_qKorpusDilce}) {
        connect(ds, &TDataset::StateChange, this, [this] { UpdateActions(); });
        connect(ds, &TDataset::AfterScroll, this, [this] { UpdateActions(); });
        connect(ds, &TDataset::RowsReset, this, [this] { UpdateActions(); });
        connect(ds, &TDataset::DataChange, this, [this] { UpdateActions(); });
    }
    // These fields depend on the carcass row alone. DataChange is needed besides scrolling,
    // because choosing another position changes a value without leaving the row.
    connect(m_qKorpus, &TDataset::AfterScroll, this, [this] { UpdateSpojEdits(); });
    connect(m_qKorpus, &TDataset::RowsReset, this, [this] { UpdateSpojEdits(); });
    connect(m_qKorpus, &TDataset::StateChange, this, [this] { UpdateSpojEdits(); });
    connect(m_qKorpus, &TDataset::DataChange, this, [this] { UpdateSpojEdits(); });

    TDMChanges &changes = DMDatabase()->Changes();
    // RefreshKorpus and RefreshDilce check for an open edit before they reload, so these signals
    // may arrive while the user is typing.
    ConnectGuarded(
        &changes, &TDMChanges::KorpusChanged, this, [this] { RefreshKorpus(); }, restore);
    ConnectGuarded(
        &changes, &TDMChanges::KorpusDilecChanged, this, [this] { RefreshDilce(); }, restore);
    ConnectGuarded(
        &changes, &TDMChanges::DilceTypChanged, this, [this] { m_qDilceTyp->Refresh(); }, restore);
    // Default way of asking about usage: a modal dialog over the list, with OK as true. KorpusSVH
    // passes this callback on to KorpusSVHApply.
    m_pouzitiAsk = [this](TKorpusPouzitiList &list) {
        TFRMKorpusPouzite dialog(list, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

// --- state --------------------------------------------------------------------------

bool TFRMKorpus::IsDilceView() const
{
    return m_views->currentIndex() == 1;
}

// A null key becomes -1. ShowDilce and DilceNew take any value up to 0 as "no stored carcass".
int TFRMKorpus::KorpusId() const
{
    const QVariant key = m_qKorpus->KeyValue();
    return key.isNull() ? -1 : key.toInt();
}

int TFRMKorpus::DilecId() const
{
    if (!m_qKorpusDilce->Active())
        return -1;
    const QVariant key = m_qKorpusDilce->KeyValue();
    return key.isNull() ? -1 : key.toInt();
}

// Finds the label by its object name, so panel 2 means StatusPanel2. A number without a label
// gives an empty text.
QString TFRMKorpus::StatusPanelText(int panel) const
{
    const QList<QLabel *> all =
        statusBar()->findChildren<QLabel *>(QStringLiteral("StatusPanel%1").arg(panel));
    return all.isEmpty() ? QString() : all.first()->text();
}

void TFRMKorpus::UpdateActions()
{
    TKorpusStav stav;
    stav.Korpus = m_qKorpus->State();
    // A closed dataset counts as empty. The next line relies on this: Posun is read only when
    // there is a row to read it from.
    stav.KorpusEmpty = !m_qKorpus->Active() || m_qKorpus->IsEmpty();
    stav.Posun = !stav.KorpusEmpty && m_qKorpus->AsBoolean(QStringLiteral("Posun"));
    stav.DilceView = IsDilceView();
    stav.Dilce = m_qKorpusDilce->State();
    stav.DilceEmpty = !m_qKorpusDilce->Active() || m_qKorpusDilce->IsEmpty();
    const TKorpusEnabled e = KorpusActionsEnabled(stav);
    m_aKorpusNew->setEnabled(e.KorpusNew);
    m_aKorpusDelete->setEnabled(e.KorpusDelete);
    m_aKorpusCopy->setEnabled(e.KorpusCopy);
    m_aKorpusSave->setEnabled(e.KorpusSave);
    m_aKorpusCancel->setEnabled(e.KorpusCancel);
    m_aKorpusSVH->setEnabled(e.KorpusSVH);
    m_aDilceBack->setEnabled(e.DilceBack);
    m_aDilceNew->setEnabled(e.DilceNew);
    m_aDilceDelete->setEnabled(e.DilceDelete);
    m_aDilceCopy->setEnabled(e.DilceCopy);
    m_aDilceSave->setEnabled(e.DilceSave);
    m_aDilceCancel->setEnabled(e.DilceCancel);
    m_aDilceDST->setEnabled(e.DilceDST);
    // The panel's menu would act on a shape whose row is half edited.
    SetPanelMenuEnabled(!m_qKorpusDilce->IsEditing());

    // The panels describe the view on screen. The record number stays blank unless RecNo is above
    // 0, and a closed dataset shows a count of 0.
    TQueryDataset *shown = stav.DilceView ? m_qKorpusDilce : m_qKorpus;
    m_panels[0]->setText(KatalogModeText(shown->State()));
    m_panels[1]->setText(shown->RecNo() > 0 ? QString::number(shown->RecNo()) : QString());
    m_panels[2]->setText(QString::number(shown->Active() ? shown->RecordCount() : 0));
}

void TFRMKorpus::UpdateSpojEdits()
{
    for (TSpojDruh druh : {TSpojDruh::Dno, TSpojDruh::Puda, TSpojDruh::Zada}) {
        const bool row = m_qKorpus->Active() && !m_qKorpus->IsEmpty();
        // The 0 is only a filler for a missing row: in that case !row alone makes both fields
        // read-only, whatever SpojV1Editable and SpojV2Editable would say about it.
        const int pozice = row ? KorpusSpoj(*m_qKorpus, druh).Pozice : 0;
        m_v1[size_t(druh)]->setReadOnly(!row || !SpojV1Editable(pozice));
        m_v2[size_t(druh)]->setReadOnly(!row || !SpojV2Editable(pozice));
    }
}

// Nothing calls this when the view changes, so ShowDilce and DilceBack do it themselves after
// switching the index. RefreshKorpus calls it as well, since the EvCislo in the titles may have
// changed.
void TFRMKorpus::UpdateTitles()
{
    const QString evCislo = m_qKorpus->Active() && !m_qKorpus->IsEmpty()
        ? m_qKorpus->AsString(QStringLiteral("EvCislo"))
        : QString();
    const bool parts = IsDilceView();
    m_dilceTitle->setText(QStringLiteral("  Seznam dílců v korpusu ") + evCislo);
    m_panels[3]->setText(parts ? QStringLiteral("Seznam dílců v korpusu ") + evCislo
                               : QStringLiteral("Seznam korpusů"));
    m_korpusBar->setVisible(!parts);
    m_dilceBar->setVisible(parts);
}

void TFRMKorpus::RestoreView()
{
    m_korpusModel->FollowDataset();
    m_dilceModel->FollowDataset();
    UpdateActions();
}

void TFRMKorpus::RefreshKorpus()
{
    // A row being typed into is never posted behind the user's back; the
    // refresh follows its save or cancel.
    if (m_qKorpus->IsEditing() || m_qKorpusDilce->IsEditing()) {
        m_korpusRefreshPending = true;
        return;
    }
    // Cleared before the reload, so that a request parked while Refresh is running is not wiped
    // out afterwards.
    m_korpusRefreshPending = false;
    m_qKorpus->Refresh();
    UpdateTitles();
}

void TFRMKorpus::RefreshDilce()
{
    // Nothing needs parking for a closed list, as ShowDilce reads the parts when it opens them.
    if (!m_qKorpusDilce->Active())
        return;
    if (m_qKorpusDilce->IsEditing()) {
        m_dilceRefreshPending = true;
        return;
    }
    m_dilceRefreshPending = false;
    m_qKorpusDilce->Refresh();
}

void TFRMKorpus::RefreshAll()
{
    // The carcass dimensions follow from the parts.
    DMDatabase()->KorpusRefresh();
    DMDatabase()->KorpusDilecRefresh();
}

// --- carcass list --------------------------------------------------------------------

void TFRMKorpus::KorpusNew()
{
    if (IsDilceView())
        return;
    // Append would leave the row being edited, so that row is stored first. If this fails, the
    // user stays on it and no new row is started.
    if (m_qKorpus->IsEditing() && !KorpusSave())
        return;
    m_qKorpus->Append();
    if (auto *edit = findChild<QWidget *>(QStringLiteral("edEvCislo")))
        edit->setFocus();
}

void TFRMKorpus::KorpusDelete()
{
    // Allowed only while browsing: the delete works by the stored key, and a row in the middle of
    // an edit would go together with what was typed.
    if (m_qKorpus->State() != TDatasetState::Browse || m_qKorpus->IsEmpty())
        return;
    TDMDatabase &dm = *DMDatabase();
    // The key is taken before the question, so the carcass deleted is the one that was asked
    // about, even if the cursor moves while the question is open.
    const int id = KorpusId();
    // The uses are counted over both the carcass and the order database and only shape the wording
    // of the question. A carcass in use is not refused here; the answer decides.
    if (!UI().AskYesNo(KatalogDeleteQuestion(
            KorpusUseCount(dm.ADOConnectionKorpus(), dm.ADOConnectionZakazka(), id))))
        return;
    dm.KorpusDelete(id);
    RefreshAll();
}

void TFRMKorpus::KorpusCopy()
{
    if (m_qKorpus->State() != TDatasetState::Browse || m_qKorpus->IsEmpty() || IsDilceView())
        return;
    const int id = DMDatabase()->KorpusCopy(KorpusId());
    RefreshAll();
    // The copy is made by the database module, not through m_qKorpus, so its key is looked up only
    // after the refresh. An id of 0 or below leaves the cursor where it is.
    if (id > 0)
        m_qKorpus->LocateKey(id);
}

// True means that no unsaved edit is left, which includes having had nothing to save. Callers such
// as ShowDilce, Search and ConfirmClose stop on false.
bool TFRMKorpus::KorpusSave()
{
    if (!m_qKorpus->IsEditing())
        return true;
    // Caught here rather than left to the guarded connection, because callers need the false to
    // give up their next step.
    try {
        m_qKorpus->Post();
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        return false;
    }
    RefreshAll();
    // If RefreshAll has already led to RefreshKorpus, the flag is clear by now. Otherwise the
    // parked reload can run, since the edit has ended.
    if (m_korpusRefreshPending)
        RefreshKorpus();
    return true;
}

void TFRMKorpus::KorpusCancel()
{
    if (!m_qKorpus->IsEditing())
        return;
    m_qKorpus->Cancel();
    // Cancelling makes no change that others need to hear of, so only a reload parked during the
    // edit is caught up on.
    if (m_korpusRefreshPending)
        RefreshKorpus();
}

void TFRMKorpus::KorpusSVH()
{
    if (m_qKorpus->State() != TDatasetState::Browse || m_qKorpus->IsEmpty())
        return;
    TParametric &parametric = DMDatabase()->Parametric();
    // One adapter over the dataset serves both to fill the dialog and to apply its answer, so both
    // work on the current carcass row.
    TDatasetParametricRow row(*m_qKorpus);
    const std::optional<TKorpusSVH> svh =
        KatalogAsk().KorpusSVH(parametric.KorpusSVHFill(row, false));
    if (!svh)
        return;
    parametric.KorpusSVHApply(row, *svh, false, m_pouzitiAsk);
    RefreshAll();
    // The order lists are refreshed as well as the catalogue, as the usage callback lets a new
    // size reach beyond this carcass.
    DMDatabase()->ZakazkaKorpusRefresh();
    DMDatabase()->ZakazkaDilecRefresh();
}

void TFRMKorpus::ChooseSpoj(TSpojDruh druh)
{
    if (IsDilceView() || !m_qKorpus->Active() || m_qKorpus->IsEmpty())
        return;
    // Noted before KorpusSpojApply, which may change the state. If the user was already editing
    // the row, the new position is just a part of that edit, and the refresh waits for KorpusSave.
    const bool browsing = m_qKorpus->State() == TDatasetState::Browse;
    const std::optional<int> pozice =
        KatalogAsk().Polozeni(druh, KorpusSpoj(*m_qKorpus, druh).Pozice);
    if (!pozice)
        return;
    KorpusSpojApply(*m_qKorpus, druh, *pozice);
    if (browsing)
        RefreshAll();
}

// --- parts of a carcass ---------------------------------------------------------------

bool TFRMKorpus::ShowDilce()
{
    if (!m_qKorpus->Active() || m_qKorpus->IsEmpty())
        return false;
    // Parts belong to a stored carcass.
    if (m_qKorpus->IsEditing() && !KorpusSave())
        return false;
    // A key is needed to select the parts. Without one, a list opened here would belong to no
    // carcass.
    if (KorpusId() <= 0)
        return false;
    // Opened before the labels are set, because FieldByName below is used without a check and
    // needs the fields to be there.
    m_qKorpusDilce->Open();
    const struct
    {
        const char *field, *label;
    } labels[] = {{"TypPopis", "Popis typu"}, {"EvCislo", "Ev. číslo"}, {"Material", "Materiál"},
        {"Delka", "Délka (mm)"}, {"Sirka", "Šířka (mm)"}, {"Tloustka", "Tloušťka (mm)"},
        {"DelkaPosun", "Posun délky"}, {"SirkaPosun", "Posun šířky"}, {"Popis", "Popis"}};
    for (const auto &label : labels)
        m_qKorpusDilce->FieldByName(QLatin1String(label.field))
            .SetDisplayLabel(QString::fromUtf8(label.label));
    m_qKorpusDilce->SetSort(QStringLiteral("Typ, EvCislo"));
    m_qKorpusDilce->First();
    // The index changes before the two updates, since both ask IsDilceView which view to describe.
    m_views->setCurrentIndex(1);
    UpdateTitles();
    UpdateActions();
    m_gridDilce->setFocus();
    return true;
}

// True means that the list of carcasses is on screen, also when it was there already. False means
// that a part could not be saved and the view has not changed.
bool TFRMKorpus::DilceBack()
{
    if (!IsDilceView())
        return true;
    if (m_qKorpusDilce->IsEditing() && !DilceSave())
        return false;
    m_qKorpusDilce->Close();
    // A parked reload of the parts has no purpose once they are closed; the next ShowDilce reads
    // them again.
    m_dilceRefreshPending = false;
    m_views->setCurrentIndex(0);
    UpdateTitles();
    UpdateActions();
    m_gridKorpus->setFocus();
    // A reload of the carcasses may have been parked because a part was being edited. That edit is
    // over by now, so it can run.
    if (m_korpusRefreshPending)
        RefreshKorpus();
    return true;
}

void TFRMKorpus::DilceNew()
{
    if (!IsDilceView() || KorpusId() <= 0)
        return;
    // The choice comes before the save, so cancelling the dialog leaves an open edit as it was. D
    // is the kind the dialog starts with.
    const std::optional<TDilecVolba> volba = KatalogAsk().Dilec(QStringLiteral("D"));
    if (!volba)
        return;
    if (m_qKorpusDilce->IsEditing() && !DilceSave())
        return;
    const int id = DMDatabase()->KorpusDilecAdd(KorpusId(), volba->IdDilce, volba->Typ);
    RefreshAll();
    // The banding of the chosen part is applied only when the new row was really added and has
    // become the current one.
    if (id <= 0 || !m_qKorpusDilce->LocateKey(id))
        return;
    ApplyBandingPattern(id, volba->Olepeni);
}

void TFRMKorpus::DilceDelete()
{
    if (m_qKorpusDilce->State() != TDatasetState::Browse || m_qKorpusDilce->IsEmpty())
        return;
    if (!UI().AskYesNo(QStringLiteral("Opravdu si přejete smazat záznam ?")))
        return;
    DMDatabase()->KorpusDilecDelete(DilecId());
    RefreshAll();
}

void TFRMKorpus::DilceCopy()
{
    if (m_qKorpusDilce->State() != TDatasetState::Browse || m_qKorpusDilce->IsEmpty())
        return;
    const int id = DMDatabase()->KorpusDilecCopy(DilecId());
    RefreshAll();
    if (id > 0)
        m_qKorpusDilce->LocateKey(id);
}

bool TFRMKorpus::DilceSave()
{
    if (!m_qKorpusDilce->IsEditing())
        return true;
    // As in KorpusSave, the error is shown here and turned into false, so that DilceBack and the
    // others can stay on the row.
    try {
        m_qKorpusDilce->Post();
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        return false;
    }
    // Kept because the reload may put the row elsewhere. With the sort by Typ and EvCislo, a part
    // renamed from A1 to C1 moves down, and LocateKey brings the cursor back to it.
    const QVariant key = m_qKorpusDilce->KeyValue();
    m_dilceRefreshPending = false;
    RefreshAll();
    m_qKorpusDilce->LocateKey(key);
    return true;
}

void TFRMKorpus::DilceCancel()
{
    if (!m_qKorpusDilce->IsEditing())
        return;
    m_qKorpusDilce->Cancel();
    // An open part edit holds back both kinds of reload, so both flags are looked at here.
    if (m_dilceRefreshPending)
        RefreshDilce();
    if (m_korpusRefreshPending)
        RefreshKorpus();
}

void TFRMKorpus::DilceDST()
{
    if (m_qKorpusDilce->State() != TDatasetState::Browse || m_qKorpusDilce->IsEmpty())
        return;
    const std::optional<TDilecDST> dst =
        KatalogAsk().DilecDST(DilecDSTFill(*m_qKorpusDilce, DMDatabase()->ADOConnectionKorpus()));
    if (!dst)
        return;
    // DilecDSTApply tells whether there is something to store. The method began in browse state,
    // so the save posts only what came from the dialog, with no earlier typing mixed in.
    if (DilecDSTApply(*m_qKorpusDilce, *dst))
        DilceSave();
}

void TFRMKorpus::ChooseOrientace()
{
    if (!IsDilceView() || !m_qKorpusDilce->Active())
        return;
    // An empty list or a null orientation opens the dialog with code 0. An empty list is let
    // through on purpose, and the key of the carcass goes along to DilecOrientaceApply below.
    const int code =
        m_qKorpusDilce->IsEmpty() || m_qKorpusDilce->IsNull(QStringLiteral("Orientace"))
        ? 0
        : m_qKorpusDilce->AsInteger(QStringLiteral("Orientace"));
    const std::optional<int> chosen = KatalogAsk().Orientace(code);
    if (!chosen)
        return;
    DilecOrientaceApply(
        *m_qKorpusDilce, *chosen, QStringLiteral("idKorpus"), m_qKorpus->KeyValue());
    if (auto *typ = findChild<QWidget *>(QStringLiteral("cbTyp")))
        typ->setFocus();
}

bool TFRMKorpus::Search(const QString &text)
{
    TQueryDataset *ds = IsDilceView() ? m_qKorpusDilce : m_qKorpus;
    if (text.isEmpty() || !ds->Active())
        return false;
    // Finding a match moves the cursor, so an open edit is saved first, and a failed save stops
    // the search. The view selects both the dataset and its save method, so the two belong
    // together.
    if (ds->IsEditing() && !(IsDilceView() ? DilceSave() : KorpusSave()))
        return false;
    return ds->Locate(QStringLiteral("EvCislo"), text, {true, true});
}

// --- keys and closing -------------------------------------------------------------------

bool TFRMKorpus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_gridKorpus && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // An event filter is not one of the guarded connections, and an exception must not
            // escape into Qt's event handling, so errors are shown here. The key counts as handled
            // even when the view could not be opened, which keeps the grid from acting on it as
            // well.
            RunShowingErrors([this] { return ShowDilce(); });
            return true;
        }
        // Both keys lead back to the carcasses, but only when they reach the grid itself; keys
        // sent to other widgets go on to the base class.
        if (watched == m_gridDilce && (key == Qt::Key_Backspace || key == Qt::Key_Escape)) {
            RunShowingErrors([this] { return DilceBack(); });
            return true;
        }
    }
    return TFRMChild::eventFilter(watched, event);
}

// The part goes first, because its open edit would hold back the refresh that follows the saving
// of the carcass. Either failure keeps the form open; with nothing being edited, KorpusSave
// returns true.
bool TFRMKorpus::ConfirmClose()
{
    if (m_qKorpusDilce->IsEditing() && !DilceSave())
        return false;
    return KorpusSave();
}

void TFRMKorpus::CloseDatasets()
{
    // The panel is detached before anything closes, so it does not follow datasets that are going
    // away. The parts then close before their master, so they are not reloaded for it on the way.
    DetachPanel();
    m_qKorpusDilce->Close();
    m_qKorpus->Close();
    m_qDilceTyp->Close();
    for (TQueryDataset *ds : m_qPocetTyp)
        ds->Close();
}
