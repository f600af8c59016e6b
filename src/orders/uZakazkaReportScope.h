// SPDX-License-Identifier: GPL-3.0-or-later
// What a report or an export covers (a whole order or one of its sheets) and
// the walk over its sheets, carcasses and parts on private datasets, so the
// orders window's rows never move under it.
#pragma once

#include <functional>
#include <QDateTime>
#include <QString>

class TCommandParser;
class TZakazkaData;

struct TReportScope
{
    int idZakazka = 0;
    int idZakazkaList = 0; // 0: every sheet of the order
    bool IsSheet() const { return idZakazkaList != 0; }
};

// --order ID or --sheet ID, exactly one of them (EUsageError otherwise).
TReportScope ReportScopeOptions(const TCommandParser &options);

// Calls with the datasets on the current row of each level, in the order the
// orders window lists them. The callbacks must not move the cursors.
struct TScopeVisitor
{
    std::function<void()> zakazka;
    std::function<void()> list;
    std::function<void()> listEnd; // after the sheet's last carcass
    std::function<void()> korpus;
    std::function<void()> dilec;
};

// Opens `data` on the scope's order (the order of a sheet is looked up) and
// walks it. A missing order or sheet raises EKorvelError with a Czech message.
void WalkReportScope(TZakazkaData &data, const TReportScope &scope, const TScopeVisitor &visitor);

// A date in the locale's short format, empty for none; with `withTime` the
// time follows unless it is midnight.
QString ReportDateText(const QDateTime &value, bool withTime = false);
// A real field of the current row as its text; empty when null.
QString ReportFloatText(const QVariant &value);
