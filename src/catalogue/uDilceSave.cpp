// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilceSave.h"

#include "base/uValueRanges.h"
#include "dataset/uDataset.h"
#include "db/uTransaction.h"

namespace {

double Size(const QVariant &value)
{
    // Null and 0 become the same size, so changing one into the other does not count as a size
    // change.
    return value.isNull() ? 0.0 : value.toDouble();
}

// A typed size out of range stops the save before any copy is offered.
void CheckSizes(const TDataset &dilce)
{
    const std::pair<const char *, void (*)(double, const QString &)> checks[] = {
        {"Delka", CheckBoardSize}, {"Sirka", CheckBoardSize}, {"Tloustka", CheckThickness}};
    for (const auto &[name, check] : checks) {
        const TDatasetField &field = dilce.FieldByName(QLatin1String(name));
        // An empty size is let through, although a typed 0 would be refused by the range check.
        if (!field.IsNull())
            check(field.AsFloat(), field.DisplayLabel());
    }
}

} // namespace

std::optional<TDilecSizes> DilecOldSizes(const TDataset &dilce)
{
    // Only an edited row has earlier sizes to compare with; a new row is posted without offering
    // copies.
    if (dilce.State() != TDatasetState::Edit)
        return std::nullopt;
    const TDilecSizes old{Size(dilce.OldValue(QStringLiteral("Delka"))),
        Size(dilce.OldValue(QStringLiteral("Sirka"))),
        Size(dilce.OldValue(QStringLiteral("Tloustka")))};
    // The comparison is exact and covers all three sizes, so 600 changed to 600.5 in one of them
    // is enough to offer the copies.
    if (old == DilecNewSizes(dilce))
        return std::nullopt;
    return old;
}

TDilecSizes DilecNewSizes(const TDataset &dilce)
{
    return {Size(dilce.Value(QStringLiteral("Delka"))), Size(dilce.Value(QStringLiteral("Sirka"))),
        Size(dilce.Value(QStringLiteral("Tloustka")))};
}

bool DilceSave(TDataset &dilce, const QSqlDatabase &katalog, const QSqlDatabase &zakazky,
    const TDilecCopiesChange &copies)
{
    if (!dilce.IsEditing())
        return false;
    CheckSizes(dilce);
    const std::optional<TDilecSizes> old = DilecOldSizes(dilce);
    if (!old) {
        dilce.Post();
        return true;
    }
    // The copies and the part itself in one step per database.
    TTransaction katalogScope(katalog);
    // Both transactions are open before `copies` writes anything, so returning false or an
    // exception leaves this scope with neither committed.
    TTransaction zakazkyScope(zakazky);
    if (!copies(dilce.AsInteger(QStringLiteral("idDilce")), *old, DilecNewSizes(dilce)))
        return false;
    // The post comes before both commits, so that an error it raises also takes back the changed
    // copies.
    dilce.Post();
    zakazkyScope.Commit();
    katalogScope.Commit();
    return true;
}
