// SPDX-License-Identifier: GPL-3.0-or-later
// The part dialog's catalogue lists: a part without an orientation is offered.
#include "uZakazkaDataFixture.h"

#include "db/uSqlite.h"
#include "orders/uDilceKatalog.h"

#include <QSet>
#include <QSqlQuery>

namespace {

QSet<int> Listed(const QSqlDatabase &db, TDilceKatalogMode mode)
{
    QSet<int> ids;
    QSqlQuery query = ExecSql(db, DilceKatalogSql(mode));
    while (query.next())
        ids.insert(query.value(QStringLiteral("idDilce")).toInt());
    return ids;
}

class DilceKatalog : public OnEngines<ZakazkaDataTest>
{
};

KORVEL_ENGINES(DilceKatalog);

TEST_P(DilceKatalog, CataloguePartWithNullOrientationIsOfferedWithoutOrientation)
{
    const QSqlDatabase k = dm->ADOConnectionKorpus();
    const int none = InsertedKey(
        ExecSql(k,
            QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Delka, Sirka, Tloustka, Orientace)"
                           " VALUES ('Lišta', 800, 40, 18, NULL)")),
        k);
    const QSet<int> with = Listed(k, TDilceKatalogMode::SOrientaci);
    const QSet<int> without = Listed(k, TDilceKatalogMode::BezOrientace);
    EXPECT_TRUE(without.contains(none));
    EXPECT_FALSE(with.contains(none));
    EXPECT_FALSE(with.isEmpty());
    // Every catalogue part is in exactly one list.
    EXPECT_TRUE(QSet<int>(with).intersect(without).isEmpty());
    EXPECT_EQ(
        with.size() + without.size(), SelectValue(k, "SELECT COUNT(*) FROM kd_Dilce").toInt());
}

// The list in the order of the files on every engine: a part without a number
// first, then code point order (capitals first, accents after "z"), whatever
// the server's collation.
TEST_P(DilceKatalog, PartListIsInTheOrderOfTheFiles)
{
    const QSqlDatabase k = dm->ADOConnectionKorpus();
    const QStringList added{"bok", "Čelo", "Bok", "Cokl"};
    for (const QString &evCislo : added)
        ExecSql(k, "INSERT INTO kd_Dilce (EvCislo, Orientace) VALUES (?, 10)", {evCislo});
    ExecSql(k, "INSERT INTO kd_Dilce (EvCislo, Orientace) VALUES (NULL, 10)");
    QStringList listed;
    QSqlQuery query = ExecSql(k, DilceKatalogSql(TDilceKatalogMode::SOrientaci));
    while (query.next()) {
        const QVariant evCislo = query.value(QStringLiteral("EvCislo"));
        if (evCislo.isNull() || added.contains(evCislo.toString()))
            listed << (evCislo.isNull() ? QStringLiteral("<null>") : evCislo.toString());
        else
            EXPECT_FALSE(listed.isEmpty()) << "before the part without a number";
    }
    EXPECT_EQ(listed, QStringList({"<null>", "Bok", "Cokl", "bok", "Čelo"}));
}

} // namespace
