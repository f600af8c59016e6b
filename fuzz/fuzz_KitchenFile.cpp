// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the kitchen-planner file reader: decoding, lines, fields and every
// number reader on every field. What a reader accepts must be a usable value.
#include "orders/uKitchenFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : KitchenFileLines(DecodeKitchenFile(bytes))) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            __builtin_trap();
        const QStringList fields = KitchenFields(line);
        for (const QString &field : fields) {
            if (field.contains(QLatin1Char(';')))
                __builtin_trap();
            (void)KitchenKey(field);
            const auto dimensions = ReadKitchenDimensions(field);
            if (dimensions.Ok())
                for (const double v : *dimensions.value)
                    if (!std::isfinite(v) || v <= 0)
                        __builtin_trap();
            if (dimensions.Ok() != dimensions.problem.isEmpty())
                __builtin_trap();
            const auto count = ReadKitchenCount(field);
            if (count.Ok() && (*count.value < 1 || *count.value > kKitchenMaxCount))
                __builtin_trap();
            const auto sizeValue = ReadKitchenSize(field);
            if (sizeValue.Ok() && (!std::isfinite(*sizeValue.value) || *sizeValue.value < 0))
                __builtin_trap();
        }
    }
    return 0;
}
