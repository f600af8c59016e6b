// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilceTypOps.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "dataset/uDataset.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uKorpusRecords.h"

namespace {

const QString kId = QStringLiteral("idDilceTyp");
const QString kKod = QStringLiteral("Kod");

} // namespace

QString DilceTypProtectedText()
{
    return QStringLiteral("Tento záznam je chráněn, nelze ho editovat ani smazat!");
}

QString TDilceTypOps::StoredKod(int idDilceTyp) const
{
    return SelectValue(m_records->Connection(),
        QStringLiteral("SELECT Kod FROM kd_DilceTyp WHERE idDilceTyp = ?"), {idDilceTyp})
        .toString();
}

void TDilceTypOps::CheckBeforePost(TDataset &row) const
{
    const bool inserting = row.State() == TDatasetState::Insert;
    // A new row has no stored code yet, so it goes on with id 0 and an empty old code.
    const int id = inserting ? 0 : row.AsInteger(kId);
    const QString oldKod = inserting ? QString() : StoredKod(id);
    // The stored code decides, not the typed one; otherwise retyping the code of a protected kind
    // would lift its protection.
    if (!inserting && IsProtectedPartKind(oldKod))
        throw EKorvelError(DilceTypProtectedText());
    const QString kod = row.AsString(kKod);
    if (!m_records->DilceTypKodUnique(kod, id)) {
        UI().ShowInformation(QStringLiteral("Zadaný kód [%1] již máte v databázi!").arg(kod));
        // Nothing is raised here. Changing "A" to an already used "B" puts "A" back, so Write then
        // finds the code unchanged and renames nothing; a new row gets a null code.
        row.SetValue(kKod, inserting ? QVariant() : QVariant(oldKod));
    }
}

void TDilceTypOps::Write(TDataset &row, const std::function<void()> &writeRow) const
{
    TTransaction transaction(m_records->Connection());
    const bool inserting = row.State() == TDatasetState::Insert;
    // The old code must be read before writeRow(), which overwrites it in the database and would
    // hide the change.
    const QString oldKod = inserting ? QString() : StoredKod(row.AsInteger(kId));
    writeRow();
    const QString newKod = row.AsString(kKod);
    if (!inserting && newKod != oldKod)
        m_records->DilceTypRename(newKod, oldKod);
    // An exception from the row write or the rename skips this line, so neither is committed.
    transaction.Commit();
}

void TDilceTypOps::Attach(TDataset &dataset) const
{
    // The handlers hold their own copy, so this object may go away after attaching. The copy still
    // points to the same TKorpusRecords, which must outlive the handlers.
    const TDilceTypOps ops = *this;
    dataset.SetBeforePostHandler([ops](TDataset &row) { ops.CheckBeforePost(row); });
    dataset.SetWriteHandler(
        [ops](TDataset &row, const std::function<void()> &writeRow) { ops.Write(row, writeRow); });
}
