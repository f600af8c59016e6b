// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTestDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TTestDataFolder::TTestDataFolder()
{
    m_hadPrevious = qEnvironmentVariableIsSet("KORVEL_DATA_DIR");
    m_previous = qgetenv("KORVEL_DATA_DIR");
    qputenv("KORVEL_DATA_DIR", m_dir.path().toLocal8Bit());
    auto ui = std::make_unique<TScriptedUserInterface>();
    m_ui = ui.get();
    m_previousUi = SetUserInterface(std::move(ui));
}

TTestDataFolder::~TTestDataFolder()
{
    SetUserInterface(std::move(m_previousUi));
    if (m_hadPrevious)
        qputenv("KORVEL_DATA_DIR", m_previous);
    else
        qunsetenv("KORVEL_DATA_DIR");
}

QString TTestDataFolder::Path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void TTestDataFolder::WriteFile(const QString &relative, const QByteArray &content) const
{
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

QByteArray TTestDataFolder::ReadFile(const QString &relative) const
{
    QFile file(File(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString BinaryPath(const QString &program)
{
    return QStringLiteral(KORVEL_BIN_DIR "/") + program;
}
