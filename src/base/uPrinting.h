// SPDX-License-Identifier: GPL-3.0-or-later
// Handing pages to the print program, and printer measures.
#pragma once

#include <QString>

// Writes the page in windows-1250 and starts the print program without waiting.
// File and start errors raise EKorvelError.
void PrintHtml(const QString &fileName, const QString &text);
void PrintHtmlWith(const QString &fileName, const QString &text, const QString &printProgram);
// The print program beside ours, or the one put in its place.
QString PrintProgramPath();
// Puts another program in place of the print program (tests start a stand-in
// that only notes it was started); an empty name restores the real one.
void SetPrintProgramOverride(const QString &program);

int MmToPixels(double millimetres, int pixelsPerInch);
