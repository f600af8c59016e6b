// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaRecords.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uUserInterface.h"
#include "catalogue/uParametric.h"
#include "db/uDatabaseConnect.h"
#include "db/uRecordSql.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <array>

namespace {

// Order rows below a scope, as sub-selects keyed by one bound id.
QString SheetsOfOrder()
{
    return QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE idZakazka = ?");
}

QString CarcassesOfOrder()
{
    return QStringLiteral(
        "SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList IN (%1)")
        .arg(SheetsOfOrder());
}

QString CarcassesOfSheet()
{
    return QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?");
}

const QString kKopie = QStringLiteral(" - kopie");
const QString kParts = QStringLiteral("kd_ZakazkaKorpusDilce");
const QString kCarcasses = QStringLiteral("kd_ZakazkaKorpus");
const QStringList kCentreAndRotation = {QStringLiteral("TezisteX"), QStringLiteral("TezisteY"),
    QStringLiteral("TezisteZ"), QStringLiteral("OtoceniX"), QStringLiteral("OtoceniY"),
    QStringLiteral("OtoceniZ")};
const QStringList kAxes = {
    QStringLiteral("Sirka"), QStringLiteral("Vyska"), QStringLiteral("Hloubka")};

// The catalogue an order row is taken from: the open one, or the database
// registered under an alias, connected only for the operation.
struct TSourceCatalogue
{
    std::unique_ptr<TDatabaseConnection> own;
    QSqlDatabase db;
    QString dbKorpus;
};

void OpenSource(TSourceCatalogue &source, const TOpenCatalogue &open, const QString &alias)
{
    if (alias.isEmpty()) {
        if (!open.Connection.isValid())
            throw EKorvelError(QStringLiteral("Není otevřená databáze korpusů."));
        source.db = open.Connection;
        source.dbKorpus = open.Alias;
        return;
    }
    const QString path = GetDatabasePath(alias);
    if (path.isEmpty())
        throw EKorvelError(QStringLiteral("Databáze korpusů [%1] není zaregistrovaná.").arg(alias));
    source.own = OpenCatalogueDatabase(
        path, QStringLiteral("Nepodařilo se připojit k databázi korpusů [%1].").arg(alias));
    source.db = source.own->Database();
    source.dbKorpus = alias;
}

std::vector<QSqlRecord> ReadRecords(const QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery query = ExecSql(db, sql, {id});
    std::vector<QSqlRecord> records;
    while (query.next())
        records.push_back(query.record());
    return records;
}

std::vector<int> ReadKeys(const QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery query = ExecSql(db, sql, {id});
    std::vector<int> keys;
    while (query.next())
        keys.push_back(query.value(0).toInt());
    return keys;
}

QStringList CarcassAxisColumns()
{
    QStringList columns;
    for (const QString &axis : kAxes)
        for (const char *suffix : {"Absolut", "Relativ", "Pozice", "PocetTyp", "V1", "V2"})
            columns << axis + QLatin1String(suffix);
    return columns;
}

const QStringList &OrderCarcassColumns()
{
    static const QStringList columns =
        QStringList{QStringLiteral("idZakazkaList"), QStringLiteral("idKorpus"),
            QStringLiteral("DbKorpus"), QStringLiteral("EvCislo"), QStringLiteral("Typ"),
            QStringLiteral("Popis"), QStringLiteral("Posun")}
        + CarcassAxisColumns();
    return columns;
}

// Shift and fixed value of each axis for the wanted outer dimensions.
std::array<TRozmerPosun, 3> WantedAxes(
    const TKorpusRozmery &computed, const QSqlRecord &korpus, const std::array<double, 3> &wanted)
{
    const std::array<double, 3> base = {computed.Sirka, computed.Vyska, computed.Hloubka};
    std::array<TRozmerPosun, 3> axes;
    for (size_t i = 0; i < 3; ++i) {
        const TRozmerPosun stored = {korpus.value(kAxes[i] + QLatin1String("Relativ")).toInt(),
            korpus.value(kAxes[i] + QLatin1String("Absolut")).toInt()};
        axes[i] = WantedRozmerPosun(base[i], stored, wanted[i]);
    }
    return axes;
}

QVariantList CarcassValues(const QSqlRecord &korpus, const std::array<TRozmerPosun, 3> &axes,
    int idZakazkaList, int idKorpus, const QString &dbKorpus, const QString &evCislo)
{
    QVariantList values = {idZakazkaList, idKorpus, dbKorpus, evCislo,
        korpus.value(QStringLiteral("EvCislo")), korpus.value(QStringLiteral("Popis")),
        korpus.value(QStringLiteral("Posun"))};
    for (size_t i = 0; i < 3; ++i) {
        values << axes[i].Absolut << axes[i].Relativ;
        for (const char *suffix : {"Pozice", "PocetTyp", "V1", "V2"})
            values << korpus.value(kAxes[int(i)] + QLatin1String(suffix));
    }
    return values;
}

QVariantList PartValues(
    const QSqlRecord &part, int idZakazkaKorpus, const QString &dbKorpus, const QString &dekor)
{
    QVariantList values = {idZakazkaKorpus, dbKorpus, false, dekor};
    for (const char *column : {"idDilce", "Orientace", "Typ", "EvCislo", "Delka", "DelkaPosun",
             "Sirka", "SirkaPosun", "Tloustka", "Material", "Popis", "Shape"})
        values << part.value(QLatin1String(column));
    for (const QString &column : kCentreAndRotation)
        values << part.value(column);
    return values;
}

const QString &CatalogueCarcassPartInsert()
{
    static const QString sql = RecordSql::Insert(kParts,
        QStringList{QStringLiteral("idZakazkaKorpus"), QStringLiteral("DbKorpus"),
            QStringLiteral("Uzivatelsky"), QStringLiteral("Dekor"), QStringLiteral("idDilce"),
            QStringLiteral("Orientace"), QStringLiteral("Typ"), QStringLiteral("EvCislo"),
            QStringLiteral("Delka"), QStringLiteral("DelkaPosun"), QStringLiteral("Sirka"),
            QStringLiteral("SirkaPosun"), QStringLiteral("Tloustka"), QStringLiteral("Material"),
            QStringLiteral("Popis"), QStringLiteral("Shape")}
            + kCentreAndRotation);
    return sql;
}

// Columns of a part the user adds (from the parts catalogue or free); no shape.
const QString &UserPartInsert()
{
    static const QString sql = RecordSql::Insert(kParts,
        QStringList{QStringLiteral("idZakazkaKorpus"), QStringLiteral("idDilce"),
            QStringLiteral("DbKorpus"), QStringLiteral("Typ"), QStringLiteral("Delka"),
            QStringLiteral("Sirka"), QStringLiteral("Tloustka"), QStringLiteral("DelkaPosun"),
            QStringLiteral("SirkaPosun"), QStringLiteral("Material"), QStringLiteral("EvCislo"),
            QStringLiteral("Popis"), QStringLiteral("Uzivatelsky"), QStringLiteral("Dekor")}
            + kCentreAndRotation);
    return sql;
}

QVariantList Zeros(int count)
{
    return QVariantList(count, 0.0);
}

// An order row an operation writes into or copies from, as a message names it.
struct TOrderRow
{
    const char *table;
    const char *key;
    const char *what; // UTF-8
    const char *it; // the pronoun of `what`
};

const TOrderRow kOrderRow{"kd_Zakazka", "idZakazka", "Zakázka", "ji"};
const TOrderRow kSheetRow{"kd_ZakazkaList", "idZakazkaList", "Zakázkový list", "jej"};
const TOrderRow kCarcassRow{"kd_ZakazkaKorpus", "idZakazkaKorpus", "Korpus nebo uzel", "jej"};
const TOrderRow kPartRow{"kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce", "Dílec", "jej"};

EKorvelError DeletedElsewhere(const TOrderRow &row, int id)
{
    return EKorvelError(
        QStringLiteral("%1 s klíčem %2 již neexistuje, smazal %3 zřejmě jiný uživatel.")
            .arg(QString::fromUtf8(row.what))
            .arg(id)
            .arg(QLatin1String(row.it)));
}

// Raises the message of a row another seat deleted when the row is not there.
void RequireRow(TStatements &statements, const QSqlDatabase &db, const TOrderRow &row, int id)
{
    QSqlQuery &query = statements.Run(db,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
            .arg(QLatin1String(row.table), QLatin1String(row.key)),
        {id});
    const bool found = query.next() && query.value(0).toInt() > 0;
    query.finish();
    if (!found)
        throw DeletedElsewhere(row, id);
}

// One update of the row `id`; a row that is gone raises instead of changing nothing.
void UpdateRow(TStatements &statements, const QSqlDatabase &db, const TOrderRow &row, int id,
    const QString &sql, const QVariantList &binds)
{
    QSqlQuery &query = statements.Run(db, sql, binds);
    const int count = query.numRowsAffected();
    query.finish();
    if (count == 0)
        throw DeletedElsewhere(row, id);
}

} // namespace

TZakazkaRecords::TZakazkaRecords(
    QSqlDatabase zakazka, TParametric &parametric, TOpenCatalogue catalogue)
    : m_zakazka(std::move(zakazka))
    , m_parametric(parametric)
    , m_catalogue(std::move(catalogue))
{
}

void TZakazkaRecords::ZakazkaListInsert(int idZakazka, const std::function<void()> &insertRow)
{
    TTransaction transaction(m_zakazka, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kOrderRow, idZakazka);
    insertRow();
    transaction.Commit();
}

void TZakazkaRecords::ZakazkaDelete(int idZakazka)
{
    m_statements.DeleteAll(m_zakazka,
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus IN (%1)")
                .arg(CarcassesOfOrder()),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaList IN (%1)")
                .arg(SheetsOfOrder()),
            QStringLiteral("DELETE FROM kd_ZakazkaList WHERE idZakazka = ?"),
            QStringLiteral("DELETE FROM kd_Zakazka WHERE idZakazka = ?")},
        idZakazka);
}

void TZakazkaRecords::ZakazkaListDelete(int idZakazkaList)
{
    m_statements.DeleteAll(m_zakazka,
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus IN (%1)")
                .arg(CarcassesOfSheet()),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?"),
            QStringLiteral("DELETE FROM kd_ZakazkaList WHERE idZakazkaList = ?")},
        idZakazkaList);
}

void TZakazkaRecords::ZakazkaKorpusDelete(int idZakazkaKorpus)
{
    m_statements.DeleteAll(m_zakazka,
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?")},
        idZakazkaKorpus);
}

void TZakazkaRecords::ZakazkaDilecDelete(int idZakazkaKorpusDilce)
{
    m_statements.DeleteAll(m_zakazka,
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?")},
        idZakazkaKorpusDilce);
}

int TZakazkaRecords::InsertUserParts(int idZakazkaKorpus, const QVariantList &values, int count)
{
    if (count <= 0)
        return -1;
    TTransaction transaction(m_zakazka, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kCarcassRow, idZakazkaKorpus);
    int last = -1;
    for (int copy = 0; copy < count; ++copy)
        last = m_statements.InsertCopy(m_zakazka, UserPartInsert(), values);
    transaction.Commit();
    return last;
}

// Parts of one order carcass copied into another, in key order.
int TZakazkaRecords::CopyOrderPartsInto(int idSource, int idTarget)
{
    QSqlQuery &query = m_statements.Run(m_zakazka,
        RecordSql::CopyRows(
            kParts, QStringLiteral("idZakazkaKorpus"), QStringLiteral("idZakazkaKorpus"), {}),
        {idTarget, idSource});
    const int count = query.numRowsAffected();
    query.finish();
    return count;
}

// One order carcass with its parts copied into a sheet; the caller checked both.
int TZakazkaRecords::CopyOrderCarcassInto(int idZakazkaKorpus, int idZakazkaList)
{
    const int key = m_statements.InsertCopy(m_zakazka,
        RecordSql::CopyRows(
            kCarcasses, QStringLiteral("idZakazkaKorpus"), QStringLiteral("idZakazkaList"), {}),
        {idZakazkaList, idZakazkaKorpus});
    if (key >= 0)
        CopyOrderPartsInto(idZakazkaKorpus, key);
    return key;
}

int TZakazkaRecords::ZakazkaListCopy(int idZakazkaList)
{
    TBusyScope busy;
    const QSqlDatabase &db = m_zakazka;
    TTransaction transaction(db, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kSheetRow, idZakazkaList);
    const int key = m_statements.InsertCopy(db,
        RecordSql::CopyRows(QStringLiteral("kd_ZakazkaList"), QStringLiteral("idZakazkaList"), {},
            QStringLiteral("Nazev")),
        {kKopie, idZakazkaList});
    for (const int idKorpus : ReadKeys(
             db, CarcassesOfSheet() + QStringLiteral(" ORDER BY idZakazkaKorpus"), idZakazkaList))
        CopyOrderCarcassInto(idKorpus, key);
    transaction.Commit();
    return key;
}

int TZakazkaRecords::ZakazkaKorpusCopy(int idZakazkaKorpus, int idZakazkaList)
{
    TTransaction transaction(m_zakazka, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kCarcassRow, idZakazkaKorpus);
    RequireRow(m_statements, m_zakazka, kSheetRow, idZakazkaList);
    const int key = CopyOrderCarcassInto(idZakazkaKorpus, idZakazkaList);
    transaction.Commit();
    return key;
}

int TZakazkaRecords::ZakazkaDilecCopy(int idZakazkaKorpusDilce, int idZakazkaKorpus)
{
    const QSqlDatabase &db = m_zakazka;
    TTransaction transaction(db, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kPartRow, idZakazkaKorpusDilce);
    RequireRow(m_statements, m_zakazka, kCarcassRow, idZakazkaKorpus);
    const int key = m_statements.InsertCopy(db,
        RecordSql::CopyRows(
            kParts, QStringLiteral("idZakazkaKorpusDilce"), QStringLiteral("idZakazkaKorpus"), {}),
        {idZakazkaKorpus, idZakazkaKorpusDilce});
    transaction.Commit();
    return key;
}

int TZakazkaRecords::ZakazkaKorpusAdd(int idZakazkaList, int idKorpus, const QString &dekor,
    int count, double sirka, double vyska, double hloubka, const QString &evCislo,
    const QString &alias)
{
    TBusyScope busy;
    TSourceCatalogue source;
    OpenSource(source, m_catalogue, alias);
    // The carcass row is read last: found there, it existed through the reads
    // before it (keys are never used again), so the parts and sizes are not
    // those of a carcass another seat was deleting meanwhile.
    const std::vector<QSqlRecord> dilce = ReadRecords(source.db,
        QStringLiteral("SELECT * FROM kd_KorpusDilce WHERE idKorpus = ? ORDER BY idKorpusDilce"),
        idKorpus);
    const TKorpusRozmery computed = m_parametric.KorpusRozmeryCalc(idKorpus, source.db, false);
    const std::vector<QSqlRecord> korpus = ReadRecords(
        source.db, QStringLiteral("SELECT * FROM kd_Korpus WHERE idKorpus = ?"), idKorpus);
    if (korpus.empty())
        throw EKorvelError(QStringLiteral("Korpus s id [%1] v databázi neexistuje!").arg(idKorpus));
    if (dilce.empty())
        throw EKorvelError(
            QStringLiteral("Neexistují žádný dílce ke korpusu s id [%1]!").arg(idKorpus));
    if (count <= 0)
        return -1;
    const QVariantList carcass =
        CarcassValues(korpus.front(), WantedAxes(computed, korpus.front(), {sirka, vyska, hloubka}),
            idZakazkaList, idKorpus, source.dbKorpus, evCislo);
    std::vector<QVariantList> parts;
    for (const QSqlRecord &part : dilce)
        parts.push_back(PartValues(part, 0, source.dbKorpus, dekor));

    const QSqlDatabase &db = m_zakazka;
    TTransaction transaction(db, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kSheetRow, idZakazkaList);
    int last = -1;
    for (int copy = 0; copy < count; ++copy) {
        last = m_statements.InsertCopy(
            db, RecordSql::Insert(kCarcasses, OrderCarcassColumns()), carcass);
        for (QVariantList &part : parts) {
            part[0] = last;
            m_statements.Run(db, CatalogueCarcassPartInsert(), part).finish();
        }
    }
    transaction.Commit();
    return last;
}

int TZakazkaRecords::ZakazkaUzelAdd(
    int idZakazkaList, const QString &evCislo, const QString &typ, const QString &popis, bool reuse)
{
    TBusyScope busy;
    const QSqlDatabase &db = m_zakazka;
    TTransaction transaction(db, TTransaction::Immediate);
    RequireRow(m_statements, m_zakazka, kSheetRow, idZakazkaList);
    int key = -1;
    if (reuse) {
        // A null text binds as NULL; it must find a row stored without that text.
        QSqlQuery &query = m_statements.Run(db,
            QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?"
                           " AND upper(COALESCE(EvCislo, '')) = upper(COALESCE(?, ''))"
                           " AND upper(COALESCE(Typ, '')) = upper(COALESCE(?, ''))"
                           " AND upper(COALESCE(Popis, '')) = upper(COALESCE(?, ''))"
                           " ORDER BY idZakazkaKorpus LIMIT 1"),
            {idZakazkaList, evCislo, typ, popis});
        if (query.next())
            key = query.value(0).toInt();
        query.finish();
    }
    if (key < 0)
        key = m_statements.InsertCopy(db,
            RecordSql::Insert(kCarcasses,
                {QStringLiteral("idZakazkaList"), QStringLiteral("EvCislo"), QStringLiteral("Typ"),
                    QStringLiteral("Popis")}),
            {idZakazkaList, evCislo, typ, popis});
    transaction.Commit();
    return key;
}

int TZakazkaRecords::ZakazkaDilecAdd(int idZakazkaKorpus, int idDilce, double delka, double sirka,
    double tloustka, const QString &typ, int count, const QString &alias, const QString &dekor)
{
    TBusyScope busy;
    TSourceCatalogue source;
    OpenSource(source, m_catalogue, alias);
    const std::vector<QSqlRecord> found =
        ReadRecords(source.db, QStringLiteral("SELECT * FROM kd_Dilce WHERE idDilce = ?"), idDilce);
    if (found.empty())
        throw EKorvelError(QStringLiteral("Dílec s id [%1] v databázi neexistuje!").arg(idDilce));
    const QSqlRecord &dilec = found.front();
    const auto size = [&dilec](double given, const char *column) {
        return given > 0 ? QVariant(given) : dilec.value(QLatin1String(column));
    };
    const QVariantList values =
        QVariantList{idZakazkaKorpus, idDilce, source.dbKorpus, typ, size(delka, "Delka"),
            size(sirka, "Sirka"), size(tloustka, "Tloustka"),
            dilec.value(QStringLiteral("DelkaPosun")), dilec.value(QStringLiteral("SirkaPosun")),
            dilec.value(QStringLiteral("Material")), dilec.value(QStringLiteral("EvCislo")),
            dilec.value(QStringLiteral("Popis")), true, dekor}
        + Zeros(int(kCentreAndRotation.size()));

    return InsertUserParts(idZakazkaKorpus, values, count);
}

int TZakazkaRecords::ZakazkaDilecFreeAdd(int idZakazkaKorpus, int count, double delka, double sirka,
    double tloustka, const QString &typ, const QString &evCislo, const QString &material,
    const QString &popis, const QString &dekor)
{
    TBusyScope busy;
    const QVariantList values =
        QVariantList{idZakazkaKorpus, QVariant(), QVariant(), typ, delka, sirka, tloustka, false,
            false, material, evCislo, popis, true, dekor}
        + Zeros(int(kCentreAndRotation.size()));
    return InsertUserParts(idZakazkaKorpus, values, count);
}

void TZakazkaRecords::ZakazkaKorpusUpdate(int idZakazkaKorpus, const QString &newDekor,
    const QString &oldDekor, const QString &evCislo, const QString &popis)
{
    // One transaction, so a failed decor change does not leave a renamed carcass behind.
    // No old decor (null or empty) selects the parts without one.
    TTransaction transaction(m_zakazka, TTransaction::Immediate);
    UpdateRow(m_statements, m_zakazka, kCarcassRow, idZakazkaKorpus,
        QStringLiteral("UPDATE kd_ZakazkaKorpus SET EvCislo = ?, Popis = ?"
                       " WHERE idZakazkaKorpus = ?"),
        {evCislo, popis, idZakazkaKorpus});
    m_statements
        .Run(m_zakazka,
            QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ? WHERE idZakazkaKorpus = ?"
                           " AND upper(COALESCE(Dekor, '')) = upper(COALESCE(?, ''))"),
            {newDekor, idZakazkaKorpus, oldDekor})
        .finish();
    transaction.Commit();
}

void TZakazkaRecords::ZakazkaDilecUpdate(
    int idZakazkaKorpusDilce, const QString &dekor, double delka, double sirka, double tloustka)
{
    UpdateRow(m_statements, m_zakazka, kPartRow, idZakazkaKorpusDilce,
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ?, Delka = ?, Sirka = ?,"
                       " Tloustka = ? WHERE idZakazkaKorpusDilce = ?"),
        {dekor, delka, sirka, tloustka, idZakazkaKorpusDilce});
}

void TZakazkaRecords::ZakazkaDilecDekorUpdate(int idZakazkaKorpusDilce, const QString &dekor)
{
    UpdateRow(m_statements, m_zakazka, kPartRow, idZakazkaKorpusDilce,
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ? WHERE idZakazkaKorpusDilce = ?"),
        {dekor, idZakazkaKorpusDilce});
}
