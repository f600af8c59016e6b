// SPDX-License-Identifier: GPL-3.0-or-later
// Runs plans A and B over the standard bin packing instances and prints the
// boards used per class against the best-known counts, the yield and the time.
//   cutplan_2bp [FOLDER] [--lengthwise]
#include "cutplan/uPlanComputation.h"
#include "uBinPackingInstances.h"

#include <cmath>
#include <exception>
#include <map>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

struct TClassTotals
{
    int instances = 0;
    int boardsA = 0;
    int boardsB = 0;
    int lowerBound = 0;
    int best3nho = 0;
    int bestOriented = 0;
    int unplaced = 0;
    double partArea = 0;
    double boardAreaA = 0;
    double boardAreaB = 0;
    double milliseconds = 0;

    void Add(const TClassTotals &o)
    {
        instances += o.instances;
        boardsA += o.boardsA;
        boardsB += o.boardsB;
        lowerBound += o.lowerBound;
        best3nho += o.best3nho;
        bestOriented += o.bestOriented;
        unplaced += o.unplaced;
        partArea += o.partArea;
        boardAreaA += o.boardAreaA;
        boardAreaB += o.boardAreaB;
        milliseconds += o.milliseconds;
    }
};

TClassTotals Solve(const TBinInstance &instance, int typRezu)
{
    TComputationInput input;
    // Enough boards of the one size, no kerf, no trims, one decor and thickness.
    input.stock = {
        {1, instance.wBin, instance.hBin, 18, instance.n, QStringLiteral("X"), 1, false}};
    auto parameters = std::make_shared<TPlanParameters>();
    parameters->TypRezu = typRezu;
    parameters->SirkaPily = 0;
    input.parameters = parameters;
    TPartTable table;
    TClassTotals totals;
    for (const TBinItem &item : instance.items) {
        TPartRow row;
        row.idZakazkaKorpusDilce = int(table.size()) + 1;
        row.Delka = item.h;
        row.Sirka = item.w;
        row.Tloustka = 18;
        row.Dekor = QStringLiteral("X");
        table.push_back(row);
        totals.partArea += item.h * item.w;
    }
    TPlanPair plans;
    QElapsedTimer timer;
    timer.start();
    ComputePlans(plans, table, input);
    totals.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    const double binArea = instance.hBin * instance.wBin;
    totals.instances = 1;
    totals.boardsA = int(plans.A->AllDesky().size());
    totals.boardsB = int(plans.B->AllDesky().size());
    totals.boardAreaA = totals.boardsA * binArea;
    totals.boardAreaB = totals.boardsB * binArea;
    totals.lowerBound = int(std::ceil(totals.partArea / binArea - 1e-9));
    totals.unplaced = plans.A->NezarazeneCount() + plans.B->NezarazeneCount();
    return totals;
}

QString Row(const QString &name, const TClassTotals &t)
{
    return QString::asprintf("%-6s %5d %8d %8d %6d %8d %7.3f %9d %7.3f %7.2f %7.2f %9.1f %5d",
        qPrintable(name), t.instances, t.boardsA, t.boardsB, t.lowerBound, t.best3nho,
        double(t.boardsA) / t.best3nho, t.bestOriented, double(t.boardsA) / t.bestOriented,
        100 * t.partArea / t.boardAreaA, 100 * t.partArea / t.boardAreaB, t.milliseconds,
        t.unplaced);
}

// The argument first, then the environment, then the folder given at configure time.
QString InstanceFolder(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        return arguments.first();
    const QString environment = qEnvironmentVariable("KORVEL_2BP_DIR");
    return environment.isEmpty() ? QStringLiteral(KORVEL_2BP_DIR) : environment;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const int typRezu = arguments.removeAll(QStringLiteral("--lengthwise")) ? 1 : 0;
    QTextStream out(stdout);
    const QString folder = InstanceFolder(arguments);
    if (folder.isEmpty()) {
        out << "usage: cutplan_2bp [--lengthwise] FOLDER (or KORVEL_2BP_DIR in the environment"
               " or at configure time)" << Qt::endl;
        return 2;
    }
    try {
        const std::vector<TBinInstance> instances = ReadBinInstances(folder);
        const QHash<QString, int> best3nho = ReadBestKnown(folder + QStringLiteral("/bk_3nho.csv"));
        const QHash<QString, int> bestOriented =
            ReadBestKnown(folder + QStringLiteral("/bk_oriented.csv"));
        std::map<int, TClassTotals> classes;
        for (const TBinInstance &instance : instances) {
            TClassTotals totals = Solve(instance, typRezu);
            totals.best3nho = best3nho.value(instance.Key());
            totals.bestOriented = bestOriented.value(instance.Key());
            classes[instance.cls].Add(totals);
        }
        out << (typRezu == 0 ? "Cross strips" : "Lengthwise strips") << ", " << instances.size()
            << " instances from " << folder << Qt::endl;
        out << "class   inst  boardsA  boardsB     L0  bk_3nho  A/3nho  bk_orient  A/orient yieldA%"
               " yieldB%   time_ms unpl"
            << Qt::endl;
        TClassTotals all;
        for (const auto &[cls, totals] : classes) {
            out << Row(QString::number(cls), totals) << Qt::endl;
            all.Add(totals);
        }
        out << Row(QStringLiteral("total"), all) << Qt::endl;
    } catch (const std::exception &e) {
        out << "error: " << e.what() << Qt::endl;
        return 1;
    }
    return 0;
}
