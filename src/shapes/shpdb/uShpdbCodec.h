// SPDX-License-Identifier: GPL-3.0-or-later
// The binary value of the Shape column: our own versioned format.
//
//   0  "KSHP"                 magic
//   4  u16 version (1)
//   6  u16 hole count (at most kMaxHoles)
//   8  f32 angle of the outline (degrees)
//  12  TShapeRecord of the outline (344 bytes)
//  356 per hole: f32 x, y, angle, pos3, pos4; u8 position flag; 3 reserved bytes;
//      TShapeRecord (344 bytes) -> 368 bytes a hole
//  end u32 CRC-32 (IEEE) of every byte before it
// All numbers little-endian. Decoding checks every length, the version, the
// checksum and that every float is finite.
#pragma once

#include "shpdbRecord.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace shpdb {

constexpr int kMaxHoles = 256;

struct THoleData
{
    TShapeRecord record = FreshShapeRecord();
    float x = 0;
    float y = 0;
    float angle = 0;
    float pos3 = 0;
    float pos4 = 0;
    bool posFlag = true;
};

struct TShapeData
{
    TShapeRecord record = FreshShapeRecord();
    float angle = 0;
    std::vector<THoleData> holes;
};

enum class TDecodeResult { Ok, Empty, Damaged };

QByteArray EncodeShape(const TShapeData &shape);
// Empty for a null or zero-length value; Damaged (with a Czech reason) for
// anything that is not a complete, intact value of a known version.
TDecodeResult DecodeShape(const QByteArray &value, TShapeData &shape, QString *why);

uint32_t Crc32(const char *data, size_t size);

} // namespace shpdb
