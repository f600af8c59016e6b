// SPDX-License-Identifier: GPL-3.0-or-later
// korvel-print: shows Korvel.html from the temporary folder in a print preview.
//   korvel-print [FILE]             preview with Print and "Uložit jako PDF" on the
//                                   printer and paper chosen last
//   korvel-print --pdf OUT [FILE]   writes the PDF on A4 without any window, so
//                                   scripts get the same page whatever was chosen
// Every page carries a footer with its number and the print date.
#include "base/uErrors.h"
#include "base/uTranslations.h"
#include "uFrmPrintPreview.h"
#include "uHtmlPage.h"

#include <cstdio>
#include <cstring>
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTextDocument>

namespace {

int WritePdfAndExit(int argc, char **argv, const QString &out, const QString &page)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto document = LoadHtmlPage(page.isEmpty() ? DefaultPagePath() : page);
        WritePdf(*document, out);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Chyba: %s\n", e.what());
        return 1;
    }
    return 0;
}

int ShowPreview(int argc, char **argv, const QString &page)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The print and page set-up dialogs are Qt's own: in Czech like the program.
    InstallQtTranslations();
    try {
        TFRMPrintPreview window(LoadHtmlPage(page.isEmpty() ? DefaultPagePath() : page));
        window.show();
        return app.exec();
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Korvel - tisk"), ExceptionText(e));
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--pdf") == 0)
        return WritePdfAndExit(argc, argv, QString::fromLocal8Bit(argv[2]),
            argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (argc == 2 && std::strcmp(argv[1], "--pdf") == 0) {
        std::fprintf(stderr, "Použití: korvel-print --pdf VÝSTUP.pdf [STRÁNKA.html]\n");
        return 2;
    }
    return ShowPreview(argc, argv, argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QString());
}
