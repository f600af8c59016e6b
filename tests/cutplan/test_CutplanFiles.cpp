// SPDX-License-Identifier: GPL-3.0-or-later
// The parts and stock files of the headless cutting plan, read line by line.
#include "base/uErrors.h"
#include "common/uTestDataFolder.h"
#include "cutplan/uCutplanFiles.h"

#include <gtest/gtest.h>

namespace {

QString Write(const TTestDataFolder &data, const QString &name, const QByteArray &content)
{
    data.WriteFile(name, content);
    return data.File(name);
}

// The message a reader raises, empty when it reads the file.
template <typename TRead> QString ErrorOf(TRead read)
{
    try {
        read();
    } catch (const EKorvelError &e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(CutplanFiles, QuotedFieldsKeepTheirSemicolonsAndQuotes)
{
    const struct
    {
        QByteArray line;
        const char *dekor;
        const char *evCislo;
        int pieces;
    } cases[] = {
        {"500;400;18;\"Buk; lesk\";Bok;2", "Buk; lesk", "Bok", 2},
        {"500;400;18;\"Dub \"\"rustik\"\"\";\"Bok; levý\";1", "Dub \"rustik\"", "Bok; levý", 1},
        {"500;400;18; \"Buk; lesk\" ;Bok;1", "Buk; lesk", "Bok", 1},
        {"500;400;18;Buk;\"\";3", "Buk", "", 3},
        {"\"500\";\"400\";\"18\";Bílá;Dno;1", "Bílá", "Dno", 1},
        {"500;400;18;Buk %1;Bok %2;1", "Buk %1", "Bok %2", 1},
    };
    TTestDataFolder data;
    for (const auto &c : cases) {
        const QString file = Write(
            data, "dilce.csv", "Delka;Sirka;\"Tloušťka\";Dekor;EvCislo;Pocet\n" + c.line + "\n");
        const TPartTable parts = ReadPartsFile(file);
        ASSERT_EQ(int(parts.size()), c.pieces) << c.line.constData();
        EXPECT_EQ(parts[0].Dekor, QString::fromUtf8(c.dekor)) << c.line.constData();
        EXPECT_EQ(parts[0].EvCisloDilce, QString::fromUtf8(c.evCislo)) << c.line.constData();
        EXPECT_DOUBLE_EQ(parts[0].Delka, 500);
        EXPECT_DOUBLE_EQ(parts[0].Tloustka, 18);
    }
}

TEST(CutplanFiles, StockKeepsQuotedDecorsAndItsKeys)
{
    TTestDataFolder data;
    const auto stock = ReadStockFile(Write(data, "sklad.csv",
        "idSklad;Delka;Sirka;Tloustka;Pocet;Dekor;Cena\n"
        "7;2800;2070;18;5;\"Buk; lesk\";350,5\n"
        "3;2800;2070;18;0;Bílá;\n"));
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(stock[0].idSklad, 7);
    EXPECT_EQ(stock[0].Dekor, QStringLiteral("Buk; lesk"));
    EXPECT_EQ(stock[0].Pocet, 5);
    EXPECT_DOUBLE_EQ(stock[0].Cena, 350.5);
    EXPECT_EQ(stock[1].idSklad, 3);
    EXPECT_EQ(stock[1].Pocet, 0);
    EXPECT_DOUBLE_EQ(stock[1].Cena, 0);
}

struct TBadFile
{
    const char *name;
    bool stock; // else a parts file
    QByteArray content;
    const char *message;
};

void PrintTo(const TBadFile &c, std::ostream *os)
{
    *os << c.name;
}

class CutplanFileErrors : public ::testing::TestWithParam<TBadFile>
{
};

TEST_P(CutplanFileErrors, NameTheLineAndTheProblem)
{
    const TBadFile &c = GetParam();
    TTestDataFolder data;
    // A "%1" in the file name must reach the message as it is.
    const QString file = Write(data, c.stock ? "sklad %1.csv" : "dílce %2 %1.csv", c.content);
    const QString message =
        c.stock ? ErrorOf([&] { ReadStockFile(file); }) : ErrorOf([&] { ReadPartsFile(file); });
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.contains(file)) << message.toStdString();
}

const QByteArray kStockHeader = "idSklad;Delka;Sirka;Tloustka;Pocet;Dekor;Cena\n";
const QByteArray kPartsHeader = "Delka;Sirka;Tloustka;Dekor;Pocet\n";

INSTANTIATE_TEST_SUITE_P(Cases, CutplanFileErrors,
    ::testing::Values(TBadFile{"repeated stock key", true,
                          kStockHeader
                              + "1;2800;2070;18;5;Buk;100\n\n2;2800;2070;18;5;Buk;100\n"
                                "1;2800;2070;18;5;Bílá;100\n",
                          "řádek 5: idSklad 1 už je na jiném řádku souboru."},
        TBadFile{"empty stock count", true, kStockHeader + "1;2800;2070;18;;Buk;100\n",
            "řádek 2: chybí hodnota ve sloupci Pocet."},
        TBadFile{"empty stock key", true, kStockHeader + ";2800;2070;18;5;Buk;100\n",
            "řádek 2: chybí hodnota ve sloupci idSklad."},
        TBadFile{"empty parts count", false, kPartsHeader + "500;400;18;Buk;2\n500;400;18;Buk;\n",
            "řádek 3: chybí hodnota ve sloupci Pocet."},
        TBadFile{"negative part size", false, kPartsHeader + "-500;400;18;Buk;1\n",
            "řádek 2: Hodnota -500 v poli „Delka“ je mimo povolený rozsah"},
        TBadFile{"zero part width", false, kPartsHeader + "500;0;18;Buk;1\n",
            "řádek 2: Hodnota 0 v poli „Sirka“ je mimo povolený rozsah"},
        TBadFile{"zero part thickness", false, kPartsHeader + "500;400;0;Buk;1\n",
            "řádek 2: Hodnota 0 v poli „Tloustka“ je mimo povolený rozsah"},
        TBadFile{"huge part size", false, kPartsHeader + "1e308;400;18;Buk;1\n",
            "řádek 2: Hodnota 1E308 v poli „Delka“ je mimo povolený rozsah"},
        TBadFile{"negative board size", true, kStockHeader + "1;2800;-2070;18;5;Buk;100\n",
            "řádek 2: Hodnota -2070 v poli „Sirka“ je mimo povolený rozsah"},
        TBadFile{"zero board thickness", true, kStockHeader + "1;2800;2070;0;5;Buk;100\n",
            "řádek 2: Hodnota 0 v poli „Tloustka“ je mimo povolený rozsah"},
        TBadFile{"huge board size", true, kStockHeader + "1;1e308;2070;18;5;Buk;100\n",
            "řádek 2: Hodnota 1E308 v poli „Delka“ je mimo povolený rozsah"},
        TBadFile{"negative price", true, kStockHeader + "1;2800;2070;18;5;Buk;-350\n",
            "řádek 2: Hodnota -350 v poli „Cena“ je mimo povolený rozsah"},
        TBadFile{"infinite price", true, kStockHeader + "1;2800;2070;18;5;Buk;inf\n",
            "řádek 2: hodnota „inf“ ve sloupci Cena není číslo."},
        TBadFile{"quoted semicolon is no column", false,
            "Delka;Sirka;Tloustka;Dekor\n500;400;18;\"Buk;lesk\";navíc\n500;x;18;\"a;b\"\n",
            "řádek 3: hodnota „x“ ve sloupci Sirka není číslo."},
        TBadFile{"missing column", false, "Delka;Sirka;Dekor\n1;2;Buk\n",
            "řádek 1: chybí sloupec Tloustka."}));
