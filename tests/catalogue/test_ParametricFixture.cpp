// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_ParametricFixture.h"

#include "base/uPaths.h"
#include "base/uSettings.h"
#include "db/uSchema.h"
#include "db/uSqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The table name and the key name from KorpusKey must be chosen with the same flag; they are put
// into the SQL text together.
QString KorpusTable(bool zakazka)
{
    return zakazka ? QStringLiteral("kd_ZakazkaKorpus") : QStringLiteral("kd_Korpus");
}

QString KorpusKey(bool zakazka)
{
    return zakazka ? QStringLiteral("idZakazkaKorpus") : QStringLiteral("idKorpus");
}

// The columns TTestKorpusRow::Post writes back. They serve both as column names in the SQL and as
// keys into the row's values.
const char *const kPosunFields[] = {"SirkaRelativ", "VyskaRelativ", "HloubkaRelativ",
    "SirkaAbsolut", "VyskaAbsolut", "HloubkaAbsolut"};

} // namespace

// A single flag sets both movement switches, so a part that may move in just one direction has to
// be adjusted by the caller afterwards.
TDilecParametry TestPart(
    const char *typ, int orientace, double delka, double sirka, double tloustka, bool posun)
{
    TDilecParametry d;
    d.Typ = QString::fromLatin1(typ);
    d.Orientace = orientace;
    d.Delka = delka;
    d.Sirka = sirka;
    d.Tloustka = tloustka;
    d.DelkaPosun = posun;
    d.SirkaPosun = posun;
    return d;
}

// The kinds name the parts that define width, height and depth, in that order. Movement is
// switched on; shifts are not set here and are added by the tests that need them.
TKorpusParametry TestCarcass(const char *sirkaTyp, const char *vyskaTyp, const char *hloubkaTyp,
    TSpoj dno, TSpoj puda, TSpoj zada)
{
    TKorpusParametry k;
    k.Posun = true;
    k.SirkaPocetTyp = QString::fromLatin1(sirkaTyp);
    k.VyskaPocetTyp = QString::fromLatin1(vyskaTyp);
    k.HloubkaPocetTyp = QString::fromLatin1(hloubkaTyp);
    k.Dno = dno;
    k.Puda = puda;
    k.Zada = zada;
    return k;
}

// Delka and Sirka change their meaning with the orientation: in 10 the 764 is the width and Sirka,
// in 17 the 684 is the height and Delka. That 684 is the sides' 720 less 18 for the bottom and 18
// for the top.
std::vector<TDilecParametry> StandardParts()
{
    return {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, 764),
        TestPart("P", 10, 560, 764), TestPart("Z", 17, 684, 798, 3)};
}

// The order counts: the engine is chosen first, then both databases are created, and after that
// the connections are opened on them. A failed ASSERT here keeps the test body from running.
void ParametricDb::SetUp()
{
    if (Engine() == TEngine::PostgreSql) {
        KORVEL_REQUIRE_POSTGRES(cluster);
        UseOrdersOn(Engine());
    }
    m_katalogPath = CatalogueOn(Engine(), m_data.File("Data/Kuchyne.sqlite"));
    ASSERT_TRUE(EnsureCatalogueDatabase(m_katalogPath));
    ASSERT_TRUE(EnsureOrdersDatabase(OrdersDatabasePath()));
    m_katalog = std::make_unique<TDatabaseConnection>(m_katalogPath);
    m_zakazky = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    // Works on the two connections above. It is declared after them in the class, so it is also
    // destroyed before them.
    m_parametric = std::make_unique<TParametric>(Db(false), Db(true));
    // The order sheet below refers to this order by the literal key 1, which holds because the
    // databases are new for the test and this is the first row.
    Exec(true, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Novákovi')"));
    Exec(
        true, QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'Kuchyň')"));
    m_idZakazkaList = 1;
}

QSqlDatabase ParametricDb::Db(bool zakazka) const
{
    return zakazka ? m_zakazky->Database() : m_katalog->Database();
}

void ParametricDb::RegisterKatalog(const QString &alias)
{
    TSettings().SetDatabasePath(alias, KatalogPath());
}

int ParametricDb::AddKorpus(bool zakazka, const TKorpusParametry &k, int idKorpus,
    const QString &dbKorpus, const QString &evCislo)
{
    // The values are bound by position, so this list and the column list below have to be changed
    // together.
    QVariantList binds = {evCislo, k.Posun, k.SirkaRelativ, k.VyskaRelativ, k.HloubkaRelativ,
        k.SirkaAbsolut, k.VyskaAbsolut, k.HloubkaAbsolut, k.SirkaPocetTyp, k.VyskaPocetTyp,
        k.HloubkaPocetTyp, k.Dno.Pozice, k.Dno.V1, k.Dno.V2, k.Puda.Pozice, k.Puda.V1, k.Puda.V2,
        k.Zada.Pozice, k.Zada.V1, k.Zada.V2};
    // The joint columns carry the names of dimensions: the bottom's joint is stored under Sirka,
    // the top's under Vyska and the back's under Hloubka.
    QString columns = QStringLiteral(
        "EvCislo, Posun, SirkaRelativ, VyskaRelativ, HloubkaRelativ, SirkaAbsolut, "
        "VyskaAbsolut, HloubkaAbsolut, SirkaPocetTyp, VyskaPocetTyp, HloubkaPocetTyp, "
        "SirkaPozice, SirkaV1, SirkaV2, VyskaPozice, VyskaV1, VyskaV2, HloubkaPozice, "
        "HloubkaV1, HloubkaV2");
    // The source carcass and its database exist just in the orders table; for a catalogue carcass
    // both arguments are ignored.
    if (zakazka) {
        columns += QStringLiteral(", idZakazkaList, idKorpus, DbKorpus, Typ");
        binds << m_idZakazkaList << idKorpus << dbKorpus << QStringLiteral("Typ ") + evCislo;
    }
    // One placeholder per bound value, 20 for the catalogue and 24 for orders, so the count
    // follows the binds by itself.
    QStringList marks;
    for (int i = 0; i < binds.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query = ExecSql(Db(zakazka),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(KorpusTable(zakazka), columns, marks.join(QLatin1Char(','))),
        binds);
    return InsertedKey(query, Db(zakazka));
}

// The parent column has the same name as the carcass table's key, so KorpusKey serves here too.
// EvCislo is the constant 'D' whatever the kind of part.
int ParametricDb::AddDilec(bool zakazka, int idKorpus, const TDilecParametry &d)
{
    const QString table =
        zakazka ? QStringLiteral("kd_ZakazkaKorpusDilce") : QStringLiteral("kd_KorpusDilce");
    QSqlQuery query = ExecSql(Db(zakazka),
        QStringLiteral("INSERT INTO %1 (%2, Typ, Orientace, Delka, Sirka, Tloustka, DelkaPosun, "
                       "SirkaPosun, EvCislo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'D')")
            .arg(table, KorpusKey(zakazka)),
        {idKorpus, d.Typ, d.Orientace, d.Delka, d.Sirka, d.Tloustka, d.DelkaPosun, d.SirkaPosun});
    return InsertedKey(query, Db(zakazka));
}

// Returns the carcass key and drops the keys of the parts; a test that needs a part's key adds
// that part with AddDilec.
int ParametricDb::AddKorpusWithParts(
    bool zakazka, const TKorpusParametry &k, const std::vector<TDilecParametry> &parts)
{
    const int id = AddKorpus(zakazka, k);
    for (const TDilecParametry &d : parts)
        AddDilec(zakazka, id, d);
    return id;
}

void ParametricDb::Exec(bool zakazka, const QString &sql, const QVariantList &binds)
{
    ExecSql(Db(zakazka), sql, binds);
}

QVariant ParametricDb::Select(bool zakazka, const QString &sql, const QVariantList &binds)
{
    return SelectValue(Db(zakazka), sql, binds);
}

// The selected columns follow the field order of TKorpusPosun. A missing row gives a default value
// and NULL reads as 0, so zeros alone do not prove that the row exists.
TKorpusPosun ParametricDb::StoredPosun(bool zakazka, int id)
{
    QSqlQuery q = ExecSql(Db(zakazka),
        QStringLiteral("SELECT SirkaRelativ, VyskaRelativ, HloubkaRelativ, "
                       "SirkaAbsolut, VyskaAbsolut, HloubkaAbsolut FROM %1 "
                       "WHERE %2 = ?")
            .arg(KorpusTable(zakazka), KorpusKey(zakazka)),
        {id});
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
        q.value(4).toInt(), q.value(5).toInt()};
}

// Overwrites the six shifts at once; the key is bound last because its placeholder stands in the
// WHERE clause.
void ParametricDb::StorePosun(bool zakazka, int id, const TKorpusPosun &p)
{
    Exec(zakazka,
        QStringLiteral("UPDATE %1 SET SirkaRelativ = ?, VyskaRelativ = ?, HloubkaRelativ = ?, "
                       "SirkaAbsolut = ?, VyskaAbsolut = ?, HloubkaAbsolut = ? WHERE %2 = ?")
            .arg(KorpusTable(zakazka), KorpusKey(zakazka)),
        {p.SirkaRelativ, p.VyskaRelativ, p.HloubkaRelativ, p.SirkaAbsolut, p.VyskaAbsolut,
            p.HloubkaAbsolut, id});
}

namespace {

// Qt's message handler is a plain function pointer and cannot carry an object, so the texts live
// in one list shared by the whole process. That is why two collectors must not overlap.
QStringList &Warnings()
{
    static QStringList texts;
    return texts;
}

} // namespace

TDriverWarnings::TDriverWarnings()
{
    // Drops what an earlier collector left behind, since the list outlives the objects.
    Warnings().clear();
    // Takes messages of every type and does not pass them on, so they do not reach the previous
    // handler while the object lives.
    m_previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { Warnings() << text; });
}

TDriverWarnings::~TDriverWarnings()
{
    qInstallMessageHandler(m_previous);
}

const QStringList &TDriverWarnings::Texts() const
{
    return Warnings();
}

// Reads the row once; later changes in the database are not seen. If the key is not found, the
// values stay empty and Value returns an invalid QVariant.
TTestKorpusRow::TTestKorpusRow(QSqlDatabase db, bool zakazka, int id)
    : m_db(std::move(db))
    , m_zakazka(zakazka)
    , m_id(id)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                            .arg(KorpusTable(zakazka), KorpusKey(zakazka));
    QSqlQuery q = ExecSql(m_db, sql, {id});
    // The program's spelling of the names, as a dataset gets them.
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m_values.insert(
                TSqlDialect::Of(m_db).ColumnName(q.record().fieldName(i), sql), q.value(i));
}

// Changes the value in memory and counts the call by whether calculation was suspended at that
// moment, which lets a test check that fields were set under suspension.
void TTestKorpusRow::SetValue(const QString &field, const QVariant &value)
{
    ++(m_suspended ? m_setsSuspended : m_setsActive);
    m_values.insert(field, value);
}

// Keeps the copy that Cancel returns to. A second call during editing would replace it with the
// already changed values.
void TTestKorpusRow::Edit()
{
    m_before = m_values;
    m_editing = true;
}

// Writes back the six shift columns and nothing else; other fields changed through SetValue stay
// in memory.
void TTestKorpusRow::Post()
{
    QVariantList binds;
    QStringList sets;
    for (const char *field : kPosunFields) {
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(field));
        binds << m_values.value(QLatin1String(field));
    }
    binds << m_id;
    ExecSql(m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(KorpusTable(m_zakazka), sets.join(QStringLiteral(", ")), KorpusKey(m_zakazka)),
        binds);
    // Editing ends and the post is counted after the statement has returned, not before it.
    m_editing = false;
    ++m_posts;
}

// Relies on a preceding Edit, because the saved copy is empty until then. The database is not
// touched.
void TTestKorpusRow::Cancel()
{
    m_values = m_before;
    m_editing = false;
    ++m_cancels;
}

// Instantiates the shared suite in one place, so the files that add TEST_P bodies to it need no
// instantiation of their own.
KORVEL_ENGINES(ParametricDbOn);
