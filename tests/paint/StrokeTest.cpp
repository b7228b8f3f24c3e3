#include "PaintFixture.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/PaintCoverage.h"
#include "Custom/PaintLayer.h"
#include "stage/core/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using stage::Vec2;

namespace {

// A stroke folded into one blend per pixel rounds once where stamping one stamp after the other
// rounds at every stamp: each channel may differ by this much, no more. Rounding at every stamp
// also leaves faint paint (alpha up to this much) that an eraser's further stamps never remove,
// which the folded stroke removes; at the very edge of what rounds to 0 either may keep a pixel
// the other wipes.
constexpr int FOLD_TOLERANCE = 4;

struct Difference {
    int largest = 0;       // over every byte
    int paintedOnly = 0;   // pixels painted (alpha not 0) in the stroke and not in the reference
    int unpaintedOnly = 0; // pixels painted in the reference and not in the stroke
    int faintest = 0;      // the largest alpha of a pixel painted in one and not the other
};

Difference compare(const paint::PaintLayer& stroke, const paint::PaintLayer& reference) {
    Difference d;
    for (size_t i = 0; i < stroke.rgba.size(); ++i)
        d.largest = std::max(d.largest, std::abs(int{stroke.rgba[i]} - int{reference.rgba[i]}));
    for (size_t i = 3; i < stroke.rgba.size(); i += 4) {
        const int s = stroke.rgba[i], r = reference.rgba[i];
        d.paintedOnly += s != 0 && r == 0;
        d.unpaintedOnly += s == 0 && r != 0;
        if ((s == 0) != (r == 0)) d.faintest = std::max(d.faintest, s + r);
    }
    return d;
}

struct StrokeCase {
    const char* name;
    Vec2 from, to; // layer pixels, y down
};

// Across, down, both diagonals, backwards, short, and off the edges of a 96 x 80 layer.
const StrokeCase STROKES[] = {
    {"across", {10, 40}, {86, 40}},          {"down", {48, 5}, {48, 75}},
    {"diagonal", {5, 5}, {90, 76}},          {"rising", {8, 70}, {80, 12.5f}},
    {"backwards", {85.3f, 30.7f}, {12, 33}}, {"short", {40, 40}, {43.5f, 41}},
    {"off the left", {-30, 20}, {30, 60}},   {"past the corner", {70, 60}, {130, 110}},
};

} // namespace

class Stroke : public PaintFixture {
  protected:
    // A 96 x 80 board at the origin of the scene, unscaled, so that parent points are layer
    // pixels with y flipped.
    GraphicsBoard* board(const std::string& brush) {
        auto* b = GraphicsBoard::Create(solid("face", 96, 80, RED), brush, EGraphicsBoardMode::Stencil,
                                        stage::Color4B(255, 255, 255, 255));
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->setAnchorPoint(Vec2(0, 0));
        scene->addChild(b);
        return b;
    }
    static Vec2 parent(Vec2 layerPoint) { return {layerPoint.x, 80 - layerPoint.y}; }

    // The board's stroke against its brush stamped one stamp after the other on a copy of the
    // layer as it was.
    Difference strokeAgainstReference(GraphicsBoard* b, const StrokeCase& c) {
        paint::PaintLayer reference = b->render_texture();
        const paint::StampBlend blend = b->isErasing() ? paint::StampBlend::Erase : paint::StampBlend::Paint;
        for (const Vec2& p : paint::strokeStamps(parent(c.from), parent(c.to)))
            paint::stampBrush(reference, b->brushStamp(), b->toLayerPixels(p), blend);
        b->BrushMove(parent(c.from), parent(c.to));
        return compare(b->render_texture(), reference);
    }
};

TEST_F(Stroke, GameBrushesAreOneColourSoTheirStrokesFold) {
    for (const char* brush : {"res/monster/brush_round.png", "res/monster/brush_soft.png"}) {
        GraphicsBoard* b = board(brush);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->brushStamp().oneColour) << brush;
        EXPECT_EQ(b->brushStamp().colour, WHITE) << brush;
    }
}

TEST_F(Stroke, FoldedStrokesMatchStampByStampWithinTheTolerance) {
    struct Tool {
        const char* brush;
        float scale;
        bool erases;
    };
    // The painting brushes at their size, the sponge and eraser at the eraser's 2.4.
    const Tool tools[] = {{"res/monster/brush_round.png", 1, false},
                          {"res/monster/brush_soft.png", 1, false},
                          {"res/monster/brush_soft.png", 2.4f, true},
                          {"res/monster/brush_round.png", 2.4f, true}};
    for (const Tool& tool : tools) {
        for (const StrokeCase& c : STROKES) {
            SCOPED_TRACE(std::string(tool.brush) + (tool.erases ? " erasing " : " painting ") + c.name);
            GraphicsBoard* b = board(tool.brush);
            ASSERT_NE(b, nullptr);
            stage::Sprite* sprite = stage::Sprite::create(tool.brush);
            ASSERT_NE(sprite, nullptr);
            sprite->setScale(tool.scale);
            if (tool.erases) {
                b->ClearHuiChengRenderTexture();
                b->SetEraser(sprite, false);
            } else {
                b->SetBrush(sprite, stage::Color4B(255, 255, 255, 255));
            }
            // Twice over the same path: the second stroke folds over paint already there.
            for (int pass = 0; pass < 2; ++pass) {
                const Difference d = strokeAgainstReference(b, c);
                EXPECT_LE(d.largest, FOLD_TOLERANCE);
                // Paint covers exactly the same pixels; wiping differs only at faint ones.
                EXPECT_LE(d.faintest, FOLD_TOLERANCE);
                if (!tool.erases) {
                    EXPECT_EQ(d.paintedOnly, 0);
                    EXPECT_EQ(d.unpaintedOnly, 0);
                }
            }
        }
    }
}

TEST_F(Stroke, TintedBrushFoldsAndABrushOfManyColoursStampsOneByOne) {
    // A tinted soft brush: one colour, folded.
    GraphicsBoard* b = board("res/monster/brush_soft.png");
    ASSERT_NE(b, nullptr);
    b->SetBrush(nullptr, stage::Color4B(255, 143, 177, 200));
    EXPECT_TRUE(b->brushStamp().oneColour);
    for (const StrokeCase& c : STROKES) {
        SCOPED_TRACE(c.name);
        const Difference d = strokeAgainstReference(b, c);
        EXPECT_LE(d.largest, FOLD_TOLERANCE);
        EXPECT_EQ(d.paintedOnly, 0);
        EXPECT_EQ(d.unpaintedOnly, 0);
    }
    // Left half red, right half blue: stamped one by one, exactly as the reference.
    const std::string striped = picture("striped", 12, 12, [](int x, int) {
        return x < 6 ? RED : paint::Rgba{0, 0, 255, 160};
    });
    GraphicsBoard* many = board(striped);
    ASSERT_NE(many, nullptr);
    EXPECT_FALSE(many->brushStamp().oneColour);
    for (const StrokeCase& c : STROKES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strokeAgainstReference(many, c).largest, 0);
    }
}

TEST_F(Stroke, OneStampAloneIsExactlyTheStampByStampResult) {
    // A click, or a stroke of one stamp, blends as the single stamp always did.
    GraphicsBoard* b = board("res/monster/brush_soft.png");
    ASSERT_NE(b, nullptr);
    b->SetBrush(nullptr, stage::Color4B(255, 143, 177, 200));
    EXPECT_EQ(strokeAgainstReference(b, {"one unit", {30, 30}, {31.5f, 30}}).largest, 0);
    paint::PaintLayer reference = b->render_texture();
    paint::stampBrush(reference, b->brushStamp(), {50.25f, 20.75f}, paint::StampBlend::Paint);
    b->BrushClick(parent({50.25f, 20.75f}));
    EXPECT_EQ(compare(b->render_texture(), reference).largest, 0);
}

TEST_F(Stroke, TheBoardsCoverageCountFollowsEveryChangeOfTheLayer) {
    // A face with transparent corners and a hole, so that paint lands on both kinds of pixel.
    const std::string face = picture("face", 90, 70, [](int x, int y) {
        const int dx = x - 45, dy = y - 35;
        const bool inside = dx * dx + dy * dy * 2 < 40 * 40 && !(x > 40 && x < 50 && y > 30 && y < 40);
        return inside ? paint::Rgba{230, 180, 150, static_cast<uint8_t>(40 + x)} : NONE;
    });
    auto* b = GraphicsBoard::Create(face, "res/monster/brush_soft.png", EGraphicsBoardMode::Color,
                                    stage::Color4B(255, 255, 255, 255));
    ASSERT_NE(b, nullptr);
    b->setAnchorPoint(Vec2(0, 0));
    b->setPosition(Vec2(7, 3));
    scene->addChild(b);
    stage::Sprite* sponge = stage::Sprite::create("res/monster/brush_round.png");
    ASSERT_NE(sponge, nullptr);
    sponge->setScale(2.4f);

    const auto expectFreshCount = [&](const char* step) {
        const paint::CoverageCount fresh = paint::countCoverage(b->render_texture(), b->getPicture(), 90, 70);
        EXPECT_EQ(b->coverage().opaque, fresh.opaque) << step;
        EXPECT_EQ(b->coverage().painted, fresh.painted) << step;
    };
    expectFreshCount("new");
    EXPECT_GT(b->coverage().opaque, 0);
    b->BrushMove(Vec2(10, 30), Vec2(80, 40));
    expectFreshCount("stroke");
    b->BrushMove(Vec2(-40, -20), Vec2(200, 120));
    expectFreshCount("stroke across and off the edges");
    b->BrushMove(Vec2(300, 300), Vec2(340, 310));
    expectFreshCount("stroke off the board");
    b->BrushClick(Vec2(50, 60));
    b->BrushClick(Vec2(96, 72));
    expectFreshCount("clicks, one at the corner");
    b->SetEraser(sponge, false);
    b->BrushMove(Vec2(20, 20), Vec2(70, 55));
    b->BrushClick(Vec2(45, 38));
    expectFreshCount("erase");
    b->ClearHuiChengRenderTexture();
    expectFreshCount("fill white");
    EXPECT_EQ(b->coverage().painted, b->coverage().opaque);
    b->BrushMove(Vec2(0, 38), Vec2(100, 38));
    expectFreshCount("erase the filled layer");
    b->SetEraser(nullptr, true);
    expectFreshCount("eraser filling black");
    b->ClearRenderTexture();
    expectFreshCount("clear");
    EXPECT_EQ(b->coverage().painted, 0);
    b->SetBrush(stage::Sprite::create("res/monster/brush_round.png"), stage::Color4B(255, 255, 255, 255));
    b->BrushMove(Vec2(20, 50), Vec2(75, 12));
    expectFreshCount("paint again");
}
