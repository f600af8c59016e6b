// SPDX-License-Identifier: GPL-3.0-or-later
// A data module over fresh databases with carcasses that hold no shift, so a
// part's effective size is its stored size, and shapes written into part rows
// through the shape library.
#pragma once

#include "shapes/shpdb/shpdbRecord.h"
#include "test_DMDatabaseFixture.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// A Width x Height outline whose segments in `bandMask` carry banding `idOlepeni`.
TShapeRecord BandedRecord(float width, float height, quint32 bandMask, quint8 idOlepeni);

class DMDatabaseShapesTest : public DMDatabaseTest
{
protected:
    // The temporary folder (pictures) is private to the test: parallel test
    // processes use the same part keys.
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase Db(bool zakazka) const { return zakazka ? Z() : K(); }
    // A carcass of the table set without shifts (Posun off).
    int AddPlainKorpus(bool zakazka);
    // A part row; a null shape leaves the Shape column empty.
    int AddPart(bool zakazka, int idKorpus, int orientace, double delka, double sirka,
        const QVariant &shape = {});
    // Writes the record (without holes) into the part row.
    void WriteShape(bool zakazka, int id, const TShapeRecord &record);
    // Adds a hole to the stored shape of the part row.
    void AddStoredHole(bool zakazka, int id, const TShapeRecord &hole, float x, float y);
    // The record and angle as a fresh container reads them from the row.
    TShapeRecord ReadBack(bool zakazka, int id);
    QVariant StoredShape(bool zakazka, int id) const;
    // n bandings in kd_Olepeni (ids 1..n).
    void AddOlepeni(int count);
    QStringList Errors() { return data->Ui().Texts(TScriptedUserInterface::TKind::Error); }

private:
    QTemporaryDir m_runtime;
    QByteArray m_previousRuntime;
};
