// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPaths.h"

#include "uErrors.h"
#include "uSettings.h"
#include "uUserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Decides where the program's data, settings, databases and temporary files live, and finds and
// copies files. Folders are returned with a closing slash, or empty when there is no usable place,
// so callers append a file name directly. The data paths build on GetDataFolder, which reads the
// environment anew at each call, while registered databases and texture folders come from a fresh
// TSettings. A database location may be a file or a server URL, and the two are told apart by
// IsServerLocation. Texture and image searches walk the folder trees that ListFolders collects.
QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))
        && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QString EnsureFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return WithSlash(folder);
}

// Compares the texts only, without touching the disk, so it also works for files that do not
// exist: "Data//A.sqlite" equals "data/a.sqlite". Links are not resolved.
bool SamePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a))
               .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), Qt::CaseInsensitive)
        == 0;
}

// Sorting without regard to case gives the walks the same order whatever order the file system
// lists.
QStringList SortedEntries(const QString &folder, QDir::Filters filters)
{
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// A folder reached a second time (a link back up the tree) is not walked again,
// so a loop of links cannot make the walk endless.
void AppendFolderTree(const QString &folder, QStringList &out, QSet<QString> &seen)
{
    // Empty for a folder that does not exist, such as the target of a broken link.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    // Must come before the recursion, so that a link below pointing back here is recognised. The
    // list itself gets the path as it was reached, parents before their subfolders.
    seen.insert(canonical);
    out << WithSlash(folder);
    for (const QString &sub : SortedEntries(folder, QDir::Dirs))
        AppendFolderTree(WithSlash(folder) + sub, out, seen);
}

// A file of the folder whose name equals `name` ignoring case (file systems differ).
QString FileInFolder(const QString &folder, const QString &name)
{
    // The exact name goes first: it saves listing the folder, and it wins where the file system
    // holds several spellings. The folder must already end with a slash.
    if (QFileInfo(folder + name).isFile())
        return folder + name;
    for (const QString &file : SortedEntries(folder, QDir::Files))
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder + file;
    return {};
}

// Private per-user folder: the shared system temporary folder is not safe for
// files with fixed names.
QString PrivateTempFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#ifdef Q_OS_WIN
    const QString base = QDir::tempPath();
    return EnsureFolder(base);
#else
    // The per-user runtime folder is preferred; in the shared temporary folder the user's name
    // keeps the folders of different users apart.
    QString folder = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/korvel-")
            + qEnvironmentVariable("USER", QStringLiteral("user"))
                                       : runtime + QStringLiteral("/korvel");
    QDir().mkpath(folder);
    QFile::setPermissions(
        folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // mkpath also succeeds on a folder that was already there, so its owner has to be checked. A
    // link, something other than a folder, or another user's folder gives an empty path, which
    // callers must take as no temporary folder.
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(getuid()))
        return {};
    return WithSlash(folder);
#endif
}

} // namespace

QString GetDataFolder()
{
    // The variable wins over the standard location; the --data option of the headless commands
    // arrives this way too.
    const QString fromEnvironment = qEnvironmentVariable("KORVEL_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return EnsureFolder(fromEnvironment);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    EnsureFolder(WithSlash(base) + QStringLiteral("brunfeld"));
    return EnsureFolder(WithSlash(base) + QStringLiteral("brunfeld/korvel"));
}

QString GetTempFolder()
{
    return PrivateTempFolder();
}

QString GetProgramFolder()
{
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString IniFileName()
{
    return GetDataFolder() + QStringLiteral("Korvel.ini");
}

QString DatabaseFileExtension()
{
    return QStringLiteral(".sqlite");
}

// Only names the folder; unlike GetDataFolder it does not create it.
QString DatabaseFolder()
{
    return GetDataFolder() + QStringLiteral("Data/");
}

// A server location counts as existing without being contacted, so true does not mean it can be
// reached.
bool DatabaseExists(const QString &location)
{
    return IsServerLocation(location) || QFileInfo::exists(location);
}

void CheckNoServerPassword(const QString &location)
{
    // An empty refusal means the location is accepted.
    if (const QString refusal = ServerPasswordRefusal(location); !refusal.isEmpty())
        throw EKorvelError(refusal);
}

QString OrdersDatabasePath()
{
    const QString url = TSettings().OrdersDatabaseUrl();
    // Any setting that is not a server location, an empty one included, falls back to the local
    // file.
    if (IsServerLocation(url))
        return url;
    return DatabaseFolder() + QStringLiteral("Zakazky") + DatabaseFileExtension();
}

QString TemplateDatabasePath()
{
    return GetDataFolder() + QStringLiteral("Model") + DatabaseFileExtension();
}

QString GetDatabasePath(const QString &alias)
{
    return TSettings().DatabasePath(alias);
}

// The reverse of GetDatabasePath: the first registered path that matches gives its alias, and no
// match gives an empty text.
QString GetDatabaseAlias(const QString &path)
{
    for (const auto &[alias, aliasPath] : TSettings().Databases())
        if (SamePath(aliasPath, path))
            return alias;
    return {};
}

QStringList GetDatabaseAliases()
{
    return TSettings().DatabaseAliases();
}

QString DefaultDatabaseAlias(const QString &path)
{
    // The URL's path starts with a slash, which mid(1) drops: "/byty" gives "byty". For a file
    // only the last extension goes, so "Byt.2.sqlite" gives "Byt.2".
    if (IsServerLocation(path))
        return QUrl(path).path().mid(1);
    return QFileInfo(path).completeBaseName();
}

void CheckNotOrdersDatabase(const QString &path)
{
    const auto normalized = [](const QString &file) {
        const QFileInfo info(QDir::fromNativeSeparators(file));
        // The canonical path resolves links, so the orders database is recognised under another
        // name as well. A file that does not exist has none and is compared by its cleaned
        // absolute path.
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    if (normalized(path).compare(normalized(OrdersDatabasePath()), Qt::CaseInsensitive) == 0)
        throw EKorvelError(
            QStringLiteral("Databázi zakázek nelze zaregistrovat jako databázi korpusů."));
}

void AddDatabaseAlias(const QString &path)
{
    // Stays outside the try block so that its refusal reaches the caller; only a failure to
    // register is swallowed.
    CheckNotOrdersDatabase(path);
    try {
        TSettings().SetDatabasePath(DefaultDatabaseAlias(path), QDir::toNativeSeparators(path));
    } catch (const EKorvelError &) {
        // Registering is a convenience; the database itself is usable without it.
    }
}

QStringList ListFolders(const QString &folder)
{
    QStringList folders;
    QSet<QString> seen;
    // Anything that is not a folder gives an empty list, not an error.
    if (QFileInfo(folder).isDir())
        AppendFolderTree(QDir::fromNativeSeparators(folder), folders, seen);
    return folders;
}

QStringList ListImageFiles(const QString &folder)
{
    QStringList files;
    for (const QString &dir : ListFolders(folder))
        for (const QString &file : SortedEntries(dir, QDir::Files)) {
            // Only the comparison uses lower case; the list keeps the name as it is on disk.
            const QString lower = file.toLower();
            if (lower.endsWith(QLatin1String("bmp")) || lower.endsWith(QLatin1String("jpg"))
                || lower.endsWith(QLatin1String("jpeg")))
                files << dir + file;
        }
    return files;
}

QString FindTextureFile(const QString &decor)
{
    if (decor.isEmpty())
        return {};
    QString found;
    for (const QString &key : TSettings().TextureFolders())
        for (const QString &folder : ListFolders(key))
            for (const char *extension : {".jpg", ".jpeg", ".bmp"}) {
                const QString hit = FileInFolder(folder, decor + QLatin1String(extension));
                if (!hit.isEmpty()) {
                    found = hit;
                    // Leaves only the loop over extensions. Within a folder .jpg goes before .jpeg
                    // and .bmp, but a later folder replaces an earlier hit: A/dub.jpg followed by
                    // B/dub.bmp gives B/dub.bmp.
                    break;
                }
            }
    return found;
}

bool MayReplaceFile(const QString &target, bool overwrite)
{
    // The order matters: the user is asked only when the target exists and overwrite is off.
    return !QFileInfo::exists(target) || overwrite
        || UI().AskYesNo(QStringLiteral("Soubor %1 již existuje. Chcete jej nahradit?")
                             .arg(QDir::toNativeSeparators(target)));
}

bool ShellCopyFile(const QString &source, const QString &target, bool overwrite)
{
    // The source is tested first, so nobody is asked about replacing a file when there is nothing
    // to copy. A declined question returns false just as a failure does.
    if (!QFileInfo(source).isFile() || !MayReplaceFile(target, overwrite))
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The copy replaces the target only when complete: a failed copy, or a file
    // copied onto itself, leaves the old file as it was.
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        // Blocks of 1 MiB bound the memory used: a file of 2.5 MiB takes three reads.
        const QByteArray block = in.read(1 << 20);
        // An empty block before the end means a read error; without this test the loop would not
        // finish.
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
