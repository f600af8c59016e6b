// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogUsage.h"

#include "base/uPaths.h"
#include "db/uSqlite.h"

#include <QSqlQuery>

namespace {

// Counts the rows that refer to a catalogue carcass or part and words the delete question from the
// total. Order rows are matched by key and catalogue name together, since the same key can occur
// in another catalogue; KatalogName supplies that name from the connection's location.
int Count(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery query = ExecSql(db, sql, binds);
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

QString KatalogName(const QString &location)
{
    const QString alias = GetDatabaseAlias(location);
    return alias.isEmpty() ? DefaultDatabaseAlias(location) : alias;
}

QString KatalogName(const QSqlDatabase &katalog)
{
    return KatalogName(DatabaseLocation(katalog));
}

int KorpusUseCount(const QSqlDatabase &katalog, const QSqlDatabase &zakazky, int idKorpus)
{
    return Count(zakazky,
        QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE idKorpus = ?"
                       " AND upper(DbKorpus) = upper(?)"),
        {idKorpus, KatalogName(katalog)});
}

int DilecUseCount(const QSqlDatabase &katalog, const QSqlDatabase &zakazky, int idDilce)
{
    // Carcass parts sit in the same catalogue as the part, so the key alone identifies them. Rows
    // are added up, not carcasses: 2 carcass rows and 3 order rows give 5.
    return Count(katalog, QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idDilce = ?"),
               {idDilce})
        + Count(zakazky,
            QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idDilce = ?"
                           " AND upper(DbKorpus) = upper(?)"),
            {idDilce, KatalogName(katalog)});
}

QString KatalogDeleteQuestion(int useCount)
{
    if (useCount <= 0)
        return QStringLiteral("Opravdu si přejete smazat záznam ?");
    return QStringLiteral("Záznam je použit v korpusech nebo zakázkách (%1x). Kopie tam zůstanou. "
                          "Opravdu si přejete smazat záznam ?")
        .arg(useCount);
}
