// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed JSON of plans against QJsonDocument's text of the same plans.
#include "cutplan/uCutplanReport.h"
#include "cutplan/uJsonStream.h"
#include "cutplan/uPlanComputation.h"
#include "uPlanBuilders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray Streamed(
    const std::vector<TNamedPlan> &plans, const std::vector<TDeskyBound> *bounds = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePlansJson(buffer, plans, bounds));
    return buffer.data();
}

QByteArray ByQt(
    const std::vector<TNamedPlan> &plans, const std::vector<TDeskyBound> *bounds = nullptr)
{
    QJsonArray array;
    for (const TNamedPlan &named : plans) {
        QJsonObject object = PlanToJson(*named.plan);
        object.insert("name", named.name);
        array.append(object);
    }
    QJsonObject document{{"plans", array}};
    if (bounds)
        document.insert("lowerBounds", BoundsToJson(*bounds));
    return QJsonDocument(document).toJson();
}

std::unique_ptr<TDilec> OddPart(double delka, double sirka, const QString &dekor, int key)
{
    TDilecInfo info;
    info.idZakazkaKorpusDilce = key;
    info.Delka = delka;
    info.Sirka = sirka;
    info.Tloustka = 18;
    info.Dekor = dekor;
    info.EvCisloDilce = QString::fromUtf8("Bok „levý“ \"A\"\\\t\x01 /");
    info.ShapeDamaged = key == 3;
    return std::make_unique<TDilec>(info);
}

} // namespace

TEST(JsonStream, NumbersAreWrittenAsQtWritesThem)
{
    const double values[] = {0, -0.0, 1, -1, 2800, 2070.5, 0.1, 1.0 / 3, 1e-5, 2.5e-7, 99.99,
        1234567.125, 2147483648.0, 1e15, 9007199254740992.0, 9007199254740994.0, 1e16, 1e17,
        123456789012345678.0, 1e20, -1e300, 5e-324, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        QByteArray qt = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        qt = qt.mid(1, qt.size() - 2);
        EXPECT_EQ(TJsonStream::NumberText(value), qt) << value;
    }
}

TEST(JsonStream, PlansWithNothingPlacedDamagedShapesAndOddTextsMatchQt)
{
    auto placed = Plan({Stock(7, 1000, 600.5, 1, QString::fromUtf8("Třešeň \"lak\""))},
        Parameters(0, 3.2, TPozice(1.5, 2, 0, 4)));
    auto empty = Plan({});
    int key = 1;
    for (const double delka : {700.25, 300.0, 300.0, 2000.0, 0.0}) {
        placed->AddDilec(OddPart(delka, 250.75, QString::fromUtf8("Třešeň \"lak\""), key));
        empty->AddDilec(OddPart(delka, 250.75, QStringLiteral("Buk"), key));
        ++key;
    }
    ASSERT_GT(placed->NezarazeneCount(), 0);
    ASSERT_EQ(placed->PoskozeneDilce().size(), 1u);
    const std::vector<TNamedPlan> plans{
        {QStringLiteral("A"), placed.get()}, {QString::fromUtf8("B „2“"), empty.get()}};
    EXPECT_EQ(Streamed(plans), ByQt(plans));
    EXPECT_EQ(Streamed({}), ByQt({}));
}

TEST(JsonStream, PlanCAndTheLowerBoundsMatchQt)
{
    TPartTable table;
    for (int key = 1; key <= 7; ++key)
        table.push_back(Row(key, 300.5 + 40 * key, 190.25 + 30 * key,
            key % 3 ? QStringLiteral("Buk") : QString::fromUtf8("Dub „přírodní“")));
    table.push_back(Row(8, 5000, 100)); // fits no board
    TComputationInput input;
    input.stock = {Stock(1, 1000, 800, 10),
        Stock(2, 900, 700.5, 3, QStringLiteral("Buk"), 18, true),
        Stock(3, 1200, 900, 10, QString::fromUtf8("Dub „přírodní“"))};
    input.parameters = Parameters(0, 3.2, TPozice(5, 10, 0, 2.5));
    TPlanCSettings settings;
    settings.timeLimit = 0.05;
    settings.threads = 1;
    input.planC = &settings;
    TPlanPair plans;
    ComputePlans(plans, table, input);
    ASSERT_TRUE(plans.C);
    ASSERT_EQ(plans.bounds.size(), 2u);
    const std::vector<TNamedPlan> named{{QStringLiteral("A"), plans.A.get()},
        {QStringLiteral("B"), plans.B.get()}, {QStringLiteral("C"), plans.C.get()}};
    EXPECT_EQ(Streamed(named, &plans.bounds), ByQt(named, &plans.bounds));
    const std::vector<TDeskyBound> none;
    EXPECT_EQ(Streamed(named, &none), ByQt(named, &none));
    EXPECT_EQ(Streamed({}, &plans.bounds), ByQt({}, &plans.bounds));
}
