// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDMLookups.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "db/uSqlDialect.h"
#include "shapes/uShapes.h"

#include <QFileInfo>
#include <QSqlRecord>

#include <algorithm>

namespace {

// A carcass is finished when it has parts and every one of them lies in a saved
// cutting plan. A part counted by EXISTS cannot be counted twice when it was placed
// by two plans.
const QString kKorpusNotHotova = QStringLiteral(
    "(NOT EXISTS (SELECT 1 FROM kd_ZakazkaKorpusDilce d"
    " WHERE d.idZakazkaKorpus = k.idZakazkaKorpus)"
    " OR EXISTS (SELECT 1 FROM kd_ZakazkaKorpusDilce d"
    " WHERE d.idZakazkaKorpus = k.idZakazkaKorpus AND NOT EXISTS"
    " (SELECT 1 FROM kd_NarezovyPlan n WHERE n.idZakazkaKorpusDilce = d.idZakazkaKorpusDilce)))");

// The order by IdOlepeni decides which palette colour a banding gets, so the registration and the
// list share this statement to agree on colours.
const QString kOlepeniSql =
    QStringLiteral("SELECT IdOlepeni, Popis, Tloustka, Sirka FROM kd_Olepeni ORDER BY IdOlepeni");

// NULL becomes an empty text and not a zero; a value that does not read as a number is passed on
// as its own text.
QString NumberText(const QVariant &value)
{
    if (value.isNull())
        return {};
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber ? FloatToText(number) : value.toString();
}

} // namespace

const std::array<TOlepeniBarva, kOlepeniBarvyCount> &OlepeniBarvy()
{
    // Built once on the first call and kept until the program ends, so references into it stay
    // valid.
    static const std::array<TOlepeniBarva, kOlepeniBarvyCount> palette = {{
        {0, 128, 0, "Zelená"},
        {0, 0, 255, "Modrá"},
        {128, 0, 128, "Purpurová"},
        {128, 128, 0, "Olivová"},
        {0, 128, 128, "Čirka modrá"},
        {0, 255, 0, "Citrónová"},
        {192, 220, 192, "Zelená peněžní"},
        {0, 0, 128, "Námořní modrá"},
        {166, 202, 240, "Modrá obloha"},
        {0, 255, 255, "Modrá voda"},
        {128, 0, 0, "Kaštanová"},
        {255, 0, 255, "Fuchsie"},
    }};
    return palette;
}

const TOlepeniBarva &OlepeniBarva(int position)
{
    // The remainder of a negative number is negative in C++, hence the second step: 13 gives 1,
    // while -1 gives -1, then 11 after adding 12.
    const int index = ((position % kOlepeniBarvyCount) + kOlepeniBarvyCount) % kOlepeniBarvyCount;
    return OlepeniBarvy()[size_t(index)];
}

TDMLookups::TDMLookups(QSqlDatabase zakazka)
    : m_zakazka(std::move(zakazka))
{
}

// Number of unfinished (or finished) carcasses in the scope, nothing on a database error.
std::optional<int> TDMLookups::CountKorpusy(const QString &scopeWhere, int id, bool unfinished)
{
    try {
        // The condition refers to the carcass as k, so the table must carry that alias, and
        // scopeWhere must hold exactly one placeholder for the id. NOT in front turns the count to
        // finished carcasses.
        QSqlQuery &query = m_statements.Run(m_zakazka,
            QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus k WHERE %1 AND %2%3")
                .arg(scopeWhere, unfinished ? QString() : QStringLiteral("NOT "), kKorpusNotHotova),
            {id});
        const std::optional<int> count =
            query.next() ? std::optional<int>(query.value(0).toInt()) : std::nullopt;
        // The statement belongs to m_statements and outlives this call; finishing it ends the
        // read. The count is taken first, since finish drops the current row.
        query.finish();
        return count;
    } catch (const EKorvelError &) {
        return std::nullopt;
    }
}

bool TDMLookups::ZakazkaHotova(int idZakazka)
{
    // An error counts as one unfinished carcass, so a failed query never reports a finished order.
    // A carcass without parts is unfinished too, and a single one keeps the whole order open.
    return CountKorpusy(QStringLiteral("k.idZakazkaList IN (SELECT idZakazkaList FROM"
                                       " kd_ZakazkaList WHERE idZakazka = ?)"),
               idZakazka, true)
               .value_or(1)
        == 0;
}

bool TDMLookups::ZakazkaListHotova(int idZakazkaList)
{
    return CountKorpusy(QStringLiteral("k.idZakazkaList = ?"), idZakazkaList, true).value_or(1)
        == 0;
}

// The fallback is 0 here, not 1 as above, because the test asks for exactly one finished carcass;
// an error therefore gives false as well.
bool TDMLookups::ZakazkaKorpusHotova(int idZakazkaKorpus)
{
    // Counted among the finished ones, so a wrong key is not a finished carcass.
    return CountKorpusy(QStringLiteral("k.idZakazkaKorpus = ?"), idZakazkaKorpus, false).value_or(0)
        == 1;
}

QSet<int> TDMLookups::Keys(const QString &sql, const QVariantList &binds)
{
    QSet<int> keys;
    try {
        QSqlQuery &query = m_statements.Run(m_zakazka, sql, binds);
        while (query.next())
            keys.insert(query.value(0).toInt());
        query.finish();
    } catch (const EKorvelError &) {
        // Keys read before the error are dropped, so a caller never takes part of a list for the
        // whole.
        return {};
    }
    return keys;
}

QSet<int> TDMLookups::ZakazkaHotoveKeys()
{
    // A carcass row knows only its sheet, so the join leads to the order. An order without
    // carcasses has no unfinished one and is included, in line with ZakazkaHotova.
    return Keys(QStringLiteral("SELECT z.idZakazka FROM kd_Zakazka z WHERE NOT EXISTS"
                               " (SELECT 1 FROM kd_ZakazkaKorpus k JOIN kd_ZakazkaList l"
                               " ON l.idZakazkaList = k.idZakazkaList"
                               " WHERE l.idZakazka = z.idZakazka AND %1)")
                    .arg(kKorpusNotHotova),
        {});
}

QSet<int> TDMLookups::ZakazkaListHotoveKeys(int idZakazka)
{
    return Keys(QStringLiteral("SELECT l.idZakazkaList FROM kd_ZakazkaList l"
                               " WHERE l.idZakazka = ? AND NOT EXISTS"
                               " (SELECT 1 FROM kd_ZakazkaKorpus k"
                               " WHERE k.idZakazkaList = l.idZakazkaList AND %1)")
                    .arg(kKorpusNotHotova),
        {idZakazka});
}

QSet<int> TDMLookups::ZakazkaKorpusHotoveKeys(int idZakazkaList)
{
    // The shared condition brings its own outer parentheses, so NOT negates both halves: the
    // carcass has parts and none of them is missing from a plan.
    return Keys(QStringLiteral("SELECT k.idZakazkaKorpus FROM kd_ZakazkaKorpus k"
                               " WHERE k.idZakazkaList = ? AND NOT %1")
                    .arg(kKorpusNotHotova),
        {idZakazkaList});
}

TOlepeniInfo TDMLookups::OlepeniInfo(int idOlepeni)
{
    // Starts with an empty text and zero measures, which is what the caller gets when no row
    // matches.
    TOlepeniInfo info;
    try {
        QSqlQuery &query = m_statements.Run(m_zakazka,
            QStringLiteral("SELECT Popis, Tloustka, Sirka FROM kd_Olepeni"
                           " WHERE IdOlepeni = ?"),
            {idOlepeni});
        if (query.next()) {
            info.Popis = query.value(0).toString();
            info.Tloustka = query.value(1).toDouble();
            info.Sirka = query.value(2).toDouble();
        }
        query.finish();
    } catch (const EKorvelError &) {
        // The outputs keep what they had.
    }
    return info;
}

void TDMLookups::OlepeniBarvyRegister(
    const std::function<void(int, const TOlepeniBarva &)> &registerColour)
{
    // Calling an empty std::function would throw, so it is turned away before the query runs.
    if (!registerColour)
        return;
    // The ids are collected and the query finished before the first callback, so a callback may
    // run statements of its own, even this same one, without disturbing the loop.
    std::vector<int> ids;
    {
        QSqlQuery &query = m_statements.Run(m_zakazka, kOlepeniSql, {});
        while (query.next())
            ids.push_back(query.value(0).toInt());
        query.finish();
    }
    // The colour follows the position, not the id: ids 2, 5 and 9 get colours 0, 1 and 2. Deleting
    // banding 2 moves the other two to colours 0 and 1.
    for (size_t i = 0; i < ids.size(); ++i)
        registerColour(ids[i], OlepeniBarva(int(i)));
}

void TDMLookups::OlepeniBarvyList(QStringList *list)
{
    if (!list)
        return;
    QSqlQuery &query = m_statements.Run(m_zakazka, kOlepeniSql, {});
    QStringList lines;
    // The position counts rows just as the registration does, so the name in each line matches the
    // colour registered for that id.
    for (int position = 0; query.next(); ++position)
        lines << QStringList{OlepeniBarva(position).Nazev(), query.value(0).toString(),
            query.value(1).toString(), NumberText(query.value(2)), NumberText(query.value(3))}
                     .join(QLatin1Char(';'));
    query.finish();
    *list << lines;
}

void TDMLookups::OlepeniBarvyRegister(TShapes *shapeSet)
{
    if (!shapeSet)
        return;
    // The lambda selects the overload taking a function. An id outside the range still uses up its
    // position: if the third banding has id 300, the fourth keeps colour 3.
    OlepeniBarvyRegister([shapeSet](int idOlepeni, const TOlepeniBarva &barva) {
        // Segments hold one byte of banding id: larger ids never reach a drawing.
        if (idOlepeni >= 1 && idOlepeni <= 255)
            shapeSet->SetBepColour(idOlepeni, barva.ColorRef(), barva.Nazev());
    });
}

QStringList TDMLookups::DekorList()
{
    QStringList names;
    for (const char *table : {"kd_Sklad", "kd_ZakazkaKorpusDilce"}) {
        // The table name comes from the fixed pair above and is put into the text, since SQL
        // cannot bind a table name. GROUP BY gives each decor once per table.
        QSqlQuery &query = m_statements.Run(m_zakazka,
            QStringLiteral(
                "SELECT Dekor FROM %1 WHERE Dekor IS NOT NULL GROUP BY Dekor ORDER BY %2")
                .arg(QLatin1String(table), TextOrder(QStringLiteral("Dekor"))),
            {});
        while (query.next())
            names << query.value(0).toString();
        query.finish();
    }
    if (!QFileInfo::exists(IniFileName()))
        return names;
    try {
        for (const QString &folder : TSettings().TextureFolders())
            for (const QString &file : ListImageFiles(folder))
                names << QFileInfo(file).completeBaseName();
    } catch (const std::exception &) {
        // The list stays as far as it got.
    }
    // Case-insensitive order keeps "Dub" and "dub" together; exact duplicates sit side by side.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::localeAwareCompare(a.toLower(), b.toLower());
        // Names equal but for case are ordered by their exact text. Without this tie-break "Dub",
        // "dub", "Dub" could stay mixed, and the pass below, which compares neighbours only, would
        // keep "Dub" twice.
        return c != 0 ? c < 0 : a < b;
    });
    QStringList unique;
    // Empty names are dropped; "Dub" and "dub" both stay, because this comparison is
    // case-sensitive.
    for (const QString &name : names)
        if (!name.isEmpty() && (unique.isEmpty() || unique.last() != name))
            unique << name;
    return unique;
}

// The line break puts the measures on a second line; an info that was not found gives an empty
// first line above zero measures.
QString TOlepeniInfo::PanelText() const
{
    return Popis + QStringLiteral("\r\n") + TwoDecimalsText(Tloustka) + QStringLiteral(" x ")
        + TwoDecimalsText(Sirka) + QStringLiteral(" mm");
}
