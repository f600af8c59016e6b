// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeRecord.h"

namespace {

template <class T> bool CopyField(const T &source, T &target)
{
    if (source == target)
        return false;
    target = source;
    return true;
}

template <class T, size_t N> bool CopyArray(const T (&source)[N], T (&target)[N])
{
    bool differed = false;
    for (size_t i = 0; i < N; ++i)
        differed |= CopyField(source[i], target[i]);
    return differed;
}

bool CopyCorner(const TCornerParam &source, TCornerParam &target)
{
    bool differed = CopyField(source.X, target.X);
    differed |= CopyField(source.Y, target.Y);
    differed |= CopyField(source.A, target.A);
    differed |= CopyField(source.B, target.B);
    return differed;
}

bool CopyEdge(const TEdgeParam &source, TEdgeParam &target)
{
    bool differed = CopyField(source.P, target.P);
    differed |= CopyField(source.SW, target.SW);
    differed |= CopyField(source.W, target.W);
    differed |= CopyField(source.EW, target.EW);
    differed |= CopyField(source.SH, target.SH);
    differed |= CopyField(source.EH, target.EH);
    return differed;
}

} // namespace

bool CopyShapeRecord(const TShapeRecord &source, TShapeRecord &target)
{
    target.Head = 4;
    bool differed = CopyField(source.Width, target.Width);
    differed |= CopyField(source.Height, target.Height);
    differed |= CopyArray(source.CornerOp, target.CornerOp);
    for (int i = 0; i < 4; ++i)
        differed |= CopyCorner(source.CornerParam[i], target.CornerParam[i]);
    differed |= CopyArray(source.EdgeOp, target.EdgeOp);
    for (int i = 0; i < 4; ++i)
        differed |= CopyEdge(source.EdgeParam[i], target.EdgeParam[i]);
    differed |= CopyField(source.BandMask, target.BandMask);
    differed |= CopyArray(source.SegBepId, target.SegBepId);
    differed |= CopyArray(source.SegBepThickness, target.SegBepThickness);
    return differed;
}

bool ApplyBandingPattern(TShapeRecord &record, const QString &pattern)
{
    constexpr int kMaxPerLetter = 16;
    int countA = 0;
    int countB = 0;
    const uint32_t before = record.BandMask;
    for (const QChar letter : pattern) {
        int bit = -1;
        if (letter == QLatin1Char('A') && countA < kMaxPerLetter)
            bit = 2 * ++countA - 1;
        else if (letter == QLatin1Char('B') && countB < kMaxPerLetter)
            bit = 2 * ++countB - 2;
        if (bit >= 0)
            record.BandMask |= uint32_t(1) << bit;
    }
    return record.BandMask != before;
}

bool IsSegmentBanded(const TShapeRecord &record, int segId)
{
    return segId >= 1 && segId <= kShapeSegmentCount
        && (record.BandMask & (uint32_t(1) << (segId - 1))) != 0;
}
