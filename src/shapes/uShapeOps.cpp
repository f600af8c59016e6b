// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeOps.h"

#include "base/uNumbers.h"

#include <QStringList>

namespace {

QString Unknown()
{
    return QStringLiteral("Neznámý");
}

// "x = 10" with the value written as the exports write record numbers.
QString Named(const char *name, float value)
{
    return QLatin1String(name) + QStringLiteral(" = ") + SingleToText(value);
}

QString Capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

std::vector<TEdgeOpInfo> BuildEdgeOps()
{
    const struct
    {
        TEdgeOp code;
        const char *entry;
        bool entersP;
    } rows[] = {
        {eoCutCentredRect, "výřez do C, centrovaný na hranu obdelníka", false},
        {eoCutCentredReal, "výřez do C, centrovaný na skutečnou hranu", false},
        {eoCutFromPrevRectCorner, "výřez do C, umístěný od předcházejícího rohu obdelníka", true},
        {eoCutFromStartRealCorner, "výřez do C, umístněný od startovacího rohu skutečné hrany",
            true},
        {eoCutFromNextRectCorner, "výřez do C, umístněný od následujícího rohu obdelníka", true},
        {eoCutFromNextRealCorner, "výřez do C, umístněný od následujícího rohu skutečné hrany",
            true},
    };
    std::vector<TEdgeOpInfo> ops{
        {eoNormal, QStringLiteral("-"), QStringLiteral("Normální hrana"), false}};
    for (const auto &row : rows) {
        const QString entry = QString::fromUtf8(row.entry);
        ops.push_back({row.code, entry, Capitalised(entry), row.entersP});
    }
    return ops;
}

} // namespace

const std::vector<TCornerOpInfo> &CornerOpCatalogue()
{
    static const std::vector<TCornerOpInfo> ops = {
        {coNormal, QStringLiteral("-"), QStringLiteral("Normální roh"), false, false, false, false},
        {coChamfer, QStringLiteral("seříznutí"), QStringLiteral("Seříznutí"), true, true, false,
            false},
        {coDoubleNotch, QStringLiteral("výřez dvojitý pravoúhlý"),
            QStringLiteral("Výřez dvojitý pravoúhlý"), true, true, false, false},
        {coDoubleSlantH, QStringLiteral("výřez dvojitý šikmý horizontální"),
            QStringLiteral("Výřez dvojitý šikmý horizontální"), true, true, true, false},
        {coDoubleSlantV, QStringLiteral("výřez dvojitý šikmý vertikální"), QString(), true, true,
            true, false},
        {coRoundOuter, QStringLiteral("zaoblení vnější"), QStringLiteral("Zaoblení vnější"), true,
            true, false, false},
        {coRoundInner, QStringLiteral("zaoblení vnitřní"), QStringLiteral("Zaoblení vnitřní"), true,
            true, false, false},
        {coChamfer45, QStringLiteral("seříznutí 45˚"), QStringLiteral("Seříznutí 45°"), false,
            false, true, false},
        {coDoubleNotchChamfered, QStringLiteral("výřez dvojitý pravoúhlý seříznutý"),
            QStringLiteral("Výřez dvojitý pravoúhlý seříznutý"), true, true, true, true},
    };
    return ops;
}

const std::vector<TEdgeOpInfo> &EdgeOpCatalogue()
{
    static const std::vector<TEdgeOpInfo> ops = BuildEdgeOps();
    return ops;
}

const TCornerOpInfo *FindCornerOp(int code)
{
    for (const TCornerOpInfo &op : CornerOpCatalogue())
        if (op.Code == code)
            return &op;
    return nullptr;
}

const TEdgeOpInfo *FindEdgeOp(int code)
{
    for (const TEdgeOpInfo &op : EdgeOpCatalogue())
        if (op.Code == code)
            return &op;
    return nullptr;
}

TCornerParam DefaultCornerParam()
{
    return {0, 0, 0, 0};
}

TEdgeParam DefaultEdgeParam()
{
    return {0, 0, 500, 0, 100, 100};
}

TCornerParam EnteredCornerParam(int code, const TCornerParam &param)
{
    const TCornerOpInfo *op = FindCornerOp(code);
    TCornerParam result = DefaultCornerParam();
    if (!op)
        return result;
    if (op->EntersX)
        result.X = param.X;
    if (op->EntersY)
        result.Y = param.Y;
    if (op->EntersA)
        result.A = param.A;
    if (op->EntersB)
        result.B = param.B;
    return result;
}

TEdgeParam EnteredEdgeParam(int code, const TEdgeParam &param)
{
    const TEdgeOpInfo *op = FindEdgeOp(code);
    if (!op || op->Code == eoNormal)
        return DefaultEdgeParam();
    TEdgeParam result = param;
    if (!op->EntersP)
        result.P = DefaultEdgeParam().P;
    return result;
}

QString CornerOpName(int code)
{
    const TCornerOpInfo *op = FindCornerOp(code);
    return op && !op->ReportName.isEmpty() ? op->ReportName : Unknown();
}

QString CornerOpParams(int code, const TCornerParam &param)
{
    QStringList parts;
    switch (code) {
    case coChamfer:
    case coDoubleNotch:
    case coRoundOuter:
    case coRoundInner:
        parts = {Named("x", param.X), Named("y", param.Y)};
        break;
    case coDoubleSlantH:
    case coChamfer45:
        parts = {Named("x", param.X), Named("y", param.Y), Named("a", param.A)};
        break;
    case coDoubleNotchChamfered:
        parts = {
            Named("x", param.X), Named("y", param.Y), Named("a", param.A), Named("b", param.B)};
        break;
    default:
        break;
    }
    return parts.join(QLatin1Char('|'));
}

QString EdgeOpName(int code)
{
    const TEdgeOpInfo *op = FindEdgeOp(code);
    return op ? op->ReportName : Unknown();
}

QString EdgeOpParams(int code, const TEdgeParam &param)
{
    const TEdgeOpInfo *op = FindEdgeOp(code);
    if (!op || op->Code == eoNormal)
        return {};
    // The depths follow the first cut length, before the edge length.
    QStringList parts = {Named("sw", param.SW), Named("sh", param.SH), Named("w", param.W),
        Named("ew", param.EW), Named("eh", param.EH)};
    if (op->EntersP)
        parts.prepend(Named("p", param.P));
    return parts.join(QLatin1Char('|'));
}
