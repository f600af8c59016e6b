// SPDX-License-Identifier: GPL-3.0-or-later
// A started shape library, a real catalogue database in a temporary data
// folder and one shape container bound to its part table.
#pragma once

#include "common/uTestDataFolder.h"
#include "db/uSqlite.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"

#include <gtest/gtest.h>
#include <memory>
#include <QImage>

TShapeRecord RectRecord(float width, float height);
bool SameRecord(const TShapeRecord &a, const TShapeRecord &b);

class ShapesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new container of the holder, bound to the catalogue's part table.
    TShapes &NewContainer();
    void Bind(TShapes &container) const;
    // A part row without a shape; answers its key.
    int AddPartRow();
    // A part row whose stored shape has `record`.
    int AddPartRow(const TShapeRecord &record);
    QByteArray StoredValue(int id) const;
    void PutStoredValue(int id, const QByteArray &value) const;
    // The record as another container reads it from the database.
    TShapeRecord ReadBack(int id, int *holeCount = nullptr);

    QStringList Errors() const;
    // A device for the container: a white image of the given size.
    void AttachImage(TShapes &container, QImage &image) const;

    TTestDataFolder data;
    QString path;
    std::unique_ptr<TDatabaseConnection> connection;
    std::unique_ptr<TInstances> holder;
    TShapes *shapes = nullptr;
};
