// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed JSON of plans against QJsonDocument's text of the same plans.
#include "cutplan/uCutplanReport.h"
#include "cutplan/uJsonStream.h"
#include "uPlanBuilders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray Streamed(const std::vector<TNamedPlan> &plans)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePlansJson(buffer, plans));
    return buffer.data();
}

QByteArray ByQt(const std::vector<TNamedPlan> &plans)
{
    QJsonArray array;
    for (const TNamedPlan &named : plans) {
        QJsonObject object = PlanToJson(*named.plan);
        object.insert("name", named.name);
        array.append(object);
    }
    return QJsonDocument(QJsonObject{{"plans", array}}).toJson();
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
