// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKitchenImport.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "data/uDMDatabase.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uKitchenReader.h"

namespace {

// Carries out a resolved import plan, or describes what it would create, and gives the outcome as
// one report. Run has TKitchenReader build the plan, then hands it to Preview or Write; both start
// from ReportOf, which copies the remarks and any failure found while planning. Write passes the
// plan to WriteAll, which inserts carcasses, then nodes with their parts, in one transaction. The
// same line builders serve both ways, with a key of -1 where no record exists yet.
QString Size3(double a, double b, double c)
{
    return QStringLiteral("%1 × %2 × %3 mm").arg(FloatToText(a), FloatToText(b), FloatToText(c));
}

QString KeyText(int key)
{
    return key < 0 ? QString() : QStringLiteral(", klíč %1").arg(key);
}

QString KorpusLine(const TKitchenKorpus &k, int key)
{
    // The multi-argument arg() fills all places in one pass, so a "%1" inside a name or decor from
    // the file is not taken for a place.
    return QStringLiteral("Korpus „%1“ (z katalogu %2): %3 ks, %4, dekor %5 (řádek %6%7)")
        .arg(k.evCislo, k.katalogEvCislo, IntToText(k.count), Size3(k.sirka, k.vyska, k.hloubka),
            k.dekor, IntToText(k.line), KeyText(key));
}

QString UzelLine(const TKitchenUzel &u, int key, bool reused)
{
    return QStringLiteral("Uzel „%1“ (%2)%3: %4")
        .arg(u.evCislo, u.typ, KeyText(key),
            reused ? QStringLiteral("stávající") : QStringLiteral("nový"));
}

QString DilecLine(const TKitchenDilec &d, int key)
{
    return QStringLiteral("  Dílce „%1“ %2: %3 ks, %4, dekor %5 (řádek %6%7)")
        .arg(d.evCislo, d.popis, IntToText(d.count), Size3(d.delka, d.sirka, d.tloustka), d.dekor,
            IntToText(d.line), KeyText(key));
}

// The report's parts that do not depend on writing.
TKitchenImportReport ReportOf(const TKitchenImportPlan &plan, bool dryRun)
{
    TKitchenImportReport report;
    report.format = plan.format;
    report.dryRun = dryRun;
    report.skipped = plan.skipped;
    report.warnings = plan.warnings;
    report.unknownNumbers = plan.unknownNumbers;
    // A failure outranks the closing message: a plan that failed does not also say that there was
    // nothing to import.
    if (plan.failure)
        report.failure =
            QStringLiteral("Řádek %1: %2").arg(plan.failure->line).arg(plan.failure->text);
    else if (!plan.Accepted())
        report.closing = KitchenNothingMessage(plan.format);
    return report;
}

bool SheetExists(const QSqlDatabase &db, int idZakazkaList)
{
    return SelectValue(db,
               QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE idZakazkaList = ?"),
               {idZakazkaList})
               .toInt()
        > 0;
}

} // namespace

QString KitchenNothingMessage(TKitchenFormat format)
{
    return format == TKitchenFormat::ArCon
        ? QStringLiteral("V načteném .CSV souboru není sortiment korpusů a polic. Zkontrolujte zda "
                         "jste v Kuchyni pro ArCon export .CSV souboru provedli správně.")
        : QStringLiteral("V načteném .CSV souboru není sortiment pro import. Zkontrolujte zda jste "
                         "v Cabinet export .CSV souboru provedli správně.");
}

QStringList TKitchenImportReport::Lines() const
{
    QStringList lines;
    if (!created.isEmpty())
        lines << (dryRun ? QStringLiteral("Zkušební běh, nic nebylo zapsáno. Import by vytvořil:")
                         : QStringLiteral("Vytvořeno:"));
    lines << created;
    // Remarks keep the order in which the reader met them, and are listed whether or not the
    // import succeeded.
    for (const TKitchenLineNote &note : skipped)
        lines << QStringLiteral("Řádek %1 vynechán: %2").arg(note.line).arg(note.text);
    for (const TKitchenLineNote &note : warnings)
        lines << QStringLiteral("Řádek %1, upozornění: %2").arg(note.line).arg(note.text);
    if (!unknownNumbers.isEmpty())
        lines << QStringLiteral("Neznámá čísla ArCon: %1. Doplňte je do převodníku korpusů "
                                "(Číselníky – Převodník) a import opakujte.")
                     .arg(unknownNumbers.join(QStringLiteral(", ")));
    if (Failed())
        lines << QStringLiteral("Import se nezdařil, nic nebylo zapsáno. %1").arg(failure);
    if (!closing.isEmpty())
        lines << closing;
    return lines;
}

TKitchenImport::TKitchenImport(TDMDatabase &dm)
    : m_dm(dm)
{
}

TKitchenImportReport TKitchenImport::Preview(const TKitchenImportPlan &plan) const
{
    TKitchenImportReport report = ReportOf(plan, true);
    // A plan with a failing line lists no records, because Write would create none either.
    if (report.Failed())
        return report;
    for (const TKitchenKorpus &korpus : plan.korpusy)
        report.created << KorpusLine(korpus, -1);
    for (const TKitchenUzel &uzel : plan.uzly) {
        // A node the sheet already holds shows its real key even in a preview; a new one has
        // existing at -1 and shows none.
        report.created << UzelLine(uzel, uzel.existing, uzel.existing >= 0);
        for (const TKitchenDilec &dilec : uzel.dilce)
            report.created << DilecLine(dilec, -1);
    }
    return report;
}

TKitchenImportReport TKitchenImport::Write(const TKitchenImportPlan &plan)
{
    TKitchenImportReport report = ReportOf(plan, false);
    if (report.Failed() || !plan.Accepted())
        return report;
    // WriteAll keeps this at the file line in work, so the handler can name it after the exception
    // has left the loops. 0 means that no line is to blame.
    int line = 0;
    try {
        WriteAll(plan, report, line);
    } catch (const std::exception &e) {
        // WriteAll adds to created as it goes, so after an error the list names records that were
        // rolled back and has to be emptied.
        report.created.clear();
        report.failure = line > 0 ? QStringLiteral("Řádek %1: %2").arg(line).arg(ExceptionText(e))
                                  : ExceptionText(e);
        return report;
    }
    // These steps stay outside the try block: the data is committed by now, and an error here must
    // not be reported as an import that wrote nothing.
    report.written = true;
    m_dm.ZakazkaListRefresh();
    m_dm.ZakazkaKorpusRefresh();
    return report;
}

void TKitchenImport::WriteAll(
    const TKitchenImportPlan &plan, TKitchenImportReport &report, int &line)
{
    // The record operations' own transactions become savepoints of this one.
    TTransaction transaction(m_dm.ADOConnectionZakazka(), TTransaction::Immediate);
    // Another seat may have removed the sheet since the file was read.
    if (!SheetExists(m_dm.ADOConnectionZakazka(), plan.idZakazkaList))
        throw EKorvelError(
            QStringLiteral("Zakázkový list s klíčem %1 neexistuje.").arg(plan.idZakazkaList));
    for (const TKitchenKorpus &k : plan.korpusy) {
        line = k.line;
        const int key = m_dm.ZakazkaKorpusAdd(plan.idZakazkaList, k.idKorpus, k.dekor, k.count,
            k.sirka, k.vyska, k.hloubka, k.evCislo, QString());
        if (key < 0)
            throw EKorvelError(QStringLiteral("Korpus %1 nebyl vložen.").arg(k.katalogEvCislo));
        report.created << KorpusLine(k, key);
    }
    for (const TKitchenUzel &u : plan.uzly) {
        // An error in creating the node itself is reported at its first part's line.
        line = u.dilce.empty() ? 0 : u.dilce.front().line;
        const int uzel =
            m_dm.ZakazkaUzelAdd(plan.idZakazkaList, u.evCislo, u.typ, u.popis, u.reuse);
        if (uzel < 0)
            throw EKorvelError(QStringLiteral("Uzel %1 nebyl vytvořen.").arg(u.evCislo));
        // The node counts as existing only if the key returned is the one found while planning.
        // With 57 planned and 57 returned it is "stávající"; with -1 planned and 57 returned it is
        // "nový".
        report.created << UzelLine(u, uzel, u.reuse && u.existing == uzel);
        for (const TKitchenDilec &d : u.dilce) {
            line = d.line;
            const int key = m_dm.ZakazkaDilecFreeAdd(uzel, d.count, d.delka, d.sirka, d.tloustka,
                QStringLiteral("P"), d.evCislo, d.material, d.popis, d.dekor);
            if (key < 0)
                throw EKorvelError(QStringLiteral("Dílec %1 nebyl vložen.").arg(d.evCislo));
            report.created << DilecLine(d, key);
        }
    }
    // Cleared before the commit, so that an error from the commit is not blamed on the last part's
    // line.
    line = 0;
    transaction.Commit();
}

TKitchenImportReport TKitchenImport::Run(
    TKitchenFormat format, int idZakazkaList, const QString &fileName, bool dryRun)
{
    // A missing sheet or an unreadable file throws from this line and leaves Run as an exception;
    // errors while writing come back inside the report.
    const TKitchenImportPlan plan = TKitchenReader(m_dm, format, idZakazkaList).ReadFile(fileName);
    return dryRun ? Preview(plan) : Write(plan);
}
