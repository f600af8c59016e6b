// SPDX-License-Identifier: GPL-3.0-or-later
// Korvel.ini with the semantics of the classic profile functions: sections and
// keys compared without regard to case, keys with empty values, values read raw,
// entries changed in place, the file written at every change. Each object reads
// the file once when made; callers make a new one for every use.
#pragma once

#include <memory>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CSimpleIniCaseA_Holder;

class TIniFile
{
public:
    explicit TIniFile(QString path);
    ~TIniFile();
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const { return m_path; }
    // True when the file was there when the object was made.
    bool FileExisted() const { return m_existed; }

    QStringList ReadSections() const;
    // The keys of a section in file order; empty when the section is missing.
    QStringList ReadSection(const QString &section) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(
        const QString &section, const QString &key, const QString &defaultValue = QString()) const;

    // Writers change the file at once; they raise EKorvelError when it cannot be written.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void DeleteKey(const QString &section, const QString &key);
    void EraseSection(const QString &section);
    // Replaces a whole section by the given entries, written once.
    void ReplaceSection(const QString &section, const QList<QPair<QString, QString>> &entries);
    // Writes an empty file when none exists yet.
    void CreateIfMissing();

private:
    QByteArray FindSection(const QString &section) const;
    QByteArray FindKey(const QByteArray &section, const QString &key) const;
    void Save();

    QString m_path;
    bool m_existed = false;
    std::unique_ptr<CSimpleIniCaseA_Holder> m_ini;
};
