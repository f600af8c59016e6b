// SPDX-License-Identifier: GPL-3.0-or-later
// The cutting plan window's outputs for "korvel cutplan": the parts list page
// (HTML or PDF), the board plans and the labels as PDF, the banding legend page,
// with the window's print options.
#pragma once

#include "base/uCommandParser.h"
#include "uPlanPrint.h"

#include <QString>

class QCommandLineParser;
class QTextStream;
class TNarezovyPlan;
class TPlanShapes;
struct TPlanOptions;

struct TCutplanOutputs
{
    QString html;
    QString pdf;
    QString boardsPdf;
    QString labelsPdf;
    QString legendHtml;
    TPlanPrintOptions print;
    bool detailed = false;
    bool texture = false;

    bool NeedsDrawing() const { return !boardsPdf.isEmpty() || !labelsPdf.isEmpty(); }
    bool Any() const
    {
        return !html.isEmpty() || !pdf.isEmpty() || NeedsDrawing() || !legendHtml.isEmpty();
    }
};

void DeclareCutplanOutputs(TCommandParser &parser);
// Raises EKorvelError for a bad value or a missing folder.
TCutplanOutputs ReadCutplanOutputs(const QCommandLineParser &parser);
// Writes every requested file of `plan` (named `planName`), one line per file;
// raises EKorvelError naming the file that could not be written.
void WriteCutplanOutputs(const TCutplanOutputs &outputs, TNarezovyPlan &plan,
    const QString &planName, const TPlanShapes *drawing, const QStringList &bandingRows,
    QTextStream &out);
