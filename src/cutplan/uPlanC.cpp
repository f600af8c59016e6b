// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanC.h"

#include "uPlanLowerBound.h"
#include "uPlanOptimizer.h"

#include <algorithm>
#include <cmath>

namespace {

struct TGroupScore
{
    int unplaced = 0;
    int boards = 0;
    double price = 0;

    bool operator<(const TGroupScore &o) const
    {
        if (unplaced != o.unplaced)
            return unplaced < o.unplaced;
        if (boards != o.boards)
            return boards < o.boards;
        return price < o.price - 1e-9 * std::max(1.0, std::abs(o.price));
    }
};

// One group laid out in one way of the grainless boards.
struct TGroupLayout
{
    TOptProblem problem;
    std::vector<int> rows; // stock row of each bin
    std::vector<int> items; // part index of each item
    std::vector<int> invalid; // parts of no layable size
    bool turn = false;
    TOptSolution solution;
    TGroupScore score;
};

class TPlanCBuilder
{
public:
    TPlanCBuilder(const std::vector<TDilecInfo> &parts, const TPlanCInput &input,
        const TPlanCSettings &settings)
        : m_parts(parts)
        , m_input(input)
        , m_settings(settings)
        , m_parameters(*input.parameters)
    {
    }

    std::unique_ptr<TNarezovyPlan> Build(const TNarezovyPlan &a, const TNarezovyPlan &b)
    {
        auto plan = std::make_unique<TNarezovyPlan>(m_input.stock, m_input.parameters,
            m_input.options, false, m_input.connection, m_input.drawing);
        const std::vector<TPartGroup> groups = PartGroups(m_parts);
        std::vector<TGroupLayout> layouts;
        const auto search = [&] {
            for (const TPartGroup &group : groups)
                layouts.push_back(Optimize(group, groups));
        };
        if (m_settings.runSearch)
            m_settings.runSearch(search);
        else
            search();
        for (size_t g = 0; g < groups.size(); ++g) {
            const TPartGroup &group = groups[g];
            const TGroupLayout &best = layouts[g];
            const TGroupScore fromA = ScoreOf(a, group);
            const TGroupScore fromB = ScoreOf(b, group);
            if (fromA < best.score && !(fromB < fromA))
                CopyGroup(*plan, a, group);
            else if (fromB < best.score)
                CopyGroup(*plan, b, group);
            else
                Lay(*plan, best);
        }
        return plan;
    }

private:
    TGroupLayout Optimize(const TPartGroup &group, const std::vector<TPartGroup> &groups)
    {
        bool turnable = false;
        for (const TSkladRow &row : m_input.stock)
            turnable =
                turnable || (Qualifies(row, group) && row.Unicolor && row.Sirka != row.Delka);
        // The time is shared by parts, and between the two ways of the grainless boards.
        size_t total = 0;
        for (const TPartGroup &g : groups)
            total += g.parts.size();
        TOptSettings settings;
        settings.timeLimit = m_settings.timeLimit * double(group.parts.size())
            / double(std::max<size_t>(total, 1)) / (turnable ? 2 : 1);
        settings.threads = m_settings.threads;
        settings.cancel = m_settings.cancel;
        settings.safetyFactor = m_settings.safetyFactor;
        TGroupLayout best = Solve(group, false, settings);
        if (turnable) {
            TGroupLayout turned = Solve(group, true, settings);
            if (turned.score < best.score)
                best = std::move(turned);
        }
        return best;
    }

    static bool Qualifies(const TSkladRow &row, const TPartGroup &group)
    {
        return row.Dekor == group.Dekor && row.Tloustka == group.Tloustka;
    }

    // The board's size along X and Y as the plan lays it.
    static std::pair<double, double> BoardSize(const TSkladRow &row, bool turn)
    {
        return turn && row.Unicolor ? std::pair(row.Delka, row.Sirka)
                                    : std::pair(row.Sirka, row.Delka);
    }

    bool Cross() const { return m_parameters.TypRezu == 0; }

    TGroupLayout Solve(const TPartGroup &group, bool turn, const TOptSettings &settings)
    {
        TGroupLayout layout;
        layout.turn = turn;
        const TPozice &m = m_parameters.Samovani;
        const double kerf = 2 * (m_parameters.SirkaPily / 2);
        for (size_t r = 0; r < m_input.stock.size(); ++r) {
            const TSkladRow &row = m_input.stock[r];
            if (!Qualifies(row, group))
                continue;
            const auto [sizeX, sizeY] = BoardSize(row, turn);
            const double ux = sizeX - m.X1() - m.X2();
            const double uy = sizeY - m.Y1() - m.Y2();
            TOptBin bin;
            bin.W = Cross() ? ux : uy;
            bin.H = Cross() ? uy : ux;
            bin.stock = int(layout.problem.counts.size());
            bin.price = sizeX * sizeY / 1000000 * row.Cena;
            layout.problem.bins.push_back(bin);
            layout.problem.counts.push_back(
                std::clamp(row.Pocet, 0, int(std::max<size_t>(group.parts.size(), 1))));
            layout.rows.push_back(int(r));
        }
        for (int i : group.parts) {
            const TDilecInfo &part = m_parts[size_t(i)];
            if (!PlaceableSize(part)) {
                layout.invalid.push_back(i);
                continue;
            }
            const double w = Cross() ? part.Sirka : part.Delka;
            const double h = Cross() ? part.Delka : part.Sirka;
            layout.problem.items.push_back({w + kerf, h + kerf});
            layout.items.push_back(i);
        }
        layout.solution = TPlanOptimizer(layout.problem).Run(settings);
        const TOptScore score = ::ScoreOf(layout.problem, layout.solution);
        layout.score = {score.unplaced + int(layout.invalid.size()), score.boards, score.price};
        return layout;
    }

    static TGroupScore ScoreOf(const TNarezovyPlan &plan, const TPartGroup &group)
    {
        TGroupScore score;
        for (int g = 0; g < plan.DeskyCount(); ++g) {
            const TDesky &desky = *plan.GetDesky(g);
            if (desky.Dekor() != group.Dekor || desky.Tloustka() != group.Tloustka)
                continue;
            score.boards += desky.DeskaCount();
            for (int d = 0; d < desky.DeskaCount(); ++d)
                score.price += desky.GetDeska(d)->CenaHruba();
        }
        for (int i = 0; i < plan.NezarazeneCount(); ++i) {
            const TDilec &part = *plan.GetNezarazeny(i);
            score.unplaced += part.Dekor() == group.Dekor && part.Tloustka() == group.Tloustka;
        }
        return score;
    }

    void CopyGroup(TNarezovyPlan &plan, const TNarezovyPlan &from, const TPartGroup &group) const
    {
        for (int g = 0; g < from.DeskyCount(); ++g) {
            const TDesky &source = *from.GetDesky(g);
            if (source.Dekor() != group.Dekor || source.Tloustka() != group.Tloustka)
                continue;
            const auto row = std::find_if(m_input.stock.begin(), m_input.stock.end(),
                [&](const TSkladRow &r) { return r.idSklad == source.idSklad(); });
            TDesky &desky = plan.AppendDesky(*row, from.OtocitUnicolor());
            for (int d = 0; d < source.DeskaCount(); ++d) {
                const TDeska &board = *source.GetDeska(d);
                TDeska &deska = desky.AppendDeska();
                for (int r = 0; r < board.RadekCount(); ++r) {
                    const TDeskaRadek &strip = *board.GetRadek(r);
                    TDeskaRadek &radek = deska.AppendRadek(strip.Rect());
                    for (int i = 0; i < strip.DilecCount(); ++i) {
                        const TDilec &part = *strip.GetDilec(i);
                        auto dilec = std::make_unique<TDilec>(part.Info());
                        radek.AddAt(dilec, part.Outer().X1(), part.Outer().Y1());
                    }
                }
            }
        }
        for (int i = 0; i < from.NezarazeneCount(); ++i) {
            const TDilec &part = *from.GetNezarazeny(i);
            if (part.Dekor() == group.Dekor && part.Tloustka() == group.Tloustka)
                plan.AppendNezarazeny(std::make_unique<TDilec>(part.Info()));
        }
    }

    void Lay(TNarezovyPlan &plan, const TGroupLayout &layout) const
    {
        std::vector<TDesky *> groups(layout.rows.size(), nullptr);
        for (const TOptBoard &board : layout.solution.boards) {
            const size_t bin = size_t(board.bin);
            if (!groups[bin])
                groups[bin] =
                    &plan.AppendDesky(m_input.stock[size_t(layout.rows[bin])], layout.turn);
            LayBoard(groups[bin]->AppendDeska(), board, layout);
        }
        for (int item : layout.solution.unplaced)
            plan.AppendNezarazeny(
                std::make_unique<TDilec>(m_parts[size_t(layout.items[size_t(item)])]));
        for (int i : layout.invalid)
            plan.AppendNezarazeny(std::make_unique<TDilec>(m_parts[size_t(i)]));
    }

    // The optimizer's frame has strips along its W: along X for cross strips, along Y otherwise.
    void LayBoard(TDeska &deska, const TOptBoard &board, const TGroupLayout &layout) const
    {
        const TPozice &m = m_parameters.Samovani;
        const TPozice &b = deska.Rect();
        double depth = 0;
        for (const TOptStrip &strip : board.strips) {
            const TPozice rect = Cross()
                ? TPozice(b.X1() + m.X1(), b.Y1() + m.Y1() + depth, b.X2() - m.X2(),
                    b.Y1() + m.Y1() + depth + strip.height)
                : TPozice(b.X1() + m.X1() + depth, b.Y1() + m.Y1(),
                    b.X1() + m.X1() + depth + strip.height, b.Y2() - m.Y2());
            TDeskaRadek &radek = deska.AppendRadek(rect);
            double along = 0;
            for (const TOptStack &stack : strip.stacks) {
                double within = 0;
                for (int item : stack.items) {
                    auto dilec =
                        std::make_unique<TDilec>(m_parts[size_t(layout.items[size_t(item)])]);
                    const double x = Cross() ? rect.X1() + along : rect.X1() + within;
                    const double y = Cross() ? rect.Y1() + within : rect.Y1() + along;
                    radek.AddAt(dilec, x, y);
                    within += layout.problem.items[size_t(item)].h;
                }
                along += stack.width;
            }
            depth += strip.height;
        }
    }

    const std::vector<TDilecInfo> &m_parts;
    const TPlanCInput &m_input;
    const TPlanCSettings &m_settings;
    const TPlanParameters &m_parameters;
};

} // namespace

std::unique_ptr<TNarezovyPlan> ComputePlanC(const std::vector<TDilecInfo> &parts,
    const TPlanCInput &input, const TNarezovyPlan &a, const TNarezovyPlan &b,
    const TPlanCSettings &settings)
{
    TPlanCInput complete = input;
    if (!complete.parameters)
        complete.parameters = std::make_shared<const TPlanParameters>();
    if (!complete.options)
        complete.options = std::make_shared<TPlanOptions>();
    return TPlanCBuilder(parts, complete, settings).Build(a, b);
}
