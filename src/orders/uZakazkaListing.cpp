// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaListing.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "dataset/uQueryDataset.h"
#include "uZakazkaData.h"

#include <QJsonArray>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Copies the order tree out of the datasets into nested structs, then renders those structs as
// text lines or JSON. ReadZakazkaListing opens the datasets and loops over the orders; the reader
// of each level copies the current row and then loops over the level below. The dataset cursors
// are the state these readers share, so a reader must be called while its dataset stands on the
// wanted row. ListingText and ListingJson work on the finished structs and touch no dataset.
TListingDilec ReadDilec(const TDataset &d)
{
    TListingDilec dilec;
    dilec.Id = d.AsInteger(QStringLiteral("idZakazkaKorpusDilce"));
    dilec.EvCislo = d.AsString(QStringLiteral("EvCislo"));
    dilec.Typ = d.AsString(QStringLiteral("Typ"));
    dilec.Dekor = d.AsString(QStringLiteral("Dekor"));
    dilec.Material = d.AsString(QStringLiteral("Material"));
    dilec.Popis = d.AsString(QStringLiteral("Popis"));
    dilec.Uzivatelsky = d.AsBoolean(QStringLiteral("Uzivatelsky"));
    dilec.Delka = d.AsFloat(QStringLiteral("Delka"));
    dilec.Sirka = d.AsFloat(QStringLiteral("Sirka"));
    dilec.Tloustka = d.AsFloat(QStringLiteral("Tloustka"));
    dilec.DelkaCalc = d.AsFloat(QStringLiteral("DelkaCalc"));
    dilec.SirkaCalc = d.AsFloat(QStringLiteral("SirkaCalc"));
    dilec.Olepeni = d.AsFloat(QStringLiteral("Olepeni"));
    dilec.NP = d.AsInteger(QStringLiteral("NP"));
    return dilec;
}

// Expects the carcass dataset to stand on the row to read. No key is handed to the loop over the
// parts, so the result depends on the parts dataset holding the rows of the current carcass.
TListingKorpus ReadKorpus(TZakazkaData &data)
{
    const TDataset &k = data.qZakazkaKorpus();
    TListingKorpus korpus;
    korpus.Id = k.AsInteger(QStringLiteral("idZakazkaKorpus"));
    korpus.EvCislo = k.AsString(QStringLiteral("EvCislo"));
    korpus.Typ = k.AsString(QStringLiteral("Typ"));
    korpus.Popis = k.AsString(QStringLiteral("Popis"));
    korpus.Dekor = k.AsString(QStringLiteral("Dekor"));
    korpus.DbKorpus = k.AsString(QStringLiteral("DbKorpus"));
    // A carcass row without a catalogue name is a node. The flag later selects the short text line
    // and keeps the three dimensions out of the JSON.
    korpus.Uzel = korpus.DbKorpus.isEmpty();
    korpus.Sirka = k.AsFloat(QStringLiteral("Sirka"));
    korpus.Vyska = k.AsFloat(QStringLiteral("Vyska"));
    korpus.Hloubka = k.AsFloat(QStringLiteral("Hloubka"));
    korpus.Olepeni = k.AsFloat(QStringLiteral("Olepeni"));
    korpus.Hotova = data.ZakazkaKorpusHotova(korpus.Id);
    TDataset &parts = data.qZakazkaKorpusDilce();
    ForEachRow(parts, [&] { korpus.Dilce.push_back(ReadDilec(parts)); });
    return korpus;
}

TListingList ReadList(TZakazkaData &data)
{
    const TDataset &l = data.qZakazkaList();
    TListingList list;
    list.Id = l.AsInteger(QStringLiteral("idZakazkaList"));
    list.Nazev = l.AsString(QStringLiteral("Nazev"));
    list.Datum = l.AsDateTime(QStringLiteral("Datum"));
    // The count comes from the dataset's own field, not from the number of carcasses collected
    // below, so the two are independent values.
    list.PocetKorpusu = l.AsInteger(QStringLiteral("PocetKorpusu"));
    list.Hotova = data.ZakazkaListHotova(list.Id);
    TDataset &korpusy = data.qZakazkaKorpus();
    ForEachRow(korpusy, [&] { list.Korpusy.push_back(ReadKorpus(data)); });
    return list;
}

// With a sheet key that is not in this order the result comes back with an empty Listy; the caller
// uses that to drop the order.
TListingZakazka ReadZakazka(TZakazkaData &data, int idZakazkaList)
{
    const TDataset &z = data.qZakazka();
    TListingZakazka zakazka;
    zakazka.Id = z.AsInteger(QStringLiteral("idZakazka"));
    zakazka.Nazev = z.AsString(QStringLiteral("Nazev"));
    zakazka.Datum = z.AsDateTime(QStringLiteral("Datum"));
    zakazka.Popis = z.AsString(QStringLiteral("Popis"));
    zakazka.Hotova = data.ZakazkaHotova(zakazka.Id);
    TDataset &listy = data.qZakazkaList();
    ForEachRow(listy, [&] {
        // The test comes before ReadList, so the carcasses and parts of unwanted sheets are not
        // walked. Key 0 lets each sheet through.
        if (idZakazkaList == 0 || listy.AsInteger(QStringLiteral("idZakazkaList")) == idZakazkaList)
            zakazka.Listy.push_back(ReadList(data));
    });
    return zakazka;
}

// Turns an empty listing into an error when a key was asked for. An empty listing without any key
// is a valid result, which ListingText reports in a line of its own.
void CheckFilter(const std::vector<TListingZakazka> &listing, const TListingFilter &filter)
{
    if (filter.idZakazkaList == 0) {
        if (filter.idZakazka != 0 && listing.empty())
            throw EKorvelError(
                QStringLiteral("Zakázka s klíčem %1 neexistuje.").arg(filter.idZakazka));
        return;
    }
    if (!listing.empty())
        return;
    // With both keys given, an empty listing can mean that the order is missing or that the sheet
    // lies in another order, so the message names both keys.
    if (filter.idZakazka != 0)
        throw EKorvelError(
            QStringLiteral("Zakázkový list s klíčem %1 v zakázce s klíčem %2 neexistuje.")
                .arg(filter.idZakazkaList)
                .arg(filter.idZakazka));
    throw EKorvelError(
        QStringLiteral("Zakázkový list s klíčem %1 neexistuje.").arg(filter.idZakazkaList));
}

QString DateText(const QDateTime &date)
{
    return date.isValid() ? QLocale().toString(date.date(), QLocale::ShortFormat)
                          : QStringLiteral("bez data");
}

QString Mm(double value)
{
    return FloatToText(value);
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("ano") : QStringLiteral("ne");
}

QString Quoted(const QString &text)
{
    return QStringLiteral("„%1“").arg(text);
}

// Adds one line for the carcass and one for each of its parts. In the long formats the first arg()
// call fills %1 to %9 and the second fills the remaining %10 and %11, so a new placeholder has to
// be fitted into both groups.
void AppendKorpus(QStringList &lines, const TListingKorpus &k)
{
    if (k.Uzel)
        lines << QStringLiteral("    Uzel %1 %2: olepení %3 mm, dílců %4, v nářezovém plánu: %5")
                     .arg(QString::number(k.Id), Quoted(k.EvCislo), Mm(k.Olepeni),
                         QString::number(k.Dilce.size()), YesNo(k.Hotova));
    else
        lines << QStringLiteral("    Korpus %1 %2 (%3, katalog %4), dekor %5: %6 × %7 × %8 mm, "
                                "olepení %9 mm, dílců %10, v nářezovém plánu: %11")
                     .arg(QString::number(k.Id), Quoted(k.EvCislo), k.Typ, k.DbKorpus,
                         k.Dekor.isEmpty() ? QStringLiteral("–") : k.Dekor, Mm(k.Sirka),
                         Mm(k.Vyska), Mm(k.Hloubka), Mm(k.Olepeni))
                     .arg(QString::number(k.Dilce.size()), YesNo(k.Hotova));
    // The effective sizes come first and the stored ones follow in brackets. The last value is the
    // number of plan rows, not the yes or no of the levels above.
    for (const TListingDilec &d : k.Dilce)
        lines << QStringLiteral("      Dílec %1 %2 (%3), dekor %4: %5 × %6 × %7 mm "
                                "(uloženo %8 × %9), olepení %10 mm, v nářezovém plánu: %11")
                     .arg(QString::number(d.Id), Quoted(d.EvCislo), d.Typ,
                         d.Dekor.isEmpty() ? QStringLiteral("–") : d.Dekor, Mm(d.DelkaCalc),
                         Mm(d.SirkaCalc), Mm(d.Tloustka), Mm(d.Delka), Mm(d.Sirka))
                     .arg(Mm(d.Olepeni), QString::number(d.NP));
}

QJsonObject DilecJson(const TListingDilec &d)
{
    return {{u"id"_s, d.Id}, {u"evCislo"_s, d.EvCislo}, {u"typ"_s, d.Typ}, {u"dekor"_s, d.Dekor},
        {u"material"_s, d.Material}, {u"popis"_s, d.Popis}, {u"uzivatelsky"_s, d.Uzivatelsky},
        {u"delka"_s, d.Delka}, {u"sirka"_s, d.Sirka}, {u"tloustka"_s, d.Tloustka},
        {u"delkaCalc"_s, d.DelkaCalc}, {u"sirkaCalc"_s, d.SirkaCalc}, {u"olepeni"_s, d.Olepeni},
        {u"np"_s, d.NP}};
}

QJsonObject KorpusJson(const TListingKorpus &k)
{
    QJsonArray dilce;
    for (const TListingDilec &d : k.Dilce)
        dilce.append(DilecJson(d));
    QJsonObject json{{u"id"_s, k.Id}, {u"evCislo"_s, k.EvCislo}, {u"typ"_s, k.Typ},
        {u"popis"_s, k.Popis}, {u"dekor"_s, k.Dekor}, {u"dbKorpus"_s, k.DbKorpus},
        {u"uzel"_s, k.Uzel}, {u"olepeni"_s, k.Olepeni}, {u"hotova"_s, k.Hotova},
        {u"dilce"_s, dilce}};
    // A node has no dimension keys at all instead of zeros, so a consumer should look at uzel
    // before reading sirka, vyska or hloubka.
    if (!k.Uzel) {
        json.insert(u"sirka"_s, k.Sirka);
        json.insert(u"vyska"_s, k.Vyska);
        json.insert(u"hloubka"_s, k.Hloubka);
    }
    return json;
}

// Writes the day in ISO form whatever the locale, without the time. An invalid date becomes JSON
// null, so the datum key is still present.
QJsonValue DateJson(const QDateTime &date)
{
    return date.isValid() ? QJsonValue(date.date().toString(Qt::ISODate)) : QJsonValue();
}

} // namespace

std::vector<TListingZakazka> ReadZakazkaListing(TZakazkaData &data, const TListingFilter &filter)
{
    // The error text outlives a single read, so one left from earlier use would make the check
    // after the walk reject a good listing.
    data.ClearCalcError();
    data.Open();
    data.OpenDilce();
    std::vector<TListingZakazka> listing;
    TDataset &zakazky = data.qZakazka();
    ForEachRow(zakazky, [&] {
        const int id = zakazky.AsInteger(QStringLiteral("idZakazka"));
        // Returning from the lambda only skips this row; the loop goes on with the next order.
        if (filter.idZakazka != 0 && id != filter.idZakazka)
            return;
        TListingZakazka zakazka = ReadZakazka(data, filter.idZakazkaList);
        // Asked for one sheet: only the order that holds it.
        if (filter.idZakazkaList == 0 || !zakazka.Listy.empty())
            listing.push_back(std::move(zakazka));
    });
    // Failed calculations are collected during the walk and looked at once here. This comes before
    // the filter check, so a calculation error is reported ahead of a missing key, and the rows
    // read so far are discarded.
    if (!data.CalcError().isEmpty())
        throw EKorvelError(data.CalcError());
    CheckFilter(listing, filter);
    return listing;
}

QStringList ListingText(const std::vector<TListingZakazka> &listing)
{
    QStringList lines;
    if (listing.empty())
        lines << QStringLiteral("Žádné zakázky.");
    for (const TListingZakazka &z : listing) {
        // The sheet count is the number of sheets read, so a listing filtered to one sheet shows 1
        // even if the order has more. The sheet line below prints the stored PocetKorpusu instead.
        lines << QStringLiteral("Zakázka %1 %2, %3, listů %4, v nářezovém plánu: %5")
                     .arg(QString::number(z.Id), Quoted(z.Nazev), DateText(z.Datum),
                         QString::number(z.Listy.size()), YesNo(z.Hotova));
        for (const TListingList &l : z.Listy) {
            lines << QStringLiteral("  Zakázkový list %1 %2, %3, korpusů %4, v nářezovém plánu: %5")
                         .arg(QString::number(l.Id), Quoted(l.Nazev), DateText(l.Datum),
                             QString::number(l.PocetKorpusu), YesNo(l.Hotova));
            for (const TListingKorpus &k : l.Korpusy)
                AppendKorpus(lines, k);
        }
    }
    return lines;
}

// Builds from the inside out, because inserting a Qt JSON array stores its value at that moment:
// each child array must be complete before it goes into its parent. An empty listing still yields
// the zakazky key with an empty array.
QJsonObject ListingJson(const std::vector<TListingZakazka> &listing)
{
    QJsonArray zakazky;
    for (const TListingZakazka &z : listing) {
        QJsonArray listy;
        for (const TListingList &l : z.Listy) {
            QJsonArray korpusy;
            for (const TListingKorpus &k : l.Korpusy)
                korpusy.append(KorpusJson(k));
            listy.append(QJsonObject{{u"id"_s, l.Id}, {u"nazev"_s, l.Nazev},
                {u"datum"_s, DateJson(l.Datum)}, {u"pocetKorpusu"_s, l.PocetKorpusu},
                {u"hotova"_s, l.Hotova}, {u"korpusy"_s, korpusy}});
        }
        zakazky.append(
            QJsonObject{{u"id"_s, z.Id}, {u"nazev"_s, z.Nazev}, {u"datum"_s, DateJson(z.Datum)},
                {u"popis"_s, z.Popis}, {u"hotova"_s, z.Hotova}, {u"listy"_s, listy}});
    }
    return {{u"zakazky"_s, zakazky}};
}
