// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a row of the part kinds (kd_DilceTyp): the kinds the parametric rules
// rely on stay as they are, a code is unique, and a changed code renames the
// kind in every carcass part. The row and the rename are one transaction, so a
// failure of either leaves the catalogue as it was and the row pending.
#pragma once

#include <functional>
#include <QString>

class TDataset;
class TKorpusRecords;

// "Tento záznam je chráněn, nelze ho editovat ani smazat!"
QString DilceTypProtectedText();

class TDilceTypOps
{
public:
    explicit TDilceTypOps(TKorpusRecords &records)
        : m_records(&records)
    {
    }

    // The code as stored, not as typed into a pending row.
    QString StoredKod(int idDilceTyp) const;
    // Before the post: raises for a protected kind; a code already used is
    // reported and put back.
    void CheckBeforePost(TDataset &row) const;
    // The post's row write and the rename its changed code needs, in one transaction.
    void Write(TDataset &row, const std::function<void()> &writeRow) const;
    // Both of the above as the handlers of a dataset over kd_DilceTyp.
    void Attach(TDataset &dataset) const;

private:
    TKorpusRecords *m_records; // not owned; copied into the dataset handlers
};
