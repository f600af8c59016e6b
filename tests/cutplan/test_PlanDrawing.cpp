// SPDX-License-Identifier: GPL-3.0-or-later
// What the plan tells the board drawings: containers, shapes, labels, textures.
#include "cutplan/uDeska.h"
#include "cutplan/uPlanDrawing.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Keeps what a shape layer would have drawn.
class TRecordedDrawing : public TPlanDrawing
{
public:
    int AddBoard(const TDeska &) override
    {
        ++boards;
        return nextContainer++;
    }
    void RemoveBoard(int container) override { removed.push_back(container); }
    int AddPart(const TDeska &, const TDilec &) override { return nextShape++; }
    void MovePart(const TDilec &part) override { positions[part.ShapeId()] = part.Inner(); }
    void SetPartText(const TDilec &part, const QString &text) override
    {
        texts[part.ShapeId()] = text;
    }
    void SetPartTexture(const TDilec &part, const QString &texture) override
    {
        textures[part.ShapeId()] = texture;
    }

    int boards = 0;
    int nextContainer = 0;
    int nextShape = 0;
    std::vector<int> removed;
    std::map<int, TPozice> positions;
    std::map<int, QString> texts;
    std::map<int, QString> textures;
};

std::unique_ptr<TDilec> Described(double delka, const QString &texture)
{
    auto part = Part(delka, 900);
    TDilecInfo info = part->Info();
    info.Texture = texture;
    info.EvCisloDilce = QStringLiteral("Bok");
    return std::make_unique<TDilec>(info);
}

} // namespace

TEST(PlanDrawing, BoardsPartsLabelsAndTextures)
{
    TRecordedDrawing drawing;
    auto options = std::make_shared<TPlanOptions>();
    options->Texturovat = true;
    TNarezovyPlan plan({Stock(1, 1000, 1000, 2), Stock(2, 500, 500, 1)}, Parameters(0, 4), options,
        false, {}, &drawing);
    auto first = Described(900, QStringLiteral("buk.jpg"));
    const int firstNumber = first->SequenceNumber();
    ASSERT_TRUE(plan.AddDilec(std::move(first)));
    auto second = Described(900, QStringLiteral("buk.jpg"));
    const TDilec *secondPart = second.get();
    ASSERT_TRUE(plan.AddDilec(std::move(second)));
    EXPECT_FALSE(plan.AddDilec(Described(900, QString()))); // Pocet 2, and too big for row 2

    // Row 1 gave two boards; the third board of row 1 was never opened, the
    // board of row 2 was opened and dropped again.
    EXPECT_EQ(drawing.boards, 3);
    EXPECT_EQ(drawing.removed, std::vector<int>{2});
    EXPECT_EQ(plan.AllDesky()[1]->Container(), 1);
    ASSERT_EQ(drawing.texts.size(), 2u);
    EXPECT_EQ(drawing.texts[0], QStringLiteral("%1 - (1)").arg(firstNumber));
    EXPECT_EQ(drawing.textures[1], QStringLiteral("buk.jpg"));
    EXPECT_EQ(secondPart->ShapeId(), 1);
    EXPECT_DOUBLE_EQ(drawing.positions[1].X1(), 2);

    plan.RelabelAll(true);
    EXPECT_EQ(drawing.texts[1], QStringLiteral("Bok\r\n(2)"));
    plan.RetextureAll(false);
    EXPECT_EQ(drawing.textures[0], QString());
    EXPECT_FALSE(plan.Options().Texturovat);
}
