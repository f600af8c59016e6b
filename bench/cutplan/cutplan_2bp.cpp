// SPDX-License-Identifier: GPL-3.0-or-later
// Runs plans A and C over the standard bin packing instances and prints the
// boards used per class against the best-known counts, the yield and the time.
// The stock has grain, so plan B lays exactly as plan A and is not shown.
//   cutplan_2bp [FOLDER] [--lengthwise] [--time-limit S] [--threads N] [--each]
// --each adds one line per instance.
// FOLDER defaults to KORVEL_2BP_DIR from the environment, then the build's own.
#include "cutplan/uPlanComputation.h"
#include "uBinPackingInstances.h"

#include <cmath>
#include <exception>
#include <map>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QtGlobal>

namespace {

struct TClassTotals
{
    int instances = 0;
    int boardsA = 0;
    int boardsC = 0;
    int lowerBound = 0;
    int best3nho = 0;
    int bestOriented = 0;
    int unplaced = 0;
    double partArea = 0;
    double boardAreaA = 0;
    double boardAreaC = 0;
    double millisecondsA = 0;
    double millisecondsC = 0;

    void Add(const TClassTotals &o)
    {
        instances += o.instances;
        boardsA += o.boardsA;
        boardsC += o.boardsC;
        lowerBound += o.lowerBound;
        best3nho += o.best3nho;
        bestOriented += o.bestOriented;
        unplaced += o.unplaced;
        partArea += o.partArea;
        boardAreaA += o.boardAreaA;
        boardAreaC += o.boardAreaC;
        millisecondsA += o.millisecondsA;
        millisecondsC += o.millisecondsC;
    }
};

struct TRunSettings
{
    int typRezu = 0;
    TPlanCSettings planC;
};

TClassTotals Solve(const TBinInstance &instance, const TRunSettings &run)
{
    TComputationInput input;
    // Enough boards of the one size, no kerf, no trims, one decor and thickness.
    input.stock = {
        {1, instance.wBin, instance.hBin, 18, instance.n, QStringLiteral("X"), 1, false}};
    auto parameters = std::make_shared<TPlanParameters>();
    parameters->TypRezu = run.typRezu;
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
    totals.millisecondsA = double(timer.nsecsElapsed()) / 1e6;
    // Plan C is computed with A and B, which it starts from.
    input.planC = &run.planC;
    timer.restart();
    ComputePlans(plans, table, input);
    totals.millisecondsC = double(timer.nsecsElapsed()) / 1e6;
    const double binArea = instance.hBin * instance.wBin;
    totals.instances = 1;
    totals.boardsA = int(plans.A->AllDesky().size());
    totals.boardsC = int(plans.C->AllDesky().size());
    totals.boardAreaA = totals.boardsA * binArea;
    totals.boardAreaC = totals.boardsC * binArea;
    totals.lowerBound = int(std::ceil(totals.partArea / binArea - 1e-9));
    totals.unplaced = plans.A->NezarazeneCount() + plans.C->NezarazeneCount();
    return totals;
}

QString Row(const QString &name, const TClassTotals &t)
{
    return QString::asprintf("%-6s %5d %6d %8d %8d %7.4f %7.4f %9d %7.2f %7.2f %9.1f %9.1f %5d",
        qPrintable(name), t.instances, t.lowerBound, t.best3nho, t.boardsA,
        double(t.boardsA) / t.best3nho, double(t.boardsC) / t.best3nho, t.boardsC,
        100 * t.partArea / t.boardAreaA, 100 * t.partArea / t.boardAreaC, t.millisecondsA,
        t.millisecondsC, t.unplaced);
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
    const bool each = arguments.removeAll(QStringLiteral("--each")) > 0;
    TRunSettings run;
    run.typRezu = arguments.removeAll(QStringLiteral("--lengthwise")) ? 1 : 0;
    run.planC.timeLimit = 0.09; // about 25 s for all 500 on one core of this machine
    run.planC.threads = 1;
    for (int i = 0; i + 1 < arguments.size();) {
        if (arguments[i] == QLatin1String("--time-limit"))
            run.planC.timeLimit = arguments[i + 1].toDouble();
        else if (arguments[i] == QLatin1String("--threads"))
            run.planC.threads = arguments[i + 1].toInt();
        else {
            ++i;
            continue;
        }
        arguments.remove(i, 2);
    }
    const int typRezu = run.typRezu;
    QTextStream out(stdout);
    const QString folder = InstanceFolder(arguments);
    if (folder.isEmpty()) {
        out << "usage: cutplan_2bp [--lengthwise] [--time-limit S] [--threads N] [--each] FOLDER"
               " (or KORVEL_2BP_DIR in the environment or at configure time)"
            << Qt::endl;
        return 2;
    }
    try {
        const std::vector<TBinInstance> instances = ReadBinInstances(folder);
        const QHash<QString, int> best3nho = ReadBestKnown(folder + QStringLiteral("/bk_3nho.csv"));
        const QHash<QString, int> bestOriented =
            ReadBestKnown(folder + QStringLiteral("/bk_oriented.csv"));
        std::map<int, TClassTotals> classes;
        for (const TBinInstance &instance : instances) {
            TClassTotals totals = Solve(instance, run);
            totals.best3nho = best3nho.value(instance.Key());
            totals.bestOriented = bestOriented.value(instance.Key());
            if (each)
                out << instance.Key() << " L0 " << totals.lowerBound << " bk " << totals.best3nho
                    << " A " << totals.boardsA << " C " << totals.boardsC << Qt::endl;
            classes[instance.cls].Add(totals);
        }
        out << (typRezu == 0 ? "Cross strips" : "Lengthwise strips") << ", " << instances.size()
            << " instances from " << folder << ", plan C " << run.planC.timeLimit
            << " s per instance, threads " << run.planC.threads << Qt::endl;
        out << "class   inst     L0  bk_3nho  boardsA  A/3nho  C/3nho   boardsC yieldA% yieldC%"
               "  timeA_ms  timeC_ms unpl"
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
