// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: an offscreen application object, Czech number formats pinned,
// and the scripted user interface installed.
#include "app/uScriptedUserInterface.h"

#include <QLocale>
#include <gtest/gtest.h>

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
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    SetUserInterface(std::make_unique<TScriptedUserInterface>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
