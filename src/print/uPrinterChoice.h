// SPDX-License-Identifier: GPL-3.0-or-later
// The printer and paper last chosen, kept in Korvel.ini between runs.
#pragma once

class QPrinter;

// Selects the remembered printer when it is still installed and the remembered
// paper when it is a known size; anything else keeps the printer as it is.
void RestorePrinterChoice(QPrinter &printer);
// Remembers the printer (empty for a PDF file) and its paper; raises
// EKorvelError when Korvel.ini cannot be written.
void RememberPrinterChoice(const QPrinter &printer);
