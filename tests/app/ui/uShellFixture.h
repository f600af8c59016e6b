// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder with the orders database, the template and one registered
// catalogue, and a started main window over it; through OnEngines<> the orders
// and catalogues are server databases on PostgreSQL.
#pragma once

#include "app/ui/uFrmMain.h"
#include "app/ui/uFrmMainDatabase.h"
#include "base/uErrors.h"
#include "common/uEngines.h"
#include "common/uScriptedUserInterface.h"
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QString>

class TShellTest : public ::testing::Test
{
protected:
    virtual TEngine Engine() const { return TEngine::Sqlite; }
    void SetUp() override;
    void TearDown() override;

    // Makes a catalogue (a file, or a server database named as the file) from the
    // schema and registers it under its file name; its location.
    QString AddCatalogue(const QString &relative);
    TScriptedUserInterface &Ui() { return m_data.Ui(); }
    TTestDataFolder &Data() { return m_data; }
    TFRMMain &Main() { return *m_main; }
    // Runs the posted deletions of closed windows.
    static void FlushDeletes();

    QString m_catalogue;

private:
    TTestDataFolder m_data;
    std::unique_ptr<TFRMMain> m_main;
};
