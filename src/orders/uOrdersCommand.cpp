// SPDX-License-Identifier: GPL-3.0-or-later
#include "uOrdersCommand.h"

#include "base/uErrors.h"
#include "data/uDMDatabase.h"
#include "uReportCommand.h"
#include "uZakazkaData.h"
#include "uZakazkaListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// Turns the command options into a filter, reads the matching orders through TZakazkaData and
// prints them as text, with an optional JSON copy of the same listing. JsonFile answers an empty
// string when the option is absent, and RunOrders takes that as "no file", so a blank value has to
// be an error instead. Options are checked before the database is opened.
QString JsonFile(const TCommandParser &options)
{
    if (!options.IsSet("json"))
        return {};
    const QString file = options.Value("json");
    if (file.trimmed().isEmpty())
        throw EUsageError(QStringLiteral("Volba --json: chybí název souboru."));
    return file;
}

void WriteJson(const QString &fileName, const QJsonObject &json)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        throw EKorvelError(QStringLiteral("Složka %1 neexistuje; soubor JSON nebyl zapsán.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
    QFile file(fileName);
    // flush is part of the test because QFile buffers its writes: a full disk may show up only
    // here, and the destructor would drop that error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(json).toJson()) < 0 || !file.flush())
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

void DeclareOrders(TCommandParser &parser)
{
    parser.AddOption("order", "Jen zakázka s tímto klíčem.", "id");
    parser.AddOption("sheet", "Jen zakázkový list s tímto klíčem.", "id");
    parser.AddOption("json", "Zapíše výpis také do souboru JSON.", "soubor");
}

int RunOrders(TCommandContext &context)
{
    TListingFilter filter;
    filter.idZakazka = CommandKeyOption(context.options, "order");
    filter.idZakazkaList = CommandKeyOption(context.options, "sheet");
    const QString jsonFile = JsonFile(context.options);

    // A listing creates nothing: without the orders database there is nothing to list.
    const std::unique_ptr<TDMDatabase> dm = OpenOrdersForCommand();
    std::vector<TListingZakazka> listing;
    {
        // The data object lives only in this block; the listing it fills is what the output below
        // uses.
        TZakazkaData data(*dm);
        listing = ReadZakazkaListing(data, filter);
    }
    // The file is written first, so a failed write raises its error before any listing line is
    // printed.
    if (!jsonFile.isEmpty())
        WriteJson(jsonFile, ListingJson(listing));
    for (const QString &line : ListingText(listing))
        context.out << line << Qt::endl;
    if (!jsonFile.isEmpty())
        context.out << QStringLiteral("Výpis zapsán do %1.").arg(QDir::toNativeSeparators(jsonFile))
                    << Qt::endl;
    return 0;
}
