// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPrinterChoice.h"

#include "base/uSettings.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Carries the printer name and paper key between a QPrinter and TSettings, with Custom standing
// for no usable paper: PageSizeOfKey returns it for an unknown key, and restoring then leaves the
// printer's paper alone.
QPageSize::PageSizeId PageSizeOfKey(const QString &key)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (sizeId != QPageSize::Custom
            && QPageSize::key(sizeId).compare(key, Qt::CaseInsensitive) == 0)
            return sizeId;
    }
    return QPageSize::Custom;
}

} // namespace

void RestorePrinterChoice(QPrinter &printer)
{
    const TSettings settings;
    const QString name = settings.PrinterName();
    if (!name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
    const QPageSize::PageSizeId paper = PageSizeOfKey(settings.PaperSize());
    if (paper != QPageSize::Custom)
        printer.setPageSize(QPageSize(paper));
}

void RememberPrinterChoice(const QPrinter &printer)
{
    TSettings settings;
    // Only a native printer has a name worth restoring; after PDF output the empty name makes the
    // next run skip the selection.
    settings.SetPrinterName(
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString());
    const QPageSize paper = printer.pageLayout().pageSize();
    // A custom size has no key that PageSizeOfKey could find again.
    settings.SetPaperSize(paper.id() == QPageSize::Custom ? QString() : paper.key());
}
