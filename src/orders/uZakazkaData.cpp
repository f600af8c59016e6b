// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaData.h"

#include "base/uErrors.h"
#include "catalogue/uParametric.h"
#include "catalogue/uParametricDatasetRow.h"
#include "data/uDMChanges.h"
#include "data/uDMDatabase.h"
#include "data/uZakazkaRecords.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps four query datasets chained master to detail, from order through sheet and carcass to
// part, and adds computed sizes, banding totals, completion marks and refreshing after changes.
// Construction creates the datasets first and the calculated fields second, because the second
// step works on objects the first one makes. From then on the current row of a master decides
// which detail rows are listed, and calc handlers fill the derived columns through the data
// module. Completion sets are read at the first question and dropped when their list is reset.
// Change signals end in Reopen, which puts the cursors back by key.
const QString kIdZakazka = QStringLiteral("idZakazka");
const QString kIdZakazkaList = QStringLiteral("idZakazkaList");
const QString kIdZakazkaKorpus = QStringLiteral("idZakazkaKorpus");
const QString kIdZakazkaKorpusDilce = QStringLiteral("idZakazkaKorpusDilce");

// A carcass's decor: its first part's by key, the one the decor edit replaces.
QString KorpusDekorSql(const QString &idZakazkaKorpus)
{
    // The argument is spliced in as SQL text, so it must be a column expression or a placeholder,
    // not a user's value. NULL decors are skipped: with parts 11 (NULL), 12 (A) and 13 (B) the
    // result is A, and with no decor at all it is NULL.
    return QStringLiteral("(SELECT d.Dekor FROM kd_ZakazkaKorpusDilce d"
                          " WHERE d.idZakazkaKorpus = %1 AND d.Dekor IS NOT NULL"
                          " ORDER BY d.idZakazkaKorpusDilce LIMIT 1)")
        .arg(idZakazkaKorpus);
}

struct TLabel
{
    const char *field;
    const char *label; // UTF-8
};

void SetLabels(TDataset &dataset, std::initializer_list<TLabel> labels)
{
    // A name without a field is skipped, so a list that has no such column yet does not stop the
    // others from being labelled.
    for (const TLabel &l : labels)
        if (TDatasetField *field = dataset.FindField(QLatin1String(l.field)))
            field->SetDisplayLabel(QString::fromUtf8(l.label));
}

// Columns the statement adds to the table's own: shown, never written.
void SetReadOnly(TDataset &dataset, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (TDatasetField *field = dataset.FindField(QLatin1String(name)))
            field->SetReadOnly(true);
}

// An unset cache means "not read yet", while an empty set is a valid answer, so a list with
// nothing complete is not read again for each row. If `read` throws, the cache stays unset and the
// next question tries again.
bool IsHotova(std::optional<QSet<int>> &cache, const std::function<QSet<int>()> &read, int key)
{
    if (!cache)
        cache = read();
    return cache->contains(key);
}

} // namespace

TZakazkaData::TZakazkaData(TDMDatabase &dm, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
{
    DefineDatasets();
    DefineCalcFields();
}

TZakazkaData::~TZakazkaData()
{
    // Details first, so no master's close reaches a detail being destroyed.
    m_dilce->Close();
    m_korpus->Close();
    m_list->Close();
    m_zakazka->Close();
}

// Every statement reads in key order: rows the sort finds equal keep it on
// every engine (a server returns an updated row last).
QString TZakazkaData::ZakazkaSql()
{
    return QStringLiteral("SELECT * FROM kd_Zakazka ORDER BY Datum DESC, idZakazka");
}

QString TZakazkaData::ZakazkaListSql()
{
    // The parameter carries the name given to SetMaster, and ZakazkaListHotova reads it back to
    // learn which order is listed. The count is taken per sheet and is 0 for a sheet without
    // carcasses.
    return QStringLiteral("SELECT idZakazkaList, idZakazka, Nazev, Datum,"
                          " (SELECT COUNT(*) FROM kd_ZakazkaKorpus k"
                          " WHERE k.idZakazkaList = kd_ZakazkaList.idZakazkaList) AS PocetKorpusu"
                          " FROM kd_ZakazkaList WHERE idZakazka = :idZakazka"
                          " ORDER BY idZakazkaList");
}

QString TZakazkaData::ZakazkaKorpusSql()
{
    // The outer key is passed with its table name. Unqualified, it would resolve to the subquery's
    // own column, the condition would hold for each part with a key, and carcasses would show the
    // same decor.
    return QStringLiteral("SELECT kd_ZakazkaKorpus.*, %1 AS Dekor"
                          " FROM kd_ZakazkaKorpus WHERE idZakazkaList = :idZakazkaList"
                          " ORDER BY idZakazkaKorpus")
        .arg(KorpusDekorSql(QStringLiteral("kd_ZakazkaKorpus.idZakazkaKorpus")));
}

QString TZakazkaData::ZakazkaKorpusDilceSql()
{
    // NP counts the cutting-plan rows of each part, 0 when there are none; KontrolaRow hands it to
    // the marking rules.
    return QStringLiteral(
        "SELECT kd_ZakazkaKorpusDilce.*,"
        " (SELECT COUNT(*) FROM kd_NarezovyPlan n"
        " WHERE n.idZakazkaKorpusDilce = kd_ZakazkaKorpusDilce.idZakazkaKorpusDilce) AS NP"
        " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = :idZakazkaKorpus"
        " ORDER BY idZakazkaKorpusDilce");
}

void TZakazkaData::DefineDatasets()
{
    const QSqlDatabase db = m_dm.ADOConnectionZakazka();
    // Masters are created before their details, since SetMaster below takes a pointer to the
    // dataset one level up.
    m_zakazka = std::make_unique<TQueryDataset>(db, ZakazkaSql());
    m_zakazka->setObjectName(QStringLiteral("qZakazka"));
    m_zakazka->SetUpdateTable(QStringLiteral("kd_Zakazka"), kIdZakazka);
    m_zakazka->SetSort(QStringLiteral("Datum DESC"));

    m_list = std::make_unique<TQueryDataset>(db, ZakazkaListSql());
    m_list->setObjectName(QStringLiteral("qZakazkaList"));
    m_list->SetUpdateTable(QStringLiteral("kd_ZakazkaList"), kIdZakazkaList);
    m_list->SetMaster(m_zakazka.get(), kIdZakazka, kIdZakazka);
    m_list->SetSort(QStringLiteral("Nazev"));
    // A new sheet must not land in an order another seat has just deleted.
    m_list->SetWriteHandler([this](TDataset &list, const std::function<void()> &writeRow) {
        // Edits and other writes go straight through. An insert hands its write over as a callback
        // together with the order key from the new row, so the record module decides when, and
        // whether, it runs.
        if (list.State() != TDatasetState::Insert)
            return writeRow();
        m_dm.ZakazkaRecords().ZakazkaListInsert(list.AsInteger(kIdZakazka), writeRow);
    });

    m_korpus = std::make_unique<TQueryDataset>(db, ZakazkaKorpusSql());
    m_korpus->setObjectName(QStringLiteral("qZakazkaKorpus"));
    m_korpus->SetUpdateTable(QStringLiteral("kd_ZakazkaKorpus"), kIdZakazkaKorpus);
    m_korpus->SetMaster(m_list.get(), kIdZakazkaList, kIdZakazkaList);
    m_korpus->SetSort(QStringLiteral("EvCislo"));

    m_dilce = std::make_unique<TQueryDataset>(db, ZakazkaKorpusDilceSql());
    m_dilce->setObjectName(QStringLiteral("qZakazkaKorpusDilce"));
    m_dilce->SetUpdateTable(QStringLiteral("kd_ZakazkaKorpusDilce"), kIdZakazkaKorpusDilce);
    m_dilce->SetMaster(m_korpus.get(), kIdZakazkaKorpus, kIdZakazkaKorpus);
    m_dilce->SetSort(QStringLiteral("EvCislo"));

    // Completion is read again after every reopen of its list, never per row.
    connect(m_zakazka.get(), &TDataset::RowsReset, this, [this] { m_zakazkaHotove.reset(); });
    connect(m_list.get(), &TDataset::RowsReset, this, [this] { m_listHotove.reset(); });
    // The part list needs no such reset: its marks come from columns of the row itself.
    connect(m_korpus.get(), &TDataset::RowsReset, this, [this] { m_korpusHotove.reset(); });
    for (TDataset *dataset :
        {static_cast<TDataset *>(m_zakazka.get()), static_cast<TDataset *>(m_list.get()),
            static_cast<TDataset *>(m_korpus.get()), static_cast<TDataset *>(m_dilce.get())})
        connect(dataset, &TDataset::AfterOpen, this, [this] { ApplyLabels(); });
}

void TZakazkaData::DefineCalcFields()
{
    m_korpus->AddCalcField(
        QStringLiteral("Sirka"), TFieldType::Float, QStringLiteral("Šířka (mm)"));
    m_korpus->AddCalcField(
        QStringLiteral("Vyska"), TFieldType::Float, QStringLiteral("Výška (mm)"));
    m_korpus->AddCalcField(
        QStringLiteral("Hloubka"), TFieldType::Float, QStringLiteral("Hloubka (mm)"));
    m_korpus->AddCalcField(
        QStringLiteral("Olepeni"), TFieldType::Float, QStringLiteral("Olepení (mm)"));
    m_korpus->SetCalcHandler([this](TDataset &dataset) { CalcKorpus(dataset); });

    // The Calc suffix keeps these apart from the stored Delka and Sirka of the same row, which
    // KontrolaRow reads.
    m_dilce->AddCalcField(
        QStringLiteral("DelkaCalc"), TFieldType::Float, QStringLiteral("Délka (mm) - směr let"));
    m_dilce->AddCalcField(
        QStringLiteral("SirkaCalc"), TFieldType::Float, QStringLiteral("Šířka (mm)"));
    m_dilce->AddCalcField(
        QStringLiteral("Olepeni"), TFieldType::Float, QStringLiteral("Olepení (mm)"));
    m_dilce->SetCalcHandler([this](TDataset &dataset) { CalcDilec(dataset); });
}

void TZakazkaData::ApplyLabels()
{
    // Runs over all four lists whichever one was opened; setting the same label or flag again
    // changes nothing.
    SetLabels(*m_zakazka, {{"Nazev", "Název"}});
    SetLabels(*m_list, {{"Nazev", "Název"}, {"PocetKorpusu", "Počet korpusů"}});
    SetReadOnly(*m_list, {"PocetKorpusu"});
    SetLabels(*m_korpus, {{"EvCislo", "Ev. číslo"}});
    SetReadOnly(*m_korpus, {"Dekor"});
    SetLabels(*m_dilce,
        {{"EvCislo", "Ev. číslo"}, {"Tloustka", "Tloušťka (mm)"}, {"Material", "Materiál"}});
    SetReadOnly(*m_dilce, {"NP"});
}

void TZakazkaData::CalcKorpus(TDataset &dataset)
{
    try {
        const int id = dataset.AsInteger(kIdZakazkaKorpus);
        // A node has no catalogue carcass: no dimensions, only its banding.
        if (!dataset.AsString(QStringLiteral("DbKorpus")).isEmpty()) {
            // The sizes are worked out from the row being calculated, which is passed through this
            // adapter; CalcDilec hands over just a key.
            TDatasetParametricRow row(dataset);
            const TKorpusRozmery rozmery = m_dm.Parametric().KorpusCalcFields(row, true);
            dataset.SetValue(QStringLiteral("Sirka"), rozmery.Sirka);
            dataset.SetValue(QStringLiteral("Vyska"), rozmery.Vyska);
            dataset.SetValue(QStringLiteral("Hloubka"), rozmery.Hloubka);
        }
        // Done for nodes as well as carcasses. It comes after the sizes, so an exception there
        // skips this step and the banding total is not set in this run.
        dataset.SetValue(QStringLiteral("Olepeni"), m_dm.KorpusOlepeniDelka(id, true));
    } catch (const std::exception &e) {
        ReportCalcError(ExceptionText(e));
    }
}

void TZakazkaData::CalcDilec(TDataset &dataset)
{
    try {
        const int id = dataset.AsInteger(kIdZakazkaKorpusDilce);
        const TDilecRozmery rozmery = m_dm.Parametric().DilecCalcFields(id, true);
        // All values are fetched before the fields that show them are set, so a failed size
        // calculation leaves the three fields untouched by this run.
        dataset.SetValue(QStringLiteral("SirkaCalc"), rozmery.Sirka);
        dataset.SetValue(QStringLiteral("DelkaCalc"), rozmery.Delka);
        dataset.SetValue(QStringLiteral("Olepeni"), m_dm.DilecOlepeniDelka(id, true));
    } catch (const std::exception &e) {
        ReportCalcError(ExceptionText(e));
    }
}

void TZakazkaData::ReportCalcError(const QString &message)
{
    // Raised out of a grid's paint it would end the program; the window shows it once.
    m_calcError = message;
    // The message is stored before the signal goes out, so a directly connected slot that calls
    // CalcError already sees it. A later failure overwrites it.
    emit CalcFailed(message);
}

void TZakazkaData::Open()
{
    // Masters first, so each detail opens with its master's current row already known. An
    // exception part way leaves the lists opened so far open.
    m_zakazka->Open();
    m_list->Open();
    m_korpus->Open();
}

void TZakazkaData::Close()
{
    // Innermost list first, so closing a master has no open detail to drag along.
    m_dilce->Close();
    m_korpus->Close();
    m_list->Close();
    m_zakazka->Close();
}

void TZakazkaData::OpenDilce()
{
    // A title click may have sorted the last part list otherwise.
    m_dilce->SetSort(QStringLiteral("EvCislo"));
    m_dilce->Open();
}

void TZakazkaData::CloseDilce()
{
    m_dilce->Close();
}

// The three Locate methods answer false for a closed list without searching it.
bool TZakazkaData::LocateZakazka(int idZakazka)
{
    return m_zakazka->Active() && m_zakazka->LocateKey(idZakazka);
}

bool TZakazkaData::LocateZakazkaList(int idZakazkaList)
{
    return m_list->Active() && m_list->LocateKey(idZakazkaList);
}

bool TZakazkaData::LocateKorpus(int idZakazkaKorpus)
{
    return m_korpus->Active() && m_korpus->LocateKey(idZakazkaKorpus);
}

void TZakazkaData::UpdateOlepeni()
{
    // Both lists keep the new totals without a state change or a write.
    if (m_dilce->Active() && m_dilce->CurrentRow() >= 0)
        m_dilce->AssignStored(QStringLiteral("Olepeni"),
            m_dm.DilecOlepeniDelka(m_dilce->AsInteger(kIdZakazkaKorpusDilce), true));
    // Tested separately from the part list, so the carcass total is renewed even while the parts
    // are closed. Both totals use the same calls as the calc handlers, which keeps the shown
    // figures consistent with a recalculated row.
    if (m_korpus->Active() && m_korpus->CurrentRow() >= 0)
        m_korpus->AssignStored(QStringLiteral("Olepeni"),
            m_dm.KorpusOlepeniDelka(m_korpus->AsInteger(kIdZakazkaKorpus), true));
}

void TZakazkaData::UpdateKorpusDekor()
{
    if (!m_korpus->Active() || m_korpus->CurrentRow() < 0)
        return;
    // Uses the same subquery as the carcass list, with the key bound to the placeholder, so this
    // value and a reopened list agree. When no part has a decor left, NULL is stored.
    m_korpus->AssignStored(QStringLiteral("Dekor"),
        SelectValue(m_dm.ADOConnectionZakazka(),
            QStringLiteral("SELECT ") + KorpusDekorSql(QStringLiteral("?")),
            {m_korpus->AsInteger(kIdZakazkaKorpus)}));
}

// Three outcomes: no value for a closed list, which the refresh leaves alone; 0 for an open list
// without a current key, which is reopened but not positioned; otherwise the key, say 17, to
// return to.
std::optional<int> TZakazkaData::CurrentKey(const TDataset &dataset)
{
    if (!dataset.Active())
        return std::nullopt;
    // An empty list is reopened too: a row may have arrived.
    return dataset.KeyValue().isNull() ? 0 : dataset.KeyValue().toInt();
}

void TZakazkaData::Reopen(TDataset &dataset, int key)
{
    // A reopened master moves its details to their first rows: take the
    // details below back to the rows they were on.
    const std::vector<TDataset *> chain = {
        m_zakazka.get(), m_list.get(), m_korpus.get(), m_dilce.get()};
    const auto self = std::find(chain.begin(), chain.end(), &dataset);
    std::vector<std::pair<TDataset *, QVariant>> details;
    // The keys are saved before Refresh, which moves the details. A closed detail gets a null key
    // and is skipped when restoring.
    for (auto it = self + 1; self != chain.end() && it != chain.end(); ++it)
        details.emplace_back(*it, (*it)->Active() ? (*it)->KeyValue() : QVariant());
    dataset.Refresh();
    // Key 0 means there was no row to return to. If the row has been deleted meanwhile, LocateKey
    // finds nothing and the cursor stays where the refresh put it.
    if (key > 0 && dataset.KeyValue().toInt() != key)
        dataset.LocateKey(key);
    // The order must run from master to detail. After an order refresh with sheet 3, carcass 8 and
    // part 21 saved, moving to sheet 3 lists its carcasses, moving to carcass 8 lists its parts,
    // and then part 21 can be found.
    for (const auto &[detail, detailKey] : details)
        if (detail->Active() && !detailKey.isNull())
            detail->LocateKey(detailKey);
}

void TZakazkaData::RegisterRefresh()
{
    // A second registration would connect each signal twice and reload the lists twice per change.
    if (m_refreshRegistered)
        return;
    m_refreshRegistered = true;
    // This object is the context: a destroyed copy is never called.
    const std::pair<void (TDMChanges::*)(), TDataset *> lists[] = {
        {&TDMChanges::ZakazkaChanged, m_zakazka.get()},
        {&TDMChanges::ZakazkaListChanged, m_list.get()},
        {&TDMChanges::ZakazkaKorpusChanged, m_korpus.get()},
        {&TDMChanges::ZakazkaDilecChanged, m_dilce.get()}};
    // The key is read when the signal arrives, not now. The explicit `dataset = dataset` is needed
    // because C++17 does not let a lambda capture a structured binding by name. Qt calls slots in
    // connection order, so a part change reopens the part list before the decor is read again.
    for (const auto &[changed, dataset] : lists)
        connect(&m_dm.Changes(), changed, this, [this, dataset = dataset] {
            if (const std::optional<int> key = CurrentKey(*dataset))
                Reopen(*dataset, *key);
        });
    // A changed, added or deleted part may change the decor its carcass shows.
    connect(
        &m_dm.Changes(), &TDMChanges::ZakazkaDilecChanged, this, [this] { UpdateKorpusDekor(); });
}

bool TZakazkaData::ZakazkaHotova(int idZakazka) const
{
    return IsHotova(
        m_zakazkaHotove, [this] { return m_dm.ZakazkaHotoveKeys(); }, idZakazka);
}

bool TZakazkaData::ZakazkaListHotova(int idZakazkaList) const
{
    // The order key comes from the parameter the list was opened with, so the set matches the rows
    // listed. A sheet of another order is therefore not in it and answers false.
    return IsHotova(
        m_listHotove,
        [this] { return m_dm.ZakazkaListHotoveKeys(m_list->Param(kIdZakazka).toInt()); },
        idZakazkaList);
}

bool TZakazkaData::ZakazkaKorpusHotova(int idZakazkaKorpus) const
{
    // One level down the same holds: the set covers the carcasses of the sheet in the parameter.
    return IsHotova(
        m_korpusHotove,
        [this] { return m_dm.ZakazkaKorpusHotoveKeys(m_korpus->Param(kIdZakazkaList).toInt()); },
        idZakazkaKorpus);
}

TKontrolaRow TZakazkaData::KontrolaRow(TKontrolaGrid grid, int row) const
{
    TKontrolaRow values;
    // Reads by row index without moving the cursor, because drawing must not scroll the details. A
    // missing field yields an invalid QVariant, which toInt turns into 0.
    const auto value = [row](const TDataset &dataset, const QString &name) {
        const TDatasetField *field = dataset.FindField(name);
        return field ? dataset.RowValue(row, *field) : QVariant();
    };
    switch (grid) {
    case TKontrolaGrid::Zakazka:
        values.Hotova = ZakazkaHotova(value(*m_zakazka, kIdZakazka).toInt());
        break;
    case TKontrolaGrid::ZakazkaList:
        values.Hotova = ZakazkaListHotova(value(*m_list, kIdZakazkaList).toInt());
        break;
    case TKontrolaGrid::Korpus:
        values.Hotova = ZakazkaKorpusHotova(value(*m_korpus, kIdZakazkaKorpus).toInt());
        break;
    case TKontrolaGrid::KorpusDilce:
        values.NP = value(*m_dilce, QStringLiteral("NP")).toInt();
        // These are the stored sizes, not the calculated DelkaCalc and SirkaCalc.
        values.Delka = value(*m_dilce, QStringLiteral("Delka"));
        values.Sirka = value(*m_dilce, QStringLiteral("Sirka"));
        values.Tloustka = value(*m_dilce, QStringLiteral("Tloustka"));
        break;
    }
    return values;
}

TKontrolaStyle TZakazkaData::CellStyle(
    bool kontrola, TKontrolaGrid grid, int row, const TDatasetField &field) const
{
    // The checks are made only while the grid's dataset is open.
    if (!kontrola || !field.Dataset().Active())
        return {};
    // Reached after the early return above, so drawing with the checks switched off does not cause
    // a completion set to be read.
    return KontrolaStyle(kontrola, grid, KontrolaRow(grid, row), field.FieldName(),
        field.Dataset().RowValue(row, field));
}

// False also covers a closed list and a missing row, so it does not by itself prove a catalogue
// carcass. The empty DbKorpus test is the one CalcKorpus uses to skip the sizes.
bool TZakazkaData::KorpusIsUzel() const
{
    return m_korpus->Active() && m_korpus->CurrentRow() >= 0
        && m_korpus->AsString(QStringLiteral("DbKorpus")).isEmpty();
}

TZakazkaState TZakazkaData::State(TListMode mode) const
{
    TZakazkaState state;
    state.Zakazka = EditStateOf(m_zakazka.get());
    state.ZakazkaList = EditStateOf(m_list.get());
    state.Mode = mode;
    // KorpusUzel can be true only when this is true as well, so the pair separates no row, a
    // carcass and a node.
    state.KorpusCurrent = m_korpus->Active() && m_korpus->CurrentRow() >= 0;
    state.KorpusUzel = KorpusIsUzel();
    // The tests stop before the field is read when the part list is closed or empty, and the flag
    // is then false.
    state.DilecUzivatelsky = m_dilce->Active() && m_dilce->CurrentRow() >= 0
        && m_dilce->AsBoolean(QStringLiteral("Uzivatelsky"));
    return state;
}
