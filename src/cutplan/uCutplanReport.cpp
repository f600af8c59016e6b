// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutplanReport.h"

#include "base/uNumbers.h"
#include "uJsonStream.h"

#include <algorithm>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

QString PartText(const TDilec &dilec)
{
    QString text = QStringLiteral("%1 x %2 x %3 mm, %4")
                       .arg(TwoDecimalsText(dilec.Delka()), TwoDecimalsText(dilec.Sirka()),
                           TwoDecimalsText(dilec.Tloustka()),
                           dilec.Dekor().isEmpty() ? QStringLiteral("bez dekoru") : dilec.Dekor());
    if (!dilec.Info().EvCisloDilce.isEmpty())
        text = QStringLiteral("„%1“ ").arg(dilec.Info().EvCisloDilce) + text;
    return text;
}

QString DamagedPartText(const TDilec &dilec)
{
    const TDilecInfo &info = dilec.Info();
    QStringList where;
    for (const QString &text : {info.ZakazkaNazev, info.ZakazkaListNazev, info.EvCisloKorpus})
        if (!text.isEmpty())
            where << text;
    const QString name = info.EvCisloDilce.isEmpty()
        ? QStringLiteral("dílec s klíčem %1").arg(dilec.Key())
        : QStringLiteral("„%1“ (klíč %2)").arg(info.EvCisloDilce, QString::number(dilec.Key()));
    return where.isEmpty() ? name : name + QStringLiteral(", ") + where.join(QStringLiteral(" / "));
}

QJsonObject RectToJson(const TPozice &r)
{
    return {{u"x1"_s, r.X1()}, {u"y1"_s, r.Y1()}, {u"x2"_s, r.X2()}, {u"y2"_s, r.Y2()}};
}

QJsonObject DilecToJson(const TDilec &dilec)
{
    QJsonObject object{{u"key"_s, dilec.Key()}, {u"sequence"_s, dilec.SequenceNumber()},
        {u"delka"_s, dilec.Delka()}, {u"sirka"_s, dilec.Sirka()}, {u"tloustka"_s, dilec.Tloustka()},
        {u"dekor"_s, dilec.Dekor()}, {u"evCisloDilce"_s, dilec.Info().EvCisloDilce}};
    if (dilec.Radek())
        object.insert(u"inner"_s, RectToJson(dilec.Inner()));
    if (dilec.Info().ShapeDamaged)
        object.insert(u"shapeDamaged"_s, true);
    return object;
}

QJsonObject DeskaToJson(const TDeska &deska)
{
    QJsonArray strips;
    for (int r = 0; r < deska.RadekCount(); ++r) {
        const TDeskaRadek &radek = *deska.GetRadek(r);
        QJsonArray parts;
        for (int i = 0; i < radek.DilecCount(); ++i)
            parts.append(DilecToJson(*radek.GetDilec(i)));
        QJsonObject strip = RectToJson(radek.Rect());
        strip.insert(u"parts"_s, parts);
        strips.append(strip);
    }
    return {{u"number"_s, deska.Number()}, {u"idSklad"_s, deska.Desky().idSklad()},
        {u"sizeX"_s, deska.Rect().Width()}, {u"sizeY"_s, deska.Rect().Height()},
        {u"plocha"_s, deska.Plocha()}, {u"plochaDilcu"_s, deska.PlochaDilcu()},
        {u"vyteznost"_s, deska.Vyteznost()}, {u"cena"_s, deska.Desky().Cena()},
        {u"cenaHruba"_s, deska.CenaHruba()}, {u"cenaCista"_s, deska.CenaCista()},
        {u"strips"_s, strips}};
}

// The same members as the objects above, keys in QJsonObject's order.
void StreamRect(TJsonStream &json, const char *key, const TPozice &r)
{
    json.BeginObject(key);
    json.Value("x1", r.X1());
    json.Value("x2", r.X2());
    json.Value("y1", r.Y1());
    json.Value("y2", r.Y2());
    json.EndObject();
}

void StreamDilec(TJsonStream &json, const TDilec &dilec)
{
    json.BeginObject();
    json.Value("dekor", dilec.Dekor());
    json.Value("delka", dilec.Delka());
    json.Value("evCisloDilce", dilec.Info().EvCisloDilce);
    if (dilec.Radek())
        StreamRect(json, "inner", dilec.Inner());
    json.Value("key", dilec.Key());
    json.Value("sequence", dilec.SequenceNumber());
    if (dilec.Info().ShapeDamaged)
        json.Value("shapeDamaged", true);
    json.Value("sirka", dilec.Sirka());
    json.Value("tloustka", dilec.Tloustka());
    json.EndObject();
}

void StreamRadek(TJsonStream &json, const TDeskaRadek &radek)
{
    json.BeginObject();
    json.BeginArray("parts");
    for (int i = 0; i < radek.DilecCount(); ++i)
        StreamDilec(json, *radek.GetDilec(i));
    json.EndArray();
    json.Value("x1", radek.Rect().X1());
    json.Value("x2", radek.Rect().X2());
    json.Value("y1", radek.Rect().Y1());
    json.Value("y2", radek.Rect().Y2());
    json.EndObject();
}

void StreamDeska(TJsonStream &json, const TDeska &deska)
{
    json.BeginObject();
    json.Value("cena", deska.Desky().Cena());
    json.Value("cenaCista", deska.CenaCista());
    json.Value("cenaHruba", deska.CenaHruba());
    json.Value("idSklad", deska.Desky().idSklad());
    json.Value("number", deska.Number());
    json.Value("plocha", deska.Plocha());
    json.Value("plochaDilcu", deska.PlochaDilcu());
    json.Value("sizeX", deska.Rect().Width());
    json.Value("sizeY", deska.Rect().Height());
    json.BeginArray("strips");
    for (int r = 0; r < deska.RadekCount(); ++r)
        StreamRadek(json, *deska.GetRadek(r));
    json.EndArray();
    json.Value("vyteznost", deska.Vyteznost());
    json.EndObject();
}

void StreamDesky(TJsonStream &json, const TDesky &desky)
{
    json.BeginObject();
    json.BeginArray("boards");
    for (int d = 0; d < desky.DeskaCount(); ++d)
        StreamDeska(json, *desky.GetDeska(d));
    json.EndArray();
    json.Value("cena", desky.Cena());
    json.Value("dekor", desky.Dekor());
    json.Value("idSklad", desky.idSklad());
    json.Value("sizeX", desky.SizeX());
    json.Value("sizeY", desky.SizeY());
    json.Value("tloustka", desky.Tloustka());
    json.Value("unicolor", desky.Unicolor());
    json.EndObject();
}

void StreamPlan(TJsonStream &json, const TNamedPlan &named)
{
    const TNarezovyPlan &plan = *named.plan;
    json.BeginObject();
    json.BeginArray("damagedShapes");
    for (const TDilec *dilec : plan.PoskozeneDilce())
        StreamDilec(json, *dilec);
    json.EndArray();
    json.BeginArray("groups");
    for (int g = 0; g < plan.DeskyCount(); ++g)
        StreamDesky(json, *plan.GetDesky(g));
    json.EndArray();
    json.Value("name", named.name);
    json.Value("turnGrainless", plan.OtocitUnicolor());
    json.BeginArray("unplaced");
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        StreamDilec(json, *plan.GetNezarazeny(i));
    json.EndArray();
    json.Value("vyteznost", plan.Vyteznost());
    json.EndObject();
}

void StreamBounds(TJsonStream &json, const std::vector<TDeskyBound> &bounds)
{
    json.BeginArray("lowerBounds");
    for (const TDeskyBound &bound : bounds) {
        json.BeginObject();
        json.Value("continuous", bound.bound.continuous);
        json.Value("dekor", bound.Dekor);
        json.Value("strong", bound.bound.strong);
        json.Value("tloustka", bound.Tloustka);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

bool WritePlansJson(
    QIODevice &device, const std::vector<TNamedPlan> &plans, const std::vector<TDeskyBound> *bounds)
{
    TJsonStream json(device);
    json.BeginObject();
    if (bounds)
        StreamBounds(json, *bounds);
    json.BeginArray("plans");
    for (const TNamedPlan &named : plans)
        StreamPlan(json, named);
    json.EndArray();
    json.EndObject();
    return json.Finish();
}

QStringList PlanSummary(const TNarezovyPlan &plan, const QString &title)
{
    QStringList lines{QStringLiteral("%1: celková výtěžnost %2 %, desek %3")
                          .arg(title, TwoDecimalsText(plan.Vyteznost()),
                              IntToText(qint64(plan.AllDesky().size())))};
    // Boards per decor and thickness, in the order the groups were opened.
    std::vector<std::pair<const TDesky *, int>> totals;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky *desky = plan.GetDesky(g);
        auto same = std::find_if(totals.begin(), totals.end(), [desky](const auto &total) {
            return total.first->Dekor() == desky->Dekor()
                && total.first->Tloustka() == desky->Tloustka();
        });
        if (same == totals.end())
            totals.emplace_back(desky, desky->DeskaCount());
        else
            same->second += desky->DeskaCount();
    }
    for (const auto &[desky, count] : totals)
        lines << QStringLiteral("  %1, tloušťka %2 mm: desek %3")
                     .arg(desky->Dekor().isEmpty() ? QStringLiteral("bez dekoru") : desky->Dekor(),
                         TwoDecimalsText(desky->Tloustka()), IntToText(count));
    lines << QStringLiteral("  Nezařazené dílce: %1").arg(plan.NezarazeneCount());
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        lines << QStringLiteral("    ") + PartText(*plan.GetNezarazeny(i));
    const std::vector<const TDilec *> damaged = plan.PoskozeneDilce();
    if (!damaged.empty())
        lines << QStringLiteral("  Dílce s poškozeným tvarem (rozměr neznámý, "
                                "neuloží se jako nařezané): %1")
                     .arg(damaged.size());
    for (const TDilec *dilec : damaged)
        lines << QStringLiteral("    ") + DamagedPartText(*dilec);
    return lines;
}

QJsonObject PlanToJson(const TNarezovyPlan &plan)
{
    QJsonArray groups;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky &desky = *plan.GetDesky(g);
        QJsonArray boards;
        for (int d = 0; d < desky.DeskaCount(); ++d)
            boards.append(DeskaToJson(*desky.GetDeska(d)));
        groups.append(QJsonObject{{u"idSklad"_s, desky.idSklad()}, {u"dekor"_s, desky.Dekor()},
            {u"tloustka"_s, desky.Tloustka()}, {u"unicolor"_s, desky.Unicolor()},
            {u"sizeX"_s, desky.SizeX()}, {u"sizeY"_s, desky.SizeY()}, {u"cena"_s, desky.Cena()},
            {u"boards"_s, boards}});
    }
    QJsonArray unplaced;
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        unplaced.append(DilecToJson(*plan.GetNezarazeny(i)));
    QJsonArray damaged;
    for (const TDilec *dilec : plan.PoskozeneDilce())
        damaged.append(DilecToJson(*dilec));
    return {{u"turnGrainless"_s, plan.OtocitUnicolor()}, {u"vyteznost"_s, plan.Vyteznost()},
        {u"groups"_s, groups}, {u"unplaced"_s, unplaced}, {u"damagedShapes"_s, damaged}};
}

QStringList BoundsSummary(const std::vector<TDeskyBound> &bounds)
{
    QStringList lines{QStringLiteral("Nejmenší možný počet desek:")};
    for (const TDeskyBound &bound : bounds)
        lines << QStringLiteral("  %1, tloušťka %2 mm: potřeba nejméně %3 (podle plochy %4)")
                     .arg(bound.Dekor.isEmpty() ? QStringLiteral("bez dekoru") : bound.Dekor,
                         TwoDecimalsText(bound.Tloustka), IntToText(bound.bound.strong),
                         IntToText(bound.bound.continuous));
    return lines;
}

QJsonArray BoundsToJson(const std::vector<TDeskyBound> &bounds)
{
    QJsonArray result;
    for (const TDeskyBound &bound : bounds)
        result.append(QJsonObject{{u"dekor"_s, bound.Dekor}, {u"tloustka"_s, bound.Tloustka},
            {u"continuous"_s, bound.bound.continuous}, {u"strong"_s, bound.bound.strong}});
    return result;
}
