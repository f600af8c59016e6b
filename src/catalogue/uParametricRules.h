// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that turn a carcass's parts, joints and shifts into its outer
// dimensions and into the effective sizes of its parts. Pure functions over
// plain records: the database side (uParametric) only reads the rows.
#pragma once

#include <QString>

#include <optional>
#include <vector>

// Carcass axes: x = width, y = depth, z = height.
enum class TAxis { None, Width, Depth, Height };
// The two stored sizes of a part that the rules measure.
enum class TMeasure { Sirka, Delka };

// One joint of the bottom, top or back with the sides: code 0-6 and its distances.
struct TSpoj
{
    int Pozice = 0;
    double V1 = 0.0;
    double V2 = 0.0;
};

// The carcass fields that drive the rules. The joint groups carry the names of
// the dimension fields they are stored in: Sirka* = bottom, Vyska* = top,
// Hloubka* = back.
struct TKorpusParametry
{
    bool Posun = false;
    int SirkaRelativ = 0;
    int VyskaRelativ = 0;
    int HloubkaRelativ = 0;
    int SirkaAbsolut = 0;
    int VyskaAbsolut = 0;
    int HloubkaAbsolut = 0;
    // Empty texts read as the defaults D, B, B (see NormalizePocetTyp).
    QString SirkaPocetTyp = QStringLiteral("D");
    QString VyskaPocetTyp = QStringLiteral("B");
    QString HloubkaPocetTyp = QStringLiteral("B");
    TSpoj Dno; // SirkaPozice, SirkaV1, SirkaV2
    TSpoj Puda; // VyskaPozice, VyskaV1, VyskaV2
    TSpoj Zada; // HloubkaPozice, HloubkaV1, HloubkaV2
};

// The part fields that drive the rules; null sizes read as 0.
struct TDilecParametry
{
    QString Typ;
    int Orientace = 0;
    double Delka = 0.0;
    double Sirka = 0.0;
    double Tloustka = 0.0;
    bool DelkaPosun = false;
    bool SirkaPosun = false;
};

// What the parts of one carcass give to every rule: the number of sides
// (at most 2) and the largest thicknesses, rounded to whole millimetres.
struct TKorpusTloustky
{
    int BokCount = 0;
    int BokMaxTloustka = 0;
    int PudaMaxTloustka = 0;
    int DnoMaxTloustka = 0;
    int ZadaMaxTloustka = 0;
};

struct TKorpusRozmery
{
    double Sirka = 0.0;
    double Vyska = 0.0;
    double Hloubka = 0.0;
};

struct TDilecRozmery
{
    double Sirka = 0.0;
    double Delka = 0.0;
};

// The three shifts and the three fixed dimensions of a carcass.
struct TKorpusPosun
{
    int SirkaRelativ = 0;
    int VyskaRelativ = 0;
    int HloubkaRelativ = 0;
    int SirkaAbsolut = 0;
    int VyskaAbsolut = 0;
    int HloubkaAbsolut = 0;
    bool operator==(const TKorpusPosun &) const = default;
};

// One dimension's shift and fixed value.
struct TRozmerPosun
{
    int Relativ = 0;
    int Absolut = 0;
    bool operator==(const TRozmerPosun &) const = default;
};

// Record exchanged with the width/height/depth dialog: the dimensions computed
// from the parts and the shifts; the dialog writes back the three shifts.
struct TKorpusSVH
{
    double Sirka = 0.0;
    int SirkaRelativ = 0;
    double Vyska = 0.0;
    int VyskaRelativ = 0;
    double Hloubka = 0.0;
    int HloubkaRelativ = 0;
};

// Empty kind texts take their defaults: D for the width, B for height and depth.
QString NormalizePocetTyp(const QString &value, const QString &fallback);

// Axis along which a part's Delka / Sirka runs for an orientation code; None
// for a code outside the six.
TAxis DelkaAxis(int orientace);
TAxis SirkaAxis(int orientace);
TAxis MeasureAxis(TMeasure measure, int orientace);

// A kind in the two orientations it is expected in: the parts that the side
// count and the thickness look-ups read.
struct TKindInPlace
{
    char Typ;
    int Orientace1;
    int Orientace2;
};
constexpr TKindInPlace kBoky{'B', 33, 34};
constexpr TKindInPlace kPudy{'P', 10, 12};
constexpr TKindInPlace kDna{'D', 10, 12};
constexpr TKindInPlace kZada{'Z', 17, 20};

// Counts and thicknesses of the carcass's parts in their expected orientations.
TKorpusTloustky KorpusTloustky(const std::vector<TDilecParametry> &dilce);
// The same from the raw count and largest thicknesses (0 where there is none).
TKorpusTloustky KorpusTloustky(
    int bokCount, double bokMax, double pudaMax, double dnoMax, double zadaMax);

// Width the sides add to a part joined between them by the given joint.
int SideAllowance(const TSpoj &spoj, const TKorpusTloustky &tloustky);
// Allowance of the bottom (D), top (P) or back (Z); 0 for any other kind.
int KindAllowance(
    const QString &typ, const TKorpusParametry &korpus, const TKorpusTloustky &tloustky);

// Outer dimensions computed from the stored part sizes, without the user's shift.
double KorpusSirka(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky);
double KorpusVyska(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky);
double KorpusHloubka(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky);
TKorpusRozmery KorpusRozmery(
    const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce);

// Effective Sirka or Delka of a part in its carcass.
double DilecRozmer(TMeasure measure, const TDilecParametry &dilec, const TKorpusParametry &korpus,
    const TKorpusTloustky &tloustky);
TDilecRozmery DilecRozmery(
    const TDilecParametry &dilec, const TKorpusParametry &korpus, const TKorpusTloustky &tloustky);

// The shift a fixed dimension implies against the computed one: Absolut minus
// the computed value rounded (halves to even) when Absolut is 1 or more, else 0.
int DerivedRelativ(int absolut, double computed);
TKorpusPosun DerivedPosun(const TKorpusParametry &korpus, const TKorpusRozmery &computed);

// Width/height/depth dialog: the shift of one dimension, 0 when it is computed
// from the parts, else the whole part of the entered value minus the whole part
// of the computed one (fractions dropped).
int DialogRelativ(double computed, bool fixedByUser, double entered);
// What the dialog stores for one dimension: Absolut = computed rounded + Relativ,
// or 0 when Relativ is 0.
TRozmerPosun DialogRozmerPosun(double computed, int relativ);

// A carcass taken into an order at a wanted dimension: when computed + stored
// shift differs from the wanted value, Relativ = whole(wanted) - whole(computed)
// and Absolut = wanted rounded; otherwise the stored values stand.
TRozmerPosun WantedRozmerPosun(double computed, const TRozmerPosun &stored, double wanted);

// Rotation (degrees) a part's shape takes: 90 for orientations 12, 20 and 34
// when width and length differ, else 0 (also without a readable orientation).
double ShapeRotation(std::optional<int> orientace, double sirka, double delka);

// What to do with a shape whose size and angle are given, to match a part.
struct TShapeRozmerPlan
{
    bool SetWidth = false; // width still 0: set it to Width
    bool SetLength = false; // length still 0: set it to Length
    bool Scale = false; // resize the whole outline to Width x Length (both > 0)
    bool Rotate = false; // set the angle to Angle
    float Width = 0.0f;
    float Length = 0.0f;
    double Angle = 0.0;
    bool Changes() const { return SetWidth || SetLength || Scale || Rotate; }
};
TShapeRozmerPlan ShapeRozmerPlan(float shapeWidth, float shapeLength, double shapeAngle,
    const TDilecRozmery &rozmery, std::optional<int> orientace);
