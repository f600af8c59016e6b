// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanOptimizer.h"

#include "uPlanLowerBound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <thread>

namespace {

// Sizes summed in a different order may differ by an ulp from the model's.
constexpr double kEps = 1e-7;
// Item orders: by height, by value, by width, by area; each board tries the first kOrders.
constexpr int kVariants = 4;
constexpr int kOrders = 2;

bool Fits(double size, double room)
{
    return size <= room + kEps;
}

// A small generator of our own, so that every standard library draws the same numbers.
class TRandom
{
public:
    explicit TRandom(std::uint64_t seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }
    double Uniform()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t m_state;
};

struct TFill
{
    TOptBoard board;
    std::vector<int> packed;
    double value = 0;
    double area = 0;
};

// One chain of constructions: each lays the boards one after another, filling
// every board with the best of a few item orders; between constructions the
// items of badly filled boards gain value, so that the next construction
// places them earlier and better.
class TChain
{
public:
    TChain(const TOptProblem &problem, const std::vector<int> &placeable, int seed,
        long long allowance, std::function<bool()> stop)
        : m_problem(problem)
        , m_placeable(placeable)
        , m_random(std::uint64_t(seed) + 1)
        , m_value(problem.items.size())
        , m_stamp(problem.items.size(), 0)
        , m_placed(problem.items.size(), 0)
        , m_seed(seed)
        , m_allowance(allowance)
        , m_stop(std::move(stop))
    {
        for (size_t i = 0; i < m_value.size(); ++i)
            m_value[i] = Area(int(i)) + kEps;
    }

    // Stops once `boards` boards leave parts over: such a layout cannot win.
    TOptSolution Construct(int iteration, size_t boards = std::numeric_limits<size_t>::max())
    {
        std::vector<std::vector<int>> orders = Orders(iteration);
        std::fill(m_placed.begin(), m_placed.end(), 0);
        std::vector<int> used(m_problem.counts.size(), 0);
        TOptSolution solution;
        size_t remaining = m_placeable.size();
        while (remaining > 0 && solution.boards.size() < boards && !m_stop()) {
            TFill best;
            bool bestComplete = false;
            bool found = false;
            for (size_t b = 0; b < m_problem.bins.size(); ++b) {
                const TOptBin &bin = m_problem.bins[b];
                if (used[size_t(bin.stock)] >= m_problem.counts[size_t(bin.stock)])
                    continue;
                for (const std::vector<int> &order : orders) {
                    TFill fill = Fill(int(b), order);
                    if (fill.packed.empty())
                        continue;
                    const bool complete = fill.packed.size() == remaining;
                    if (!found || Better(fill, complete, best, bestComplete)) {
                        best = std::move(fill);
                        bestComplete = complete;
                        found = true;
                    }
                }
            }
            if (!found)
                break;
            for (int item : best.packed)
                m_placed[size_t(item)] = 1;
            remaining -= best.packed.size();
            ++used[size_t(m_problem.bins[size_t(best.board.bin)].stock)];
            solution.boards.push_back(std::move(best.board));
            Compact(orders);
        }
        for (int item : m_placeable)
            if (!m_placed[size_t(item)])
                solution.unplaced.push_back(item);
        Improve(solution);
        Learn(solution);
        return solution;
    }

    // Empties the weakest board into the others: each other board is laid
    // again together with the weakest one's parts, and kept when it takes more
    // of them while the rest still fits the weakest board.
    void Improve(TOptSolution &solution)
    {
        const long long n = (long long)m_placeable.size();
        const long long limit = m_units + std::min(40 * n * n, m_allowance / 4) + 100000;
        MoveIntoGaps(solution);
        while (solution.boards.size() >= 2 && m_units < limit) {
            bool improved = false;
            const std::vector<size_t> weak = Weakest(solution, 1);
            for (size_t from : weak) {
                for (size_t b = 0; b < solution.boards.size() && !improved; ++b)
                    if (b != from)
                        improved = Merge(solution, b, from);
                if (improved)
                    break;
            }
            if (!improved)
                break;
        }
        if (!solution.boards.empty())
            std::swap(solution.boards[Weakest(solution, 1).front()], solution.boards.back());
    }

    // Moves parts of the weakest board into the room other boards leave: under
    // a stack, after a strip's last stack, below the last strip.
    void MoveIntoGaps(TOptSolution &solution)
    {
        if (solution.boards.size() < 2)
            return;
        const size_t weakest = Weakest(solution, 1).front();
        TOptBoard &from = solution.boards[weakest];
        for (TOptStrip &strip : from.strips)
            for (TOptStack &stack : strip.stacks)
                for (size_t k = 0; k < stack.items.size();) {
                    bool moved = false;
                    for (size_t b = 0; b < solution.boards.size() && !moved; ++b)
                        if (b != weakest)
                            moved = PlaceInGap(solution.boards[b], stack.items[k]);
                    if (moved)
                        stack.items.erase(stack.items.begin() + long(k));
                    else
                        ++k;
                }
        if (BoardArea(from) <= 0 && CountItems(from) == 0)
            solution.boards.erase(solution.boards.begin() + long(weakest));
    }

    static size_t CountItems(const TOptBoard &board)
    {
        size_t n = 0;
        ForEachItem(board, [&](int) { ++n; });
        return n;
    }

    bool PlaceInGap(TOptBoard &board, int item)
    {
        const TOptItem &it = m_problem.items[size_t(item)];
        const TOptBin &bin = m_problem.bins[size_t(board.bin)];
        for (TOptStrip &strip : board.strips) {
            double length = 0;
            for (TOptStack &stack : strip.stacks) {
                ++m_units;
                length += stack.width;
                double depth = 0;
                for (int i : stack.items)
                    depth += m_problem.items[size_t(i)].h;
                if (Fits(it.w, stack.width) && Fits(it.h, strip.height - depth)) {
                    stack.items.push_back(item);
                    return true;
                }
            }
            if (Fits(it.h, strip.height) && Fits(it.w, bin.W - length)) {
                strip.stacks.push_back({it.w, {item}});
                return true;
            }
        }
        if (Fits(it.w, bin.W) && Fits(it.h, bin.H - board.UsedHeight())) {
            TOptStrip strip;
            strip.height = it.h;
            strip.stacks.push_back({it.w, {item}});
            board.strips.push_back(std::move(strip));
            return true;
        }
        return false;
    }

    double FillOf(const TOptBoard &board) const
    {
        const TOptBin &bin = m_problem.bins[size_t(board.bin)];
        return BoardArea(board) / std::max(bin.W * bin.H, kEps);
    }

    // The `count` least filled boards, least first.
    std::vector<size_t> Weakest(const TOptSolution &solution, size_t count) const
    {
        std::vector<size_t> order(solution.boards.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return FillOf(solution.boards[a]) < FillOf(solution.boards[b]);
        });
        order.resize(std::min(count, order.size()));
        return order;
    }

    double BoardArea(const TOptBoard &board) const
    {
        double area = 0;
        ForEachItem(board, [&](int i) { area += Area(i); });
        return area;
    }

    bool Merge(TOptSolution &solution, size_t into, size_t from)
    {
        std::vector<int> pool;
        ForEachItem(solution.boards[into], [&](int i) { pool.push_back(i); });
        ForEachItem(solution.boards[from], [&](int i) { pool.push_back(i); });
        for (int i : pool)
            m_placed[size_t(i)] = 0;
        const double before = BoardArea(solution.boards[into]);
        TFill best = BestByArea(solution.boards[into].bin, pool);
        bool merged = false;
        if (best.area > before + kEps) {
            for (int i : best.packed)
                m_placed[size_t(i)] = 1;
            std::vector<int> rest;
            for (int i : pool)
                if (!m_placed[size_t(i)])
                    rest.push_back(i);
            if (rest.empty()) {
                solution.boards[into] = std::move(best.board);
                solution.boards.erase(solution.boards.begin() + long(from));
                merged = true;
            } else {
                TFill left = BestByArea(solution.boards[from].bin, rest);
                if (left.packed.size() == rest.size()) {
                    solution.boards[into] = std::move(best.board);
                    solution.boards[from] = std::move(left.board);
                    merged = true;
                }
            }
        }
        for (int i : pool)
            m_placed[size_t(i)] = 1;
        return merged;
    }

    // The fullest of a few layouts of `pool` on one board.
    TFill BestByArea(int bin, const std::vector<int> &pool)
    {
        TFill best;
        for (int v = 0; v < kVariants; ++v) {
            std::vector<int> order = pool;
            std::stable_sort(
                order.begin(), order.end(), [&](int a, int b) { return Key(v, a) > Key(v, b); });
            TFill fill = Fill(bin, order);
            if (fill.area > best.area + kEps || best.packed.empty())
                best = std::move(fill);
        }
        return best;
    }

    double Key(int variant, int i) const
    {
        const TOptItem &it = m_problem.items[size_t(i)];
        return variant == 0 ? it.h * 1e6 + it.w
            : variant == 1  ? m_value[size_t(i)]
            : variant == 2  ? it.w * 1e6 + it.h
                            : it.w * it.h;
    }

    long long Units() const { return m_units; }

private:
    double Area(int item) const
    {
        const TOptItem &it = m_problem.items[size_t(item)];
        return it.w * it.h;
    }

    std::vector<std::vector<int>> Orders(int iteration)
    {
        // Keys: descending height, value, width and area; later constructions shake them.
        const double shake = iteration == 0 && m_seed == 0 ? 0 : 0.25;
        std::vector<std::vector<int>> orders;
        const int variants = kOrders;
        for (int v = 0; v < variants; ++v) {
            std::vector<std::pair<double, int>> keyed;
            keyed.reserve(m_placeable.size());
            for (int i : m_placeable) {
                double key = Key(v % kVariants, i);
                if (shake > 0 && v != 0)
                    key *= 1 + (v >= kVariants ? 2 : 1) * shake * (m_random.Uniform() - 0.5);
                keyed.emplace_back(-key, i);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                [](const auto &a, const auto &b) { return a.first < b.first; });
            std::vector<int> order;
            order.reserve(keyed.size());
            for (const auto &k : keyed)
                order.push_back(k.second);
            orders.push_back(std::move(order));
        }
        return orders;
    }

    void Compact(std::vector<std::vector<int>> &orders) const
    {
        for (std::vector<int> &order : orders)
            order.erase(std::remove_if(order.begin(), order.end(),
                            [this](int i) { return m_placed[size_t(i)] != 0; }),
                order.end());
    }

    bool Free(int item) const
    {
        return !m_placed[size_t(item)] && m_stamp[size_t(item)] != m_trial;
    }

    void Take(int item, TFill &fill)
    {
        m_stamp[size_t(item)] = m_trial;
        fill.packed.push_back(item);
        fill.value += m_value[size_t(item)];
        fill.area += Area(item);
    }

    TFill Fill(int bin, const std::vector<int> &order)
    {
        // Looking ahead costs a few plain fills per choice; large orders get less of it.
        m_seedCount = m_stackSeeds = order.size() <= 300 ? 5 : order.size() <= 2000 ? 2 : 1;
        ++m_trial;
        const TOptBin &b = m_problem.bins[size_t(bin)];
        TFill fill;
        fill.board.bin = bin;
        double depth = 0;
        for (;;) {
            // Strips opened by a few different heights, each judged by the
            // board it leads to when the rest is filled plainly.
            const std::vector<int> seeds = Seeds(order, b.W, b.H - depth);
            if (seeds.empty())
                break;
            int chosen = seeds.front();
            if (seeds.size() > 1) {
                double bestValue = -1;
                for (int seed : seeds) {
                    TFill trial;
                    TOptStrip strip;
                    strip.height = m_problem.items[size_t(seed)].h;
                    FillStrip(strip, b.W, seed, order, trial, true);
                    RollOut(order, b.W, b.H - depth - strip.height, trial);
                    if (trial.value > bestValue * (1 + 1e-12)) {
                        bestValue = trial.value;
                        chosen = seed;
                    }
                    for (int i : trial.packed)
                        m_stamp[size_t(i)] = 0;
                }
            }
            TOptStrip strip;
            strip.height = m_problem.items[size_t(chosen)].h;
            FillStrip(strip, b.W, chosen, order, fill);
            depth += strip.height;
            fill.board.strips.push_back(std::move(strip));
        }
        return fill;
    }

    // The rest of a board filled with the first fitting strip each time.
    void RollOut(const std::vector<int> &order, double length, double depth, TFill &fill)
    {
        for (;;) {
            const int seed = FirstFree(order, length, depth);
            if (seed < 0)
                return;
            TOptStrip strip;
            strip.height = m_problem.items[size_t(seed)].h;
            FillStrip(strip, length, seed, order, fill, true);
            depth -= strip.height;
        }
    }

    // The first fitting item of the order, then the next ones of other heights.
    std::vector<int> Seeds(const std::vector<int> &order, double w, double h)
    {
        std::vector<int> seeds;
        for (int i : order) {
            ++m_units;
            const TOptItem &it = m_problem.items[size_t(i)];
            if (!Free(i) || !Fits(it.w, w) || !Fits(it.h, h))
                continue;
            bool seen = false;
            for (int s : seeds)
                seen = seen || std::abs(m_problem.items[size_t(s)].h - it.h) <= kEps;
            if (!seen)
                seeds.push_back(i);
            if (int(seeds.size()) >= m_seedCount)
                break;
        }
        return seeds;
    }

    int FirstFree(const std::vector<int> &order, double w, double h)
    {
        for (int i : order) {
            ++m_units;
            const TOptItem &it = m_problem.items[size_t(i)];
            if (Free(i) && Fits(it.w, w) && Fits(it.h, h))
                return i;
        }
        return -1;
    }

    void FillStrip(TOptStrip &strip, double length, int seed, const std::vector<int> &order,
        TFill &fill, bool plain = false)
    {
        double x = 0;
        while (seed >= 0) {
            TOptStack stack = BuildStack(seed, strip.height, order, fill);
            x += stack.width;
            strip.stacks.push_back(std::move(stack));
            seed = plain || m_stackSeeds < 2 ? FirstFree(order, length - x, strip.height)
                                             : NextStack(order, length - x, strip.height);
        }
    }

    TOptStack BuildStack(int seed, double height, const std::vector<int> &order, TFill &fill)
    {
        TOptStack stack;
        stack.width = m_problem.items[size_t(seed)].w;
        double room = height - m_problem.items[size_t(seed)].h;
        stack.items.push_back(seed);
        Take(seed, fill);
        for (int i : order) {
            ++m_units;
            const TOptItem &it = m_problem.items[size_t(i)];
            if (Free(i) && Fits(it.w, stack.width) && Fits(it.h, room)) {
                stack.items.push_back(i);
                Take(i, fill);
                room -= it.h;
            }
        }
        return stack;
    }

    // Of a few stack widths, the one after which the plainly filled rest of the strip holds most.
    int NextStack(const std::vector<int> &order, double length, double height)
    {
        std::vector<int> seeds;
        for (int i : order) {
            ++m_units;
            const TOptItem &it = m_problem.items[size_t(i)];
            if (!Free(i) || !Fits(it.w, length) || !Fits(it.h, height))
                continue;
            bool seen = false;
            for (int s : seeds)
                seen = seen || std::abs(m_problem.items[size_t(s)].w - it.w) <= kEps;
            if (!seen)
                seeds.push_back(i);
            if (int(seeds.size()) >= m_stackSeeds)
                break;
        }
        if (seeds.size() < 2)
            return seeds.empty() ? -1 : seeds.front();
        int chosen = seeds.front();
        double bestValue = -1;
        for (int seed : seeds) {
            TFill trial;
            TOptStrip rest;
            rest.height = height;
            const double w = m_problem.items[size_t(seed)].w;
            BuildStack(seed, height, order, trial);
            const int next = FirstFree(order, length - w, height);
            if (next >= 0)
                FillStrip(rest, length - w, next, order, trial, true);
            if (trial.value > bestValue * (1 + 1e-12)) {
                bestValue = trial.value;
                chosen = seed;
            }
            for (int i : trial.packed)
                m_stamp[size_t(i)] = 0;
        }
        return chosen;
    }

    // A board that takes all the rest wins, the cheapest and shallowest first;
    // otherwise the most value, weighed by the fill where board sizes differ.
    bool Better(const TFill &a, bool aComplete, const TFill &b, bool bComplete) const
    {
        if (aComplete != bComplete)
            return aComplete;
        const TOptBin &binA = m_problem.bins[size_t(a.board.bin)];
        const TOptBin &binB = m_problem.bins[size_t(b.board.bin)];
        if (aComplete) {
            if (binA.price != binB.price)
                return binA.price < binB.price;
            return a.board.UsedHeight() < b.board.UsedHeight() - kEps;
        }
        const bool oneSize = m_problem.bins.size() == 1;
        const double scoreA = oneSize ? a.value : a.value * a.area / (binA.W * binA.H);
        const double scoreB = oneSize ? b.value : b.value * b.area / (binB.W * binB.H);
        return scoreA > scoreB * (1 + 1e-12);
    }

    void Learn(const TOptSolution &solution)
    {
        for (const TOptBoard &board : solution.boards) {
            const TOptBin &bin = m_problem.bins[size_t(board.bin)];
            double area = 0;
            ForEachItem(board, [&](int i) { area += Area(i); });
            const double fill = std::max(area / std::max(bin.W * bin.H, kEps), 0.05);
            ForEachItem(board, [&](int i) {
                m_value[size_t(i)] = 0.7 * m_value[size_t(i)] + 0.3 * (Area(i) + kEps) / fill;
            });
        }
    }

    template <class F> static void ForEachItem(const TOptBoard &board, F f)
    {
        for (const TOptStrip &strip : board.strips)
            for (const TOptStack &stack : strip.stacks)
                for (int i : stack.items)
                    f(i);
    }

    const TOptProblem &m_problem;
    const std::vector<int> &m_placeable;
    TRandom m_random;
    std::vector<double> m_value;
    std::vector<int> m_stamp;
    std::vector<char> m_placed;
    int m_trial = 0;
    int m_seed;
    long long m_allowance;
    std::function<bool()> m_stop;
    int m_seedCount = 5;
    int m_stackSeeds = 5;
    long long m_units = 0;
};

// The last board's area, smaller is closer to saving a board.
double LastArea(const TOptProblem &problem, const TOptSolution &solution)
{
    if (solution.boards.empty())
        return 0;
    double area = 0;
    for (const TOptStrip &strip : solution.boards.back().strips)
        for (const TOptStack &stack : strip.stacks)
            for (int i : stack.items)
                area += problem.items[size_t(i)].w * problem.items[size_t(i)].h;
    return area;
}

// Inside a chain: the score, with the last board's area before the free depth.
bool SearchBetter(const TOptProblem &problem, const TOptSolution &a, const TOptSolution &b)
{
    const TOptScore sa = ScoreOf(problem, a);
    const TOptScore sb = ScoreOf(problem, b);
    if (sa.unplaced != sb.unplaced || sa.boards != sb.boards
        || std::abs(sa.price - sb.price) > 1e-9 * std::max(1.0, std::abs(sb.price)))
        return sa < sb;
    return LastArea(problem, a) < LastArea(problem, b) - kEps;
}

struct TChainResult
{
    TOptSolution best;
    bool done = false;
};

// Parts moved away leave empty stacks and strips, and room a strip no longer needs.
void Tidy(const TOptProblem &problem, TOptBoard &board)
{
    for (TOptStrip &strip : board.strips) {
        std::erase_if(strip.stacks, [](const TOptStack &stack) { return stack.items.empty(); });
        double height = 0;
        for (TOptStack &stack : strip.stacks) {
            double depth = 0;
            for (int i : stack.items)
                depth += problem.items[size_t(i)].h;
            height = std::max(height, depth);
        }
        strip.height = std::min(strip.height, height);
    }
    std::erase_if(board.strips, [](const TOptStrip &strip) { return strip.stacks.empty(); });
}

} // namespace

double TOptBoard::UsedHeight() const
{
    double h = 0;
    for (const TOptStrip &strip : strips)
        h += strip.height;
    return h;
}

bool TOptScore::operator<(const TOptScore &other) const
{
    if (unplaced != other.unplaced)
        return unplaced < other.unplaced;
    if (boards != other.boards)
        return boards < other.boards;
    if (std::abs(price - other.price) > 1e-9 * std::max(1.0, std::abs(other.price)))
        return price < other.price;
    return lastFree > other.lastFree + kEps;
}

TOptScore ScoreOf(const TOptProblem &problem, const TOptSolution &solution)
{
    TOptScore score;
    score.unplaced = int(solution.unplaced.size());
    score.boards = int(solution.boards.size());
    for (const TOptBoard &board : solution.boards)
        score.price += problem.bins[size_t(board.bin)].price;
    if (!solution.boards.empty()) {
        const TOptBoard &last = solution.boards.back();
        score.lastFree = problem.bins[size_t(last.bin)].H - last.UsedHeight();
    }
    return score;
}

TPlanOptimizer::TPlanOptimizer(TOptProblem problem)
    : m_problem(std::move(problem))
{
    // Stopping early at the bound is exact only where every board costs the same.
    if (m_problem.bins.size() == 1) {
        const TOptBin &bin = m_problem.bins.front();
        std::vector<TBoundItem> items;
        for (const TOptItem &it : m_problem.items)
            if (Fits(it.w, bin.W) && Fits(it.h, bin.H))
                items.push_back({it.w, it.h});
        m_lowerBound = BoardLowerBound(items, {{bin.W, bin.H, 1 << 30, false}}).strong;
    }
}

TOptSolution TPlanOptimizer::Run(const TOptSettings &settings) const
{
    std::vector<int> placeable;
    TOptSolution rejected;
    for (size_t i = 0; i < m_problem.items.size(); ++i) {
        const TOptItem &it = m_problem.items[i];
        const bool fitsSome =
            std::any_of(m_problem.bins.begin(), m_problem.bins.end(), [&](const TOptBin &bin) {
                return m_problem.counts[size_t(bin.stock)] > 0 && Fits(it.w, bin.W)
                    && Fits(it.h, bin.H);
            });
        (fitsSome ? placeable : rejected.unplaced).push_back(int(i));
    }
    const int threads = settings.threads > 0
        ? settings.threads
        : std::max(1, int(std::thread::hardware_concurrency()));
    const long long allowance = (long long)(std::max(0.0, settings.timeLimit) * kUnitsPerSecond);
    const auto start = std::chrono::steady_clock::now();
    const double safety = std::max(0.05, settings.safetyFactor * settings.timeLimit);
    auto stopNow = [&] {
        if (settings.cancel && settings.cancel->load())
            return true;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() > safety;
    };
    std::vector<TChainResult> results(static_cast<size_t>(threads));
    auto runChain = [&](int c) {
        TChain chain(m_problem, placeable, c, allowance, stopNow);
        TOptSolution best = chain.Construct(0);
        for (int iteration = 1;; ++iteration) {
            if (best.unplaced.empty() && int(best.boards.size()) <= m_lowerBound)
                break;
            if (chain.Units() >= allowance || stopNow())
                break;
            // A layout two boards over the best is beyond repair; stop it early.
            const size_t bound =
                best.unplaced.empty() ? best.boards.size() + 1 : std::numeric_limits<size_t>::max();
            TOptSolution next = chain.Construct(iteration, bound);
            if (SearchBetter(m_problem, next, best))
                best = std::move(next);
        }
        results[size_t(c)].best = std::move(best);
        results[size_t(c)].done = true;
    };
    std::vector<std::thread> pool;
    for (int c = 1; c < threads; ++c)
        pool.emplace_back(runChain, c);
    runChain(0);
    for (std::thread &t : pool)
        t.join();
    size_t winner = 0;
    for (size_t c = 1; c < results.size(); ++c)
        if (SearchBetter(m_problem, results[c].best, results[winner].best))
            winner = c;
    TOptSolution best = std::move(results[winner].best);
    best.unplaced.insert(best.unplaced.end(), rejected.unplaced.begin(), rejected.unplaced.end());
    std::sort(best.unplaced.begin(), best.unplaced.end());
    for (TOptBoard &board : best.boards)
        Tidy(m_problem, board);
    std::erase_if(best.boards, [](const TOptBoard &board) { return board.strips.empty(); });
    // Within each stock the board of least used depth goes last, so its remnant is the largest.
    std::stable_sort(
        best.boards.begin(), best.boards.end(), [this](const TOptBoard &a, const TOptBoard &b) {
            return m_problem.bins[size_t(a.bin)].stock < m_problem.bins[size_t(b.bin)].stock;
        });
    for (size_t from = 0; from < best.boards.size();) {
        size_t to = from;
        const int stock = m_problem.bins[size_t(best.boards[from].bin)].stock;
        while (
            to < best.boards.size() && m_problem.bins[size_t(best.boards[to].bin)].stock == stock)
            ++to;
        size_t least = from;
        for (size_t i = from; i < to; ++i)
            if (best.boards[i].UsedHeight() < best.boards[least].UsedHeight() - kEps)
                least = i;
        std::rotate(best.boards.begin() + long(least), best.boards.begin() + long(least) + 1,
            best.boards.begin() + long(to));
        from = to;
    }
    return best;
}
