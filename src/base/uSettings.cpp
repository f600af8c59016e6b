// SPDX-License-Identifier: GPL-3.0-or-later
#include "uSettings.h"

#include "uPaths.h"
#include "uTexts.h"

#include <QDir>

namespace {

// Every section and key of Korvel.ini.
const QString kSectionKorpusDilce = QStringLiteral("KorpusDilce");
const QString kKeyDatabasePath = QStringLiteral("DatabasePath");
const QString kSectionZakazka = QStringLiteral("Zakazka");
const QString kKeyKontrola = QStringLiteral("Kontrola");
const QString kKeyDatabaseUrl = QStringLiteral("DatabaseUrl");
const QString kSectionSplitters = QStringLiteral("Splitters");
const QString kSectionDatabases = QStringLiteral("Databases");
const QString kSectionTextures = QStringLiteral("Textures");
const QString kSectionDoplnky = QStringLiteral("Doplnky");
const QString kSectionTisk = QStringLiteral("Tisk");
const QString kKeyTiskarna = QStringLiteral("Tiskarna");
const QString kKeyPapir = QStringLiteral("Papir");

// Kontrola reads with this text as the default, so a missing key counts as switched on.
const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

// Either kind of slash at the end is accepted as it is; only a folder without one gets the
// separator of the platform.
QString WithFinalSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QDir::separator();
}

QStringList WithFinalSeparators(const QStringList &folders)
{
    QStringList result;
    // A blank row is passed on unchanged. With a separator added it would turn into the root
    // folder and no longer be dropped as blank by ReplaceList.
    for (const QString &folder : folders)
        result << (folder.trimmed().isEmpty() ? folder : WithFinalSeparator(folder.trimmed()));
    return result;
}

// `name` and `description` must come trimmed and in lower case; IsDoplnek prepares them once for
// all entries. An entry with one part matches by name, one with two parts needs both, and one with
// more matches nothing.
bool MatchesDoplnek(const QString &key, const QString &name, const QString &description)
{
    const QStringList parts = SplitText(key, QStringLiteral(";"));
    if (parts.size() == 2)
        return parts[0].trimmed().toLower() == name && parts[1].trimmed().toLower() == description;
    return parts.size() == 1 && parts[0].trimmed().toLower() == name;
}

} // namespace

// IniFileName creates the data folder when it is missing, so making this object can touch the
// disk.
TSettings::TSettings()
    : TSettings(IniFileName())
{
}

TSettings::TSettings(QString path)
    : m_ini(std::move(path))
{
}

QString TSettings::KorpusDatabasePath() const
{
    return m_ini.ReadString(kSectionKorpusDilce, kKeyDatabasePath);
}

void TSettings::SetKorpusDatabasePath(const QString &path)
{
    // The check raises before the write, so a refused path leaves the stored one in place.
    CheckNoServerPassword(path);
    m_ini.WriteString(kSectionKorpusDilce, kKeyDatabasePath, path);
}

bool TSettings::Kontrola() const
{
    // "True" and "TRUE" both count as on; any other stored text, such as "1", counts as off.
    return m_ini.ReadString(kSectionZakazka, kKeyKontrola, kTrue).toUpper()
        == QLatin1String("TRUE");
}

void TSettings::SetKontrola(bool check)
{
    m_ini.WriteString(kSectionZakazka, kKeyKontrola, check ? kTrue : kFalse);
}

QString TSettings::OrdersDatabaseUrl() const
{
    return m_ini.ReadString(kSectionZakazka, kKeyDatabaseUrl).trimmed();
}

void TSettings::SetOrdersDatabaseUrl(const QString &url)
{
    CheckNoServerPassword(url);
    // Blank text removes the key instead of storing an empty value.
    if (url.trimmed().isEmpty())
        m_ini.DeleteKey(kSectionZakazka, kKeyDatabaseUrl);
    else
        m_ini.WriteString(kSectionZakazka, kKeyDatabaseUrl, url.trimmed());
}

QList<int> TSettings::SplitterSizes(const QString &window, const QString &name) const
{
    QList<int> sizes;
    // The key joins window and splitter with a dot, the same way as in SetSplitterSizes.
    const QString text = m_ini.ReadString(kSectionSplitters, window + QLatin1Char('.') + name);
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        // One unreadable or negative number discards the whole list, because leaving out a single
        // size would shift the rest to the wrong panes. "120, 300" gives 120 and 300; "120,x"
        // gives nothing.
        if (!ok || size < 0)
            return {};
        sizes << size;
    }
    return sizes;
}

void TSettings::SetSplitterSizes(
    const QString &window, const QString &name, const QList<int> &sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    // Sizes 120 and 300 are stored as "120,300". An empty list is stored as empty text, which
    // reads back as no sizes.
    m_ini.WriteString(
        kSectionSplitters, window + QLatin1Char('.') + name, parts.join(QLatin1Char(',')));
}

QStringList TSettings::DatabaseAliases() const
{
    return m_ini.ReadSection(kSectionDatabases);
}

QString TSettings::DatabasePath(const QString &alias) const
{
    return m_ini.ReadString(kSectionDatabases, alias);
}

TSettings::TEntries TSettings::Databases() const
{
    TEntries entries;
    // Aliases and paths come from the same object, hence from one reading of the file, so the
    // pairs belong together.
    for (const QString &alias : DatabaseAliases())
        entries.append({alias, DatabasePath(alias)});
    return entries;
}

void TSettings::SetDatabasePath(const QString &alias, const QString &path)
{
    CheckNoServerPassword(path);
    m_ini.WriteString(kSectionDatabases, alias, path);
}

void TSettings::SetDatabases(const TEntries &entries)
{
    // All paths are checked before anything is written, so one refused entry leaves the whole old
    // list standing.
    for (const auto &entry : entries)
        CheckNoServerPassword(entry.second);
    m_ini.ReplaceSection(kSectionDatabases, entries);
}

QStringList TSettings::TextureFolders() const
{
    return m_ini.ReadSection(kSectionTextures);
}

void TSettings::ReplaceTextureFolders(const QStringList &previous, const QStringList &folders)
{
    // Only the new folders get their final separator. `previous` must hold the entries exactly as
    // TextureFolders returned them, since they are deleted by that name.
    ReplaceList(kSectionTextures, previous, WithFinalSeparators(folders));
}

QStringList TSettings::Doplnky() const
{
    return m_ini.ReadSection(kSectionDoplnky);
}

void TSettings::ReplaceDoplnky(const QStringList &previous, const QStringList &names)
{
    ReplaceList(kSectionDoplnky, previous, names);
}

QString TSettings::PrinterName() const
{
    return m_ini.ReadString(kSectionTisk, kKeyTiskarna);
}

void TSettings::SetPrinterName(const QString &name)
{
    m_ini.WriteString(kSectionTisk, kKeyTiskarna, name);
}

QString TSettings::PaperSize() const
{
    return m_ini.ReadString(kSectionTisk, kKeyPapir);
}

void TSettings::SetPaperSize(const QString &key)
{
    m_ini.WriteString(kSectionTisk, kKeyPapir, key);
}

void TSettings::ReplaceList(
    const QString &section, const QStringList &previous, const QStringList &keys)
{
    // Deleting comes first: an entry found in both lists would otherwise be written and then
    // removed again.
    for (const QString &key : previous)
        m_ini.DeleteKey(section, key);
    for (const QString &key : keys)
        if (!key.trimmed().isEmpty())
            m_ini.WriteString(section, key.trimmed(), QString());
}

bool IsDoplnek(const QString &name, const QString &description)
{
    const QString wantedName = name.trimmed().toLower();
    const QString wantedDescription = description.trimmed().toLower();
    // The settings object lives only for this call, so each question reads the file anew. The list
    // is returned by value and outlives it for the length of the loop.
    for (const QString &key : TSettings().Doplnky())
        if (MatchesDoplnek(key, wantedName, wantedDescription))
            return true;
    return false;
}
