// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window opens on the printer and paper chosen last.
#include "base/uSettings.h"
#include "common/uTestDataFolder.h"
#include "uFrmPrintPreview.h"

#include <gtest/gtest.h>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTextDocument>

namespace {

// Builds a new document on each call, because the unique_ptr is handed over to the window that
// shows it.
std::unique_ptr<QTextDocument> Page()
{
    auto page = std::make_unique<QTextDocument>();
    page->setHtml("<HTML><BODY>Dílec</BODY></HTML>");
    return page;
}

// Reads the paper from the window's own printer, not from the settings, so it shows what a print
// would really use.
QPageSize::PageSizeId PaperOf(TFRMPrintPreview &window)
{
    return window.Printer().pageLayout().pageSize().id();
}

} // namespace

TEST(PrintPreview, WithoutSettingsOpensOnA4AndWritesNothing)
{
    // Declared before the window, so it is destroyed after it and still stands while the window
    // closes.
    TTestDataFolder data;
    TFRMPrintPreview window(Page());
    EXPECT_EQ(PaperOf(window), QPageSize::A4);
    window.close();
    EXPECT_FALSE(TSettings().FileExisted());
}

TEST(PrintPreview, PaperChosenIsRestoredByTheNextWindow)
{
    // The inner block destroys the first window before the settings are read and the second window
    // opens.
    TTestDataFolder data;
    {
        TFRMPrintPreview window(Page());
        window.show();
        window.Printer().setPageSize(QPageSize(QPageSize::A3));
        // Setting the page size changes the printer alone; this call is what puts the choice into
        // the settings, under the name "A3".
        window.PrinterChosen();
    }
    EXPECT_EQ(TSettings().PaperSize(), "A3");
    TFRMPrintPreview next(Page());
    EXPECT_EQ(PaperOf(next), QPageSize::A3);

    TSettings().SetPaperSize("Letter");
    // The temporary window lives until the end of the full expression, long enough for PaperOf to
    // read it.
    EXPECT_EQ(PaperOf(*std::make_unique<TFRMPrintPreview>(Page())), QPageSize::Letter);
}

TEST(PrintPreview, UnknownPrinterOrPaperKeepsTheDefaultsAndTheStoredChoice)
{
    TTestDataFolder data;
    TSettings().SetPrinterName("Odvezená tiskárna v dílně");
    TSettings().SetPaperSize("A77");
    TFRMPrintPreview window(Page());
    EXPECT_EQ(PaperOf(window), QPageSize::A4);
    EXPECT_NE(window.Printer().printerName(), "Odvezená tiskárna v dílně");
    window.close();
    EXPECT_EQ(TSettings().PrinterName(), "Odvezená tiskárna v dílně")
        << "opening and closing does not forget the choice";
}

TEST(PrintPreview, InstalledPrinterIsRestored)
{
    // Checked first because last() needs a list that is not empty.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        GTEST_SKIP() << "no printer is installed on this machine";
    TTestDataFolder data;
    TSettings().SetPrinterName(printers.last());
    TFRMPrintPreview window(Page());
    EXPECT_EQ(window.Printer().printerName(), printers.last());
    window.PrinterChosen();
    EXPECT_EQ(TSettings().PrinterName(), printers.last());
}
