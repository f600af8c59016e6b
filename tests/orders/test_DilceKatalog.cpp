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

TEST_F(ZakazkaDataTest, CataloguePartWithNullOrientationIsOfferedWithoutOrientation)
{
    const QSqlDatabase k = dm->ADOConnectionKorpus();
    const int none = ExecSql(k,
        QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Delka, Sirka, Tloustka, Orientace)"
                       " VALUES ('Lišta', 800, 40, 18, NULL)"))
                         .lastInsertId()
                         .toInt();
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

} // namespace
