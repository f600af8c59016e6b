// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_DMDatabaseShapesFixture.h"

#include "db/uSqlite.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"

#include <QFile>

namespace {

// One container bound to the part table of a table set, for one helper call.
class TBoundShapes
{
public:
    TBoundShapes(const QString &path, bool zakazka)
        : m_set(m_holder.Instance(m_holder.NewInstance()))
    {
        m_set->SetDatabasePath(path);
        m_set->SetColumnName(QStringLiteral("Shape"));
        m_set->SetIdColumnName(
            zakazka ? QStringLiteral("idZakazkaKorpusDilce") : QStringLiteral("idKorpusDilce"));
        m_set->SetTableName(
            zakazka ? QStringLiteral("kd_ZakazkaKorpusDilce") : QStringLiteral("kd_KorpusDilce"));
    }
    TShapes &Set() { return *m_set; }

private:
    TInstances m_holder;
    TShapes *m_set;
};

QString Table(bool zakazka)
{
    return zakazka ? QStringLiteral("kd_ZakazkaKorpusDilce") : QStringLiteral("kd_KorpusDilce");
}

QString IdColumn(bool zakazka)
{
    return zakazka ? QStringLiteral("idZakazkaKorpusDilce") : QStringLiteral("idKorpusDilce");
}

} // namespace

TShapeRecord BandedRecord(float width, float height, quint32 bandMask, quint8 idOlepeni)
{
    TShapeRecord record = FreshShapeRecord();
    record.Width = width;
    record.Height = height;
    record.BandMask = bandMask;
    for (int i = 0; i < kShapeSegmentCount; ++i)
        if (bandMask & (1u << i)) {
            record.SegBepId[i] = idOlepeni;
            record.SegBepThickness[i] = 0.5f;
        }
    return record;
}

void DMDatabaseShapesTest::SetUp()
{
    ASSERT_TRUE(m_runtime.isValid());
    QFile::setPermissions(
        m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    DMDatabaseTest::SetUp();
}

void DMDatabaseShapesTest::TearDown()
{
    DMDatabaseTest::TearDown();
    if (m_previousRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
}

int DMDatabaseShapesTest::AddPlainKorpus(bool zakazka)
{
    const QVariantMap common = {{"EvCislo", QStringLiteral("K1")}, {"Posun", 0},
        {"SirkaPocetTyp", "D"}, {"VyskaPocetTyp", "B"}, {"HloubkaPocetTyp", "B"},
        {"SirkaRelativ", 0}, {"VyskaRelativ", 0}, {"HloubkaRelativ", 0}};
    if (!zakazka)
        return Insert(K(), QStringLiteral("kd_Korpus"), common);
    QVariantMap row = common;
    row["idZakazkaList"] = AddList(AddZakazka());
    row["DbKorpus"] = QStringLiteral("Katalog");
    row["idKorpus"] = 1;
    return Insert(Z(), QStringLiteral("kd_ZakazkaKorpus"), row);
}

int DMDatabaseShapesTest::AddPart(
    bool zakazka, int idKorpus, int orientace, double delka, double sirka, const QVariant &shape)
{
    return Insert(Db(zakazka), Table(zakazka),
        {{zakazka ? "idZakazkaKorpus" : "idKorpus", idKorpus}, {"idDilce", 7}, {"Typ", "L"},
            {"Orientace", orientace}, {"EvCislo", QStringLiteral("Police")}, {"Delka", delka},
            {"Sirka", sirka}, {"Tloustka", 18.0}, {"DelkaPosun", 0}, {"SirkaPosun", 0},
            {"Shape", shape}});
}

void DMDatabaseShapesTest::WriteShape(bool zakazka, int id, const TShapeRecord &record)
{
    TBoundShapes shapes(zakazka ? dm->ZakazkaPath() : dm->KorpusPath(), zakazka);
    TShape *shape = shapes.Set().LoadShape(id, false);
    ASSERT_NE(shape, nullptr);
    shape->SetRecord(record);
    shape->WriteToDatabase(false);
}

void DMDatabaseShapesTest::AddStoredHole(
    bool zakazka, int id, const TShapeRecord &hole, float x, float y)
{
    TBoundShapes shapes(zakazka ? dm->ZakazkaPath() : dm->KorpusPath(), zakazka);
    TShape *shape = shapes.Set().LoadShape(id, true);
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->AddHole(hole, x, y, 0, 0, 0), nullptr);
    shape->WriteToDatabase(true);
}

TShapeRecord DMDatabaseShapesTest::ReadBack(bool zakazka, int id)
{
    TBoundShapes shapes(zakazka ? dm->ZakazkaPath() : dm->KorpusPath(), zakazka);
    const TShape *shape = shapes.Set().LoadShape(id, false);
    return shape ? shape->Record() : FreshShapeRecord();
}

QVariant DMDatabaseShapesTest::StoredShape(bool zakazka, int id) const
{
    return Value(Db(zakazka),
        QStringLiteral("SELECT Shape FROM %1 WHERE %2 = ?").arg(Table(zakazka), IdColumn(zakazka)),
        {id});
}

void DMDatabaseShapesTest::AddOlepeni(int count)
{
    for (int i = 1; i <= count; ++i)
        Insert(Z(), QStringLiteral("kd_Olepeni"),
            {{"Popis", QStringLiteral("Hrana %1").arg(i)}, {"Tloustka", 0.5}, {"Sirka", 22}});
}
