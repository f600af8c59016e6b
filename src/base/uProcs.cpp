// SPDX-License-Identifier: GPL-3.0-or-later
#include "uProcs.h"

#include "uCodepage.h"
#include "uErrors.h"
#include "uIniFile.h"
#include "uUserInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Finds the program's folders and files, looks up catalogues, accessories and textures in
// Korvel.ini, copies files, hands pages to the print program and splits delimited text. Paths
// build on each other: the data folder gives the ini file and the databases, and the ini lookups
// open that file anew on each call, so no settings are kept between calls. Folder strings carry a
// final slash because names are appended to them directly. The folder walk feeds both the picture
// list and the texture search.
QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

// The result of mkpath is dropped, so the returned name does not prove that the folder exists. An
// empty name stays empty.
QString EnsureFolder(const QString &folder)
{
    QDir().mkpath(folder);
    return WithSlash(folder);
}

// Compares the text of the paths only, without looking at the disk: "/data//a.sqlite" equals
// "/data/A.sqlite", but a link and its target differ. CheckNotOrdersDatabase resolves links as
// well.
bool SamePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a))
               .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), Qt::CaseInsensitive) == 0;
}

QStringList SectionKeys(const QString &section)
{
    const TIniFile ini(IniFileName());
    return ini.ReadSection(section);
}

QStringList SortedEntries(const QString &folder, QDir::Filters filters)
{
    // Without NoDotAndDotDot the list would hold "..", and AppendFolderTree would climb out of the
    // folder it was given.
    return QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// A folder reached a second time (a link back up the tree) is not walked again,
// so a loop of links cannot make the walk endless.
void AppendFolderTree(const QString &folder, QStringList &out, QSet<QString> &seen)
{
    // The canonical path has its links resolved, so one folder reached by two routes gives one key
    // in `seen`. It is empty for a folder that does not exist, such as a broken link, and that is
    // skipped.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);
    // The folder is added before its subfolders, and under the name it was reached by, not the
    // canonical one.
    out << WithSlash(folder);
    for (const QString &sub : SortedEntries(folder, QDir::Dirs))
        AppendFolderTree(WithSlash(folder) + sub, out, seen);
}

// A file of the folder whose name equals `name` ignoring case (file systems differ).
QString FileInFolder(const QString &folder, const QString &name)
{
    // The exact name is tried first, which saves listing the folder. `folder` must already end
    // with a slash.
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
    QString folder = runtime.isEmpty() ? QDir::tempPath() + QStringLiteral("/korvel-")
                                             + qEnvironmentVariable("USER", QStringLiteral("user"))
                                       : runtime + QStringLiteral("/korvel");
    // mkpath also succeeds when the folder is already there, so success does not tell who made it.
    // That is why the owner and kind are looked at below.
    QDir().mkpath(folder);
    // Only the owner may read, write or enter the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    const QFileInfo info(folder);
    // isDir follows links, so a link is tested for separately. A link, a missing folder or one
    // owned by another user gives an empty string instead of a folder.
    if (info.isSymLink() || !info.isDir() || info.ownerId() != uint(getuid()))
        return {};
    return WithSlash(folder);
#endif
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("brunfeld : Korvel 4.1 CZ");
}

QString GetDataFolder()
{
    // The environment variable wins over the standard location and is used as it stands, without
    // "brunfeld/korvel" appended.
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

// Asking for this name also creates the data folder when it is missing, since GetDataFolder does
// so.
QString IniFileName()
{
    return GetDataFolder() + QStringLiteral("Korvel.ini");
}

QString DatabaseFileExtension()
{
    return QStringLiteral(".sqlite");
}

QString DatabaseFolder()
{
    return GetDataFolder() + QStringLiteral("Data/");
}

QString OrdersDatabasePath()
{
    return DatabaseFolder() + QStringLiteral("Zakazky") + DatabaseFileExtension();
}

QString TemplateDatabasePath()
{
    return GetDataFolder() + QStringLiteral("Model") + DatabaseFileExtension();
}

QString PrintProgramPath()
{
#ifdef Q_OS_WIN
    return GetProgramFolder() + QStringLiteral("korvel-print.exe");
#else
    return GetProgramFolder() + QStringLiteral("korvel-print");
#endif
}

void PrintHtml(const QString &fileName, const QString &text)
{
    PrintHtmlWith(fileName, text, PrintProgramPath());
}

// The text is encoded first, so the number of bytes written can be checked against the encoded
// size and not the count of characters.
void PrintHtmlWith(const QString &fileName, const QString &text, const QString &printProgram)
{
    const QByteArray bytes = EncodeCp1250(text);
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and puts it in place only in commit(). When opening,
    // writing or committing fails, an earlier page of that name stays as it was and the print
    // program is not started.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKorvelError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    // The program gets no arguments, so the file name is not passed to it. Success here means only
    // that it started, not that anything was printed.
    if (!QProcess::startDetached(printProgram, {}))
        throw EKorvelError(QStringLiteral("Tiskový program %1 nelze spustit.")
                               .arg(QDir::toNativeSeparators(printProgram)));
}

QString GetDatabasePath(const QString &alias)
{
    const TIniFile ini(IniFileName());
    return ini.ReadString(QStringLiteral("Databases"), alias);
}

// Looks through the aliases in the order of the section and returns the first whose path matches;
// empty when none does.
QString GetDatabaseAlias(const QString &path)
{
    const TIniFile ini(IniFileName());
    for (const QString &alias : ini.ReadSection(QStringLiteral("Databases")))
        if (SamePath(ini.ReadString(QStringLiteral("Databases"), alias), path))
            return alias;
    return {};
}

QStringList GetDatabaseAliases()
{
    return SectionKeys(QStringLiteral("Databases"));
}

QString DefaultDatabaseAlias(const QString &path)
{
    // Only the last extension is cut off: "Korpus.2.sqlite" gives "Korpus.2".
    return QFileInfo(path).completeBaseName();
}

void CheckNotOrdersDatabase(const QString &path)
{
    // A file that exists is compared by its canonical path, so a link to the orders database is
    // recognised. canonicalFilePath is empty for a missing file, and then the cleaned absolute
    // path stands in for it.
    const auto normalized = [](const QString &file) {
        const QFileInfo info(QDir::fromNativeSeparators(file));
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    // Letter case is ignored, so on a file system that tells case apart a name differing only in
    // case is refused too.
    if (normalized(path).compare(normalized(OrdersDatabasePath()), Qt::CaseInsensitive) == 0)
        throw EKorvelError(
            QStringLiteral("Databázi zakázek nelze zaregistrovat jako databázi korpusů."));
}

void AddDatabaseAlias(const QString &path)
{
    // This stands outside the try block on purpose: its error must reach the caller, while an ini
    // file that cannot be written is passed over below.
    CheckNotOrdersDatabase(path);
    try {
        TIniFile ini(IniFileName());
        // The alias is the bare file name, so two catalogues of the same name in different folders
        // share one key.
        ini.WriteString(QStringLiteral("Databases"), DefaultDatabaseAlias(path),
                        QDir::toNativeSeparators(path));
    } catch (const EKorvelError &) {
        // Registering is a convenience; the database itself is usable without it.
    }
}

bool IsDoplnek(const QString &name, const QString &description)
{
    const QString wantedName = name.trimmed().toLower();
    const QString wantedDescription = description.trimmed().toLower();
    // Each key is an entry "name" or "name;description". SplitText drops an empty last part, so
    // "Noha;" counts as a name alone and matches every description. An entry with three or more
    // parts matches nothing.
    for (const QString &key : SectionKeys(QStringLiteral("Doplnky"))) {
        const QStringList parts = SplitText(key, QStringLiteral(";"));
        if (parts.size() == 2 && parts[0].trimmed().toLower() == wantedName
            && parts[1].trimmed().toLower() == wantedDescription)
            return true;
        if (parts.size() == 1 && parts[0].trimmed().toLower() == wantedName)
            return true;
    }
    return false;
}

QStringList ListFolders(const QString &folder)
{
    QStringList folders;
    QSet<QString> seen;
    // A path that is not a folder gives an empty list, not an error.
    if (QFileInfo(folder).isDir())
        AppendFolderTree(QDir::fromNativeSeparators(folder), folders, seen);
    return folders;
}

QStringList ListImageFiles(const QString &folder)
{
    QStringList files;
    for (const QString &dir : ListFolders(folder))
        for (const QString &file : SortedEntries(dir, QDir::Files)) {
            // The lower-case copy serves the comparison only; the list gets the name as it is on
            // disk, which matters where file systems tell case apart.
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
    // The keys of the section are themselves the folder paths. Each is walked with all its
    // subfolders.
    for (const QString &key : SectionKeys(QStringLiteral("Textures")))
        for (const QString &folder : ListFolders(key))
            for (const char *extension : {".jpg", ".jpeg", ".bmp"}) {
                const QString hit = FileInFolder(folder, decor + QLatin1String(extension));
                if (!hit.isEmpty()) {
                    found = hit;
                    // Leaves only the loop over extensions, so within one folder .jpg goes before
                    // .jpeg and .bmp. The walk goes on, and a hit in a later folder replaces this
                    // one: with the decor in both A and B, listed in that order, the file from B
                    // is returned.
                    break;
                }
            }
    return found;
}

int MmToPixels(double millimetres, int pixelsPerInch)
{
    return RoundToIntHalfEven(millimetres * pixelsPerInch / 25.4);
}

bool MayReplaceFile(const QString &target, bool overwrite)
{
    // The order of the conditions matters: the user is asked only when the target exists and
    // `overwrite` is not set.
    return !QFileInfo::exists(target) || overwrite
        || UI().AskYesNo(QStringLiteral("Soubor %1 již existuje. Chcete jej nahradit?")
                             .arg(QDir::toNativeSeparators(target)));
}

bool ShellCopyFile(const QString &source, const QString &target, bool overwrite)
{
    // The source is tested first, so the user is not asked about replacing a file when there is
    // nothing to copy.
    if (!QFileInfo(source).isFile() || !MayReplaceFile(target, overwrite))
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The copy replaces the target only when complete: a failed copy, or a file
    // copied onto itself, leaves the old file as it was.
    QFile in(source);
    // QSaveFile collects the copy in a temporary file, so the target can still be read while it is
    // written, even when it is the source itself.
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        // Blocks of 1 MiB keep memory use level for large files. An empty block before the end
        // means a read error, and the copy is given up. An empty source skips the loop and gives
        // an empty target.
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

QString HtmlCellText(const QString &text)
{
    // A cell without visible text gets a space that HTML keeps. The dotted text needs its own
    // comparison, because trimming leaves its dots.
    if (text.trimmed().isEmpty() || text == QLatin1String("  .  .    "))
        return QStringLiteral("&nbsp");
    return text;
}

// Empty items at the start and in the middle are kept, one at the end is not: "a;;b;" gives "a",
// "" and "b". An empty separator gives the whole text as one item.
QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    QString current;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!separator.isEmpty() && text.mid(i, separator.size()) == separator) {
            items << current;
            current.clear();
            i += separator.size();
        } else {
            current += text.at(i++);
        }
    }
    if (!current.isEmpty())
        items << current;
    return items;
}

namespace {

// Where the first separator, in the order given, that occurs from `from` on stands.
qsizetype FirstSeparatorAt(const QString &text, const QString &separators, qsizetype from)
{
    // The order in `separators` decides, not the position in the text: with ";," the text "a,b;c"
    // is cut at the semicolon first, into "a,b" and "c". A comma is used only when no semicolon
    // follows.
    for (const QChar separator : separators) {
        const qsizetype at = text.indexOf(separator, from);
        if (at >= 0)
            return at;
    }
    return -1;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Where the opening quote of a field starting at `from` stands, or -1 when the
// field is not quoted; blanks may come before the quote.
qsizetype OpeningQuoteAt(const QString &text, qsizetype from, QChar quote)
{
    qsizetype at = from;
    while (at < text.size() && IsBlank(text.at(at)))
        ++at;
    return at < text.size() && text.at(at) == quote ? at : -1;
}

// Reads the quoted field whose opening quote is at `at` into `field` and returns
// where its text ends. Two quotes inside stand for one; text between the closing
// quote and the next separator still belongs to the field, blanks there do not.
qsizetype ReadQuotedField(
    const QString &text, qsizetype at, QChar quote, const QString &separators, QString &field)
{
    qsizetype i = at + 1;
    while (i < text.size()) {
        if (text.at(i) != quote) {
            // Separators inside the quotes are copied like other characters; they are looked for
            // only after the closing quote.
            field += text.at(i++);
        } else if (i + 1 < text.size() && text.at(i + 1) == quote) {
            field += quote;
            i += 2;
        } else {
            break;
        }
    }
    if (i >= text.size())
        return i; // no closing quote: the field runs to the end
    // Example with ";" as separator: the field "a""b" x;c yields a"bx, and the returned position
    // is that of the semicolon.
    const qsizetype end = FirstSeparatorAt(text, separators, i + 1);
    const QString tail = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
    if (!tail.trimmed().isEmpty())
        field += tail.trimmed();
    // The end of the text is returned instead of -1, so SplitFields stops after this field.
    return end < 0 ? text.size() : end;
}

} // namespace

QStringList SplitFields(const QString &text, const QString &separators, QChar quote)
{
    QStringList fields;
    qsizetype from = 0;
    while (from < text.size()) {
        // A null quote character switches quoting off, and quotes are then ordinary text.
        const qsizetype opening = quote.isNull() ? -1 : OpeningQuoteAt(text, from, quote);
        qsizetype at = -1;
        if (opening >= 0) {
            QString field;
            at = ReadQuotedField(text, opening, quote, separators, field);
            fields << field;
        } else {
            at = FirstSeparatorAt(text, separators, from);
            // Unquoted fields keep their blanks. A length of -1 takes the rest of the text.
            fields << text.mid(from, at < 0 ? -1 : at - from);
        }
        if (at < 0 || at >= text.size())
            break;
        // Steps over the separator. When it was the last character the loop ends, so "a;" gives
        // one field, while "a;;b" keeps the empty one in the middle.
        from = at + 1;
    }
    return fields;
}
