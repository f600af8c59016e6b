// SPDX-License-Identifier: GPL-3.0-or-later
// Order records built alone: over a bare orders database with no catalogue open
// and no data module, and inside a caller's transaction, where they become part
// of one all-or-nothing operation.
#include "base/uPaths.h"
#include "catalogue/uKorpusRecords.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uZakazkaRecordsFixture.h"

// Only the orders database is connected; the rules have no catalogue of their own.
class BareOrdersTest : public RecordsTest
{
protected:
    // The orders database must exist before it is connected, and Z() is usable only once the
    // connection is made. The default-built QSqlDatabase stands for the absent catalogue.
    void Open() override
    {
        EnsureOrdersDatabase(OrdersDatabasePath());
        zakazkaConnection = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
        parametric = std::make_unique<TParametric>(QSqlDatabase(), Z());
        records = std::make_unique<TZakazkaRecords>(Z(), *parametric);
    }
    void Close() override
    {
        // The records were built on the parametric object and both on the connection, so they are
        // released in the reverse order, before the base class closes the database.
        records.reset();
        parametric.reset();
        RecordsTest::Close();
    }
    std::unique_ptr<TParametric> parametric;
    std::unique_ptr<TZakazkaRecords> records;
};

TEST_F(BareOrdersTest, CopiesAndDeletesNeedNoCatalogue)
{
    const int zakazka = AddZakazka();
    const int list = AddList(zakazka);
    const int korpus = AddZakazkaKorpus(list);
    AddZakazkaDilec(korpus);
    const int copy = records->ZakazkaListCopy(list);
    ASSERT_GT(copy, list);
    // The original part and its copy.
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 2);
    EXPECT_GT(
        records->ZakazkaDilecFreeAdd(korpus, 1, 400, 200, 18, QStringLiteral("L"), {}, {}, {}, {}),
        0);
    // The copied sheet belongs to the same order, so deleting the order empties both tables,
    // including the free part added above.
    records->ZakazkaDelete(zakazka);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 0);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaList")), 0);
}

TEST_F(BareOrdersTest, OpenCatalogueIsRefusedButARegisteredOneIsConnected)
{
    const int list = AddList(AddZakazka());
    const QString before = Dump(Z());
    // A null alias means the open catalogue, and there is none. The call must say so before
    // anything is written.
    ExpectMessage([&] { records->ZakazkaKorpusAdd(list, 1, {}, 1, 0, 0, 0, {}, {}); },
        QStringLiteral("Není otevřená databáze korpusů."));
    ExpectMessage([&] { records->ZakazkaDilecAdd(1, 1, 0, 0, 0, QStringLiteral("L"), 1, {}, {}); },
        QStringLiteral("Není otevřená databáze korpusů."));
    EXPECT_EQ(Dump(Z()), before);

    int idKorpus = 0;
    {
        TDatabaseConnection connection(katalog);
        idKorpus = AddKorpus(connection.Database(), QStringLiteral("Z katalogu"));
    }
    AddDatabaseAlias(katalog);
    const int id = records->ZakazkaKorpusAdd(
        list, idKorpus, QStringLiteral("Buk"), 1, 0, 0, 0, {}, QStringLiteral("Katalog"));
    EXPECT_EQ(Value(Z(),
                  QStringLiteral("SELECT DbKorpus FROM kd_ZakazkaKorpus"
                                 " WHERE idZakazkaKorpus = ?"),
                  {id})
                  .toString(),
        QStringLiteral("Katalog"));
    // The parts arrive with the decor given in the call, all five of them.
    EXPECT_EQ(
        Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("Dekor = 'Buk'")), 5);
}

// An import-like operation made of several record operations.
TEST_F(ZakazkaRecordsTest, RecordOperationsJoinTheCallersTransaction)
{
    const int list = AddList(AddZakazka());
    const int korpus = AddKorpus(K());
    const QString before = Dump(Z());
    {
        TTransaction outer(Z());
        const int carcass =
            records->ZakazkaKorpusAdd(list, korpus, {}, 1, 0, 0, 0, QStringLiteral("K1"), {});
        records->ZakazkaDilecFreeAdd(carcass, 2, 400, 200, 18, QStringLiteral("L"), {}, {}, {}, {});
        records->ZakazkaListCopy(list);
        // The added carcass brings 5 parts and the free add 2, and copying the sheet doubles those
        // 7 to 14. The rows are visible here because the same connection reads them.
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 14);
        // Left without a commit: the inner commits were savepoints only.
    }
    EXPECT_EQ(Dump(Z()), before);
    {
        // The same add with a commit on the outer transaction: now the five parts stay, so the
        // empty result before was due to the missing commit.
        TTransaction outer(Z());
        records->ZakazkaKorpusAdd(list, korpus, {}, 1, 0, 0, 0, QStringLiteral("K1"), {});
        outer.Commit();
    }
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 5);
}

TEST_F(ZakazkaRecordsTest, CaughtInnerFailureKeepsTheCallersOtherWork)
{
    const int list = AddList(AddZakazka());
    const int korpus = AddKorpus(K());
    // The first add uses 5 of the 7 rows allowed. The second gets two parts in before the next is
    // refused, so it has work of its own to undo.
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 7);
    {
        TTransaction outer(Z());
        records->ZakazkaKorpusAdd(list, korpus, {}, 1, 0, 0, 0, QStringLiteral("K1"), {});
        // Two more carcasses of five parts each do not fit under the trigger's limit.
        EXPECT_THROW(
            records->ZakazkaKorpusAdd(list, korpus, {}, 2, 0, 0, 0, QStringLiteral("K2"), {}),
            EKorvelError);
        // The failed call went back to its own savepoint, so the outer transaction can still
        // commit.
        outer.Commit();
    }
    // The carcass and the five parts of the first add remain; nothing of the second is left, not
    // even its carcass row.
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpus")), 1);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 5);
}

// The same rule on the catalogue side: a copy and a rename made inside the caller's transaction
// disappear when it ends without a commit.
TEST_F(ZakazkaRecordsTest, CatalogueRecordsJoinTheCallersTransaction)
{
    TKorpusRecords catalogue(K());
    const int korpus = AddKorpus(K());
    const QString before = Dump(K());
    {
        TTransaction outer(K());
        // Shows that the copy really happened inside the transaction; otherwise an unchanged dump
        // would prove nothing.
        EXPECT_GT(catalogue.KorpusCopy(korpus), korpus);
        catalogue.DilceTypRename(QStringLiteral("Y"), QStringLiteral("B"));
    }
    EXPECT_EQ(Dump(K()), before);
}
