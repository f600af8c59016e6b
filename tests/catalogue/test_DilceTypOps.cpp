// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a part kind: the row and the rename of its code in the carcass parts
// are one transaction.
#include "base/uErrors.h"
#include "catalogue/uDilceTypOps.h"
#include "catalogue/uKorpusRecords.h"
#include "common/uRecordsFixture.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"

namespace {

// Fixture in which each test starts with an unsaved edit: the kind X has been given the code Y but
// not posted. Two parts of one carcass use the old code, as 'X' and as 'x'.
class DilceTypOpsTest : public OnEngines<RecordsTest>
{
protected:
    void SetUp() override
    {
        OnEngines<RecordsTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Insert(K(), QStringLiteral("kd_DilceTyp"), {{"Kod", "X"}, {"Popis", "police"}});
        ExecSql(K(),
            QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'X'), (1, 'x')"));
        kinds = std::make_unique<TQueryDataset>(K(), QStringLiteral("SELECT * FROM kd_DilceTyp"));
        kinds->SetUpdateTable(QStringLiteral("kd_DilceTyp"), QStringLiteral("idDilceTyp"));
        kinds->Open();
        records = std::make_unique<TKorpusRecords>(K());
        // The TDilceTypOps object is gone after this statement, yet a later Post must still do the
        // rename, so nothing attached may depend on that temporary. The records object has to live
        // on.
        TDilceTypOps(*records).Attach(*kinds);
        ASSERT_TRUE(kinds->Locate(QStringLiteral("Kod"), QStringLiteral("X")));
        kinds->Edit();
        kinds->SetValue(QStringLiteral("Kod"), QStringLiteral("Y"));
    }
    void TearDown() override
    {
        // The dataset goes before the records its save works with, and both go before the base
        // class tears down.
        kinds.reset();
        records.reset();
        RecordsTest::TearDown();
    }

    // Declared before kinds, so that implicit destruction, which runs in reverse order, also drops
    // the dataset first.
    std::unique_ptr<TKorpusRecords> records;
    std::unique_ptr<TQueryDataset> kinds;
};

KORVEL_ENGINES(DilceTypOpsTest);

TEST_P(DilceTypOpsTest, ChangedCodeIsSavedWithItsRenameInTheCarcassParts)
{
    kinds->Post();
    EXPECT_EQ(Count(K(), QStringLiteral("kd_DilceTyp"), QStringLiteral("Kod = 'Y'")), 1);
    // Both parts are renamed, so the old code is matched without regard to case.
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("Typ = 'Y'")), 2);
    EXPECT_EQ(kinds->State(), TDatasetState::Browse);
}

TEST_P(DilceTypOpsTest, FailureOfEitherHalfLeavesTheCatalogueAndThePendingRow)
{
    struct TCase
    {
        const char *name;
        const char *table;
    };
    // In the first case the catalogue row is already written when the rename fails, so it has to
    // be rolled back; in the second the save fails at the row itself.
    for (const TCase &c : {
             TCase{"rename fails after the row was written", "kd_KorpusDilce"},
             TCase{"row write fails", "kd_DilceTyp"},
         }) {
        SCOPED_TRACE(c.name);
        const QString table = QLatin1String(c.table);
        CreateRefusingTrigger(K(), QStringLiteral("t"), QStringLiteral("BEFORE UPDATE"), table,
            QStringLiteral("zápis odmítnut"));
        // Taken after the trigger is created, so that the trigger cannot show up as a difference.
        const QString before = Dump(K());
        EXPECT_THROW(kinds->Post(), EKorvelError);
        EXPECT_EQ(Dump(K()), before);
        // The user's edit must survive the failure, still open and with the new code, so that it
        // can be posted again.
        EXPECT_EQ(kinds->State(), TDatasetState::Edit);
        EXPECT_EQ(kinds->AsString(QStringLiteral("Kod")), QStringLiteral("Y"));
        // Removed before the next round, or the first obstacle would still stop the save there.
        DropRefusingTrigger(K(), QStringLiteral("t"), table);
    }
    kinds->Post(); // the pending row still saves once nothing stands in the way
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("Typ = 'Y'")), 2);
}

TEST_P(DilceTypOpsTest, ProtectedKindIsRefusedAndAUsedCodePutBack)
{
    // Drops the edit prepared by SetUp before moving to another row.
    kinds->Cancel();
    ASSERT_TRUE(kinds->Locate(QStringLiteral("Kod"), QStringLiteral("D")));
    kinds->Edit();
    kinds->SetValue(QStringLiteral("Popis"), QStringLiteral("jiné"));
    EXPECT_THROW(kinds->Post(), EKorvelError);
    kinds->Cancel();

    ASSERT_TRUE(kinds->Locate(QStringLiteral("Kod"), QStringLiteral("X")));
    kinds->Edit();
    // The small "d" clashes with the existing kind "D", as codes are compared without regard to
    // case.
    kinds->SetValue(QStringLiteral("Kod"), QStringLiteral("d"));
    // Does not throw, unlike the protected kind above: the user gets a message and the code
    // returns to X.
    kinds->Post();
    EXPECT_EQ(data->Ui().Texts(TScriptedUserInterface::TKind::Information),
        QStringList{"Zadaný kód [d] již máte v databázi!"});
    EXPECT_EQ(Count(K(), QStringLiteral("kd_DilceTyp"), QStringLiteral("Kod = 'X'")), 1);
    // Counts 'X' and 'x' together; 2 means that neither part was renamed.
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("upper(Typ) = 'X'")), 2);
}

} // namespace
