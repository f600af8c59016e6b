// SPDX-License-Identifier: GPL-3.0-or-later
// Plans A and B of large and varied orders, written as JSON, against the
// digests of the JSON the first version of the packer wrote for the same input
// (tests/cutplan/golden/plans.txt). Any change of a placement, a number or the
// JSON text shows. KORVEL_GOLDEN_OUT=FILE writes the digests instead.
#include "cutplan/uCutplanReport.h"
#include "cutplan/uPlanComputation.h"
#include "uFurnitureParts.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>

namespace {

// A generator of our own, so the orders are the same with every standard library.
class TRandom
{
public:
    explicit TRandom(quint64 seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }
    quint64 Next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Between(int low, int high) { return low + int(Next() % quint64(high - low + 1)); }
    // Whole millimetres, now and then a half.
    double Size(int low, int high)
    {
        const int whole = Between(low, high);
        return whole + (Between(0, 5) == 0 ? 0.5 : 0);
    }

private:
    quint64 m_state;
};

struct TGoldenCase
{
    const char *name;
    quint64 seed;
    int parts;
    int typRezu;
    double saw;
    TPozice trims;
    bool fewBoards; // stock rows with few boards, remnants first, a row with none
};

const QStringList &Decors()
{
    // Buk and BUK are different decors for placing.
    static const QStringList decors{QStringLiteral("Buk"), QStringLiteral("BUK"),
        QStringLiteral("Bílá"), QStringLiteral("Dub sonoma")};
    return decors;
}

std::vector<TSkladRow> VariedStock(bool fewBoards)
{
    std::vector<TSkladRow> stock;
    int id = 1;
    for (const QString &dekor : Decors())
        for (const double tloustka : {18.0, 25.0, 8.0}) {
            const bool grainless = dekor == QStringLiteral("Bílá");
            if (fewBoards) {
                // Remnants before full boards, a row without boards, two sizes of boards.
                stock.push_back({id++, 2070, 812.5, tloustka, 2, dekor, 300, grainless});
                stock.push_back({id++, 600, 1900, tloustka, 1, dekor, 300, !grainless});
                stock.push_back({id++, 2070, 2800, tloustka, 0, dekor, 300, grainless});
                stock.push_back({id++, 2070, 2800, tloustka, 7, dekor, 320, grainless});
                stock.push_back({id++, 1830, 3050, tloustka, 1000000, dekor, 350, false});
            } else {
                stock.push_back({id++, 2070, 2800, tloustka, 1000000, dekor, 320, grainless});
            }
        }
    // A thickness that matches no part.
    stock.push_back({id++, 2070, 2800, 18.0000001, 1000000, QStringLiteral("Buk"), 320, false});
    return stock;
}

TPartTable VariedParts(const TGoldenCase &c)
{
    TRandom random(c.seed);
    TPartTable table;
    for (int key = 1; key <= c.parts; ++key) {
        TPartRow row;
        row.idZakazkaKorpusDilce = random.Between(0, 9) == 0 ? -key : key;
        row.Uzivatelsky = row.idZakazkaKorpusDilce < 0;
        row.Dekor = Decors()[random.Between(0, int(Decors().size()) - 1)];
        row.Tloustka = std::vector<double>{18, 18, 18, 25, 8}[size_t(random.Between(0, 4))];
        row.EvCisloDilce = QStringLiteral("D%1").arg(key);
        switch (random.Between(0, 9)) {
        case 0: // side
            row.Delka = random.Size(300, 2200);
            row.Sirka = random.Size(300, 600);
            break;
        case 1: // shelf
            row.Delka = random.Size(250, 560);
            row.Sirka = random.Size(260, 1160);
            break;
        case 2: // door
            row.Delka = random.Size(300, 2200);
            row.Sirka = random.Size(200, 600);
            break;
        case 3: // back
            row.Delka = random.Size(300, 2200);
            row.Sirka = random.Size(300, 1200);
            break;
        case 4: // front strip
            row.Delka = random.Size(60, 200);
            row.Sirka = random.Size(300, 1200);
            break;
        case 5: // small piece
            row.Delka = random.Size(40, 300);
            row.Sirka = random.Size(40, 300);
            break;
        case 6: // up to the whole board either way, or beyond
            row.Delka = random.Size(1500, 2900);
            row.Sirka = random.Size(1500, 2100);
            break;
        case 7: // a repeated size, as carcasses of one kind give
            row.Delka = 720;
            row.Sirka = 560;
            break;
        case 8: // nothing to lay: one saw width square
            row.Delka = random.Between(0, 1) ? 0 : 100;
            row.Sirka = 0;
            break;
        default: // long and narrow
            row.Delka = random.Size(1000, 2790);
            row.Sirka = random.Size(30, 120);
        }
        table.push_back(row);
    }
    return table;
}

const TGoldenCase kVaried[] = {
    {"cross-kerf3", 1, 6000, 0, 3, TPozice(), false},
    {"cross-kerf4.2-trims", 2, 6000, 0, 4.2, TPozice(10, 15, 5, 20), false},
    {"cross-kerf0-fewboards", 3, 3000, 0, 0, TPozice(), true},
    {"cross-kerf3.5-trims-fewboards", 4, 6000, 0, 3.5, TPozice(8, 8, 8, 8), true},
    {"lengthwise-kerf3", 5, 6000, 1, 3, TPozice(), false},
    {"lengthwise-kerf4-trims-fewboards", 6, 6000, 1, 4, TPozice(12, 0, 7, 30), true},
    {"lengthwise-kerf0", 7, 3000, 1, 0, TPozice(), false},
};

struct TBenchCase
{
    const char *name;
    int parts;
    int typRezu;
    bool handParts;
};

// The orders the cutting-plan benchmarks lay.
const TBenchCase kBench[] = {
    {"bench-hand-cross", 10000, 0, true},
    {"bench-hand-lengthwise", 10000, 1, true},
    {"bench-order-cross", 2000, 0, false},
};

QByteArray PlansJson(TPartTable table, std::vector<TSkladRow> stock,
    std::shared_ptr<const TPlanParameters> parameters)
{
    ResetDilecSequence();
    TComputationInput input;
    input.stock = std::move(stock);
    input.parameters = std::move(parameters);
    TPlanPair plans;
    ComputePlans(plans, table, input);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePlansJson(
        buffer, {{QStringLiteral("A"), plans.A.get()}, {QStringLiteral("B"), plans.B.get()}}));
    return buffer.data();
}

std::shared_ptr<const TPlanParameters> GoldenParameters(int typRezu, double saw, TPozice trims)
{
    auto parameters = std::make_shared<TPlanParameters>();
    parameters->TypRezu = typRezu;
    parameters->SirkaPily = saw;
    parameters->Samovani = trims;
    return parameters;
}

// name -> "bytes sha256"
QMap<QString, QString> ComputedDigests()
{
    QMap<QString, QString> digests;
    const auto add = [&digests](const QString &name, const QByteArray &json) {
        digests.insert(name,
            QStringLiteral("%1 %2")
                .arg(json.size())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex())));
    };
    for (const TGoldenCase &c : kVaried)
        add(QString::fromLatin1(c.name),
            PlansJson(VariedParts(c), VariedStock(c.fewBoards),
                GoldenParameters(c.typRezu, c.saw, c.trims)));
    for (const TBenchCase &c : kBench)
        add(QString::fromLatin1(c.name),
            PlansJson(FurnitureParts(c.parts, c.handParts), FurnitureStock(),
                GoldenParameters(c.typRezu, 4, TPozice(10, 10, 10, 10))));
    return digests;
}

QMap<QString, QString> StoredDigests()
{
    QFile file(QStringLiteral(KORVEL_GOLDEN_DIR "/plans.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "plans.txt is missing";
    QMap<QString, QString> digests;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        digests.insert(line.left(space), line.mid(space + 1));
    }
    return digests;
}

} // namespace

TEST(PlanGolden, LargeOrdersGiveTheStoredPlansByteForByte)
{
    const QMap<QString, QString> computed = ComputedDigests();
    if (const QByteArray out = qgetenv("KORVEL_GOLDEN_OUT"); !out.isEmpty()) {
        QFile file(QString::fromLocal8Bit(out));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream stream(&file);
        stream << "# case, JSON bytes, SHA-256 of the JSON of plans A and B\n";
        for (auto it = computed.begin(); it != computed.end(); ++it)
            stream << it.key() << ' ' << it.value() << '\n';
        GTEST_SKIP() << "digests written to " << out.constData();
    }
    const QMap<QString, QString> stored = StoredDigests();
    ASSERT_EQ(stored.keys(), computed.keys());
    for (auto it = computed.begin(); it != computed.end(); ++it)
        EXPECT_EQ(it.value(), stored.value(it.key())) << it.key().toStdString();
}
