// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShellFixture.h"

#include "app/uInitCommand.h"
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "db/uSchema.h"

#include <QCoreApplication>
#include <QEvent>

// Sets up a data folder with one registered catalogue and a started main window, and takes the
// window down again. Order matters: the orders engine is chosen before the folder is filled, and
// the catalogue's location is in the ini file before the window starts.
void TShellTest::SetUp()
{
    if (Engine() == TEngine::PostgreSql) {
        KORVEL_REQUIRE_POSTGRES(cluster);
        UseOrdersOn(Engine());
    }
    InitializeDataFolder(false);
    m_catalogue = AddCatalogue(QStringLiteral("Data/Katalog.sqlite"));
    TIniFile ini(IniFileName());
    ini.WriteString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"), m_catalogue);
    m_main = std::make_unique<TFRMMain>();
    ASSERT_TRUE(m_main->Start())
        << Ui().Texts(TScriptedUserInterface::TKind::Error).join('\n').toStdString();
    m_main->resize(1000, 700);
    m_main->show();
}

void TShellTest::TearDown()
{
    m_main.reset();
    // Deletions posted with deleteLater would otherwise wait for an event loop. They run here,
    // while the data folder still exists.
    FlushDeletes();
}

QString TShellTest::AddCatalogue(const QString &relative)
{
    const QString path = CatalogueOn(Engine(), m_data.File(relative));
    EnsureCatalogueDatabase(path);
    AddDatabaseAlias(path);
    return path;
}

void TShellTest::FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
