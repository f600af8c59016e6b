// SPDX-License-Identifier: GPL-3.0-or-later
// The boards of a plan written as DXF, one file per board, read back by ezdxf.
#include "base/uErrors.h"
#include "common/uDxfReader.h"
#include "cutplan/uDeska.h"
#include "cutplan/uPlanDxf.h"
#include "shapes/uShapeParams.h"
#include "uPlanShapesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

struct TBaseNameCase
{
    const char *chosen;
    const char *first;
};

class DxfNames : public ::testing::TestWithParam<TBaseNameCase>
{
};

class PlanDxf : public PlanShapesFixture
{
protected:
    void SetUp() override
    {
        PlanShapesFixture::SetUp();
        AddStock(1000, 1000, 5, "Buk");
        const int banding = AddOlepeni("ABS buk");
        TShapeRecord banded = RectRecord(600, 300);
        banded.BandMask = 0b111; // top, right, bottom
        for (int s = 0; s < 3; ++s)
            banded.SegBepId[s] = uint8_t(banding);
        m_banded = AddShapedPart(300, 600, banded, {{RectRecord(80, 40), 100, 100}});
        m_large = AddShapedPart(800, 700, RectRecord(700, 800));
        // The 800 mm part opens board 1, the hand part goes right of it, the
        // banded part needs board 2.
        Compute({HandRow(-1, 200, 100)});
        ASSERT_EQ(plans.A->AllDesky().size(), 2u);
    }

    QString Label(int key) const { return PlacedA(key)->LabelText(false); }

    int m_banded = 0;
    int m_large = 0;
};

} // namespace

TEST_P(DxfNames, BaseNameAndBoardFiles)
{
    const TBaseNameCase &c = GetParam();
    EXPECT_EQ(
        DxfBoardFileName(DxfBaseName(QString::fromUtf8(c.chosen)), 1), QString::fromUtf8(c.first));
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfNames,
    ::testing::Values(TBaseNameCase{"plan.DXF", "plan_1.dxf"}, TBaseNameCase{"plan", "plan_1.dxf"},
        TBaseNameCase{"plan.dwg", "plan.dwg_1.dxf"}, TBaseNameCase{"a.dxf.dxf", "a.dxf_1.dxf"},
        TBaseNameCase{"/tmp/x/Plán.Dxf", "/tmp/x/Plán_1.dxf"}));

TEST_F(PlanDxf, OneFilePerBoardWithTheFiveLayers)
{
    const QString chosen = m_data.File(QStringLiteral("výkresy/plán.DXF"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());

    const QStringList files = ExportPlanDxf(*plans.A, *drawing, chosen);

    ASSERT_EQ(files,
        QStringList({m_data.File(QStringLiteral("výkresy/plán_1.dxf")),
            m_data.File(QStringLiteral("výkresy/plán_2.dxf"))}));
    EXPECT_EQ(QDir(m_data.File(QStringLiteral("výkresy"))).entryList(QDir::Files).size(), 2);

    struct TExpected
    {
        int shapes; // outlines and holes
        int banded; // banded segments
        QStringList labels;
        QStringList sizes; // texts of the dimensions
    };
    const TExpected expected[] = {
        {2, 0, {Label(m_large), Label(-1)}, {"700", "800", "100", "200"}},
        {2, 3, {Label(m_banded)}, {"600", "300"}},
    };
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(files[n].toStdString());
        const QJsonObject dxf = ReadDxf(files[n]);
        EXPECT_EQ(dxf.value("errors").toInt(-1), 0);
        EXPECT_EQ(dxf.value("encoding").toString(), QStringLiteral("cp1250"));
        QStringList table;
        for (const QJsonValue &name : dxf.value("table").toArray())
            table << name.toString();
        for (const QString &layer : DxfLayerTable())
            EXPECT_TRUE(table.contains(layer)) << layer.toStdString();
        // The outline, the arrow's shaft and its head.
        const QJsonObject deska = DxfLayer(dxf, QStringLiteral("Deska"));
        EXPECT_EQ(deska.value("count").toInt(), 3);
        EXPECT_EQ(deska.value("closed").toInt(), 2);
        const QJsonObject dilec = DxfLayer(dxf, QStringLiteral("Dílec"));
        EXPECT_EQ(dilec.value("count").toInt(), expected[n].shapes);
        EXPECT_EQ(dilec.value("closed").toInt(), expected[n].shapes);
        EXPECT_EQ(
            DxfLayer(dxf, QStringLiteral("Olepení")).value("count").toInt(), expected[n].banded);
        const QStringList texts = DxfTexts(DxfLayer(dxf, QStringLiteral("Text")));
        for (const QString &label : expected[n].labels)
            EXPECT_TRUE(texts.contains(label))
                << label.toStdString() << " in " << texts.join('|').toStdString();
        const QStringList sizes = DxfTexts(DxfLayer(dxf, QStringLiteral("Kóta")));
        for (const QString &size : expected[n].sizes)
            EXPECT_TRUE(sizes.contains(size))
                << size.toStdString() << " in " << sizes.join('|').toStdString();
    }
}

TEST_F(PlanDxf, DetailedLabelsGiveOneTextALine)
{
    plans.A->RelabelAll(true);
    const QStringList files = ExportPlanDxf(*plans.A, *drawing, m_data.File("plan"));
    ASSERT_EQ(files.size(), 2);
    const QStringList texts = DxfTexts(DxfLayer(ReadDxf(files[1]), QStringLiteral("Text")));
    QFile file(files[1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains('\r')) << "a line break of a label left in a DXF value";
    for (const char *line : {"Novák", "Kuchyň", "K1", "Bok", "(2)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(line)))
            << line << " in " << texts.join('|').toStdString();
}

TEST_F(PlanDxf, APlanWithoutBoardsWritesNothing)
{
    plans.A.reset();
    plans.B.reset();
    ExecSql(Db(), "DELETE FROM kd_Sklad", {});
    Compute();
    ASSERT_EQ(plans.A->AllDesky().size(), 0u);
    EXPECT_TRUE(ExportPlanDxf(*plans.A, *drawing, m_data.File("leer.dxf")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_data.File("leer_1.dxf")));
}

TEST_F(PlanDxf, AMissingFolderIsAnErrorNotASilentSuccess)
{
    try {
        ExportPlanDxf(*plans.A, *drawing, m_data.File("neni/plan.dxf"));
        FAIL() << "nothing was written";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("plan_1.dxf"))) << e.what();
    }
}

TEST_F(PlanDxf, ABoardShownElsewhereKeepsItsDeviceAndOneNotShownGetsNone)
{
    TShapes &shown = *drawing->Container(*plans.A->AllDesky()[0]);
    TShapes &hidden = *drawing->Container(*plans.A->AllDesky()[1]);
    QImage panel(400, 300, QImage::Format_RGB32);
    panel.fill(Qt::white);
    shown.DrawParams().SetClipRight(panel.width());
    shown.DrawParams().SetClipBottom(panel.height());
    shown.DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&panel)));

    ExportBoardDxf(shown, m_data.File("shown.dxf"));
    ExportBoardDxf(hidden, m_data.File("hidden.dxf"));

    EXPECT_TRUE(shown.DrawParams().HasDevice());
    EXPECT_EQ(shown.DrawParams().ClipRight(), 400);
    EXPECT_FALSE(hidden.DrawParams().HasDevice());
    EXPECT_EQ(hidden.DrawParams().ClipRight(), 0);
    for (const char *file : {"shown.dxf", "hidden.dxf"}) {
        const QJsonObject dxf = ReadDxf(m_data.File(file));
        EXPECT_EQ(dxf.value("errors").toInt(-1), 0) << file;
        EXPECT_EQ(DxfLayer(dxf, QStringLiteral("Deska")).value("count").toInt(), 3) << file;
    }
    shown.DrawParams().SetHDC(TShpdbDC());
}
