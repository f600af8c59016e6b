// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbCodec.h"

#include <array>
#include <cmath>
#include <cstring>

namespace shpdb {

namespace {

constexpr char kMagic[4] = {'K', 'S', 'H', 'P'};
constexpr uint16_t kVersion = 1;
constexpr int kHeaderSize = 12;
constexpr int kRecordSize = int(sizeof(TShapeRecord));
constexpr int kHoleSize = 24 + kRecordSize;
constexpr int kCrcSize = 4;

class TWriter
{
public:
    explicit TWriter(QByteArray &out)
        : m_out(out)
    {
    }
    template <typename T> void Put(const T &v)
    {
        m_out.append(reinterpret_cast<const char *>(&v), sizeof v);
    }

private:
    QByteArray &m_out;
};

class TReader
{
public:
    TReader(const char *data, int size)
        : m_data(data)
        , m_size(size)
    {
    }
    template <typename T> bool Get(T &v)
    {
        if (m_size - m_pos < int(sizeof v))
            return false;
        std::memcpy(&v, m_data + m_pos, sizeof v);
        m_pos += int(sizeof v);
        return true;
    }

private:
    const char *m_data;
    int m_size;
    int m_pos = 0;
};

bool FiniteRecord(const TShapeRecord &r)
{
    auto ok = [](float v) { return std::isfinite(v); };
    if (!ok(r.Width) || !ok(r.Height))
        return false;
    for (const TCornerParam &p : r.CornerParam)
        if (!ok(p.X) || !ok(p.Y) || !ok(p.A) || !ok(p.B))
            return false;
    for (const TEdgeParam &p : r.EdgeParam)
        if (!ok(p.P) || !ok(p.SW) || !ok(p.W) || !ok(p.EW) || !ok(p.SH) || !ok(p.EH))
            return false;
    for (float t : r.SegBepThickness)
        if (!ok(t))
            return false;
    return true;
}

TDecodeResult Damaged(QString *why, const char *reason)
{
    if (why)
        *why = QStringLiteral("Uložený tvar je poškozený: %1.").arg(QString::fromUtf8(reason));
    return TDecodeResult::Damaged;
}

} // namespace

uint32_t Crc32(const char *data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ uint8_t(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray EncodeShape(const TShapeData &shape)
{
    QByteArray out;
    out.reserve(kHeaderSize + kRecordSize + int(shape.holes.size()) * kHoleSize + kCrcSize);
    TWriter w(out);
    out.append(kMagic, 4);
    w.Put(kVersion);
    w.Put(uint16_t(shape.holes.size()));
    w.Put(shape.angle);
    w.Put(shape.record);
    for (const THoleData &h : shape.holes) {
        w.Put(h.x), w.Put(h.y), w.Put(h.angle), w.Put(h.pos3), w.Put(h.pos4);
        w.Put(uint8_t(h.posFlag ? 1 : 0));
        const uint8_t reserved[3] = {};
        w.Put(reserved);
        w.Put(h.record);
    }
    w.Put(Crc32(out.constData(), size_t(out.size())));
    return out;
}

TDecodeResult DecodeShape(const QByteArray &value, TShapeData &shape, QString *why)
{
    if (value.isEmpty())
        return TDecodeResult::Empty;
    const int size = int(value.size());
    if (size < kHeaderSize + kRecordSize + kCrcSize)
        return Damaged(why, "příliš krátká hodnota");
    if (std::memcmp(value.constData(), kMagic, 4) != 0)
        return Damaged(why, "neznámý formát");
    TReader r(value.constData() + 4, size - 4);
    uint16_t version = 0, holes = 0;
    r.Get(version);
    r.Get(holes);
    if (version != kVersion)
        return Damaged(why, "neznámá verze formátu");
    if (holes > kMaxHoles)
        return Damaged(why, "příliš mnoho otvorů");
    if (size != kHeaderSize + kRecordSize + holes * kHoleSize + kCrcSize)
        return Damaged(why, "nesouhlasí délka");
    uint32_t stored = 0;
    std::memcpy(&stored, value.constData() + size - kCrcSize, kCrcSize);
    if (stored != Crc32(value.constData(), size_t(size - kCrcSize)))
        return Damaged(why, "nesouhlasí kontrolní součet");
    TShapeData out;
    r.Get(out.angle);
    r.Get(out.record);
    if (!std::isfinite(out.angle) || !FiniteRecord(out.record))
        return Damaged(why, "neplatné číslo");
    out.holes.resize(holes);
    for (THoleData &h : out.holes) {
        uint8_t flag = 0, reserved[3];
        r.Get(h.x), r.Get(h.y), r.Get(h.angle), r.Get(h.pos3), r.Get(h.pos4);
        r.Get(flag);
        r.Get(reserved);
        r.Get(h.record);
        h.posFlag = flag != 0;
        for (float v : {h.x, h.y, h.angle, h.pos3, h.pos4})
            if (!std::isfinite(v))
                return Damaged(why, "neplatné číslo");
        if (!FiniteRecord(h.record))
            return Damaged(why, "neplatné číslo");
    }
    shape = std::move(out);
    return TDecodeResult::Ok;
}

} // namespace shpdb
