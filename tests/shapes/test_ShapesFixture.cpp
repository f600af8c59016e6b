// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_ShapesFixture.h"

#include "db/uSchema.h"
#include "shapes/uShapeParams.h"

#include <cstring>

// Shared set-up of the shape tests: it starts the shape library, creates a catalogue database in a
// temporary folder and binds a container to its part table. AddPartRow makes rows, StoredValue and
// PutStoredValue handle the raw column, and ReadBack loads a row through a separate container, so
// that a test sees what was stored and not what its own container remembers. SetUp has to create
// the database before it opens the connection, and TearDown frees the containers before the
// connection.
TShapeRecord RectRecord(float width, float height)
{
    TShapeRecord r = FreshShapeRecord();
    r.Width = width;
    r.Height = height;
    return r;
}

// Compares bytes, not values: 0.0f and -0.0f count as different, and padding, if the record has
// any, takes part as well.
bool SameRecord(const TShapeRecord &a, const TShapeRecord &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ShapesTest::SetUp()
{
    ASSERT_EQ(SHPDB_Init(), 0);
    path = data.File(QStringLiteral("Katalog.sqlite"));
    ASSERT_TRUE(EnsureCatalogueDatabase(path));
    connection = std::make_unique<TDatabaseConnection>(path);
    holder = std::make_unique<TInstances>();
    shapes = &NewContainer();
}

void ShapesTest::TearDown()
{
    // Frees all containers of the holder. The shapes pointer and the shapes loaded through it must
    // not be used after this.
    holder.reset();
    connection.reset();
}

TShapes &ShapesTest::NewContainer()
{
    TShapes *container = holder->Instance(holder->NewInstance());
    Bind(*container);
    return *container;
}

void ShapesTest::Bind(TShapes &container) const
{
    container.SetDatabasePath(path);
    container.SetColumnName(QStringLiteral("Shape"));
    container.SetIdColumnName(QStringLiteral("idKorpusDilce"));
    container.SetTableName(QStringLiteral("kd_KorpusDilce"));
}

int ShapesTest::AddPartRow()
{
    ExecSql(connection->Database(),
        QStringLiteral("INSERT INTO kd_KorpusDilce (EvCislo, Typ) VALUES (?, ?)"),
        {QStringLiteral("Bok"), QStringLiteral("B")});
    // The new key is read as the highest one, which is right only as long as a new row gets the
    // highest key.
    return SelectValue(
        connection->Database(), QStringLiteral("SELECT max(idKorpusDilce) FROM kd_KorpusDilce"))
        .toInt();
}

int ShapesTest::AddPartRow(const TShapeRecord &record)
{
    const int id = AddPartRow();
    // A holder of its own does the writing, so the shape is not left loaded in the container under
    // test.
    TInstances writer;
    TShapes &container = *writer.Instance(writer.NewInstance());
    Bind(container);
    TShape *shape = container.LoadShape(id, false);
    shape->SetRecord(record);
    shape->Save();
    return id;
}

QByteArray ShapesTest::StoredValue(int id) const
{
    return SelectValue(connection->Database(),
        QStringLiteral("SELECT Shape FROM kd_KorpusDilce WHERE idKorpusDilce = ?"), {id})
        .toByteArray();
}

void ShapesTest::PutStoredValue(int id, const QByteArray &value) const
{
    ExecSql(connection->Database(),
        QStringLiteral("UPDATE kd_KorpusDilce SET Shape = ? WHERE idKorpusDilce = ?"), {value, id});
}

TShapeRecord ShapesTest::ReadBack(int id, int *holeCount)
{
    TInstances reader;
    TShapes &container = *reader.Instance(reader.NewInstance());
    Bind(container);
    // For a row with an empty column this load also writes a fresh record, so ReadBack is not a
    // pure read there. Use StoredValue to look at the column untouched.
    TShape *shape = container.LoadShape(id, true);
    if (holeCount)
        *holeCount = shape->HoleCount();
    // The record is returned by value, because the reader and its shape are gone when the method
    // ends.
    return shape->Record();
}

QStringList ShapesTest::Errors() const
{
    return const_cast<TTestDataFolder &>(data).Ui().Texts(TScriptedUserInterface::TKind::Error);
}

void ShapesTest::AttachImage(TShapes &container, QImage &image) const
{
    image.fill(Qt::white);
    container.DrawParams().SetClipRight(image.width());
    container.DrawParams().SetClipBottom(image.height());
    container.DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&image)));
}
