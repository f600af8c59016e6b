// SPDX-License-Identifier: GPL-3.0-or-later
#include "uParametricRules.h"

#include "base/uNumbers.h"

#include <cmath>
#include <initializer_list>

namespace {

// Works out the outer width, height and depth of a carcass from its parts, and the size of a part
// once the carcass is shifted, without keeping state between calls. The part list is first reduced
// to one thickness per kind, which both calculations use for their joint allowances. An
// orientation code maps a part's length and width to carcass axes, and the axis picks the rule.
// Further functions convert between relative shifts and absolute sizes, and plan how a drawn shape
// follows its part.
bool IsKind(const QString &typ, char code)
{
    return typ.size() == 1 && typ.at(0) == QLatin1Char(code);
}

bool IsStandardKind(const QString &typ)
{
    // B is a side, D the bottom, P the top and Z the back; any other type is treated as a free
    // part by DilecRozmer.
    return IsKind(typ, 'B') || IsKind(typ, 'D') || IsKind(typ, 'P') || IsKind(typ, 'Z');
}

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

bool Between(int code, int low, int high)
{
    return code >= low && code <= high;
}

int RoundMm(double value)
{
    return RoundToIntHalfEven(value);
}

bool IsInPlace(const TDilecParametry &d, const TKindInPlace &place)
{
    // A kind has two accepted orientations, and a part in any other one counts neither for
    // thickness nor for the standard rules.
    return IsKind(d.Typ, place.Typ)
        && (d.Orientace == place.Orientace1 || d.Orientace == place.Orientace2);
}

bool IsInExpectedPlace(const TDilecParametry &d)
{
    for (const TKindInPlace &place : {kBoky, kPudy, kDna, kZada})
        if (IsInPlace(d, place))
            return true;
    return false;
}

// Largest thickness of a kind among the parts in its expected orientations.
double MaxTloustka(const std::vector<TDilecParametry> &dilce, const TKindInPlace &place)
{
    // Starting empty rather than at 0 lets the first matching part set the maximum, whatever its
    // value.
    std::optional<double> largest;
    for (const TDilecParametry &d : dilce)
        if (IsInPlace(d, place))
            largest = largest ? std::max(*largest, d.Tloustka) : d.Tloustka;
    return largest.value_or(0.0);
}

// Largest extent of a kind along one carcass axis: Delka of the parts in
// `delkaOrientace`, Sirka of those in `sirkaOrientace`, 0 for any other
// orientation; no part of the kind gives 0.
double MaxExtent(
    const std::vector<TDilecParametry> &dilce, char kind, int delkaOrientace, int sirkaOrientace)
{
    std::optional<double> largest;
    for (const TDilecParametry &d : dilce) {
        if (!IsKind(d.Typ, kind))
            continue;
        const double extent = d.Orientace == delkaOrientace ? d.Delka
            : d.Orientace == sirkaOrientace                 ? d.Sirka
                                                            : 0.0;
        largest = largest ? std::max(*largest, extent) : extent;
    }
    return largest.value_or(0.0);
}

// Any type other than Z or P falls back to the bottom, matching the choice of base extent in
// KorpusSirka. The result refers into the carcass passed in, which must stay alive while it is
// used.
const TSpoj &WidthJoint(const QString &s, const TKorpusParametry &k)
{
    if (IsKind(s, 'Z'))
        return k.Zada;
    if (IsKind(s, 'P'))
        return k.Puda;
    return k.Dno;
}

// The top term of the height rules: the top's thickness and offsets when both
// top and back sit between the sides.
int TopTerm(const TKorpusParametry &k, const TKorpusTloustky &t)
{
    if (!(Between(k.Puda.Pozice, 0, 3) && Between(k.Zada.Pozice, 0, 3)))
        return 0;
    // Only positions 1 and 3 add a distance, V1 and V2 respectively. A top 18 thick at position 1
    // with V1 of 2 gives 20; at position 0 or 2 it gives 18.
    int term = t.PudaMaxTloustka;
    if (k.Puda.Pozice == 1)
        term += RoundMm(k.Puda.V1);
    if (k.Puda.Pozice == 3)
        term += RoundMm(k.Puda.V2);
    return term;
}

int BottomTerm(const TKorpusParametry &k, const TKorpusTloustky &t)
{
    // The term turns negative when bottom and back are both at 4 to 5: an 18 thick bottom gives
    // -18, so HeightRule makes the sides shorter than a back they are derived from.
    if (Between(k.Dno.Pozice, 4, 5))
        return Between(k.Zada.Pozice, 4, 5) ? -t.DnoMaxTloustka : 0;
    if (!(Between(k.Dno.Pozice, 0, 3) && Between(k.Zada.Pozice, 0, 3)))
        return 0;
    int term = t.DnoMaxTloustka;
    if (k.Dno.Pozice == 1)
        term += RoundMm(k.Dno.V1);
    if (k.Dno.Pozice == 3)
        term += RoundMm(k.Dno.V2);
    return term;
}

// Rules of one axis for a standard part; 0 where no rule names the pair.
double WidthRule(double r, const QString &x, const TKorpusParametry &k, const TKorpusTloustky &t)
{
    const QString &s = k.SirkaPocetTyp;
    if (!(IsKind(s, 'D') || IsKind(s, 'P') || IsKind(s, 'Z')))
        return 0.0;
    if (!(IsKind(x, 'D') || IsKind(x, 'P') || IsKind(x, 'Z')))
        return 0.0;
    // Adding the allowance of the measured kind leads to the outer width, and subtracting that of
    // the part leads back to the part. With two 18 thick sides, a bottom at position 0 has
    // allowance 36 and a back at position 3 with V1 of 8 has 16, so a size of 564 and no shift
    // gives the back 564 + 36 - 16 = 584. When both kinds are the same the allowances cancel and
    // only the shift remains.
    return r + k.SirkaRelativ + KindAllowance(s, k, t) - KindAllowance(x, k, t);
}

double HeightRule(double r, const QString &x, const TKorpusParametry &k, const TKorpusTloustky &t)
{
    const QString &s = k.VyskaPocetTyp;
    const double base = r + k.VyskaRelativ;
    const bool bySides = IsKind(s, 'B');
    const bool byBack = IsKind(s, 'Z');
    if (!bySides && !byBack)
        return 0.0;
    // The terms are the difference in height between sides and back. With top and bottom 18 thick
    // and all joints at position 0 they are 36: measured by sides, 720 gives a back of 684;
    // measured by back, 684 gives sides of 720.
    const int terms = TopTerm(k, t) + BottomTerm(k, t);
    if (IsKind(x, 'B'))
        return byBack ? base + terms : base;
    if (IsKind(x, 'Z'))
        return bySides ? base - terms : base;
    // Tops and bottoms have no height rule, so the 0 makes DilecRozmer keep their stored size.
    return 0.0;
}

double DepthRule(double r, const QString &x, const TKorpusParametry &k, const TKorpusTloustky &t)
{
    const QString &s = k.HloubkaPocetTyp;
    if (!(IsKind(s, 'B') || IsKind(s, 'D') || IsKind(s, 'P')))
        return 0.0;
    const double base = r + k.HloubkaRelativ;
    // The back's thickness counts only when top and back are both at positions 4 to 5. Otherwise
    // the term is 0 and sides, bottom and top simply follow the shift.
    const int zt =
        Between(k.Puda.Pozice, 4, 5) && Between(k.Zada.Pozice, 4, 5) ? t.ZadaMaxTloustka : 0;
    const bool byTop = IsKind(s, 'P');
    if (IsKind(x, 'B'))
        return byTop ? base + zt : base;
    if (IsKind(x, 'D'))
        return byTop ? base - zt : base;
    if (IsKind(x, 'P'))
        return byTop ? base : base + zt;
    return 0.0;
}

int AxisShift(TAxis axis, const TKorpusParametry &k)
{
    switch (axis) {
    case TAxis::Width:
        return k.SirkaRelativ;
    case TAxis::Depth:
        return k.HloubkaRelativ;
    case TAxis::Height:
        return k.VyskaRelativ;
    case TAxis::None:
        break;
    }
    return 0;
}

double StandardRule(
    TAxis axis, double r, const QString &x, const TKorpusParametry &k, const TKorpusTloustky &t)
{
    switch (axis) {
    case TAxis::Width:
        return WidthRule(r, x, k, t);
    case TAxis::Height:
        return HeightRule(r, x, k, t);
    case TAxis::Depth:
        return DepthRule(r, x, k, t);
    case TAxis::None:
        break;
    }
    return 0.0;
}

} // namespace

QString NormalizePocetTyp(const QString &value, const QString &fallback)
{
    // Only an empty value is replaced; an unknown type passes through and meets the default
    // branches of the size functions.
    return value.isEmpty() ? fallback : value;
}

// The codes form pairs that swap length and width in one plane: 12 with 10, 20 with 17, and 33
// with 34. This table, SirkaAxis and the orientation pairs passed to MaxExtent must agree, or the
// carcass would be measured along one axis and its parts changed along another.
TAxis DelkaAxis(int orientace)
{
    switch (orientace) {
    case 12:
    case 20:
        return TAxis::Width;
    case 10:
    case 34:
        return TAxis::Depth;
    case 17:
    case 33:
        return TAxis::Height;
    default:
        return TAxis::None;
    }
}

TAxis SirkaAxis(int orientace)
{
    switch (orientace) {
    case 10:
    case 17:
        return TAxis::Width;
    case 12:
    case 33:
        return TAxis::Depth;
    case 20:
    case 34:
        return TAxis::Height;
    default:
        // An unknown orientation has no axis, so no rule or shift applies to the part.
        return TAxis::None;
    }
}

TAxis MeasureAxis(TMeasure measure, int orientace)
{
    return measure == TMeasure::Sirka ? SirkaAxis(orientace) : DelkaAxis(orientace);
}

TKorpusTloustky KorpusTloustky(const std::vector<TDilecParametry> &dilce)
{
    // Only sides in an expected orientation are counted, the same test that selects them for the
    // largest thickness.
    int boky = 0;
    for (const TDilecParametry &d : dilce)
        if (IsInPlace(d, kBoky))
            ++boky;
    return KorpusTloustky(boky, MaxTloustka(dilce, kBoky), MaxTloustka(dilce, kPudy),
        MaxTloustka(dilce, kDna), MaxTloustka(dilce, kZada));
}

TKorpusTloustky KorpusTloustky(
    int bokCount, double bokMax, double pudaMax, double dnoMax, double zadaMax)
{
    // At most two sides add to the width, so a carcass with three B parts in place still counts 2.
    // Thicknesses become whole numbers here, and later sums use the rounded values.
    return {std::min(bokCount, 2), RoundMm(bokMax), RoundMm(pudaMax), RoundMm(dnoMax),
        RoundMm(zadaMax)};
}

// Gives the width that all counted sides together add beyond a part. At positions 0 and 1 that is
// their full thickness, 2 x 18 = 36; at the positions left after the test for 4 and 6 it is the
// rounded V1 per side, so V1 of 8 gives 16.
int SideAllowance(const TSpoj &spoj, const TKorpusTloustky &tloustky)
{
    if (spoj.Pozice == 0 || spoj.Pozice == 1)
        return tloustky.BokMaxTloustka * tloustky.BokCount;
    // A part laid over the sides, or missing, gains nothing from them even
    // when a distance from an earlier joint is still stored.
    if (spoj.Pozice == 4 || spoj.Pozice == 6)
        return 0;
    return RoundMm(spoj.V1) * tloustky.BokCount;
}

int KindAllowance(
    const QString &typ, const TKorpusParametry &korpus, const TKorpusTloustky &tloustky)
{
    if (IsKind(typ, 'D'))
        return SideAllowance(korpus.Dno, tloustky);
    if (IsKind(typ, 'P'))
        return SideAllowance(korpus.Puda, tloustky);
    if (IsKind(typ, 'Z'))
        return SideAllowance(korpus.Zada, tloustky);
    // Sides and free parts have no joint to the sides, so they take no allowance.
    return 0;
}

double KorpusSirka(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky)
{
    const QString &s = korpus.SirkaPocetTyp;
    // The orientation pairs name the codes whose length, then width, runs along the carcass width.
    // Any type but Z or P is measured by the bottom.
    const double base = IsKind(s, 'Z') ? MaxExtent(dilce, 'Z', 20, 17)
        : IsKind(s, 'P')               ? MaxExtent(dilce, 'P', 12, 10)
                                       : MaxExtent(dilce, 'D', 12, 10);
    const TSpoj &spoj = WidthJoint(s, korpus);
    // A bottom of 564 at position 0 between two 18 thick sides gives 600. With V1 of 8.5 at
    // position 3 the sides add 17, whereas SideAllowance rounds the distance before multiplying.
    // Positions outside the listed cases add nothing.
    switch (spoj.Pozice) {
    case 0:
    case 1:
        return base + tloustky.BokMaxTloustka * tloustky.BokCount;
    case 2:
    case 3:
    case 5:
        // The outer width keeps the distance as entered, fractions included.
        return base + tloustky.BokCount * spoj.V1;
    default:
        return base;
    }
}

double KorpusVyska(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky)
{
    const TKorpusParametry &k = korpus;
    const TKorpusTloustky &t = tloustky;
    // Every type except Z is measured by the sides, where only a bottom or top at positions 4 to 5
    // adds its thickness. Sides of 720 with an 18 thick bottom at 4 and a top at 0 give 738.
    if (!IsKind(k.VyskaPocetTyp, 'Z')) {
        double height = MaxExtent(dilce, 'B', 33, 34);
        if (Between(k.Dno.Pozice, 4, 5))
            height += t.DnoMaxTloustka;
        if (Between(k.Puda.Pozice, 4, 5))
            height += t.PudaMaxTloustka;
        return height;
    }
    double height = MaxExtent(dilce, 'Z', 17, 20);
    const bool topBetween = Between(k.Puda.Pozice, 0, 3);
    const bool backBetween = Between(k.Zada.Pozice, 0, 3);
    // Measured by the back, the top adds its thickness when both lie between the sides, or
    // whenever the top is at 4 to 5. The offsets inside apply only to positions 1 and 3, so they
    // never affect the second case.
    if ((topBetween && backBetween) || Between(k.Puda.Pozice, 4, 5)) {
        height += t.PudaMaxTloustka;
        if (k.Puda.Pozice == 1)
            height += RoundMm(k.Puda.V1);
        if (k.Puda.Pozice == 3)
            height += RoundMm(k.Puda.V2);
    }
    // The bottom is added only while the back is between the sides; a back at 4 to 5 adds nothing
    // for it.
    if (backBetween) {
        height += t.DnoMaxTloustka;
        if (k.Dno.Pozice == 1)
            height += RoundMm(k.Dno.V1);
        if (k.Dno.Pozice == 3)
            height += RoundMm(k.Dno.V2);
    }
    return height;
}

double KorpusHloubka(const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce,
    const TKorpusTloustky &tloustky)
{
    const QString &s = korpus.HloubkaPocetTyp;
    const double base = IsKind(s, 'D') ? MaxExtent(dilce, 'D', 10, 12)
        : IsKind(s, 'P')               ? MaxExtent(dilce, 'P', 10, 12)
                                       : MaxExtent(dilce, 'B', 34, 33);
    const bool backOver = Between(korpus.Zada.Pozice, 4, 5);
    // Measured by the top, a back at 4 to 5 counts only if the top is at 0 to 3, since a top at 4
    // to 5 already includes the back's thickness, as in DepthRule. Sides of 500 with a 3 thick
    // back at 4 give 503.
    const bool addBack = IsKind(s, 'P') ? backOver && Between(korpus.Puda.Pozice, 0, 3) : backOver;
    return addBack ? base + tloustky.ZadaMaxTloustka : base;
}

TKorpusRozmery KorpusRozmery(
    const TKorpusParametry &korpus, const std::vector<TDilecParametry> &dilce)
{
    // One set of thicknesses serves all three dimensions, so the joints are judged alike on each
    // axis.
    const TKorpusTloustky t = KorpusTloustky(dilce);
    return {KorpusSirka(korpus, dilce, t), KorpusVyska(korpus, dilce, t),
        KorpusHloubka(korpus, dilce, t)};
}

// Takes the stored size through three stages: the permission to move, the axis given by the
// orientation, and the rule for the part's type. Throughout, 0 means that no rule gave a size, and
// the stored size is returned instead.
double DilecRozmer(TMeasure measure, const TDilecParametry &dilec, const TKorpusParametry &korpus,
    const TKorpusTloustky &tloustky)
{
    const double r = measure == TMeasure::Sirka ? dilec.Sirka : dilec.Delka;
    const bool gate = measure == TMeasure::Sirka ? dilec.SirkaPosun : dilec.DelkaPosun;
    // A part that may not move keeps its stored size, unless that size is 0 or less.
    if (!(gate && korpus.Posun) && r > 0)
        return r;
    const TAxis axis = MeasureAxis(measure, dilec.Orientace);
    double result = 0.0;
    if (!IsStandardKind(dilec.Typ)) {
        // A free part only grows or shrinks while it keeps a positive size.
        const double candidate = axis == TAxis::None ? 0.0 : r + AxisShift(axis, korpus);
        result = candidate > 0.0 ? candidate : 0.0;
    } else if (IsInExpectedPlace(dilec)) {
        // A side, bottom, top or back turned out of its plane follows no rule.
        result = StandardRule(axis, r, dilec.Typ, korpus, tloustky);
    }
    // A negative result of a standard rule is passed on as it is; ShapeRozmerPlan is prepared for
    // it.
    return result == 0.0 ? r : result;
}

TDilecRozmery DilecRozmery(
    const TDilecParametry &dilec, const TKorpusParametry &korpus, const TKorpusTloustky &tloustky)
{
    return {DilecRozmer(TMeasure::Sirka, dilec, korpus, tloustky),
        DilecRozmer(TMeasure::Delka, dilec, korpus, tloustky)};
}

int DerivedRelativ(int absolut, double computed)
{
    // An absolute size below 1 means the dimension is not fixed. Otherwise the shift fills the gap
    // to the rounded size: 600 against a computed 589.6 gives 600 - 590 = 10.
    return absolut >= 1 ? absolut - RoundMm(computed) : 0;
}

// Reads only the absolute sizes of the carcass, so a caller may leave its other fields at their
// defaults, as KorpusCalcFields does.
TKorpusPosun DerivedPosun(const TKorpusParametry &korpus, const TKorpusRozmery &computed)
{
    TKorpusPosun p;
    p.SirkaRelativ = DerivedRelativ(korpus.SirkaAbsolut, computed.Sirka);
    p.VyskaRelativ = DerivedRelativ(korpus.VyskaAbsolut, computed.Vyska);
    p.HloubkaRelativ = DerivedRelativ(korpus.HloubkaAbsolut, computed.Hloubka);
    p.SirkaAbsolut = korpus.SirkaAbsolut;
    p.VyskaAbsolut = korpus.VyskaAbsolut;
    p.HloubkaAbsolut = korpus.HloubkaAbsolut;
    return p;
}

int DialogRelativ(double computed, bool fixedByUser, double entered)
{
    if (!fixedByUser)
        return 0;
    // Fractions are cut from both sides before subtracting: 620.9 entered against 600.7 computed
    // gives 620 - 600 = 20.
    return int(std::trunc(entered)) - int(std::trunc(computed));
}

TRozmerPosun DialogRozmerPosun(double computed, int relativ)
{
    // Shift 0 doubles as the mark for a dimension that is not fixed, so it stores no absolute
    // size.
    return {relativ, relativ != 0 ? RoundMm(computed) + relativ : 0};
}

TRozmerPosun WantedRozmerPosun(double computed, const TRozmerPosun &stored, double wanted)
{
    // When the size already matches, the stored pair is kept whole, so a dimension without an
    // absolute size does not become fixed. Otherwise 600 computed and 650 wanted give shift 50 and
    // absolute 650.
    if (computed + stored.Relativ == wanted)
        return stored;
    return {int(std::trunc(wanted)) - int(std::trunc(computed)), RoundMm(wanted)};
}

double ShapeRotation(std::optional<int> orientace, double sirka, double delka)
{
    // Only these orientations turn the outline, and equal sides need no turn. A missing
    // orientation gives 0.
    if (!orientace || !IsOneOf(*orientace, {12, 20, 34}))
        return 0.0;
    return sirka != delka ? 90.0 : 0.0;
}

TShapeRozmerPlan ShapeRozmerPlan(float shapeWidth, float shapeLength, double shapeAngle,
    const TDilecRozmery &rozmery, std::optional<int> orientace)
{
    TShapeRozmerPlan plan;
    // Narrowed to float before comparing with the shape's own floats; against the double, a value
    // such as 600.1 would look different every time.
    plan.Width = float(rozmery.Sirka);
    plan.Length = float(rozmery.Delka);
    plan.Angle = ShapeRotation(orientace, rozmery.Sirka, rozmery.Delka);
    // A part that cannot be measured (0) or measures negative never collapses
    // or mirrors its outline.
    const bool widthUsable = plan.Width > 0.0f;
    const bool lengthUsable = plan.Length > 0.0f;
    // A zero dimension cannot be scaled up to a size, so it is set directly and the other one is
    // left alone. A shape of 0 x 700 for a part of 600 x 720 gets only its width set, to 600.
    if (shapeWidth == 0.0f || shapeLength == 0.0f) {
        plan.SetWidth = shapeWidth == 0.0f && widthUsable;
        plan.SetLength = shapeLength == 0.0f && lengthUsable;
    } else {
        // Scaling needs both part sizes usable and at least one of them different, so an outline
        // that already fits is not touched.
        plan.Scale =
            widthUsable && lengthUsable && (shapeWidth != plan.Width || shapeLength != plan.Length);
    }
    // The angle is judged apart from the sizes, so a shape may need turning even when nothing is
    // set or scaled.
    plan.Rotate = shapeAngle != plan.Angle;
    return plan;
}
