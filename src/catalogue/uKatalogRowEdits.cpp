// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogRowEdits.h"

#include "base/uErrors.h"
#include "dataset/uDataset.h"

#include <QSqlQuery>

namespace {

// Moves sizes, joint codes and orientations between dataset rows and the plain records the dialogs
// work on. DilecDSTFill gathers a part row and its catalogue part into one record, and
// DilecDSTApply writes the entered sizes back. KorpusSpojApply reads the old joint, lets
// SpojWithPozice derive the new one and stores the difference. The edit state on entry decides who
// saves: the joint path posts an edit it opened itself, while the size and orientation paths leave
// the row in edit for the caller.
double FieldOr(const TDataset &row, const char *field, const char *fallback)
{
    const TDatasetField *found = row.FindField(QLatin1String(field));
    // Only an absent column falls back; a column that is present but null is still the one read.
    return (found ? found : &row.FieldByName(QLatin1String(fallback)))->AsFloat();
}

struct TKatalogRozmery
{
    double Delka = 0;
    double Sirka = 0;
    double Tloustka = 0;
};

TKatalogRozmery KatalogRozmery(const QVariant &idDilce, const QSqlDatabase &katalog)
{
    // A null key would become 0 in toInt below and look up part 0.
    if (idDilce.isNull())
        return {};
    QSqlQuery query(katalog);
    if (!query.prepare(
            QStringLiteral("SELECT Delka, Sirka, Tloustka FROM kd_Dilce WHERE idDilce = ?")))
        return {};
    query.addBindValue(idDilce.toInt());
    if (!query.exec() || !query.next())
        return {};
    // The braces fill the struct by position, so the SELECT columns and the members of
    // TKatalogRozmery must keep the same order.
    return {query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toDouble()};
}

} // namespace

TDilecDST DilecDSTFill(const TDataset &part, const QSqlDatabase &katalog)
{
    const TKatalogRozmery katalogRozmery =
        KatalogRozmery(part.Value(QStringLiteral("idDilce")), katalog);
    TDilecDST dst;
    dst.SirkaOriginal = part.AsFloat(QStringLiteral("Sirka"));
    dst.SirkaCalc = FieldOr(part, "SirkaCalc", "Sirka");
    dst.SirkaKatalog = katalogRozmery.Sirka;
    dst.DelkaOriginal = part.AsFloat(QStringLiteral("Delka"));
    dst.DelkaCalc = FieldOr(part, "DelkaCalc", "Delka");
    dst.DelkaKatalog = katalogRozmery.Delka;
    dst.TloustkaOriginal = part.AsFloat(QStringLiteral("Tloustka"));
    dst.TloustkaKatalog = katalogRozmery.Tloustka;
    return dst;
}

bool DilecDSTApply(TDataset &part, const TDilecDST &dst)
{
    bool edited = false;
    const auto store = [&](const char *field, double value) {
        if (value <= 0)
            return;
        // Only the first stored size opens the edit; with all three at 0 the row is never touched
        // and the result is false.
        if (!part.IsEditing()) {
            part.Edit();
            edited = true;
        }
        part.SetValue(QLatin1String(field), value);
    };
    store("Delka", dst.DelkaNew);
    store("Sirka", dst.SirkaNew);
    store("Tloustka", dst.TloustkaNew);
    return edited;
}

TSpojFieldNames SpojFieldNames(TSpojDruh druh)
{
    const QString prefix = druh == TSpojDruh::Dno ? QStringLiteral("Sirka")
        : druh == TSpojDruh::Puda                 ? QStringLiteral("Vyska")
                                                  : QStringLiteral("Hloubka");
    return {prefix + QStringLiteral("Pozice"), prefix + QStringLiteral("V1"),
        prefix + QStringLiteral("V2")};
}

TSpojVolba KorpusSpoj(const TDataset &korpus, TSpojDruh druh)
{
    const TSpojFieldNames names = SpojFieldNames(druh);
    return {korpus.AsInteger(names.Pozice), korpus.AsFloat(names.V1), korpus.AsFloat(names.V2)};
}

void KorpusSpojApply(TDataset &korpus, TSpojDruh druh, int pozice)
{
    const TSpojFieldNames names = SpojFieldNames(druh);
    // Read before anything is written, because the comparisons below need the stored distances.
    // Going from code 3 with V1 = 5 and V2 = 8 to code 1 writes the code and V2 = 0, and leaves V1
    // alone.
    const TSpojVolba old = KorpusSpoj(korpus, druh);
    const TSpojVolba chosen = SpojWithPozice(old, pozice);
    const bool browsing = !korpus.IsEditing();
    if (browsing)
        korpus.Edit();
    korpus.SetValue(names.Pozice, chosen.Pozice);
    // Only what the code changes is written: a kept distance stays as stored.
    if (chosen.V1 != old.V1)
        korpus.SetValue(names.V1, chosen.V1);
    if (chosen.V2 != old.V2)
        korpus.SetValue(names.V2, chosen.V2);
    if (browsing)
        korpus.Post();
}

void DilecOrientaceApply(
    TDataset &dilce, int orientace, const QString &keyField, const QVariant &idKorpus)
{
    // An empty list whose new row is already being edited skips both branches: that row gets the
    // orientation, but its carcass key is not set here.
    if (dilce.IsEmpty() && !dilce.IsEditing()) {
        if (idKorpus.isNull() || idKorpus.toInt() <= 0)
            throw EKorvelError(
                QStringLiteral("Korpus ještě není uložen, dílec k němu nelze přidat."));
        dilce.Append();
        dilce.SetValue(keyField, idKorpus);
    } else if (!dilce.IsEditing()) {
        dilce.Edit();
    }
    dilce.SetValue(QStringLiteral("Orientace"), orientace);
}
