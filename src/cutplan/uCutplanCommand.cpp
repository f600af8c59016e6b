// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutplanCommand.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "orders/uReportCommand.h"
#include "shapes/uShapeInstances.h"
#include "uCutList.h"
#include "uCutplanFiles.h"
#include "uCutplanOutputs.h"
#include "uCutplanReport.h"
#include "uOrderParts.h"
#include "uPlanCompare.h"
#include "uPlanComputation.h"
#include "uPlanDxf.h"
#include "uPlanShapes.h"
#include "uPlanShapeSizes.h"
#include "uPlanStore.h"

#include <cmath>
#include <memory>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <io.h>
// The Windows runtime declares this check as _isatty in io.h and POSIX as isatty in unistd.h; the
// macro gives TerminalProgress one name for both.
#define KORVEL_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define KORVEL_ISATTY(fd) isatty(fd)
#endif

namespace {

// The options of one run after checking. ReadRequest fills it once, and Compute and its helpers
// only read it. An empty file name or an empty savePlan means that output or step was not asked
// for.
struct TCutplanRequest
{
    QString partsFile;
    QString stockFile;
    TOrderPartsFilter filter;
    TPlanParameters parameters;
    TZbytekMode zbytekMode = TZbytekMode::Procenta;
    // The unit follows zbytekMode: percent by default, millimetres after --remnant-mm. The two
    // fields must be set and passed on together.
    double zbytekLimit = 5;
    QString jsonFile;
    QString savePlan; // "A", "B", "C" or empty
    QString dxfFile; // base name of the board files of the chosen plan
    QString cutListFile; // .html or .csv
    QString plan = QStringLiteral("A"); // the plan the DXF files and the cut list show
    bool planChosen = false; // --plan given
    TPlanCSettings planC;
    TCutplanOutputs outputs; // the window's outputs, of CutListPlan()
    // True when the DXF files, the cut list or the save can ask for plan C. CutListPlan() returns
    // either plan or savePlan, so testing these two covers it as well. Compute requests plan C
    // only on this answer, and PlanNamed relies on it.
    bool NeedsPlanC() const { return plan == u'C' || savePlan == u'C'; }
    // The plan of the cut list: the one chosen, else the one saved, else A.
    QString CutListPlan() const { return planChosen || savePlan.isEmpty() ? plan : savePlan; }
};

// Reads a number option. An absent option gives otherwise, which is not checked; anything that is
// not a finite number of at least 0 raises an error quoting the text as typed.
double NonNegative(const QCommandLineParser &parser, const char *option, double otherwise)
{
    const QString name = QString::fromUtf8(option);
    if (!parser.isSet(name))
        return otherwise;
    const QString text = parser.value(name);
    bool ok = false;
    // The comma becomes a point and the C locale does the parsing, so the result does not depend
    // on the system's language: "3,2" and "3.2" both give 3.2, while "1,234.5" turns into
    // "1.234.5" and is refused.
    const double value =
        QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(value) || value < 0)
        throw EKorvelError(
            QStringLiteral("Volba --%1: hodnota „%2“ není nezáporné číslo.").arg(name, text));
    return value;
}

// Reads a database key through NonNegative. An absent option gives 0, which ReadRequest treats as
// no key chosen.
int Key(const QCommandLineParser &parser, const char *option)
{
    const double value = NonNegative(parser, option, 0);
    // The range is tested while the value is still a double, because converting one too large for
    // int is undefined. 12.5 fails the floor test, and 2147483647 is the largest key accepted.
    if (value != std::floor(value) || value > 2147483647.0)
        throw EKorvelError(
            QStringLiteral("Volba --%1: hodnota „%2“ není klíč.")
                .arg(QString::fromUtf8(option), parser.value(QString::fromUtf8(option))));
    return int(value);
}

int CutType(const QString &text)
{
    // Decomposition (form D) splits an accented letter into its base and combining marks, and the
    // expression then removes the marks. " Příčné " becomes "pricne" and "podélné" becomes
    // "podelne", so accents, case and outer spaces do not matter.
    const QString key = text.trimmed()
                            .toLower()
                            .normalized(QString::NormalizationForm_D)
                            .remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    // An empty text counts as the cross cut, so leaving out --cut gives 0.
    if (key.isEmpty() || key == QLatin1String("0") || key == QLatin1String("pricne"))
        return 0;
    if (key == QLatin1String("1") || key == QLatin1String("podelne"))
        return 1;
    throw EKorvelError(
        QStringLiteral("Volba --cut: neznámý typ řezu „%1“ (pricne nebo podelne).").arg(text));
}

// Returns the base name for the board files, or an empty string without --dxf. The name and its
// folder are checked while the options are read, so a mistyped path stops the run before the plans
// are computed.
QString DxfFile(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("dxf")))
        return {};
    const QString file = parser.value(QStringLiteral("dxf"));
    const QFileInfo info(file);
    // A path ending in a slash, such as "out/", names a folder but no file, and QFileInfo then
    // returns an empty file name.
    if (file.trimmed().isEmpty() || info.fileName().isEmpty())
        throw EKorvelError(QStringLiteral("Volba --dxf: chybí název souborů."));
    if (!info.absoluteDir().exists())
        throw EKorvelError(QStringLiteral("Volba --dxf: složka %1 neexistuje.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
    return file;
}

bool IsPlanName(const QString &name)
{
    return name == QLatin1String("A") || name == QLatin1String("B") || name == QLatin1String("C");
}

// Works like DxfFile for the cut list, and first checks the extension, because TCutList::Write
// picks HTML or CSV by it.
QString CutListFile(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("cut-list")))
        return {};
    const QString file = parser.value(QStringLiteral("cut-list"));
    if (!TCutList::IsKnownFile(file))
        throw EKorvelError(QStringLiteral("Volba --cut-list: soubor „%1“ musí mít příponu .html "
                                          "nebo .csv.")
                               .arg(file));
    if (!QFileInfo(file).absoluteDir().exists())
        throw EKorvelError(QStringLiteral("Volba --cut-list: složka %1 neexistuje.")
                               .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
    return file;
}

// Turns the command line into a checked request and raises EKorvelError at the first bad value.
// Nothing is opened for writing here, and options that contradict each other are refused before
// any database work. The fallback numbers passed to NonNegative are the real defaults.
TCutplanRequest ReadRequest(const QCommandLineParser &parser)
{
    TCutplanRequest request;
    request.partsFile = parser.value(QStringLiteral("parts"));
    request.stockFile = parser.value(QStringLiteral("stock"));
    request.filter.idZakazka = Key(parser, "order");
    request.filter.idZakazkaList = Key(parser, "sheet");
    request.parameters.SirkaPily = NonNegative(parser, "saw", 3);
    // TPozice takes the sides in the order left, top, right, bottom. All four are doubles, so the
    // compiler would not notice a swapped pair.
    request.parameters.Samovani =
        TPozice(NonNegative(parser, "trim-left", 0), NonNegative(parser, "trim-top", 0),
            NonNegative(parser, "trim-right", 0), NonNegative(parser, "trim-bottom", 0));
    request.parameters.TypRezu = CutType(parser.value(QStringLiteral("cut")));
    // Both options fill the same zbytekLimit in different units, so only one may be given. With
    // neither, the limit is 5 percent.
    if (parser.isSet(QStringLiteral("remnant-percent"))
        && parser.isSet(QStringLiteral("remnant-mm")))
        throw EKorvelError(
            QStringLiteral("Volby --remnant-percent a --remnant-mm nelze zadat zároveň."));
    if (parser.isSet(QStringLiteral("remnant-mm"))) {
        request.zbytekMode = TZbytekMode::Milimetry;
        request.zbytekLimit = NonNegative(parser, "remnant-mm", 5);
    } else {
        request.zbytekLimit = NonNegative(parser, "remnant-percent", 5);
    }
    request.jsonFile = parser.value(QStringLiteral("json"));
    request.dxfFile = DxfFile(parser);
    request.cutListFile = CutListFile(parser);
    // Trimmed and upper-cased before the check, so "b" is accepted as B; the error message still
    // shows the text as typed.
    request.savePlan = parser.value(QStringLiteral("save")).trimmed().toUpper();
    if (!request.savePlan.isEmpty() && !IsPlanName(request.savePlan))
        throw EKorvelError(QStringLiteral("Volba --save: uložit lze plán A, B nebo C, ne „%1“.")
                               .arg(parser.value(QStringLiteral("save"))));
    if (parser.isSet(QStringLiteral("plan"))) {
        request.plan = parser.value(QStringLiteral("plan")).trimmed().toUpper();
        // Kept apart from the name, because an explicit --plan A must win over --save B for the
        // cut list, while the default A must give way to it.
        request.planChosen = true;
        if (!IsPlanName(request.plan))
            throw EKorvelError(QStringLiteral("Volba --plan: plán je A, B nebo C, ne „%1“.")
                                   .arg(parser.value(QStringLiteral("plan"))));
    }
    request.outputs = ReadCutplanOutputs(parser);
    request.planC.timeLimit = NonNegative(parser, "time-limit", 2);
    if (request.planC.timeLimit > 3600)
        throw EKorvelError(QStringLiteral("Volba --time-limit: nejvýše 3600 sekund."));
    // Saving takes the boards out of the stock in the database, so the plan must have been made
    // from that stock. This also ensures that a request to save always has an open database in
    // Compute.
    if (!request.savePlan.isEmpty() && !request.stockFile.isEmpty())
        throw EKorvelError(QStringLiteral(
            "Plán lze uložit jen se skladem z databáze zakázek, ne se souborem skladu."));
    if (!request.partsFile.isEmpty() && (request.filter.idZakazka || request.filter.idZakazkaList))
        throw EKorvelError(QStringLiteral(
            "Volby --order a --sheet vybírají dílce zakázek; se souborem dílců nemají smysl."));
    return request;
}

// False only when both parts and stock come from files and nothing is saved. Compute then keeps a
// null connection, so every use of it must be covered by one of these conditions.
bool NeedsDatabase(const TCutplanRequest &request)
{
    return request.partsFile.isEmpty() || request.stockFile.isEmpty()
        || !request.savePlan.isEmpty();
}

// Checks that the database exists before connecting, so a missing one ends in advice to run the
// init command. The schema is upgraded before the connection is handed over, so callers read the
// current tables.
std::unique_ptr<TDatabaseConnection> OpenOrders()
{
    const QString path = OrdersDatabasePath();
    if (!DatabaseExists(path))
        throw EKorvelError(
            QStringLiteral("Databáze zakázek %1 neexistuje; vytvořte ji příkazem „korvel init“.")
                .arg(QDir::toNativeSeparators(path)));
    auto connection = std::make_unique<TDatabaseConnection>(path);
    UpgradeOrdersSchema(connection->Database());
    return connection;
}

// Progress of a long computation on the terminal only; a pipe or file gets none.
std::function<void(int, int)> TerminalProgress(TCommandContext &context)
{
    // Descriptor 2 is standard error, the stream the progress is meant for. When it is redirected,
    // the function returned is empty.
    if (!KORVEL_ISATTY(2))
        return {};
    // std::function copies its target, so the timer is shared; otherwise each copy would measure
    // its own interval. The lambda keeps context by reference, so context must outlive it.
    auto shown = std::make_shared<QElapsedTimer>();
    return [&context, shown](int done, int total) {
        // Limits redrawing to one in 100 ms. The first call passes because the timer has not
        // started, and the last one because done equals total. Of calls at 0, 40 and 120 ms, the
        // first and third are shown.
        if (done < total && shown->isValid() && shown->elapsed() < 100)
            return;
        shown->start();
        // The carriage return goes back to the start of the line, so each message overwrites the
        // one before; only the last message ends the line.
        context.err << QStringLiteral("\rVýpočet plánů: dílec %1 z %2")
                           .arg(QString::number(done), QString::number(total));
        if (done == total)
            context.err << Qt::endl;
        else
            context.err.flush();
    };
}

// Any name other than B or C gives plan A, so names must pass IsPlanName first. Plan C may be
// null: ask for it only where NeedsPlanC() made Compute request it.
TNarezovyPlan &PlanNamed(const TPlanPair &plans, const QString &name)
{
    return name == QLatin1String("C") ? *plans.C : name == QLatin1String("B") ? *plans.B : *plans.A;
}

void WriteJson(const QString &fileName, const TPlanPair &plans)
{
    std::vector<TNamedPlan> named{
        {QStringLiteral("A"), plans.A.get()}, {QStringLiteral("B"), plans.B.get()}};
    // Plan C is optional, so the file holds two or three plans. The list only borrows them from
    // plans.
    if (plans.C)
        named.push_back({QStringLiteral("C"), plans.C.get()});
    QFile file(fileName);
    // Writes to a QFile are buffered, so an error such as a full disk may appear only at flush().
    // Without that test a cut-off file would be reported as written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !WritePlansJson(file, named, &plans.bounds) || !file.flush())
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(fileName)));
}

void WriteDxf(const QString &fileName, const QString &name, const TNarezovyPlan &plan,
    const TPlanShapes &drawing, TCommandContext &context)
{
    const QStringList files = ExportPlanDxf(plan, drawing, fileName);
    // A plan without boards gives no files. It is reported as a message, not an error, and the
    // return protects first() and last() below, which need a non-empty list.
    if (files.isEmpty()) {
        context.out
            << QStringLiteral("Plán %1 nemá žádnou desku; soubor DXF nebyl zapsán.").arg(name)
            << Qt::endl;
        return;
    }
    context.out << QStringLiteral("Desky plánu %1 zapsány do DXF (souborů: %2): %3 … %4.")
                       .arg(name, IntToText(qint64(files.size())),
                           QDir::toNativeSeparators(files.first()),
                           QDir::toNativeSeparators(files.last()))
                << Qt::endl;
}

// The cut list of the plan chosen with --plan, else of the plan to be saved, else of plan A.
void WriteCutList(const TCutplanRequest &request, const TPlanPair &plans, TCommandContext &context)
{
    const QString name = request.CutListPlan();
    // The list points to boards and parts inside the plan instead of copying them, so the plan
    // must outlive it.
    const TCutList list(PlanNamed(plans, name));
    list.Write(request.cutListFile, QStringLiteral("Seznam řezů – plán %1").arg(name));
    // DelkaCelkem() is in millimetres and the message in metres: 12500 becomes 12.5.
    context.out << QStringLiteral("Seznam řezů plánu %1 zapsán do %2: řezů %3, délka řezů %4 m.")
                       .arg(name, QDir::toNativeSeparators(request.cutListFile),
                           IntToText(list.Pocet()), TwoDecimalsText(list.DelkaCelkem() / 1000))
                << Qt::endl;
}

// Saves the chosen plan and returns the exit code. An EKorvelError is reported here and becomes 1
// instead of leaving the command, with advice added when there is some. The message says that
// stock and plan are unchanged, so it holds only while Save leaves nothing half done when it
// throws.
int SavePlan(const TCutplanRequest &request, TPlanPair &plans, const QSqlDatabase &orders,
    TCommandContext &context)
{
    const TNarezovyPlan &chosen = PlanNamed(plans, request.savePlan);
    try {
        TPlanStore(orders).Save(chosen, request.zbytekMode, request.zbytekLimit);
    } catch (const EKorvelError &e) {
        const QString advice = PlanSaveAdvice(e);
        context.err << QStringLiteral("Chyba: plán %1 se nepodařilo uložit: %2; sklad ani "
                                      "nářezový plán se nezměnily.%3")
                           .arg(request.savePlan, e.message(),
                               advice.isEmpty() ? QString() : QLatin1Char(' ') + advice)
                    << Qt::endl;
        return 1;
    }
    context.out << QStringLiteral("Plán %1 uložen: desky odečteny ze skladu.").arg(request.savePlan)
                << Qt::endl;
    return 0;
}

// The shape layer of one computation; it outlives the plans it lays out and draws.
struct TPlanShapeLayer
{
    // The order of the members matters: sizes is built on parametric and drawing on holder.
    // Members are destroyed in reverse, so each user goes before what it uses.
    std::unique_ptr<TParametric> parametric;
    std::unique_ptr<TShapeSizeProvider> sizes;
    std::unique_ptr<TInstances> holder;
    std::unique_ptr<TPlanShapes> drawing;
};

// Builds only the parts of the layer this request needs and puts plain pointers to them into
// input. The objects live on the heap, so those pointers stay valid when the layer is returned,
// but only as long as the caller keeps it.
TPlanShapeLayer MakeShapeLayer(
    const TCutplanRequest &request, const TDatabaseConnection *orders, TComputationInput &input)
{
    TPlanShapeLayer layer;
    // Order parts are laid at the size of their stored shapes.
    if (request.partsFile.isEmpty()) {
        // orders is not null here: an empty partsFile makes NeedsDatabase true.
        layer.parametric = std::make_unique<TParametric>(QSqlDatabase(), orders->Database());
        layer.sizes = std::make_unique<TShapeSizeProvider>(
            orders->Database(), orders->Path(), *layer.parametric);
        input.sizes = layer.sizes.get();
    }
    // The boards are drawn only when they are written or printed.
    if (!request.dxfFile.isEmpty() || request.outputs.NeedsDrawing()) {
        layer.holder = std::make_unique<TInstances>();
        // With parts and stock both from files there is no database, and the drawing gets an empty
        // path.
        layer.drawing =
            std::make_unique<TPlanShapes>(*layer.holder, orders ? orders->Path() : QString());
        input.drawing = layer.drawing.get();
    }
    return layer;
}

// Runs the whole command: loads stock and parts, computes the plans, prints the summaries, writes
// the requested files and saves last. The order of the locals matters too: orders is declared
// before the shape layer and the layer before the plans, so the plans are destroyed first and the
// connection last.
int Compute(const TCutplanRequest &request, TCommandContext &context)
{
    std::unique_ptr<TDatabaseConnection> orders = NeedsDatabase(request) ? OpenOrders() : nullptr;
    TComputationInput input;
    input.parameters = std::make_shared<TPlanParameters>(request.parameters);
    input.stock = request.stockFile.isEmpty() ? LoadStock(orders->Database())
                                              : ReadStockFile(request.stockFile);
    TPartTable table = request.partsFile.isEmpty()
        ? LoadOrderParts(orders->Database(), request.filter)
        : ReadPartsFile(request.partsFile);
    // The connection is passed on only when the stock itself came from the database, not when the
    // database was opened just for the parts.
    if (orders && request.stockFile.isEmpty())
        input.connection = orders->Database();
    // Must stay a named local: input holds plain pointers into it, and the drawing is used again
    // for the outputs below.
    const TPlanShapeLayer shapes = MakeShapeLayer(request, orders.get(), input);
    // Points into request, which outlives the computation. Without it no plan C is asked for.
    if (request.NeedsPlanC())
        input.planC = &request.planC;
    input.progress = TerminalProgress(context);
    input.options = std::make_shared<TPlanOptions>(
        TPlanOptions{request.outputs.detailed, request.outputs.texture});
    if (request.outputs.texture)
        input.textureFile = [](const QString &dekor) { return FindTextureFile(dekor); };
    TPlanPair plans;
    ComputePlans(plans, table, input);
    context.out << QStringLiteral("Dílců k výpočtu: %1").arg(table.size()) << Qt::endl;
    for (const QString &line : PlanSummary(*plans.A, QStringLiteral("Plán A (desky podle skladu)")))
        context.out << line << Qt::endl;
    for (const QString &line :
        PlanSummary(*plans.B, QStringLiteral("Plán B (desky bez směru let otočené)")))
        context.out << line << Qt::endl;
    if (plans.C)
        for (const QString &line : PlanSummary(*plans.C, QStringLiteral("Plán C (nejméně desek)")))
            context.out << line << Qt::endl;
    for (const QString &line : BoundsSummary(plans.bounds))
        context.out << line << Qt::endl;
    for (const QString &line :
        ComparisonLines(PlanChoices(plans), request.zbytekMode, request.zbytekLimit))
        context.out << line << Qt::endl;
    if (!request.jsonFile.isEmpty()) {
        WriteJson(request.jsonFile, plans);
        context.out << QStringLiteral("Plány zapsány do %1.")
                           .arg(QDir::toNativeSeparators(request.jsonFile))
                    << Qt::endl;
    }
    // The DXF files follow request.plan alone, while the cut list and the other outputs use
    // CutListPlan(). With --save B and no --plan, the DXF shows A and the cut list B.
    if (shapes.drawing && !request.dxfFile.isEmpty())
        WriteDxf(request.dxfFile, request.plan, PlanNamed(plans, request.plan), *shapes.drawing,
            context);
    if (!request.cutListFile.isEmpty())
        WriteCutList(request, plans, context);
    if (request.outputs.Any()) {
        QStringList bandings;
        // The banding list is read only for the legend, through a connection opened here, because
        // orders may be null when parts and stock come from files.
        if (!request.outputs.legendHtml.isEmpty())
            OpenOrdersForCommand()->OlepeniBarvyList(&bandings);
        WriteCutplanOutputs(request.outputs, PlanNamed(plans, request.CutListPlan()),
            request.CutListPlan(), shapes.drawing.get(), bandings, context.out);
    }
    // Saving comes last, so the files are already written if it fails and the exit code is then 1.
    // A plan to save implies stock from the database, so orders is not null here.
    return request.savePlan.isEmpty() ? 0 : SavePlan(request, plans, orders->Database(), context);
}

} // namespace

// Declares the options that ReadRequest looks up by the same names; QCommandLineParser treats an
// undeclared name as not set. The defaults in brackets are only help text, so a change to one in
// ReadRequest must be repeated here.
void DeclareCutplan(TCommandParser &parser)
{
    parser.AddOption(
        "parts", "Soubor dílců (Delka;Sirka;Tloustka;Dekor …); jinak dílce zakázek.", "soubor");
    parser.AddOption("stock",
        "Soubor skladu desek (Delka;Sirka;Tloustka;Pocet;Dekor …); jinak sklad v databázi.",
        "soubor");
    parser.AddOption("order", "Jen dílce zakázky s tímto klíčem.", "id");
    parser.AddOption("sheet", "Jen dílce zakázkového listu s tímto klíčem.", "id");
    parser.AddOption("saw", "Šířka pily v mm (3).", "mm");
    parser.AddOption("trim-top", "Sámování horní strany v mm (0).", "mm");
    parser.AddOption("trim-right", "Sámování pravé strany v mm (0).", "mm");
    parser.AddOption("trim-bottom", "Sámování dolní strany v mm (0).", "mm");
    parser.AddOption("trim-left", "Sámování levé strany v mm (0).", "mm");
    parser.AddOption("cut", "Typ řezu: pricne (výchozí) nebo podelne.", "typ");
    parser.AddOption(
        "remnant-percent", "Minimální zbytek v procentech délky desky (5).", "procenta");
    parser.AddOption("remnant-mm", "Minimální zbytek v milimetrech.", "mm");
    parser.AddOption(
        "json", "Zapíše plány a nejmenší možné počty desek do souboru JSON.", "soubor");
    parser.AddOption("save", "Uloží plán A, B nebo C (jen se skladem z databáze).", "A|B|C");
    parser.AddOption("dxf", "Zapíše desky zvoleného plánu (--plan) do souborů DXF.", "základ");
    parser.AddOption("cut-list",
        "Zapíše seznam řezů zvoleného plánu (--plan; bez něj ukládaného plánu, jinak A) "
        "jako HTML nebo CSV podle přípony.",
        "soubor.html|soubor.csv");
    parser.AddOption("plan",
        "Plán pro DXF a seznam řezů: A (výchozí), B nebo C; plán C se počítá jen na "
        "vyžádání.",
        "A|B|C");
    parser.AddOption("time-limit", "Čas na výpočet plánu C v sekundách (2).", "s");
    DeclareCutplanOutputs(parser);
}

// Only errors from reading the options become EUsageError, which marks a wrong call. Compute
// stands outside the try block, so its errors pass on unchanged.
int RunCutplan(TCommandContext &context)
{
    TCutplanRequest request;
    try {
        request = ReadRequest(context.options.Parser());
    } catch (const EKorvelError &e) {
        throw EUsageError(e.message());
    }
    return Compute(request, context);
}
