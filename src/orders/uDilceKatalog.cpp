// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilceKatalog.h"

#include "base/uUserInterface.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"

#include <QSqlQuery>
#include <QStringList>

// Loads one of two complementary lists of catalogue parts into a read-only dataset, together with
// the part kinds a user may choose from. Load closes what was open, opens the named source and
// points both the kinds query and m_dilce at it. Close empties both and gives m_dilce back the
// connection of m_dm, and the Current methods read the dataset's current row.
QString DilceKatalogSql(TDilceKatalogMode mode)
{
    // NOT covers the whole comparison: a null Orientace becomes 0, 0 > 0 is false, and NOT then
    // puts the part in the BezOrientace list.
    return QStringLiteral("SELECT * FROM kd_Dilce WHERE %1COALESCE(Orientace, 0) > 0 ORDER BY %2")
        .arg(mode == TDilceKatalogMode::SOrientaci ? QString() : QStringLiteral("NOT "),
            TextOrder(QStringLiteral("EvCislo")));
}

const QStringList &DilceTypStrukturalni()
{
    static const QStringList kinds = {QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("Z"),
        QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("P")};
    return kinds;
}

TDilceKatalog::TDilceKatalog(TDMDatabase &dm, TDilceKatalogMode mode, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_zdroj(dm)
    , m_dilce(new TQueryDataset(dm.ADOConnectionKorpus(), DilceKatalogSql(mode), this))
{
    m_dilce->setObjectName(QStringLiteral("qDilce"));
    m_dilce->SetUpdateTable(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"));
    m_dilce->SetReadOnly(true);
}

TDilceKatalog::~TDilceKatalog()
{
    // m_dilce is a child object and outlives the member m_zdroj, so it has to let go of that
    // database here.
    Close();
}

bool TDilceKatalog::Load(const QString &name)
{
    Close();
    return LoadKatalogList(
        [&] {
            // The source comes first: the kinds query and the dataset both take their database
            // from it.
            m_zdroj.Open(name);
            ReadTypy();
            m_dilce->SetDatabase(m_zdroj.Database());
            m_dilce->Open();
            const std::pair<const char *, const char *> titles[] = {{"EvCislo", "Evidenční číslo"},
                {"Material", "Materiál"}, {"Delka", "Délka (mm)"}, {"Sirka", "Šířka (mm)"},
                {"Tloustka", "Tloušťka (mm)"}};
            for (const auto &[field, title] : titles)
                m_dilce->FieldByName(QLatin1String(field))
                    .SetDisplayLabel(QString::fromUtf8(title));
            for (const char *size : {"Delka", "Sirka", "Tloustka"})
                m_dilce->FieldByName(QLatin1String(size)).SetDisplayDecimals(2);
            m_dilce->SetSort(QStringLiteral("EvCislo"));
        },
        [this] { Close(); });
}

void TDilceKatalog::Close()
{
    m_dilce->Close();
    // Moves the dataset off the source's database before the source closes.
    m_dilce->SetDatabase(m_dm.ADOConnectionKorpus());
    m_zdroj.Close();
    m_typy.clear();
}

bool TDilceKatalog::IsOpen() const
{
    return m_dilce->Active();
}

void TDilceKatalog::ReadTypy()
{
    const QStringList &excluded = DilceTypStrukturalni();
    QStringList marks;
    QVariantList binds;
    for (const QString &kod : excluded) {
        // One placeholder per excluded code, bound in the same order.
        marks << QStringLiteral("?");
        binds << kod;
    }
    QSqlQuery query = ExecSql(m_zdroj.Database(),
        QStringLiteral("SELECT Kod, Popis FROM kd_DilceTyp WHERE NOT Kod IN (%1) ORDER BY %2")
            .arg(marks.join(QStringLiteral(", ")), TextOrder(QStringLiteral("Kod"))),
        binds);
    // Rows are appended; the Close at the start of Load keeps a reload from doubling them.
    while (query.next())
        m_typy.push_back({query.value(0).toString(), query.value(1).toString()});
}

int TDilceKatalog::CurrentIdDilce() const
{
    if (!IsOpen() || m_dilce->IsEmpty())
        return 0;
    return m_dilce->AsInteger(QStringLiteral("idDilce"));
}

QString TDilceKatalog::CurrentEvCislo() const
{
    if (!IsOpen() || m_dilce->IsEmpty())
        return {};
    return m_dilce->AsString(QStringLiteral("EvCislo"));
}
