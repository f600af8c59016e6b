// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: an offscreen application object, Czech number formats pinned
// (or the Czech system locale), and the scripted user interface installed.
#include "uScriptedUserInterface.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <QLocale>

#ifdef KORVEL_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    // KORVEL_TEST_SYSTEM_LOCALE runs with the locale the system gives (LANG,
    // LC_ALL) as the program does, and insists that it is Czech.
    if (qEnvironmentVariableIsSet("KORVEL_TEST_SYSTEM_LOCALE")) {
        if (QLocale::system().language() != QLocale::Czech) {
            std::fprintf(stderr, "The system locale is %s, not Czech: generate cs_CZ.UTF-8.\n",
                qPrintable(QLocale::system().name()));
            return 1;
        }
    } else {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    }
    SetUserInterface(std::make_unique<TScriptedUserInterface>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
