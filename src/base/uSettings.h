// SPDX-License-Identifier: GPL-3.0-or-later
// Korvel.ini through one typed interface: every section and key the program uses
// is named here and nowhere else. It sits on TIniFile, so the profile semantics
// hold: names compared without regard to case, list entries stored as keys with
// empty values, values read raw. Each object reads the file once when made;
// callers make a new one for every use, so every use sees the file as it is.
#pragma once

#include "uIniFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TSettings
{
public:
    using TEntries = QList<QPair<QString, QString>>;

    TSettings(); // the program's Korvel.ini
    explicit TSettings(QString path);

    const QString &FileName() const { return m_ini.FileName(); }
    bool FileExisted() const { return m_ini.FileExisted(); }
    void CreateIfMissing() { m_ini.CreateIfMissing(); }

    // Writers change the file at once and raise EKorvelError when it cannot be written.

    // The catalogue opened at start-up; empty when none is set.
    QString KorpusDatabasePath() const;
    void SetKorpusDatabasePath(const QString &path);

    // "Kontrolovat zakázky v nářezovém plánu": true when missing, otherwise only
    // a value that reads "TRUE" in upper case.
    bool Kontrola() const;
    void SetKontrola(bool check);

    // The orders database on a server (a postgresql:// URL, never with a
    // password); empty: the file in the data folder. A URL with a password is
    // refused with EKorvelError and nothing is written; an empty one removes the key.
    QString OrdersDatabaseUrl() const;
    void SetOrdersDatabaseUrl(const QString &url);

    // Splitter positions of a window ("name" a splitter's objectName), in
    // pixels from the first pane; nothing when none is stored or unreadable.
    QList<int> SplitterSizes(const QString &window, const QString &name) const;
    void SetSplitterSizes(const QString &window, const QString &name, const QList<int> &sizes);

    // The registered catalogues: alias and path, in file order.
    QStringList DatabaseAliases() const;
    QString DatabasePath(const QString &alias) const;
    TEntries Databases() const;
    void SetDatabasePath(const QString &alias, const QString &path);
    // Replaces the whole list.
    void SetDatabases(const TEntries &entries);

    // Texture folders, each stored ending with a separator.
    QStringList TextureFolders() const;
    // Deletes the entries read before (`previous`) and writes `folders` in order;
    // entries of another writer stay. Blank rows are left out: no reader expects them.
    void ReplaceTextureFolders(const QStringList &previous, const QStringList &folders);

    // Accessory names of the cabinet import: "name" or "name;description".
    QStringList Doplnky() const;
    void ReplaceDoplnky(const QStringList &previous, const QStringList &names);

    // The printer and paper last chosen in the print preview; empty when none.
    // The paper is a page-size key such as "A4".
    QString PrinterName() const;
    void SetPrinterName(const QString &name);
    QString PaperSize() const;
    void SetPaperSize(const QString &key);

private:
    void ReplaceList(const QString &section, const QStringList &previous, const QStringList &keys);

    TIniFile m_ini;
};

// True when an accessory entry names this part: by name and description, or by
// name alone for an entry without a description; letter case and blanks around
// the parts do not count.
bool IsDoplnek(const QString &name, const QString &description);
