// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes and prices out of range in the database stop the cutting plan by name.
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "cutplan/uNarezovyPlan.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanStore.h"
#include "uOrdersFixture.h"

#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct TStoredCase
{
    const char *column;
    double value;
    const char *message; // empty: the row loads
};

void PrintTo(const TStoredCase &c, std::ostream *os)
{
    *os << c.column << " = " << c.value;
}

template <typename TRead> QString ErrorOf(TRead read)
{
    try {
        read();
    } catch (const EKorvelError &e) {
        return e.message();
    }
    return {};
}

class StoredValues : public OnEnginesWithCases<OrdersFixture, TStoredCase>
{
};

} // namespace

class StoredStock : public StoredValues
{
};

TEST_P(StoredStock, OutOfRangeStopsTheLoadNamingTheItem)
{
    const TStoredCase &c = TheCase();
    AddStock(2800, 2070, 5, QStringLiteral("Buk"));
    const int bad = AddStock(2800, 2070, 5, QStringLiteral("Dub %1"));
    ExecSql(Db(), QStringLiteral("UPDATE kd_Sklad SET %1 = ? WHERE idSklad = ?").arg(c.column),
        {c.value, bad});
    const QString message = ErrorOf([&] { LoadStock(Db()); });
    if (*c.message == 0) {
        EXPECT_EQ(message, QString());
        EXPECT_EQ(LoadStock(Db()).size(), 2u);
        return;
    }
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Sklad desek, položka ") + IntToText(bad) + QStringLiteral(" (Dub %1): ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
}

KORVEL_ENGINES_AND_CASES(StoredStock,
    TStoredCase{"Delka", 1e308, "„Délka“ je mimo povolený rozsah"},
    TStoredCase{"Sirka", kInf, "„Šířka“ je mimo povolený rozsah"},
    TStoredCase{"Sirka", -2070, "„Šířka“ je mimo povolený rozsah"},
    TStoredCase{"Tloustka", 1e308, "„Tloušťka“ je mimo povolený rozsah"},
    TStoredCase{"Cena", -350, "„Cena“ je mimo povolený rozsah"},
    TStoredCase{"Cena", kInf, "„Cena“ je mimo povolený rozsah"},
    // zero is a value never filled in: such a board takes no part
    TStoredCase{"Delka", 0, ""}, TStoredCase{"Cena", 0, ""}, TStoredCase{"Sirka", 10000, ""});

class StoredParts : public StoredValues
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        const int order = Insert("INSERT INTO kd_Zakazka (Nazev) VALUES (?)", {"Novák %1"});
        const int sheet = Insert(
            "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)", {order, "Kuchyň"});
        const int carcass = Insert(
            "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (?, ?)", {sheet, "K1"});
        m_part =
            Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Typ, "
                   "Delka, Sirka, Tloustka, Dekor) VALUES (?, 'Bok', 'B', 720, 560, 18, 'Buk')",
                {carcass});
    }

    int m_part = 0;
};

TEST_P(StoredParts, OutOfRangeStopsTheLoadNamingThePart)
{
    const TStoredCase &c = TheCase();
    ExecSql(Db(),
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET %1 = ? WHERE idZakazkaKorpusDilce = ?")
            .arg(c.column),
        {c.value, m_part});
    const QString message = ErrorOf([&] { LoadOrderParts(Db()); });
    if (*c.message == 0) {
        EXPECT_EQ(message, QString());
        EXPECT_EQ(LoadOrderParts(Db()).size(), 1u);
        return;
    }
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Dílec Bok korpusu K1 (zakázka Novák %1, list Kuchyň): ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
}

KORVEL_ENGINES_AND_CASES(StoredParts,
    TStoredCase{"Delka", 1e308, "„Délka“ je mimo povolený rozsah"},
    TStoredCase{"Sirka", -560, "„Šířka“ je mimo povolený rozsah"},
    TStoredCase{"Tloustka", kInf, "„Tloušťka“ je mimo povolený rozsah"},
    TStoredCase{"Tloustka", 500, "„Tloušťka“ je mimo povolený rozsah"},
    TStoredCase{"Delka", 0, ""});
