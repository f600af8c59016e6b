// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaActions.h"

#include "dataset/uDataset.h"

namespace {

// Works out which actions of the orders window are enabled, visible and captioned, from a snapshot
// of its state and without touching any widget. ZakazkaEnabling first gives every known action a
// default entry, then applies the rules for orders and sheets, then those of the current list
// mode. The two groups set different actions, so neither overrides the other. Set creates an entry
// for whatever name it is given, so a misspelt name raises no error and leaves the real action
// disabled.
void Set(TZakazkaEnabling &result, const char *name, bool enabled)
{
    result.Actions[QLatin1String(name)].Enabled = enabled;
}

void SetAll(TZakazkaEnabling &result, std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        Set(result, name, enabled);
}

void ApplyOrderRules(TZakazkaEnabling &result, const TZakazkaState &state)
{
    const bool idle = IsIdle(state);
    // The imports and the CSV exports wait like the prints: importing into a
    // sheet still being inserted would make orphan rows, and the CSV walk
    // would post a half-typed row.
    SetAll(
        result, {"aZakazkaNew", "aZakazkaDelete", "aExportZakazkaHtml", "aExportZakazkaCsv"}, idle);
    SetAll(result,
        {"aZakazkaListNew", "aZakazkaListDelete", "aZakazkaListCopy", "aZakazkaListImportArCon",
            "aZakazkaListImportCabinet", "aExportZakazkaListHtml", "aExportZakazkaListCsv"},
        idle);
    // Save and cancel need exactly one side editing and the other browsing. While a sheet is
    // edited, the order's pair stays off and the sheet's pair is on.
    SetAll(result, {"aZakazkaSave", "aZakazkaCancel"},
        state.Zakazka == TEditState::Editing && state.ZakazkaList == TEditState::Browse);
    SetAll(result, {"aZakazkaListSave", "aZakazkaListCancel"},
        state.ZakazkaList == TEditState::Editing && state.Zakazka == TEditState::Browse);
    // Each side locks the other while it is being edited, so two unsaved rows cannot build up at
    // once.
    result.ZakazkaReadOnly = state.ZakazkaList == TEditState::Editing;
    result.ZakazkaListReadOnly = state.Zakazka == TEditState::Editing;
}

void ApplyKorpusyRules(TZakazkaEnabling &result, const TZakazkaState &state)
{
    const bool idle = IsIdle(state);
    SetAll(result, {"aKorpusNew", "aKorpusdNodeNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy"},
        idle);
    result.Actions[QStringLiteral("aKorpusNew")].Caption = QStringLiteral("Založení korpusu");
    // Only a real carcass has sizes to edit, so a node or an empty list turns this off even when
    // idle.
    Set(result, "aKorpusSVH", idle && state.KorpusCurrent && !state.KorpusUzel);
    result.Actions[QStringLiteral("aKorpusSVH")].Caption =
        QStringLiteral("Editovat šířku / výšku / hloubku");
}

void ApplyDilceRules(TZakazkaEnabling &result, const TZakazkaState &state)
{
    const bool idle = IsIdle(state);
    // The part list reuses the carcass actions under other captions, which is why both modes have
    // to set the caption: otherwise the one from the previous mode would stay on the action.
    Set(result, "aKorpusNew", idle);
    result.Actions[QStringLiteral("aKorpusNew")].Caption = QStringLiteral("Založení dílce");
    // Adding a node means nothing inside a part list.
    result.Actions[QStringLiteral("aKorpusdNodeNew")].Visible = false;
    result.Actions[QStringLiteral("aKorpusSVH")].Caption =
        QStringLiteral("Editovat délku / šířku / tloušťku");
    // Going back does not wait for idle. In carcass mode the action is not set at all and keeps
    // its disabled default.
    Set(result, "aKorpusBack", true);
    // Under a node, parts can be deleted, copied and edited whoever added them, but not resized;
    // the return keeps the ownership rules below from changing that.
    if (state.KorpusUzel) {
        SetAll(result, {"aKorpusDelete", "aKorpusCopy", "aKorpusEdit"}, idle);
        Set(result, "aKorpusSVH", false);
        return;
    }
    // Catalogue parts follow the carcass: edited and resized, never deleted or
    // copied; the user's own parts the other way round.
    const bool own = state.DilecUzivatelsky;
    // When idle, a user's part gets delete and copy but no edit or resize, and a catalogue part
    // gets the reverse. When not idle, all four are off.
    SetAll(result, {"aKorpusDelete", "aKorpusCopy"}, idle && own);
    SetAll(result, {"aKorpusEdit", "aKorpusSVH"}, idle && !own);
}

} // namespace

// A missing dataset and any state besides browse, edit and insert become Other. Other is neither
// idle nor editing, so it blocks the idle actions without locking the other side's fields.
TEditState EditStateOf(const TDataset *dataset)
{
    if (!dataset)
        return TEditState::Other;
    switch (dataset->State()) {
    case TDatasetState::Browse:
        return TEditState::Browse;
    case TDatasetState::Edit:
    case TDatasetState::Insert:
        return TEditState::Editing;
    default:
        return TEditState::Other;
    }
}

bool TZakazkaEnabling::Enabled(const QString &action) const
{
    // An unknown action counts as disabled here but as visible in Visible, matching the defaults
    // of TActionState.
    const auto it = Actions.find(action);
    return it != Actions.end() && it->second.Enabled;
}

bool TZakazkaEnabling::Visible(const QString &action) const
{
    const auto it = Actions.find(action);
    return it == Actions.end() || it->second.Visible;
}

QString TZakazkaEnabling::Caption(const QString &action) const
{
    const auto it = Actions.find(action);
    return it == Actions.end() ? QString() : it->second.Caption;
}

QStringList TZakazkaEnabling::EnabledNames() const
{
    QStringList names;
    // Walks the name list rather than the map, because the map would give alphabetical order
    // instead of tool-bar order.
    for (const QString &name : ZakazkaActionNames())
        if (Enabled(name))
            names << name;
    return names;
}

const QStringList &ZakazkaActionNames()
{
    static const QStringList names = {QStringLiteral("aZakazkaNew"),
        QStringLiteral("aZakazkaDelete"), QStringLiteral("aZakazkaSave"),
        QStringLiteral("aZakazkaCancel"), QStringLiteral("aExportZakazkaHtml"),
        QStringLiteral("aExportZakazkaCsv"), QStringLiteral("aZakazkaListNew"),
        QStringLiteral("aZakazkaListDelete"), QStringLiteral("aZakazkaListCopy"),
        QStringLiteral("aZakazkaListSave"), QStringLiteral("aZakazkaListCancel"),
        QStringLiteral("aZakazkaListImportArCon"), QStringLiteral("aZakazkaListImportCabinet"),
        QStringLiteral("aExportZakazkaListHtml"), QStringLiteral("aExportZakazkaListCsv"),
        QStringLiteral("aKorpusBack"), QStringLiteral("aKorpusNew"),
        QStringLiteral("aKorpusdNodeNew"), QStringLiteral("aKorpusDelete"),
        QStringLiteral("aKorpusEdit"), QStringLiteral("aKorpusCopy"), QStringLiteral("aKorpusSVH")};
    return names;
}

bool IsIdle(const TZakazkaState &state)
{
    return state.Zakazka == TEditState::Browse && state.ZakazkaList == TEditState::Browse;
}

TZakazkaEnabling ZakazkaEnabling(const TZakazkaState &state)
{
    TZakazkaEnabling result;
    // Every action needs an entry, so that one no rule mentions ends up explicitly disabled
    // instead of keeping its earlier state. In mode None this is what holds all carcass actions
    // off.
    for (const QString &name : ZakazkaActionNames())
        result.Actions[name] = TActionState{};
    ApplyOrderRules(result, state);
    switch (state.Mode) {
    case TListMode::Korpusy:
        ApplyKorpusyRules(result, state);
        break;
    case TListMode::Dilce:
        ApplyDilceRules(result, state);
        break;
    case TListMode::None:
        // The window is being built: the carcass actions wait for a list.
        break;
    }
    return result;
}
