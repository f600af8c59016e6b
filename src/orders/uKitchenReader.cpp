// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKitchenReader.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uSettings.h"
#include "base/uValueRanges.h"
#include "catalogue/uParametric.h"
#include "data/uDMDatabase.h"
#include "db/uSqlite.h"
#include "uKitchenFile.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <cmath>

namespace {

// Reads a planner's CSV and resolves it against the catalogue and the order sheet into an import
// plan, writing nothing. ReadFile loads the bytes and Read sends each line that is not blank to
// the ArCon or the Cabinet reader. ArCon lines become catalogue carcasses, looked up directly or
// through the converter, or shelves gathered in one new node; Cabinet lines become parts grouped
// into nodes the sheet may already hold. A line that cannot be used is noted in the plan as
// skipped and reading goes on. A matched carcass without parts sets the plan's failure, which
// stops the whole import later.
const QString kUnknownDekor = QStringLiteral("neznámý");
const QString kCabinetNodePopis = QStringLiteral("Systémem vytvořený korpus pro import z Cabinet");
const QString kFreePartTyp = QStringLiteral("P");

enum class TArconGroup { None, Korpus, Police };

TArconGroup ArconGroup(const QString &field)
{
    // Both sides go through KitchenKey, so " POLICE " in the file still matches.
    const QString key = KitchenKey(field);
    if (key == KitchenKey(QStringLiteral("spodní korpusy"))
        || key == KitchenKey(QStringLiteral("horní korpusy")))
        return TArconGroup::Korpus;
    if (key == KitchenKey(QStringLiteral("police")))
        return TArconGroup::Police;
    return TArconGroup::None;
}

// The first range problem of three sizes, empty when all are fine.
QString SizesProblem(const std::array<double, 3> &values, const std::array<QString, 3> &captions,
    bool lastIsThickness)
{
    // The first problem ends the check, so a line with several bad sizes is skipped with one
    // reason.
    for (size_t i = 0; i < 3; ++i) {
        const QString problem = (lastIsThickness && i == 2)
            ? ThicknessProblem(values[i], captions[i])
            : BoardSizeProblem(values[i], captions[i]);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

// The captions follow the order of the numbers in the file, with depth before height. A different
// order here would blame the wrong size in the message.
const std::array<QString, 3> kKorpusCaptions = {
    QStringLiteral("Šířka"), QStringLiteral("Hloubka"), QStringLiteral("Výška")};
const std::array<QString, 3> kDilecCaptions = {
    QStringLiteral("Délka"), QStringLiteral("Šířka"), QStringLiteral("Tloušťka")};

void Skip(TKitchenImportPlan &plan, int line, const QString &reason)
{
    plan.skipped.push_back({line, reason});
}

// Two nodes are the same when number, type and description all agree as keys. The reuse flag is
// not compared, so callers test it themselves.
bool SameNode(const TKitchenUzel &a, const TKitchenUzel &b)
{
    return KitchenKey(a.evCislo) == KitchenKey(b.evCislo) && KitchenKey(a.typ) == KitchenKey(b.typ)
        && KitchenKey(a.popis) == KitchenKey(b.popis);
}

} // namespace

TKitchenReader::TKitchenReader(const TDMDatabase &dm, TKitchenFormat format, int idZakazkaList)
    : m_dm(dm)
    , m_katalog(dm.ADOConnectionKorpus())
    , m_zakazky(dm.ADOConnectionZakazka())
    , m_format(format)
    , m_idZakazkaList(idZakazkaList)
{
    // Checked before any file is read, so a wrong sheet key fails at once. The writer checks again
    // inside its transaction.
    if (SelectValue(m_zakazky,
            QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE idZakazkaList = ?"),
            {idZakazkaList})
            .toInt()
        == 0)
        throw EKorvelError(
            QStringLiteral("Zakázkový list s klíčem %1 neexistuje.").arg(idZakazkaList));
}

TKitchenUzel TKitchenReader::PoliceUzel()
{
    TKitchenUzel uzel;
    uzel.evCislo = QStringLiteral("Police");
    uzel.typ = QStringLiteral("Police");
    uzel.popis = QStringLiteral("Systémem vytvořený uzel pro nezařazené dílce (police, atd.)");
    uzel.reuse = false;
    return uzel;
}

TKitchenImportPlan TKitchenReader::ReadFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKorvelError(QStringLiteral("Soubor %1 nelze otevřít: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray content = file.readAll();
    // readAll returns whatever it got before an error, so without this test a half-read file would
    // be imported as if it were complete.
    if (file.error() != QFileDevice::NoError)
        throw EKorvelError(QStringLiteral("Soubor %1 nelze přečíst: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return Read(content);
}

TKitchenImportPlan TKitchenReader::Read(const QByteArray &content) const
{
    TKitchenImportPlan plan;
    plan.format = m_format;
    plan.idZakazkaList = m_idZakazkaList;
    const QStringList lines = KitchenFileLines(DecodeKitchenFile(content));
    for (int i = 0; i < lines.size(); ++i) {
        // Blank lines are passed over without a remark but still counted, so i + 1 stays the line
        // number the user sees in an editor.
        if (lines[i].trimmed().isEmpty())
            continue;
        const QStringList fields = KitchenFields(lines[i]);
        if (m_format == TKitchenFormat::ArCon)
            ReadArconLine(plan, i + 1, fields);
        else
            ReadCabinetLine(plan, i + 1, fields);
    }
    return plan;
}

void TKitchenReader::ReadArconLine(
    TKitchenImportPlan &plan, int line, const QStringList &fields) const
{
    const QString groupField = KitchenField(fields, 0);
    const TArconGroup group = ArconGroup(groupField);
    if (group == TArconGroup::None) {
        Skip(plan, line, QStringLiteral("skupina „%1“ se neimportuje").arg(groupField.trimmed()));
        return;
    }
    const auto rozmery = ReadKitchenDimensions(KitchenField(fields, 4));
    if (!rozmery.Ok())
        return Skip(plan, line, rozmery.problem);
    // A line gets one reason at most: the dimensions are checked before the count, and the count
    // before the number and the size ranges.
    const auto count = ReadKitchenCount(KitchenField(fields, 6));
    if (!count.Ok())
        return Skip(plan, line, count.problem);
    const QString dekorField = KitchenField(fields, 5).trimmed();
    const QString dekor = dekorField.isEmpty() ? kUnknownDekor : dekorField;
    const std::array<double, 3> &v = *rozmery.value;
    const QString evCislo = KitchenField(fields, 2).trimmed();
    // AddArconCarcasses may skip the line itself. Comparing the count of skipped lines afterwards
    // shows whether it did, since it returns nothing.
    const size_t skippedBefore = plan.skipped.size();
    if (group == TArconGroup::Korpus) {
        if (evCislo.isEmpty())
            return Skip(plan, line, QStringLiteral("chybí evidenční číslo korpusu"));
        const QString problem = SizesProblem(v, kKorpusCaptions, false);
        if (!problem.isEmpty())
            return Skip(plan, line, problem);
        // A, B, C are width, depth and height.
        AddArconCarcasses(plan, {line, -1, {}, evCislo, dekor, *count.value, v[0], v[2], v[1]});
    } else {
        // For a shelf the three numbers are length, width and thickness, so the last one is held
        // to the thickness range. "600x300x18" gives delka 600, sirka 300 and tloustka 18.
        const QString problem = SizesProblem(v, kDilecCaptions, true);
        if (!problem.isEmpty())
            return Skip(plan, line, problem);
        AddShelf(plan,
            {line, *count.value, v[0], v[1], v[2], evCislo, QString(),
                KitchenField(fields, 3).trimmed(), dekor});
    }
    // The decor warning is given only for a line that was taken; a skipped line already has its
    // reason.
    if (dekorField.isEmpty() && plan.skipped.size() == skippedBefore)
        plan.warnings.push_back({line,
            QStringLiteral("dekor není uveden, použije se „%1“; v nářezovém plánu mu žádná "
                           "deska skladu neodpovídá")
                .arg(kUnknownDekor)});
}

void TKitchenReader::AddArconCarcasses(TKitchenImportPlan &plan, const TKitchenKorpus &wanted) const
{
    const QString notFound =
        QStringLiteral("Korpus s evidenčním číslo %1 nebyl nalezen v databáze!");
    std::vector<TFound> found = CatalogueCarcasses(wanted.evCislo);
    if (found.empty()) {
        // The converter is asked only when the catalogue has no carcass with the file's own
        // number. All its targets are taken, each with the full count: a line for 3 pieces that
        // leads to two carcasses puts 3 of both into the plan.
        for (const QString &target : ConverterTargets(wanted.evCislo)) {
            const std::vector<TFound> targets = CatalogueCarcasses(target);
            if (targets.empty())
                plan.warnings.push_back({wanted.line,
                    QStringLiteral("převodník odkazuje na korpus %1, který v katalogu není")
                        .arg(target)});
            // A target missing from the catalogue costs only a warning as long as another one is
            // found. When none is, the line is also skipped below.
            found.insert(found.end(), targets.begin(), targets.end());
        }
    }
    if (found.empty()) {
        // The number is listed once however many lines use it, in whatever letter case; the skip
        // remark is still made for each line.
        if (!plan.unknownNumbers.contains(wanted.evCislo, Qt::CaseInsensitive))
            plan.unknownNumbers << wanted.evCislo;
        return Skip(plan, wanted.line, notFound.arg(wanted.evCislo));
    }
    for (const TFound &carcass : found) {
        // Only the first failure is kept. Reading continues after it, so the report can still show
        // the remarks on later lines.
        if (carcass.parts == 0 && !plan.failure)
            plan.failure = TKitchenLineNote{wanted.line,
                QStringLiteral("Neexistují žádný dílce ke korpusu s id [%1]!")
                    .arg(carcass.idKorpus)};
        // A carcass without parts has already failed the plan, so its sizes are not calculated.
        if (carcass.parts > 0)
            if (const QString problem = FixedSizeProblem(carcass, wanted); !problem.isEmpty())
                plan.warnings.push_back({wanted.line, problem});
        // The copy keeps line, count, decor and sizes from the file and takes only the key and
        // designation from the catalogue.
        TKitchenKorpus korpus = wanted;
        korpus.idKorpus = carcass.idKorpus;
        korpus.katalogEvCislo = carcass.evCislo;
        plan.korpusy.push_back(korpus);
    }
}

void TKitchenReader::AddShelf(TKitchenImportPlan &plan, const TKitchenDilec &dilec) const
{
    // One new shelf node per run, never one of the sheet's.
    const TKitchenUzel police = PoliceUzel();
    // The first shelf line adds the node and later ones join it. The reuse test keeps shelves out
    // of nodes that may stand for one already in the sheet.
    for (TKitchenUzel &uzel : plan.uzly)
        if (!uzel.reuse && SameNode(uzel, police)) {
            uzel.dilce.push_back(dilec);
            return;
        }
    plan.uzly.push_back(police);
    plan.uzly.back().dilce.push_back(dilec);
}

void TKitchenReader::ReadCabinetLine(
    TKitchenImportPlan &plan, int line, const QStringList &fields) const
{
    const QString nazev = KitchenField(fields, 0).trimmed();
    const QString popis = KitchenField(fields, 3).trimmed();
    if (!IsDoplnek(nazev, popis))
        return Skip(plan, line,
            QStringLiteral("položka „%1“ (%2) není mezi doplňky k importu").arg(nazev, popis));
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i) {
        // Length, width and thickness stand in fields 4, 5 and 6. The first one that cannot be
        // read skips the line, so v is complete when the ranges are checked.
        const auto size = ReadKitchenSize(KitchenField(fields, 4 + i));
        if (!size.Ok())
            return Skip(plan, line, size.problem);
        v[size_t(i)] = *size.value;
    }
    const QString problem = SizesProblem(v, kDilecCaptions, true);
    if (!problem.isEmpty())
        return Skip(plan, line, problem);
    const QString material = KitchenField(fields, 8).trimmed();
    TKitchenUzel uzel;
    // The number joins description and material, so the same item in two materials gives two
    // nodes: "Sokl - Dub" and "Sokl - Buk".
    uzel.evCislo = popis + QStringLiteral(" - ") + material;
    uzel.typ = nazev;
    uzel.popis = kCabinetNodePopis;
    uzel.reuse = true;
    // A Cabinet line always stands for one piece; repeated lines become separate parts in the same
    // node.
    AddCabinetPart(plan, uzel,
        {line, 1, v[0], v[1], v[2], KitchenField(fields, 2).trimmed(), material, popis,
            KitchenField(fields, 7).trimmed()});
}

void TKitchenReader::AddCabinetPart(
    TKitchenImportPlan &plan, TKitchenUzel uzel, const TKitchenDilec &dilec) const
{
    // Looking in the plan first keeps a node from being planned twice, and the sheet is queried
    // only for the first part of a node.
    for (TKitchenUzel &known : plan.uzly)
        if (known.reuse && SameNode(known, uzel)) {
            known.dilce.push_back(dilec);
            return;
        }
    // This key only tells the preview and the report what to expect. The writer passes the reuse
    // flag on and compares the key it gets back.
    uzel.existing = ExistingNode(uzel);
    uzel.dilce.push_back(dilec);
    plan.uzly.push_back(uzel);
}

std::vector<TKitchenReader::TFound> TKitchenReader::CatalogueCarcasses(const QString &evCislo) const
{
    // Several carcasses may share a number and all of them are returned, in key order so that the
    // plan comes out the same on each run. The part count travels along because a count of 0 fails
    // the import, and a NULL Posun reads as 0, meaning that resizing is not allowed.
    QSqlQuery query = ExecSql(m_katalog,
        QStringLiteral("SELECT k.idKorpus, k.EvCislo,"
                       " (SELECT COUNT(*) FROM kd_KorpusDilce d WHERE d.idKorpus = k.idKorpus),"
                       " COALESCE(k.Posun, 0)"
                       " FROM kd_Korpus k WHERE upper(trim(k.EvCislo)) = upper(?)"
                       " ORDER BY k.idKorpus"),
        {evCislo.trimmed()});
    std::vector<TFound> found;
    while (query.next())
        found.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt(),
            query.value(3).toBool()});
    return found;
}

QString TKitchenReader::FixedSizeProblem(const TFound &carcass, const TKitchenKorpus &wanted) const
{
    // A carcass that may be resized takes the sizes from the file, so there is nothing to warn
    // about.
    if (carcass.posun)
        return {};
    // Without resizing every part keeps its stored size: the carcass stays as computed.
    const TKorpusRozmery own =
        m_dm.Parametric().KorpusRozmeryCalc(carcass.idKorpus, m_katalog, false);
    // The tolerance of 0.05 mm absorbs rounding: 600.04 against 600 passes as equal, 600.1 does
    // not.
    const auto differs = [](double a, double b) { return std::abs(a - b) > 0.05; };
    if (!differs(own.Sirka, wanted.sirka) && !differs(own.Vyska, wanted.vyska)
        && !differs(own.Hloubka, wanted.hloubka))
        return {};
    return QStringLiteral("korpus %1 nemá povolenou změnu rozměru; zůstane %2 × %3 × %4 mm, "
                          "rozměr ze souboru se nepoužije")
        .arg(carcass.evCislo, FloatToText(own.Sirka), FloatToText(own.Vyska),
            FloatToText(own.Hloubka));
}

QStringList TKitchenReader::ConverterTargets(const QString &arconEvCislo) const
{
    // One ArCon number may have several rows; their order by key decides the order in which the
    // carcasses enter the plan.
    QSqlQuery query = ExecSql(m_katalog,
        QStringLiteral("SELECT KorpusEvCislo FROM kd_Prevodnik"
                       " WHERE upper(trim(ArconEvCislo)) = upper(?) ORDER BY idPrevodnik"),
        {arconEvCislo.trimmed()});
    QStringList targets;
    // A row still waiting for its carcass leads nowhere yet.
    while (query.next())
        if (const QString target = query.value(0).toString().trimmed(); !target.isEmpty())
            targets << target;
    return targets;
}

int TKitchenReader::ExistingNode(const TKitchenUzel &uzel) const
{
    // Nodes are rows of the same table as the sheet's carcasses. COALESCE lets a NULL column match
    // an empty text, which a plain comparison with NULL would not do, and the lowest key wins
    // among duplicates.
    const QVariant key = SelectValue(m_zakazky,
        QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?"
                       " AND upper(COALESCE(EvCislo, '')) = upper(?)"
                       " AND upper(COALESCE(Typ, '')) = upper(?)"
                       " AND upper(COALESCE(Popis, '')) = upper(?)"
                       " ORDER BY idZakazkaKorpus LIMIT 1"),
        {m_idZakazkaList, uzel.evCislo, uzel.typ, uzel.popis});
    // No row and a NULL key both become -1, the plan's mark for a node that is not there yet.
    return key.isValid() && !key.isNull() ? key.toInt() : -1;
}
