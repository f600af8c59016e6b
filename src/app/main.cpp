// SPDX-License-Identifier: GPL-3.0-or-later
// Korvel: without arguments the windowed program, with a command a headless job.
#include "app/uCommandLine.h"
#include "app/ui/uFrmMain.h"
#include "app/ui/uKorvelApplication.h"
#include "app/uInitCommand.h"
#include "app/uModuleInit.h"
#include "base/uErrors.h"
#include "base/uTranslations.h"
#include "catalogue/ui/uQtKatalogAsk.h"
#include "shpdb.h"
#include "widgets/uLook.h"
#include "widgets/uQtUserInterface.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

int RunHeadless(int argc, char **argv)
{
    // Headless jobs still draw (pictures, PDF, DXF texts) but need no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallQtTranslations();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunCommandLine(arguments);
}

int RunWindowed(int argc, char **argv)
{
    TKorvelApplication app(argc, argv);
    ApplyLook(app);
    SetUserInterface(std::make_unique<TQtUserInterface>());
    SetKatalogAsk(std::make_unique<TQtKatalogAsk>());
    try {
        InitializeDataFolder(false);
    } catch (const std::exception &e) {
        ShowStandardError(ExceptionText(e) + QStringLiteral("\nProgram bude ukončen!"));
        return 1;
    }
    TFRMMain window;
    if (!window.Start())
        return 1;
    window.showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    InitializeModules();
    SHPDB_Init();
    int result = 0;
    if (argc > 1)
        result = RunHeadless(argc, argv);
    else
        result = RunWindowed(argc, argv);
    SHPDB_Done();
    FinalizeModules();
    return result;
}
