// SPDX-License-Identifier: GPL-3.0-or-later
#include "uIniFile.h"

#include "uCodepage.h"
#include "uErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Debian ships the template bodies behind SI_IMPLEMENTATION; take them header-only.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>

// Keeps one configuration file in memory as UTF-8 and writes the whole of it back after each
// change. The constructor loads the file, turning the older code page into UTF-8 on the way.
// SimpleIni is used here in its case-sensitive form, so lookups first pass through FindSection and
// FindKey, which translate the asked name into the spelling that is stored. Writers change the
// memory through that spelling and then call Save, which throws when the disk refuses.
class CSimpleIniCaseA_Holder
{
public:
    // The flags are UTF-8, multi-key and multi-line. Multi-key keeps repeated keys of a section
    // instead of merging them while loading.
    CSimpleIniCaseA ini{false, true, false};
};

namespace {

using Entry = CSimpleIniCaseA::Entry;

QString FromIni(const char *text)
{
    return QString::fromUtf8(text);
}

// Compares as QString, so that case is ignored for accented letters too: "Č" equals "č".
bool SameName(const char *stored, const QString &wanted)
{
    return FromIni(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The file in UTF-8; an older file in the Windows code page is taken as such.
QByteArray ReadFileAsUtf8(QFile &file)
{
    QByteArray bytes = file.readAll();
    // The byte order mark comes off first; otherwise the code page fallback below would turn it
    // into letters before the first line.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (!IsValidUtf8(bytes))
        bytes = DecodeCp1250(bytes).toUtf8();
    return bytes;
}

} // namespace

TIniFile::TIniFile(QString path)
    : m_path(std::move(path))
    , m_ini(std::make_unique<CSimpleIniCaseA_Holder>())
{
    // Quotes stay part of the value, and entries are written as key=value without spaces around
    // the sign.
    m_ini->ini.SetQuotes(false);
    m_ini->ini.SetSpaces(false);
    QFile file(m_path);
    // A file that cannot be opened is no error here: the object starts empty and reads give their
    // defaults.
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    const QByteArray bytes = ReadFileAsUtf8(file);
    // Lines SimpleIni cannot parse are skipped by it; a load error leaves what was read.
    m_ini->ini.LoadData(bytes.constData(), size_t(bytes.size()));
}

TIniFile::~TIniFile() = default;

QStringList TIniFile::ReadSections() const
{
    CSimpleIniCaseA::TNamesDepend sections;
    m_ini->ini.GetAllSections(sections);
    sections.sort(Entry::LoadOrder());
    QStringList result;
    // SimpleIni keeps entries standing before the first section header under an empty name, which
    // is not reported.
    for (const Entry &e : sections)
        if (*e.pItem)
            result << FromIni(e.pItem);
    return result;
}

// Returns the stored spelling of the first match in file order, or a null array when there is
// none. Callers must test isNull, not isEmpty, because a stored name may be empty.
QByteArray TIniFile::FindSection(const QString &section) const
{
    CSimpleIniCaseA::TNamesDepend sections;
    m_ini->ini.GetAllSections(sections);
    sections.sort(Entry::LoadOrder());
    for (const Entry &e : sections)
        if (SameName(e.pItem, section))
            return QByteArray(e.pItem);
    return {};
}

QByteArray TIniFile::FindKey(const QByteArray &section, const QString &key) const
{
    CSimpleIniCaseA::TNamesDepend keys;
    m_ini->ini.GetAllKeys(section.constData(), keys);
    keys.sort(Entry::LoadOrder());
    for (const Entry &e : keys)
        if (SameName(e.pItem, key))
            return QByteArray(e.pItem);
    return {};
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    const QByteArray name = FindSection(section);
    if (name.isNull())
        return {};
    CSimpleIniCaseA::TNamesDepend keys;
    m_ini->ini.GetAllKeys(name.constData(), keys);
    keys.sort(Entry::LoadOrder());
    QStringList result;
    for (const Entry &e : keys) {
        const QString k = FromIni(e.pItem);
        // Names differing only in case are listed once, in the spelling FindKey would pick.
        if (!result.contains(k, Qt::CaseInsensitive))
            result << k;
    }
    return result;
}

bool TIniFile::SectionExists(const QString &section) const
{
    return !FindSection(section).isNull();
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const QByteArray s = FindSection(section);
    return !s.isNull() && !FindKey(s, key).isNull();
}

QString TIniFile::ReadString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const QByteArray s = FindSection(section);
    if (s.isNull())
        return defaultValue;
    const QByteArray k = FindKey(s, key);
    if (k.isNull())
        return defaultValue;
    // A key that exists with an empty value gives an empty text, not defaultValue.
    return FromIni(m_ini->ini.GetValue(s.constData(), k.constData(), ""));
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // An existing spelling wins over the asked one: writing "path" where the file has "Path"
    // changes "Path" and adds no second key.
    QByteArray s = FindSection(section);
    if (s.isNull())
        s = section.toUtf8();
    QByteArray k = FindKey(s, key);
    if (k.isNull())
        k = key.toUtf8();
    // The last argument replaces all repeats of the key by this one value.
    m_ini->ini.SetValue(s.constData(), k.constData(), value.toUtf8().constData(), nullptr, true);
    Save();
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    const QByteArray s = FindSection(section);
    if (s.isNull())
        return;
    const QByteArray k = FindKey(s, key);
    if (k.isNull())
        return;
    // With false the section stays even when its last key is gone.
    m_ini->ini.Delete(s.constData(), k.constData(), false);
    Save();
}

void TIniFile::EraseSection(const QString &section)
{
    const QByteArray s = FindSection(section);
    if (s.isNull())
        return;
    m_ini->ini.Delete(s.constData(), nullptr);
    Save();
}

void TIniFile::ReplaceSection(const QString &section, const QList<QPair<QString, QString>> &entries)
{
    QByteArray s = FindSection(section);
    if (!s.isNull())
        m_ini->ini.Delete(s.constData(), nullptr);
    s = section.toUtf8();
    // A null key creates the bare section, so it exists even when entries is empty.
    m_ini->ini.SetValue(s.constData(), nullptr, nullptr);
    for (const auto &[key, value] : entries) {
        // Looks among the entries just written: "A"=1 followed by "a"=2 leaves a single A=2.
        const QByteArray k = FindKey(s, key);
        m_ini->ini.SetValue(s.constData(), k.isNull() ? key.toUtf8().constData() : k.constData(),
            value.toUtf8().constData(), nullptr, true);
    }
    Save();
}

void TIniFile::CreateIfMissing()
{
    // Asks the disk and not m_existed, as the file may have appeared since loading.
    if (QFileInfo::exists(m_path))
        return;
    Save();
    m_existed = true;
}

void TIniFile::Save()
{
    std::string text;
    m_ini->ini.Save(text, false);
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile replaces the old file only at commit, so a failed write leaves it as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        throw EKorvelError(QStringLiteral("Nelze zapsat konfigurační soubor %1.")
                               .arg(QDir::toNativeSeparators(m_path)));
}
