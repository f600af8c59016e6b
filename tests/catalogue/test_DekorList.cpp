// SPDX-License-Identifier: GPL-3.0-or-later
// The decor list: stock and order-part decors, then texture picture names.
#include "dataset/DatasetFixture.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "catalogue/uDekorList.h"
#include "dataset/uMemoryTable.h"

#include <QFileInfo>

// Fixture with five stock rows and two order-part rows, run once for each database engine. The
// tests fill m_table from them and compare its single column, in row order, with the expected
// names.
class DecorList : public OnEngines<TDatasetTest>
{
protected:
    void SetUp() override
    {
        OnEngines<TDatasetTest>::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so without this check
        // the inserts would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_table.AddField(QStringLiteral("qFieldDekor"), TFieldType::String, 100);
        // Two names differ only in case, and the last two rows hold an empty string and a NULL, to
        // show what is merged and what is kept.
        for (const QVariant &decor : {QVariant(QStringLiteral("Buk")),
                 QVariant(QStringLiteral("buk")), QVariant(QStringLiteral("Třešeň")),
                 QVariant(QStringLiteral("")), QVariant(QMetaType::fromType<QString>())})
            ExecSql(Db(), QStringLiteral("INSERT INTO kd_Sklad (Dekor) VALUES (?)"), {decor});
        ExecSql(Db(),
            QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (Dekor) VALUES ('Buk'), ('Akát')"));
    }

    QStringList Names() const { return Column(m_table, QStringLiteral("qFieldDekor")); }

    TMemoryTable m_table;
};

KORVEL_ENGINES(DecorList);

TEST_P(DecorList, WithoutIniTheDatabaseRowsStayAsRead)
{
    if (GetParam() == TEngine::PostgreSql)
        GTEST_SKIP() << "Korvel.ini names the server database";
    // A leftover INI file could add texture names and change the result.
    ASSERT_FALSE(QFileInfo::exists(IniFileName()));
    // The five stock rows give four names: the empty string and the NULL end up as one blank.
    // Capitals sort before small letters, and "Buk" returns with the order parts.
    FillDekorList(m_table, Db());
    // The stock first, then the order parts, each in its own order; nothing merged.
    EXPECT_EQ(Names(), QStringList({"", "Buk", "Třešeň", "buk", "Akát", "Buk"}));
}

TEST_P(DecorList, TexturesJoinAndTheListIsSortedWithoutDuplicates)
{
    const QString textures = m_data.File(QStringLiteral("Textury/"));
    m_data.WriteFile(QStringLiteral("Textury/Dub.jpg"), "x");
    m_data.WriteFile(QStringLiteral("Textury/Buk.BMP"), "x");
    // Subfolders are searched too, and just the last extension is cut off, so the dot inside the
    // name stays.
    m_data.WriteFile(QStringLiteral("Textury/Kov/Ořech.tmavý.jpeg"), "x");
    m_data.WriteFile(QStringLiteral("Textury/readme.txt"), "x");
    // The second folder does not exist; it must be passed over without an error.
    m_data.WriteFile(QStringLiteral("Korvel.ini"),
        "[Textures]\n" + textures.toUtf8() + "=\n" + m_data.File(QStringLiteral("Chybi/")).toUtf8()
            + "=\n");
    FillDekorList(m_table, Db());
    // Case-different names are both kept; exact duplicates and empty names go.
    EXPECT_EQ(Names(), QStringList({"Akát", "Buk", "buk", "Dub", "Ořech.tmavý", "Třešeň"}));
    EXPECT_EQ(::DekorList(Db()), Names());

    // Filling again starts from an empty table.
    FillDekorList(m_table, Db());
    // Still 6 rows; appending to the old ones would give 12.
    EXPECT_EQ(m_table.RecordCount(), 6);
}

TEST_P(DecorList, UnreadableOrdersDatabaseIsAnError)
{
    ExecSql(Db(), QStringLiteral("DROP TABLE kd_Sklad"));
    EXPECT_THROW(FillDekorList(m_table, Db()), EKorvelError);
}
