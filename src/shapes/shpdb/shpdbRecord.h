// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed record of one outline (a part or a hole) as the shape library
// exchanges it, its operation codes and element numbers, and the result codes
// every SHPDB_* function answers. Lengths are millimetres as 32-bit floats.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

static_assert(std::endian::native == std::endian::little, "TShapeRecord is a little-endian layout");

// Geometry of an outline, as the library builds it from this record:
//
// Frame: X to the right, Y downwards, the record's rectangle from (0, 0) to
// (Width, Height). The outline runs clockwise on screen: TL corner, top edge,
// TR corner, right edge, BR corner, bottom edge, BL corner, left edge.
//
// Corner operations, in the corner's own axes: s along its horizontal edge and
// t along its vertical edge, both measured from the rectangle corner into the part.
//   coChamfer              (X,0) - (0,Y)
//   coDoubleNotch          (X,0) - (X,Y) - (0,Y)
//   coDoubleSlantH         (X,0) - (A,Y) - (0,Y)         the inner horizontal leg is A long
//   coDoubleSlantV         (X,0) - (X,A) - (0,Y)         the inner vertical leg is A long
//   coRoundOuter           convex quarter ellipse centred (X,Y), radii X and Y
//   coRoundInner           concave quarter ellipse centred (0,0), radii X and Y
//   coChamfer45            (a,0) - (0,a) with a = A / sqrt 2 (the cut is A long)
//   coDoubleNotchChamfered (X,0) - (X,Y-B) - (X-A,Y) - (0,Y)
// Edge operations (C-cuts) in the edge's axes: a along the edge in clockwise
// direction from the rectangle corner, d inwards. The cut starting at p0 is
//   (p0,0) - (p0+SW,SH) - (p0+SW+W,EH) - (p0+SW+W+EW,0)
// and p0 follows from the code: centred on the rectangle edge or on the real
// edge (the part left between the corner operations), P after its start, or
// ending P before its end. The pieces of the edge before and after the cut
// belong to the edge too.
//
// Segment numbers: an element keeps its own numbers whatever the other
// elements do; its k-th segment (clockwise) takes the k-th number of its list:
// top 1,5,6,7,8; right 2,9..12; bottom 3,13..16; left 4,17..20;
// TL 21..23; TR 24..26; BR 27..29; BL 30..32. A plain rectangle is 1 top,
// 2 right, 3 bottom, 4 left.
//
// An outline whose operations overlap each other or leave the rectangle is
// refused (code 21); Width or Height 0 is an empty outline ("no shape yet").
//
// Elements of the rectangle: corners clockwise from top-left, then the edges
// top, right, bottom, left. Every outline segment belongs to one element.
enum ElementId : int32_t {
    eiCornerTL = 1,
    eiCornerTR = 2,
    eiCornerBR = 3,
    eiCornerBL = 4,
    eiEdgeT = 5,
    eiEdgeR = 6,
    eiEdgeB = 7,
    eiEdgeL = 8,
};

// Corner operations. X runs along the corner's horizontal edge (top or bottom),
// Y along its vertical edge (left or right), both from the rectangle corner.
enum TCornerOp : uint8_t {
    coNormal = 0, // untouched corner, owns no segment
    coChamfer = 1, // straight cut from X on the horizontal to Y on the vertical edge
    coDoubleNotch = 2, // rectangular X x Y notch
    coDoubleSlantH = 3, // notch X x Y whose inner horizontal leg is A long, other leg slanted
    coDoubleSlantV = 4, // notch X x Y whose inner vertical leg is A long, other leg slanted
    coRoundOuter = 7, // convex quarter ellipse, radii X and Y
    coRoundInner = 8, // concave quarter ellipse centred in the corner, radii X and Y
    coChamfer45 = 9, // 45-degree cut whose cut edge is A long
    coDoubleNotchChamfered = 14 // X x Y notch whose inner corner is cut A (along X) x B (along Y)
};

// Edge operations: every cut is a C-shaped notch into the edge. Along the edge
// (in clockwise direction) flank 1 runs SW and goes SH deep, the bottom runs W,
// flank 2 runs EW and comes back from EH deep; the cut is SW + W + EW long.
enum TEdgeOp : uint8_t {
    eoNormal = 0,
    eoCutCentredRect = 1, // centred on the rectangle's edge
    eoCutCentredReal = 2, // centred on the real edge (between the corner operations)
    eoCutFromPrevRectCorner = 3, // starts P after the previous rectangle corner
    eoCutFromStartRealCorner = 4, // starts P after the start of the real edge
    eoCutFromNextRectCorner = 5, // ends P before the next rectangle corner
    eoCutFromNextRealCorner = 6 // ends P before the end of the real edge
};

// Index of a corner in CornerOp (clockwise). CornerParam uses TL, TR, BL, BR.
enum TCornerIndex : int { ciTL = 0, ciTR = 1, ciBR = 2, ciBL = 3 };
// Index of an edge in EdgeOp and EdgeParam.
enum TEdgeIndex : int { eiT = 0, eiR = 1, eiB = 2, eiL = 3 };

constexpr int kShapeSegmentCount = 32;

#pragma pack(push, 1)
struct TCornerParam
{
    float X;
    float Y;
    float A;
    float B;
};

struct TEdgeParam
{
    float P; // position along the edge ("Umístění")
    float SW; // flank 1 along the edge
    float W; // bottom along the edge
    float EW; // flank 2 along the edge
    float SH; // depth of flank 1
    float EH; // depth of flank 2
};

struct TShapeRecord
{
    int32_t Head; // 4 in a fresh record; carried as given
    float Width; // extent along X
    float Height; // extent along Y
    uint8_t CornerOp[4]; // TCornerOp of TL, TR, BR, BL
    TCornerParam CornerParam[4]; // parameters of TL, TR, BL, BR (note the order)
    uint8_t EdgeOp[4]; // TEdgeOp of T, R, B, L
    TEdgeParam EdgeParam[4]; // parameters of T, R, B, L
    uint32_t BandMask; // bit n-1 set: segment n carries edge banding
    uint8_t SegBepId[kShapeSegmentCount]; // banding id (IdOlepeni) per segment, 0 = none
    float SegBepThickness[kShapeSegmentCount]; // banding thickness per segment
};

// One segment's end points as SHPDB_GetStoredShapeSegOne gives them.
struct TShpdbSegment
{
    float X1;
    float Y1;
    float X2;
    float Y2;
    int32_t Kind; // 0 straight, 1 arc
    float Sweep; // arc sweep in degrees (positive = clockwise on screen), 0 for a straight
};
#pragma pack(pop)

static_assert(sizeof(TCornerParam) == 16);
static_assert(sizeof(TEdgeParam) == 24);
static_assert(sizeof(TShapeRecord) == 344);
static_assert(sizeof(TShpdbSegment) == 24);
static_assert(offsetof(TShapeRecord, Head) == 0);
static_assert(offsetof(TShapeRecord, Width) == 4);
static_assert(offsetof(TShapeRecord, Height) == 8);
static_assert(offsetof(TShapeRecord, CornerOp) == 12);
static_assert(offsetof(TShapeRecord, CornerParam) == 16);
static_assert(offsetof(TShapeRecord, CornerParam) + 2 * sizeof(TCornerParam) == 48);
static_assert(offsetof(TShapeRecord, CornerParam) + 3 * sizeof(TCornerParam) == 64);
static_assert(offsetof(TShapeRecord, EdgeOp) == 80);
static_assert(offsetof(TShapeRecord, EdgeParam) == 84);
static_assert(offsetof(TShapeRecord, EdgeParam) + 3 * sizeof(TEdgeParam) == 156);
static_assert(offsetof(TShapeRecord, BandMask) == 180);
static_assert(offsetof(TShapeRecord, SegBepId) == 184);
static_assert(offsetof(TShapeRecord, SegBepThickness) == 216);

// All zero except Head = 4.
inline TShapeRecord FreshShapeRecord()
{
    TShapeRecord r{};
    r.Head = 4;
    return r;
}

// The parameter block of a corner given by its TCornerIndex (TL, TR, BR, BL).
constexpr int CornerParamSlot(int cornerIndex)
{
    constexpr int blocks[4] = {0, 1, 3, 2};
    return blocks[cornerIndex & 3];
}
inline TCornerParam &CornerParamOf(TShapeRecord &r, int cornerIndex)
{
    return r.CornerParam[CornerParamSlot(cornerIndex)];
}
inline const TCornerParam &CornerParamOf(const TShapeRecord &r, int cornerIndex)
{
    return r.CornerParam[CornerParamSlot(cornerIndex)];
}

// The record element behind a displayed one when the shape is turned by 90
// degrees (record TR shows at top-left, edge R at the top); 0 for no element.
constexpr int RecordElementOfDisplayed(int displayed)
{
    if (displayed >= eiCornerTL && displayed <= eiCornerBL)
        return displayed % 4 + 1;
    if (displayed >= eiEdgeT && displayed <= eiEdgeL)
        return eiEdgeT + (displayed - eiEdgeT + 1) % 4;
    return 0;
}

// Corner parameters seen from the other frame: X and Y swap, the slanted
// notches swap their code, the chamfered notch swaps A and B. Its own inverse.
inline void SwapCornerAxes(uint8_t &code, TCornerParam &p)
{
    std::swap(p.X, p.Y);
    if (code == coDoubleSlantH)
        code = coDoubleSlantV;
    else if (code == coDoubleSlantV)
        code = coDoubleSlantH;
    else if (code == coDoubleNotchChamfered)
        std::swap(p.A, p.B);
}

// Result codes of the SHPDB_* functions (0 = success).
enum TShpdbResult : int {
    shpdbOk = 0,
    shpdbBadArgument = 1, // wrong argument: null pointer, unknown instance, bad value
    shpdbNotInitialised = 2, // SHPDB_Init not called
    shpdbNoDatabase = 3, // no database file bound or it cannot be opened
    shpdbNoSqlParams = 4, // table, key column or shape column not set
    shpdbNoBinaryData = 6, // the shape column of the row is empty (no shape yet)
    shpdbNoDrawParams = 7, // no device context set
    shpdbPictureFile = 8, // picture file could not be written
    shpdbMemory = 9,
    shpdbSegmentNotFound = 10, // no segment of that number in the outline
    shpdbSegmentOutOfRange = 11, // segment number outside 1..32
    shpdbInstanceFull = 12, // too many stored shapes or holes
    shpdbShapeNotFound = 13,
    shpdbShapeIdOutOfRange = 14,
    shpdbTextureFile = 15,
    shpdbTextureLoad = 16,
    shpdbHoleIdOutOfRange = 17,
    shpdbHoleNotFound = 20,
    shpdbRegion = 21, // outline refused: operations overlap or leave the part
    shpdbHoleCentre = 22,
    shpdbDxfCreate = 23, // DXF file could not be created
    shpdbDxfUnexpected = 24, // DXF file could not be completed
    shpdbBandingNotRegistered = 25,
    shpdbTooManyConnections = 26,
    shpdbDamagedValue = 28, // stored value damaged or not in our format; the row is left as it is
    shpdbGdi = 100,
    shpdbUnknownException = 500,
};
