// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the Shape column decoder and the outline builder behind it. Half of
// the inputs get a correct checksum so the fuzzer gets past it into the body.
#include "uShpdbCodec.h"
#include "uShpdbOutline.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray value(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > 8 && (data[0] & 1)) {
        const uint32_t crc = shpdb::Crc32(value.constData(), size - 4);
        std::memcpy(value.data() + size - 4, &crc, 4);
    }
    shpdb::TShapeData shape;
    QString why;
    if (shpdb::DecodeShape(value, shape, &why) != shpdb::TDecodeResult::Ok)
        return 0;
    // A decoded value encodes to a value that decodes to the same shape.
    shpdb::TShapeData again;
    if (shpdb::DecodeShape(shpdb::EncodeShape(shape), again, &why) != shpdb::TDecodeResult::Ok
        || std::memcmp(&again.record, &shape.record, sizeof shape.record) != 0
        || again.holes.size() != shape.holes.size())
        __builtin_trap();
    shpdb::TOutline outline;
    if (shpdb::BuildOutline(shape.record, outline, &why))
        (void)outline.Area(10);
    for (const shpdb::THoleData &h : shape.holes)
        if (shpdb::BuildOutline(h.record, outline, &why))
            (void)outline.Polygon(5);
    return 0;
}
