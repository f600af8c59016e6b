// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations on the catalogue database: deletes and copies of carcasses
// and parts, a catalogue part taken into a carcass, a part kind renamed in the
// carcass parts. Each runs in one transaction (a savepoint inside a caller's),
// rolls back on any error and raises it again. Keys in, keys out; −1 where
// nothing was created. They notify nobody: the data module announces changes.
#pragma once

#include "db/uStatements.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TKorpusRecords
{
public:
    explicit TKorpusRecords(QSqlDatabase korpus);
    TKorpusRecords(const TKorpusRecords &) = delete;
    TKorpusRecords &operator=(const TKorpusRecords &) = delete;

    const QSqlDatabase &Connection() const { return m_korpus; }

    void KorpusDelete(int idKorpus);
    void KorpusDilecDelete(int idKorpusDilce);
    int DilecCopy(int idDilce);
    // The carcass with its parts; −1 (and nothing copied) when it does not exist.
    int KorpusCopy(int idKorpus);
    int KorpusDilecCopy(int idKorpusDilce);
    // Raises when the catalogue part does not exist.
    int KorpusDilecAdd(int idKorpus, int idDilce, const QString &typ);
    // Every carcass part of kind `oldKod` (case-insensitive) gets `newKod`.
    void DilceTypRename(const QString &newKod, const QString &oldKod);
    // The code is used by no other part kind; false also on a database error.
    bool DilceTypKodUnique(const QString &kod, int idDilceTyp);
    // One converter row without a carcass per ArCon number the converter does
    // not hold yet (blanks trimmed, compared without regard to case), each
    // with `poznamka`; all or none. Answers the numbers added, in their order.
    QStringList PrevodnikAdd(const QStringList &arconEvCisla, const QString &poznamka);
    // The numbers of `arconEvCisla` the converter does not hold yet, trimmed,
    // each once; raises EKorvelError.
    QStringList PrevodnikMissing(const QStringList &arconEvCisla);
    // Drops the prepared statements before the connection closes.
    void ReleaseStatements() { m_statements.Clear(); }

private:
    int CopyWithSuffix(const QString &table, const QString &keyColumn, int id);

    QSqlDatabase m_korpus;
    TStatements m_statements;
};
