// SPDX-License-Identifier: GPL-3.0-or-later
// The Shape column: round trip through a real catalogue database, the empty
// column, damaged values and refused names.
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "uShpdbTestSupport.h"

#include <cstring>

namespace {

// Runs the shape library against a real catalogue file in a test folder. SetUp creates the
// catalogue, inserts one part row and points the instance cid at its Shape column; both the
// database and the names must be set before a shape can be read or written. The tests then call
// the library through cid, while a separate connection to the same file looks at the raw column or
// overwrites it. That second path shows what really reached the database and lets damaged bytes be
// planted.
class ShpdbStorage : public TShpdbTest
{
protected:
    void SetUp() override
    {
        TShpdbTest::SetUp();
        // The catalogue has to exist before the connection and the library open it, since
        // SHPDB_SetDatabase answers shpdbNoDatabase for a missing file.
        path = data.File(QStringLiteral("Katalog.sqlite"));
        ASSERT_TRUE(EnsureCatalogueDatabase(path));
        connection = std::make_unique<TDatabaseConnection>(path);
        ExecSql(connection->Database(),
            QStringLiteral("INSERT INTO kd_KorpusDilce (EvCislo) VALUES (?)"),
            {QStringLiteral("Bok")});
        // The highest key is taken as that of the row just inserted. The insert names only
        // EvCislo, so Shape starts out empty.
        rowId = SelectValue(
            connection->Database(), QStringLiteral("SELECT max(idKorpusDilce) FROM kd_KorpusDilce"))
                    .toInt();
        ASSERT_EQ(SHPDB_SetDatabase(cid, path), 0) << LastError().toStdString();
        ASSERT_EQ(SHPDB_SetSQLParams(cid, QStringLiteral("kd_KorpusDilce"),
                      QStringLiteral("idKorpusDilce"), QStringLiteral("Shape")),
            0);
    }
    void TearDown() override
    {
        // Closes the test's own connection while the data folder still exists, because the members
        // are destroyed only after TearDown.
        connection.reset();
        TShpdbTest::TearDown();
    }
    QString Id() const { return QString::number(rowId); }
    QByteArray Stored() const
    {
        // Reads the bytes past the library; an SQL NULL comes out as an empty array.
        return SelectValue(connection->Database(),
            QStringLiteral("SELECT Shape FROM kd_KorpusDilce WHERE idKorpusDilce = ?"), {rowId})
            .toByteArray();
    }
    void PutValue(const QByteArray &value)
    {
        // Writes past the library, so the column can hold bytes that SHPDB_WriteShape would not
        // produce.
        ExecSql(connection->Database(),
            QStringLiteral("UPDATE kd_KorpusDilce SET Shape = ? WHERE idKorpusDilce = ?"),
            {value, rowId});
    }

    // Declared before the connection and therefore destroyed after it.
    TTestDataFolder data;
    QString path;
    std::unique_ptr<TDatabaseConnection> connection;
    int rowId = 0;
};

TEST_F(ShpdbStorage, EmptyColumnIsNoShapeYet)
{
    TShapeRecord r = Rect(1, 1);
    // Any start value other than 0 will do: the final check for 0 then proves that a successful
    // read sets the count.
    int holes = 7;
    EXPECT_EQ(SHPDB_ReadShape(cid, Id(), &r, &holes), shpdbNoBinaryData);
    EXPECT_EQ(r.Width, 1); // untouched
    const TShapeRecord fresh = FreshShapeRecord();
    ASSERT_EQ(SHPDB_WriteShape(cid, Id(), &fresh), 0) << LastError().toStdString();
    ASSERT_EQ(SHPDB_ReadShape(cid, Id(), &r, &holes), 0);
    // Compares the records byte for byte, so a field added to TShapeRecord is covered without a
    // change here.
    EXPECT_EQ(std::memcmp(&r, &fresh, sizeof r), 0);
    EXPECT_EQ(holes, 0);
}

TEST_F(ShpdbStorage, StoredShapeRoundTripsWithAngleAndHoles)
{
    TShapeRecord r = Rect(600, 300);
    WithCorner(r, ciBR, coDoubleNotchChamfered, 50, 40, 10, 20);
    WithEdge(r, eiT, eoCutFromNextRealCorner, 30, 5, 60, 5, 20, 25);
    r.Head = 77;
    r.BandMask = 0x80000005u;
    r.SegBepId[0] = 9;
    r.SegBepThickness[0] = 0.4f;
    // The part is stored turned by 90 degrees, yet the record read back below must equal r, with
    // 600 and 300 not swapped.
    const int id = Store(r, 0, 0, 90);
    TShapeRecord hole = Rect(80, 40);
    WithCorner(hole, ciTL, coRoundInner, 10, 10);
    int h1 = 0, h2 = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 100, 120, 0, 0, 0, &h1), 0);
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 300, 100, 15, 1, 2, &h2), 0);
    ASSERT_EQ(SHPDB_WriteStoredShape(cid, id, Id()), 0) << LastError().toStdString();

    // A second instance does the reading, so the result has to come from the database and not from
    // anything cid still holds in memory.
    int reader = -1;
    ASSERT_EQ(SHPDB_InitInstance(&reader), 0);
    ASSERT_EQ(SHPDB_SetDatabase(reader, path), 0);
    ASSERT_EQ(SHPDB_SetSQLParams(reader, QStringLiteral("kd_KorpusDilce"),
                  QStringLiteral("idKorpusDilce"), QStringLiteral("Shape")),
        0);
    TShapeRecord back = FreshShapeRecord();
    int holes = 0;
    ASSERT_EQ(SHPDB_ReadShape(reader, Id(), &back, &holes), 0);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
    ASSERT_EQ(holes, 2);
    TShapeRecord hb = FreshShapeRecord();
    float x = 0, y = 0, a = 0;
    // Read holes are numbered from 0: index 1 is the second hole, at 300, 100 and turned by 15,
    // and with two holes index 2 is already out of range.
    ASSERT_EQ(SHPDB_GetReadShapeHole(reader, 1, &hb, &x, &y, &a), 0);
    EXPECT_EQ(std::memcmp(&hb, &hole, sizeof hole), 0);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(a, 15);
    EXPECT_EQ(SHPDB_GetReadShapeHole(reader, 2, &hb, &x, &y, &a), shpdbHoleIdOutOfRange);
    SHPDB_DoneInstance(reader);
}

TEST_F(ShpdbStorage, DamagedValuesAreRefusedAndLeftInPlace)
{
    const TShapeRecord r = Rect(600, 300);
    const int id = Store(r);
    const TShapeRecord hole = Rect(20, 20);
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 10, 10, 0, 0, 0, &h), 0);
    ASSERT_EQ(SHPDB_WriteStoredShape(cid, id, Id()), 0);
    const QByteArray good = Stored();
    ASSERT_FALSE(good.isEmpty());

    QByteArray flipped = good;
    // Flips a single bit and keeps the length, so a check of the size alone would not notice the
    // damage.
    flipped[40] = char(flipped[40] ^ 0x10);
    QByteArray version = good;
    version[4] = 9;
    QByteArray manyHoles = good;
    manyHoles[6] = char(0xFF);
    manyHoles[7] = char(0xFF);
    // The values are too short by one byte, cut off early, changed in place, foreign, or too long
    // by four zero bytes. Surplus bytes after a good value count as damage too.
    const QByteArray cases[] = {good.left(good.size() - 1), good.left(20), flipped, version,
        manyHoles, QByteArray("not a shape at all"), good + QByteArray(4, '\0'),
        QByteArray(400, '\xFF')};
    for (const QByteArray &value : cases) {
        PutValue(value);
        // Width 5 and the hole count -1 are markers: a refused read must not leave half a result
        // in the caller's variables.
        TShapeRecord out = Rect(5, 5);
        int holes = -1;
        EXPECT_EQ(SHPDB_ReadShape(cid, Id(), &out, &holes), shpdbDamagedValue);
        EXPECT_EQ(out.Width, 5);
        EXPECT_EQ(holes, -1);
        EXPECT_FALSE(LastError().isEmpty());
        // Reading must neither clear nor repair the column, so the damaged bytes stay for whoever
        // wants to examine them.
        EXPECT_EQ(Stored(), value);
    }
}

TEST_F(ShpdbStorage, NamesAndIdsAreChecked)
{
    // SQL cannot bind table and column names as parameters, so they end up in the statement text
    // and must be plain names.
    EXPECT_EQ(SHPDB_SetSQLParams(cid, QStringLiteral("kd_KorpusDilce; DROP TABLE kd_Korpus"),
                  QStringLiteral("idKorpusDilce"), QStringLiteral("Shape")),
        shpdbBadArgument);
    EXPECT_EQ(SHPDB_SetSQLParams(cid, QStringLiteral("kd_KorpusDilce"), QStringLiteral("id\"x"),
                  QStringLiteral("Shape")),
        shpdbBadArgument);
    // The previous names stay in force.
    const TShapeRecord fresh = FreshShapeRecord();
    EXPECT_EQ(SHPDB_WriteShape(cid, Id(), &fresh), 0);
    // As statement text this condition would match every row, so the id has to be refused unless
    // it is a number.
    EXPECT_EQ(SHPDB_WriteShape(cid, QStringLiteral("1 OR 1=1"), &fresh), shpdbBadArgument);
    // An UPDATE that matches no row is no error in SQL, so the library must report the unknown id
    // itself.
    EXPECT_EQ(SHPDB_WriteShape(cid, QString::number(rowId + 100), &fresh), shpdbBadArgument);
    TShapeRecord out = FreshShapeRecord();
    int holes = 0;
    EXPECT_EQ(SHPDB_ReadShape(cid, QString::number(rowId + 100), &out, &holes), shpdbBadArgument);
    EXPECT_EQ(SelectValue(connection->Database(), QStringLiteral("SELECT count(*) FROM kd_Korpus"))
                  .toInt(),
        0);
}

TEST_F(ShpdbStorage, MissingDatabaseOrNamesAnswerTheirCodes)
{
    int other = -1;
    ASSERT_EQ(SHPDB_InitInstance(&other), 0);
    const TShapeRecord fresh = FreshShapeRecord();
    // Neither the database nor the names are set here, and the missing database is the one
    // reported.
    EXPECT_EQ(SHPDB_WriteShape(other, Id(), &fresh), shpdbNoDatabase);
    EXPECT_EQ(
        SHPDB_SetDatabase(other, data.File(QStringLiteral("nothing.sqlite"))), shpdbNoDatabase);
    // This file exists but is no SQLite database, so finding the file is not enough for
    // SHPDB_SetDatabase to succeed.
    data.WriteFile(QStringLiteral("text.sqlite"), QByteArray(2048, 'x'));
    EXPECT_EQ(SHPDB_SetDatabase(other, data.File(QStringLiteral("text.sqlite"))), shpdbNoDatabase);
    // The two refused paths must not spoil the instance: a good path is still accepted, and then
    // the missing names are reported.
    ASSERT_EQ(SHPDB_SetDatabase(other, path), 0);
    EXPECT_EQ(SHPDB_WriteShape(other, Id(), &fresh), shpdbNoSqlParams);
    SHPDB_DoneInstance(other);
}

} // namespace
