// SPDX-License-Identifier: GPL-3.0-or-later
// The editing actions of the orders window: orders and sheets in place,
// carcasses, nodes and parts through their dialogs and the data module.
#include "uFrmZakazka.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "catalogue/ui/uFrmDST.h"
#include "catalogue/ui/uFrmSVH.h"
#include "catalogue/uKatalogRowEdits.h"
#include "catalogue/uParametricDatasetRow.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uKatalogZdroj.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaPlanUse.h"

#include <QLineEdit>

namespace {

// Editing actions for orders, sheets, carcasses, nodes and parts. Orders and sheets are typed
// straight into their datasets and posted or cancelled there; carcasses, nodes and parts go
// through a dialog whose result is handed to the data module. An action typically checks the
// current row, takes its key, asks the user, makes the change, reopens the affected lists and then
// finds the row again by key. The list mode decides whether the shared Korpus actions work on
// carcasses or on the parts of the current carcass.
const QString kOtazka = QStringLiteral("Opravdu si přejete smazat záznam ?");
const QString kZadnyList = QStringLiteral("V seznamu neexistuje žádný zakázkový list!");
const QString kZadnyKorpus = QStringLiteral("V seznamu neexistuje žádný korpus!");
const QString kZadnyDilec = QStringLiteral("V seznamu neexistuje žádný dílec!");
const QString kNovyList = QStringLiteral("Musíte nejprve založit nový zakázkový list!");

bool IsEditing(const TDataset &dataset)
{
    return EditStateOf(&dataset) == TEditState::Editing;
}

bool IsBrowsing(const TDataset &dataset)
{
    return EditStateOf(&dataset) == TEditState::Browse;
}

bool IsEmpty(const TDataset &dataset)
{
    // A closed dataset counts as empty, and testing Active() first means IsEmpty() is not asked of
    // a closed one.
    return !dataset.Active() || dataset.IsEmpty();
}

// Whether an action may work on the list's current row: not when the list has
// none (`empty` is shown) nor while the row is edited (`editing`, when given).
bool ReadyForAction(const TDataset &dataset, const QString &empty, const QString &editing = {})
{
    // Emptiness is tested first, so a list without rows gives the `empty` text whatever its edit
    // state.
    if (IsEmpty(dataset)) {
        UI().ShowInformation(empty);
        return false;
    }
    if (IsBrowsing(dataset))
        return true;
    // Without an `editing` text the refusal is silent: ZakazkaListDelete during an edit simply
    // does nothing, while ZakazkaListCopy explains why.
    if (!editing.isEmpty())
        UI().ShowInformation(editing);
    return false;
}

int Key(const TDataset &dataset, const char *field)
{
    return dataset.AsInteger(QLatin1String(field));
}

} // namespace

bool TFRMZakazka::KorpusListEmpty() const
{
    return IsEmpty(m_data->qZakazkaKorpus());
}

bool TFRMZakazka::DilceListEmpty() const
{
    return IsEmpty(m_data->qZakazkaKorpusDilce());
}

bool TFRMZakazka::AskDelete(const QString &what, const QString &name, int planRows) const
{
    // The record's kind and name follow the question. With planRows = 3 the text also warns that 3
    // rows of the saved cutting plan will go; with 0 the warning is left out.
    QString text = kOtazka + QStringLiteral("\n\n") + what + QStringLiteral(": ") + name;
    if (planRows > 0)
        text += QStringLiteral("\n\nPozor: dílce jsou v uloženém nářezovém plánu (řádků plánu: %1);"
                               " smazáním z plánu zmizí.")
                    .arg(planRows);
    return UI().AskYesNo(text);
}

void TFRMZakazka::MakeCurrent(TDataset &dataset, int key)
{
    // Callers pass on what an add or copy returned, so a zero or negative key means there is no
    // row to go to and the current row stays as it is.
    if (key > 0 && dataset.Active())
        dataset.LocateKey(key);
}

// --- orders and sheets ----------------------------------------------------------------------

namespace {

// Returns true whether or not there was anything to post. A failed Post leaves by exception, so a
// caller that must survive it needs its own handler, as FinishPendingEdits has.
bool PostIfEditing(TDataset &dataset)
{
    if (IsEditing(dataset))
        dataset.Post();
    return true;
}

void CancelIfEditing(TDataset &dataset)
{
    if (IsEditing(dataset))
        dataset.Cancel();
}

} // namespace

bool TFRMZakazka::ZakazkaSave()
{
    return PostIfEditing(m_data->qZakazka());
}

void TFRMZakazka::ZakazkaCancel()
{
    CancelIfEditing(m_data->qZakazka());
}

bool TFRMZakazka::ZakazkaListSave()
{
    return PostIfEditing(m_data->qZakazkaList());
}

void TFRMZakazka::ZakazkaListCancel()
{
    CancelIfEditing(m_data->qZakazkaList());
}

void TFRMZakazka::ZakazkaRefresh()
{
    // Reopening would lose a row still being typed, so pending rows are posted first without
    // questions. If a post fails, the lists are left as they are, with the typed values still in
    // place.
    if (!FinishPendingEdits(false))
        return;
    // The orders list reopened takes its sheets, carcasses and parts with it.
    m_dm.ZakazkaRefresh();
}

void TFRMZakazka::ZakazkaNew()
{
    TDataset &zakazka = m_data->qZakazka();
    // An order still being edited is posted before the new row is started. If that post throws,
    // the insert below is not reached.
    if (!IsBrowsing(zakazka))
        ZakazkaSave();
    if (auto *edit = findChild<QLineEdit *>(QStringLiteral("edZakazkaNazev")))
        edit->setFocus();
    zakazka.Insert();
}

void TFRMZakazka::ZakazkaDelete()
{
    TDataset &zakazka = m_data->qZakazka();
    // Does nothing, and shows no message, when there is no order or when the current one is being
    // edited.
    if (IsEmpty(zakazka) || !IsBrowsing(zakazka))
        return;
    const int id = Key(zakazka, "idZakazka");
    // The plan rows are counted for the whole order before the question, so the user learns how
    // much of the saved plan goes with it.
    if (!AskDelete(QStringLiteral("Zakázka"), zakazka.AsString(QStringLiteral("Nazev")),
            ZakazkaPlanRows(m_dm.ADOConnectionZakazka(), TZakazkaLevel::Zakazka, id)))
        return;
    m_dm.ZakazkaDelete(id);
    // The lists are reopened from the top down, orders, then sheets, then carcasses, because each
    // lower list depends on the current row above it.
    m_dm.ZakazkaRefresh();
    m_dm.ZakazkaListRefresh();
    m_dm.ZakazkaKorpusRefresh();
}

void TFRMZakazka::ZakazkaListNew()
{
    TDataset &list = m_data->qZakazkaList();
    // A sheet in progress is posted even when the check below then finds no order to put a new one
    // under.
    if (!IsBrowsing(list))
        ZakazkaListSave();
    TDataset &zakazka = m_data->qZakazka();
    if (IsEmpty(zakazka)) {
        UI().ShowInformation(QStringLiteral("Musíte nejprve založit novou zakázku!"));
        return;
    }
    if (auto *edit = findChild<QLineEdit *>(QStringLiteral("edZakazkaListNazev")))
        edit->setFocus();
    const int idZakazka = Key(zakazka, "idZakazka");
    list.Insert();
    list.SetValue(QStringLiteral("Nazev"), QString(QLatin1String("")));
    // Ties the new sheet to the current order. The row is not posted here: it stays in the edit
    // state until ZakazkaListSave or FinishPendingEdits posts it, or ZakazkaListCancel drops it.
    list.SetValue(QStringLiteral("idZakazka"), idZakazka);
}

void TFRMZakazka::ZakazkaListDelete()
{
    TDataset &list = m_data->qZakazkaList();
    if (!ReadyForAction(list, kZadnyList))
        return;
    const int id = Key(list, "idZakazkaList");
    // Reaching this point means the sheet is in the browse state, so the id and name shown belong
    // to a stored row and not to one half typed.
    if (!AskDelete(QStringLiteral("Zakázkový list"), list.AsString(QStringLiteral("Nazev")),
            ZakazkaPlanRows(m_dm.ADOConnectionZakazka(), TZakazkaLevel::ZakazkaList, id)))
        return;
    m_dm.ZakazkaListDelete(id);
    m_dm.ZakazkaListRefresh();
    m_dm.ZakazkaKorpusRefresh();
}

void TFRMZakazka::ZakazkaListCopy()
{
    TDataset &list = m_data->qZakazkaList();
    if (!ReadyForAction(list, kZadnyList,
            QStringLiteral("Zakázkový list je v editačním režimu. Nejprve data zakázkového listu"
                           " uložte nebo vraťte a pak opakujte akci!")))
        return;
    // The source key is read before the refreshes, which may move the current row. The result is
    // not tested here: MakeCurrent ignores a key that is not positive, and the lists are reopened
    // either way.
    const int copy = m_dm.ZakazkaListCopy(Key(list, "idZakazkaList"));
    m_dm.ZakazkaListRefresh();
    m_dm.ZakazkaKorpusRefresh();
    MakeCurrent(list, copy);
}

// Settles rows being typed in the orders and sheets lists, orders first because a sheet belongs to
// an order. Returns false at the first post that fails, leaving that row in place and any later
// dataset untouched. With `ask` false, as in ZakazkaRefresh, each edited row is posted without a
// question.
bool TFRMZakazka::FinishPendingEdits(bool ask)
{
    // A row being typed is saved rather than dropped without a word; a failed
    // save keeps the window (the error was shown).
    for (TDataset *dataset : {static_cast<TDataset *>(&m_data->qZakazka()),
             static_cast<TDataset *>(&m_data->qZakazkaList())}) {
        if (!IsEditing(*dataset))
            continue;
        // A row opened for editing but never changed has nothing worth saving, so it is cancelled;
        // this covers a new row the user did not touch.
        if (ask && !dataset->Modified()) {
            dataset->Cancel();
            continue;
        }
        // A new row left without a name is most likely a slip: the user says.
        if (ask && dataset->State() == TDatasetState::Insert
            && dataset->AsString(QStringLiteral("Nazev")).trimmed().isEmpty()
            && !UI().AskYesNo(QStringLiteral("Nový záznam nemá vyplněný název. Přejete si ho"
                                             " přesto uložit?"))) {
            // Answering no drops this row only; the loop goes on to the next dataset and the
            // result can still be true.
            dataset->Cancel();
            continue;
        }
        // Turns an exception from Post into a shown error and a false result, so the caller can
        // stop instead of being unwound.
        const bool posted = RunShowingErrors([dataset] {
            dataset->Post();
            return true;
        });
        if (!posted)
            return false;
    }
    return true;
}

// --- carcasses, nodes and parts -------------------------------------------------------------

void TFRMZakazka::RefreshAfterChange()
{
    // Parts mode reopens just the parts, so the carcass the user is working in stays current.
    // Otherwise the sheets are reopened before the carcasses that hang on them.
    if (m_mode == TListMode::Dilce) {
        m_dm.ZakazkaDilecRefresh();
        // The carcass's banding total follows its parts, shown shape or not.
        m_data->UpdateOlepeni();
        return;
    }
    m_dm.ZakazkaListRefresh();
    m_dm.ZakazkaKorpusRefresh();
}

// Adds a part to the current carcass or node in parts mode, otherwise a carcass to the current
// sheet. The parent row must exist first, and a negative id from the data module ends the action
// without a refresh.
void TFRMZakazka::KorpusNew()
{
    if (m_mode == TListMode::Dilce) {
        if (KorpusListEmpty()) {
            UI().ShowInformation(QStringLiteral("Musíte nejprve založit nový korpus!"));
            return;
        }
        // A node's parts carry the sizes typed in the dialog; for a catalogue carcass three zeros
        // are sent instead. A typed 600 x 400 x 18 thus reaches ZakazkaDilecAdd as 600, 400, 18
        // for a node and as 0, 0, 0 otherwise.
        const bool uzel = m_data->KorpusIsUzel();
        TDilecNovyResult result;
        if (!m_dialogs.DilecNovy(this, m_dm, 0, uzel, result))
            return;
        // A catalogue carcass's part takes the catalogue part's own sizes.
        const int id = m_dm.ZakazkaDilecAdd(Key(m_data->qZakazkaKorpus(), "idZakazkaKorpus"),
            result.IdDilce, uzel ? result.Delka : 0, uzel ? result.Sirka : 0,
            uzel ? result.Tloustka : 0, result.Typ, result.Pocet, result.Databaze, result.Dekor);
        if (id < 0)
            return;
        RefreshAfterChange();
        MakeCurrent(m_data->qZakazkaKorpusDilce(), id);
        // Runs a second time after RefreshAfterChange, now with the new part as the current row.
        m_data->UpdateOlepeni();
        return;
    }
    if (IsEmpty(m_data->qZakazkaList())) {
        UI().ShowInformation(kNovyList);
        return;
    }
    const int idList = Key(m_data->qZakazkaList(), "idZakazkaList");
    TKorpusNovyResult result;
    if (!m_dialogs.KorpusNovy(this, m_dm, idList, result))
        return;
    const int id = m_dm.ZakazkaKorpusAdd(idList, result.IdKorpus, result.Dekor, result.Pocet,
        result.Sirka, result.Vyska, result.Hloubka, result.EvCislo, result.Databaze);
    if (id < 0)
        return;
    RefreshAfterChange();
    MakeCurrent(m_data->qZakazkaKorpus(), id);
}

void TFRMZakazka::KorpusNodeNew()
{
    // Nodes stand beside carcasses under a sheet, so there is nothing to add while the list shows
    // parts.
    if (m_mode != TListMode::Korpusy)
        return;
    if (IsEmpty(m_data->qZakazkaList())) {
        UI().ShowInformation(kNovyList);
        return;
    }
    TUzelNovyResult result;
    if (!m_dialogs.UzelNovy(this, m_dm, result))
        return;
    const int id = m_dm.ZakazkaUzelAdd(Key(m_data->qZakazkaList(), "idZakazkaList"), result.EvCislo,
        QString(), result.Popis, false);
    if (id < 0)
        return;
    RefreshAfterChange();
    MakeCurrent(m_data->qZakazkaKorpus(), id);
}

void TFRMZakazka::KorpusDelete()
{
    if (m_mode == TListMode::Dilce) {
        TDataset &dilce = m_data->qZakazkaKorpusDilce();
        if (!ReadyForAction(dilce, kZadnyDilec))
            return;
        const int id = Key(dilce, "idZakazkaKorpusDilce");
        // A part row brings its own plan count in the NP field; orders, sheets and carcasses have
        // theirs counted by ZakazkaPlanRows.
        if (!AskDelete(QStringLiteral("Dílec"), dilce.AsString(QStringLiteral("EvCislo")),
                dilce.AsInteger(QStringLiteral("NP"))))
            return;
        m_dm.ZakazkaDilecDelete(id);
        RefreshAfterChange();
        return;
    }
    TDataset &korpus = m_data->qZakazkaKorpus();
    if (!ReadyForAction(korpus, kZadnyKorpus))
        return;
    const int id = Key(korpus, "idZakazkaKorpus");
    if (!AskDelete(m_data->KorpusIsUzel() ? QStringLiteral("Uzel") : QStringLiteral("Korpus"),
            korpus.AsString(QStringLiteral("EvCislo")),
            ZakazkaPlanRows(m_dm.ADOConnectionZakazka(), TZakazkaLevel::Korpus, id)))
        return;
    m_dm.ZakazkaKorpusDelete(id);
    RefreshAfterChange();
}

void TFRMZakazka::KorpusCopy()
{
    if (m_mode == TListMode::Dilce) {
        TDataset &dilce = m_data->qZakazkaKorpusDilce();
        if (IsEmpty(dilce)) {
            UI().ShowInformation(kZadnyDilec);
            return;
        }
        const int copy = m_dm.ZakazkaDilecCopy(
            Key(dilce, "idZakazkaKorpusDilce"), Key(m_data->qZakazkaKorpus(), "idZakazkaKorpus"));
        if (copy < 0)
            return;
        // Does the work of RefreshAfterChange by hand so that the copy is made current before the
        // banding totals are updated.
        m_dm.ZakazkaDilecRefresh();
        MakeCurrent(dilce, copy);
        m_data->UpdateOlepeni();
        return;
    }
    TDataset &korpus = m_data->qZakazkaKorpus();
    if (IsEmpty(korpus)) {
        UI().ShowInformation(kZadnyKorpus);
        return;
    }
    const int copy = m_dm.ZakazkaKorpusCopy(
        Key(korpus, "idZakazkaKorpus"), Key(m_data->qZakazkaList(), "idZakazkaList"));
    // A negative key means no copy was made, so the lists and the current row are left alone.
    if (copy < 0)
        return;
    RefreshAfterChange();
    MakeCurrent(korpus, copy);
}

void TFRMZakazka::KorpusEdit()
{
    TDataset &korpus = m_data->qZakazkaKorpus();
    // The carcass is checked in parts mode too, since DilecEdit depends on it to tell a node from
    // a catalogue carcass; the part row is then checked there.
    if (!ReadyForAction(korpus, QStringLiteral("V seznamu neexistuje žádný korpus nebo uzel!"),
            QStringLiteral("Korpus nebo uzel je v editačním režimu. Nejprve data korpusu / uzlu"
                           " uložte nebo vraťte a pak opakujte akci!")))
        return;
    if (m_mode == TListMode::Dilce)
        DilecEdit();
    else if (m_data->KorpusIsUzel())
        KorpusEditUzel();
    else
        KorpusEditKorpus();
}

void TFRMZakazka::KorpusEditKorpus()
{
    TDataset &korpus = m_data->qZakazkaKorpus();
    TKorpusNovyResult current;
    current.IdKorpus = korpus.AsInteger(QStringLiteral("idKorpus"));
    current.EvCislo = korpus.AsString(QStringLiteral("EvCislo"));
    current.Dekor = korpus.AsString(QStringLiteral("Dekor"));
    current.Pocet = 1;
    current.Sirka = korpus.AsFloat(QStringLiteral("Sirka"));
    current.Vyska = korpus.AsFloat(QStringLiteral("Vyska"));
    current.Hloubka = korpus.AsFloat(QStringLiteral("Hloubka"));
    // The dialog shows the carcass in the catalogue it came from.
    current.Databaze = korpus.AsString(QStringLiteral("DbKorpus"));
    // Starting from the current values keeps `result` meaningful for fields the dialog does not
    // fill in.
    TKorpusNovyResult result = current;
    const TDialogAnswer answer = m_dialogs.KorpusEdit(this, m_dm, current, result);
    // The user chose to change dimensions instead: what was entered in this dialog is not applied,
    // and the dimensions action takes over.
    if (answer == TDialogAnswer::Rozmery) {
        KorpusSVH();
        return;
    }
    if (answer != TDialogAnswer::Ok)
        return;
    // The previous decor goes along with the new one so that the update can tell them apart. The
    // description is not edited for a catalogue carcass, so the row's own is passed back.
    m_dm.ZakazkaKorpusUpdate(Key(korpus, "idZakazkaKorpus"), result.Dekor, current.Dekor,
        result.EvCislo, korpus.AsString(QStringLiteral("Popis")));
    RefreshAfterChange();
}

void TFRMZakazka::KorpusEditUzel()
{
    TDataset &korpus = m_data->qZakazkaKorpus();
    TUzelNovyResult current;
    current.Popis = korpus.AsString(QStringLiteral("Popis"));
    current.EvCislo = korpus.AsString(QStringLiteral("EvCislo"));
    current.Dekor = korpus.AsString(QStringLiteral("Dekor"));
    TUzelNovyResult result = current;
    if (!m_dialogs.UzelEdit(this, m_dm, current, result))
        return;
    // Unlike a catalogue carcass, a node takes its description from the dialog as well.
    m_dm.ZakazkaKorpusUpdate(
        Key(korpus, "idZakazkaKorpus"), result.Dekor, current.Dekor, result.EvCislo, result.Popis);
    RefreshAfterChange();
}

void TFRMZakazka::DilecEdit()
{
    TDataset &dilce = m_data->qZakazkaKorpusDilce();
    if (!ReadyForAction(dilce, kZadnyDilec))
        return;
    const bool uzel = m_data->KorpusIsUzel();
    TDilecNovyResult current;
    current.Dekor = dilce.AsString(QStringLiteral("Dekor"));
    current.Tloustka = dilce.AsFloat(QStringLiteral("Tloustka"));
    current.Sirka = dilce.AsFloat(QStringLiteral("Sirka"));
    current.Delka = dilce.AsFloat(QStringLiteral("Delka"));
    TDilecNovyResult result = current;
    const TDialogAnswer answer = m_dialogs.DilecEdit(this, m_dm, uzel, current, result);
    // KorpusSVH checks the mode itself and passes on to DilecSVH, so this path ends in the part's
    // own dimensions dialog.
    if (answer == TDialogAnswer::Rozmery) {
        KorpusSVH();
        return;
    }
    if (answer != TDialogAnswer::Ok)
        return;
    const int id = Key(dilce, "idZakazkaKorpusDilce");
    // Sizes are written directly for a node's part. For a catalogue carcass's part just the decor
    // is updated, because its sizes are changed through DilecSVH.
    if (uzel)
        m_dm.ZakazkaDilecUpdate(id, result.Dekor, result.Delka, result.Sirka, result.Tloustka);
    else
        m_dm.ZakazkaDilecDekorUpdate(id, result.Dekor);
    RefreshAfterChange();
}

void TFRMZakazka::KorpusSVH()
{
    TDataset &korpus = m_data->qZakazkaKorpus();
    if (!ReadyForAction(korpus, kZadnyKorpus,
            QStringLiteral("Korpus je v editačním režimu. Nejprve data korpusu"
                           " uložte nebo vraťte a pak opakujte akci!")))
        return;
    if (m_mode == TListMode::Dilce) {
        DilecSVH();
        return;
    }
    // Wraps the dataset's current row, which is read to fill the dialog and used again when the
    // choice is applied, so the dataset must not move in between.
    TDatasetParametricRow row(korpus);
    const TKorpusSVH svh = m_dm.Parametric().KorpusSVHFill(row, true);
    const std::optional<TKorpusSVH> chosen = TFRMSVH::Choose(this, svh);
    if (!chosen)
        return;
    // The destructor reopens the carcasses on leaving the method, by return or by exception. It is
    // declared after the cancel check, so a cancelled dialog causes no refresh.
    struct TRefresh
    {
        TDMDatabase &dm;
        ~TRefresh() { dm.ZakazkaKorpusRefresh(); }
    } refresh{m_dm}; // also when the edit fails
    m_dm.Parametric().KorpusSVHApply(
        row, *chosen, true, [](TKorpusPouzitiList &) { return false; });
}

void TFRMZakazka::DilecSVH()
{
    TDataset &dilce = m_data->qZakazkaKorpusDilce();
    if (!ReadyForAction(dilce, kZadnyDilec,
            QStringLiteral("Dílec je v editačním režimu. Nejprve data dílce"
                           " uložte nebo vraťte a pak opakujte akci!")))
        return;
    // The catalogue the part came from: the open one under its own alias or
    // its path, otherwise a connection of its own for this edit only.
    TKatalogZdroj zdroj(m_dm);
    zdroj.Open(dilce.AsString(QStringLiteral("DbKorpus")));
    const TDilecDST dst = DilecDSTFill(dilce, zdroj.Database());
    // The values are already in `dst`, so the catalogue is released before the dialog, which may
    // stay open for a long time.
    zdroj.Close();
    const std::optional<TDilecDST> chosen = TFRMDST::Choose(this, dst);
    if (!chosen)
        return;
    // The key is kept before the refreshes below, because they can change the current part.
    const int id = Key(dilce, "idZakazkaKorpusDilce");
    // A false result ends the action before Post, with no refresh.
    if (!DilecDSTApply(dilce, *chosen))
        return;
    // The sizes came from the dialog, not typed into the list: a refused post
    // (the part deleted by another seat) drops them, the list stays usable.
    try {
        dilce.Post();
    } catch (const std::exception &) {
        dilce.Cancel();
        throw;
    }
    // The carcasses are reopened before their parts; the edited part is then looked up last, once
    // its list is loaded.
    m_dm.ZakazkaKorpusRefresh();
    m_dm.ZakazkaDilecRefresh();
    MakeCurrent(dilce, id);
}

void TFRMZakazka::KorpusBack()
{
    if (m_mode == TListMode::Dilce)
        SetListMode(TListMode::Korpusy);
}
