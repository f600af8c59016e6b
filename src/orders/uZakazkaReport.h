// SPDX-License-Identifier: GPL-3.0-or-later
// The order and the sheet report: the order's title block, per sheet its
// carcasses with their parts, then the area, banding and parts summaries with
// a picture of each distinct part. The walk runs on datasets of its own.
#pragma once

#include "uZakazkaReportScope.h"

#include <functional>
#include <QString>

class TDMDatabase;
class THTMLReport;

struct TZakazkaReportOptions
{
    // Where the page goes; the part pictures are written beside it. Empty:
    // the temporary folder, as for printing.
    QString pageFolder;
    bool pictures = true;
    // Called once per sheet and once per part (the window keeps painting).
    std::function<void()> progress;
};

class TZakazkaReport
{
public:
    // The module must outlive the report.
    TZakazkaReport(TDMDatabase &dm, const TReportScope &scope);

    // The whole page; raises EKorvelError on a database error or a missing
    // order or sheet.
    QString Build(const TZakazkaReportOptions &options = {});

private:
    void WritePicture(const QString &folder, int idZakazkaKorpus, int idZakazkaKorpusDilce);

    TDMDatabase &m_dm;
    TReportScope m_scope;
};

// The page in windows-1250, replacing `fileName` only when complete.
void WriteHtmlPage(const QString &fileName, const QString &html);
// Builds the report into the temporary folder and hands it to the print program.
void PrintZakazkaReport(
    TDMDatabase &dm, const TReportScope &scope, const std::function<void()> &progress = {});
