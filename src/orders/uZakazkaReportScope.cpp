// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaReportScope.h"

#include "base/uCommandParser.h"
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "uZakazkaData.h"

#include <QLocale>

namespace {

// Settles what a report covers and walks it from the order down to the parts. ReportScopeOptions
// turns the command options into a scope; WalkReportScope finds the order, opens the datasets,
// moves to the right row and calls the visitor level by level. The callbacks get no arguments and
// read the datasets' current rows instead. A visitor may leave out callbacks it does not need, as
// Call skips empty ones.
void Call(const std::function<void()> &callback)
{
    if (callback)
        callback();
}

// Asks the database directly, since the order must be known before the datasets are positioned. A
// missing sheet gives a null value and ends here.
int ZakazkaOfList(TZakazkaData &data, int idZakazkaList)
{
    const QVariant id = SelectValue(data.Database().ADOConnectionZakazka(),
        QStringLiteral("SELECT idZakazka FROM kd_ZakazkaList WHERE idZakazkaList = ?"),
        {idZakazkaList});
    if (id.isNull())
        throw EKorvelError(
            QStringLiteral("Zakázkový list s klíčem %1 neexistuje.").arg(idZakazkaList));
    return id.toInt();
}

void WalkKorpusy(TZakazkaData &data, const TScopeVisitor &visitor)
{
    TDataset &parts = data.qZakazkaKorpusDilce();
    ForEachRow(data.qZakazkaKorpus(), [&] {
        Call(visitor.korpus);
        ForEachRow(parts, [&] { Call(visitor.dilec); });
    });
}

} // namespace

TReportScope ReportScopeOptions(const TCommandParser &options)
{
    TReportScope scope;
    scope.idZakazka = CommandKeyOption(options, "order");
    scope.idZakazkaList = CommandKeyOption(options, "sheet");
    // Equal results mean that both keys or neither were given. Order 5 with sheet 0 compares false
    // with true and passes; 5 with 7 compares false with false and is refused.
    if ((scope.idZakazka == 0) == (scope.idZakazkaList == 0))
        throw EUsageError(QStringLiteral("Zadejte právě jednu z voleb --order a --sheet."));
    return scope;
}

void WalkReportScope(TZakazkaData &data, const TReportScope &scope, const TScopeVisitor &visitor)
{
    const int idZakazka =
        scope.IsSheet() ? ZakazkaOfList(data, scope.idZakazkaList) : scope.idZakazka;
    data.Open();
    data.OpenDilce();
    if (!data.LocateZakazka(idZakazka))
        throw EKorvelError(QStringLiteral("Zakázka s klíčem %1 neexistuje.").arg(idZakazka));
    Call(visitor.zakazka);
    if (scope.IsSheet()) {
        if (!data.LocateZakazkaList(scope.idZakazkaList))
            throw EKorvelError(
                QStringLiteral("Zakázkový list s klíčem %1 neexistuje.").arg(scope.idZakazkaList));
        Call(visitor.list);
        WalkKorpusy(data, visitor);
        // listEnd is called for a single sheet too, so a visitor can open and close a table the
        // same way in both branches.
        Call(visitor.listEnd);
        return;
    }
    ForEachRow(data.qZakazkaList(), [&] {
        Call(visitor.list);
        WalkKorpusy(data, visitor);
        Call(visitor.listEnd);
    });
}

QString ReportDateText(const QDateTime &value, bool withTime)
{
    if (!value.isValid())
        return {};
    QString text = QLocale().toString(value.date(), QLocale::ShortFormat);
    // The date follows the locale but the time has a fixed 24-hour form: five past nine adds "
    // 9:05:00".
    if (withTime && value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + value.time().toString(QStringLiteral("H:mm:ss"));
    return text;
}

QString ReportFloatText(const QVariant &value)
{
    return value.isNull() ? QString() : FloatToText(value.toDouble());
}
