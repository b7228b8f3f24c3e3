/*
 * Checks painting boards down to single pixels. Clicks and strokes, given in the space of the
 * board's parent, stamp a brush into a paint layer whose rows count from the top; the composed
 * pixels then show the board's picture where the layer has paint, and coverage compares the layer
 * with the opaque pixels of a reference picture. Most pictures and brushes are tiny and made on
 * the spot, so the stamped pixels can be worked out by hand. The later tests stack such boards in
 * an overlay, where a new colour replaces the old one at its first stroke.
 */
#include "PaintFixture.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "Custom/PaintCoverage.h"
#include "stage/app/Input.h"
#include "stage/core/EventDispatcher.h"
#include "stage/core/Sprite.h"
#include "stage/core/Touch.h"
#include "stage/render/Renderer.h"

#include <set>
#include <utility>

using stage::Vec2;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the layer with some paint.
PixelSet paintedPixels(const paint::PaintLayer& layer) {
    PixelSet out;
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            if (layer.alphaAt(x, y) != 0) out.insert({x, y});
    return out;
}

// Loads the reference from its file for each call and counts it against the board's current layer,
// so it can be called again after more painting. The load is checked with EXPECT because ASSERT
// can't be used in a function that returns a value.
paint::CoverageCount coverageOf(const GraphicsBoard& board, const std::string& reference) {
    stage::Image image;
    EXPECT_TRUE(image.loadFile(reference));
    return paint::countCoverage(board.render_texture(), image, board.getPicture().width(),
                                board.getPicture().height());
}

} // namespace

class Board : public PaintFixture {
  protected:
    // Bottom left at (100, 200), unscaled: layer pixel (x, y) has its centre at parent
    // (100 + x + 0.5, 200 + H - y - 0.5).
    GraphicsBoard* place(GraphicsBoard* board) {
        // A null board is reported here and handed back, so the caller's own ASSERT can end the
        // test before the pointer is used.
        EXPECT_NE(board, nullptr);
        if (!board) return nullptr;
        board->setAnchorPoint(Vec2(0, 0));
        board->setPosition(Vec2(100, 200));
        scene->addChild(board);
        return board;
    }
    // Turns a layer pixel, counted from the top left, into the parent point that hits it. On a
    // board 4 high, py 0.5 gives y = 200 + 4 - 0.5 = 203.5. It holds only for boards set up by
    // place, since it builds in the same origin and assumes no scale.
    Vec2 at(const GraphicsBoard* board, float px, float py) const {
        return Vec2(100 + px, 200 + static_cast<float>(board->getPicture().height()) - py);
    }
};

// The stamp count is the stroke's length cut to whole units, and the stamps are spread evenly from
// its start: 10.7 / 10 = 1.07 apart. The last one lands at 10.5 + 9 * 1.07 = 20.13, and the end at
// 21.2 gets none. Pixel 18 is skipped because the steps are slightly wider than a pixel.
TEST_F(Board, StrokeOfTenPointSevenUnitsStampsTenTimesAndNotAtItsEnd) {
    auto* board =
        place(GraphicsBoard::Create(solid("pic", 32, 4, RED), solid("dot", 1, 1, WHITE),
                                    EGraphicsBoardMode::Stencil, stage::Color4B(255, 255, 255, 255)));
    ASSERT_NE(board, nullptr);
    // Stamps at x = 10.5 + 1.07 i: pixels 10..17, then 19 (18.99 is still 17.99 + 1.07) and 20.
    board->BrushMove(at(board, 10.5f, 0.5f), at(board, 10.5f + 10.7f, 0.5f));
    EXPECT_EQ(board->lastStampCount(), 10);
    const PixelSet expected{{10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0},
                            {15, 0}, {16, 0}, {17, 0}, {19, 0}, {20, 0}};
    EXPECT_EQ(paintedPixels(board->render_texture()), expected);

    // A stroke shorter than one unit gives no stamp, not even at its start, and the count falls
    // back to 0 instead of keeping the 10 from before.
    board->BrushMove(at(board, 25.5f, 2.5f), at(board, 26.4f, 2.5f)); // 0.9 units
    EXPECT_EQ(board->lastStampCount(), 0);
    EXPECT_EQ(paintedPixels(board->render_texture()), expected);
}

TEST_F(Board, StrokeCoverageOnAnAsymmetricPictureLandsTopLeft) {
    // Only the top-left quadrant (x < 10, y < 5 counted from the top) is opaque: a layer flipped
    // upside down or mirrored would paint transparent reference pixels and measure 0.
    const std::string reference =
        picture("corner", 20, 10, [](int x, int y) { return x < 10 && y < 5 ? RED : NONE; });
    auto* board =
        place(GraphicsBoard::Create(reference, solid("bar", 1, 5, WHITE), EGraphicsBoardMode::Stencil,
                                    stage::Color4B(255, 255, 255, 255)));
    ASSERT_NE(board, nullptr);
    // 9.7 units, nine stamps at 0.5 + 9.7 i / 9: every column 0..9 but 7.
    board->BrushMove(at(board, 0.5f, 2.5f), at(board, 10.2f, 2.5f));
    const paint::CoverageCount count = coverageOf(*board, reference);
    EXPECT_EQ(count.opaque, 50);
    EXPECT_EQ(count.painted, 45);
    const auto r = paint::coverageRatio(count);
    // Exactly 0.9 must not pass as almost all painted, so this pins the limit from below.
    EXPECT_EQ(*r, 0.9f);
    EXPECT_FALSE(paint::passesCoverageCheck(paint::CoverageCheck::PaintedAlmostAll, r));
    EXPECT_EQ(board->render_texture().alphaAt(7, 2), 0);

    // Fills the one column the stroke jumped over, which brings the count to 50 of 50.
    board->BrushClick(at(board, 7.5f, 2.5f));
    EXPECT_TRUE(paint::passesCoverageCheck(paint::CoverageCheck::PaintedAlmostAll,
                                           paint::coverageRatio(coverageOf(*board, reference))));
    // What shows is the red corner, exactly where painted.
    const stage::Image& shown = board->composedPixels();
    // Pixels read as red, green, blue and alpha from the highest byte down. The two zero checks
    // lie below and to the right of the opaque corner.
    EXPECT_EQ(shown.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(9, 4), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(0, 9), 0u);
    EXPECT_EQ(shown.pixel(19, 0), 0u);
}

// One opaque pixel of ten gives exactly 0.1, the point where two limits meet: WipedAlmostAll must
// refuse it and PaintingBegun must accept it. Had the second click counted, the ratio would be
// 0.2.
TEST_F(Board, OneOpaqueTenthPaintedFailsAtMostOneTenthAndPassesAtLeastOneTenth) {
    const std::string reference = picture("strip", 10, 2, [](int, int y) { return y == 0 ? RED : NONE; });
    auto* board = place(GraphicsBoard::Create(reference, solid("dot", 1, 1, WHITE), EGraphicsBoardMode::Color,
                                              stage::Color4B(255, 255, 255, 255)));
    ASSERT_NE(board, nullptr);
    board->BrushClick(at(board, 3.5f, 0.5f));
    board->BrushClick(at(board, 3.5f, 1.5f)); // under a transparent reference pixel: not counted
    const auto r = paint::coverageRatio(coverageOf(*board, reference));
    EXPECT_EQ(*r, 0.1f);
    EXPECT_FALSE(paint::passesCoverageCheck(paint::CoverageCheck::WipedAlmostAll, r));
    EXPECT_TRUE(paint::passesCoverageCheck(paint::CoverageCheck::PaintingBegun, r));
}

// Without opaque pixels there is nothing to divide by, so the ratio has no value and each check
// must answer no. The first pass runs on an unpainted layer and the second on a filled one.
TEST_F(Board, ReferenceWithoutOpaquePixelAnswersNoToEveryCheck) {
    const std::string reference = solid("empty", 8, 8, NONE);
    auto* board =
        place(GraphicsBoard::Create(reference, solid("dot", 1, 1, WHITE), EGraphicsBoardMode::Stencil,
                                    stage::Color4B(255, 255, 255, 255)));
    ASSERT_NE(board, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        const auto r = paint::coverageRatio(coverageOf(*board, reference));
        EXPECT_FALSE(r.has_value());
        for (auto check : {paint::CoverageCheck::PaintedAlmostAll, paint::CoverageCheck::WipedAlmostAll,
                           paint::CoverageCheck::WipedHalf, paint::CoverageCheck::PaintingBegun})
            EXPECT_FALSE(paint::passesCoverageCheck(check, r));
        board->ClearHuiChengRenderTexture(); // fully painted makes no difference
    }
}

TEST_F(Board, DustResetEraserAndFillSetTheLayerAsTheyPromise) {
    const std::string reference = solid("dust", 10, 10, {200, 200, 200, 255});
    auto* board =
        place(GraphicsBoard::Create(reference, solid("dot", 1, 1, WHITE), EGraphicsBoardMode::Stencil,
                                    stage::Color4B(255, 255, 255, 255)));
    ASSERT_NE(board, nullptr);
    // Despite its name, this fills the whole layer with paint, which is why the coverage check
    // passes right after it.
    board->ClearHuiChengRenderTexture();
    EXPECT_TRUE(paint::passesCoverageCheck(paint::CoverageCheck::PaintedAlmostAll,
                                           paint::coverageRatio(coverageOf(*board, reference))));
    // A sponge twice the brush's size wipes a 2x2 block.
    stage::Sprite* sponge = stage::Sprite::create(solid("sponge", 1, 1, WHITE));
    sponge->setScale(2);
    board->SetEraser(sponge, false);
    EXPECT_TRUE(board->isErasing());
    board->BrushClick(at(board, 5, 5));
    EXPECT_EQ(paintedPixels(board->render_texture()).size(), 96u);
    EXPECT_EQ(board->render_texture().alphaAt(4, 4), 0);
    EXPECT_EQ(board->render_texture().alphaAt(5, 5), 0);
    EXPECT_EQ(board->render_texture().alphaAt(6, 5), 255);
    // The composed picture must follow the wipe, not just the layer.
    EXPECT_EQ(board->composedPixels().alphaAt(4, 4), 0);
    EXPECT_EQ(board->composedPixels().alphaAt(6, 6), 255);

    board->SetEraser(nullptr, true); // same sponge, layer back to opaque black first
    EXPECT_EQ(board->render_texture().at(4, 4), (paint::Rgba{0, 0, 0, 255}));
    board->ClearRenderTexture();
    EXPECT_TRUE(paintedPixels(board->render_texture()).empty());
    // A null brush keeps the current sprite and only switches from erasing to painting. Brush and
    // eraser share one sprite, so getBrush still returns the sponge.
    board->SetBrush(nullptr, stage::Color4B(255, 255, 255, 255));
    EXPECT_FALSE(board->isErasing());
    EXPECT_EQ(board->getBrush(), sponge);
}

// The touch passes through two nested scales and a centred anchor before it becomes a layer pixel.
// The board takes points in its parent's space, so both handlers convert to the customer's space
// and leave the rest to the board.
TEST_F(Board, ScaledAnchoredBoardTakesTouchesAtTheRightPixels) {
    // The customer stands at 1.1; the board is centred on its point and scaled again.
    stage::Node* customer = stage::Node::create();
    customer->setPosition(Vec2(320, 480));
    customer->setScale(1.1f);
    scene->addChild(customer);
    auto* board = GraphicsBoard::Create(solid("face", 12, 8, RED), solid("dot", 1, 1, WHITE),
                                        EGraphicsBoardMode::Stencil, stage::Color4B(255, 255, 255, 255));
    ASSERT_NE(board, nullptr);
    board->setPosition(Vec2(30, -20));
    board->setScale(2);
    customer->addChild(board);

    // The finger paints through the engine's touch path.
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](stage::Touch* t, stage::Event*) {
        board->BrushClick(customer->convertToNodeSpace(t->getLocation()));
        return true;
    };
    listener->onTouchMoved = [&](stage::Touch* t, stage::Event*) {
        board->BrushMove(customer->convertToNodeSpace(t->getPreviousLocation()),
                         customer->convertToNodeSpace(t->getLocation()));
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    // World point over the centre of layer pixel (9, 1): near the top right.
    const Vec2 world = board->convertToWorldSpace(Vec2(9.5f, 8 - 1.5f));
    // Down and up at the same point, so just the click paints and a single pixel is expected.
    stage::input::touchDown(world);
    stage::input::touchUp(world);
    frame();
    EXPECT_EQ(paintedPixels(board->render_texture()), (PixelSet{{9, 1}}));
    EXPECT_EQ(board->composedPixels().pixel(9, 1), 0xFF0000FFu);
    EXPECT_NEAR(board->toLayerPixels(customer->convertToNodeSpace(world)).x, 9.5f, 1e-3);
}

// Draws through the real renderer and reads the frame back. Window and design size are both 64 by
// 64, so one design unit is one frame pixel.
TEST_F(Board, BoardShowsItsComposedPixelsOnScreen) {
    stage::Renderer* renderer = stage::Renderer::getInstance();
    ASSERT_TRUE(renderer->open("paint", 64, 64, true));
    renderer->setDesignSize(64, 64);
    stage::Director::getInstance()->setDesignResolutionSize(64, 64);
    stage::Director::getInstance()->setClearColor(stage::Color4B(0, 0, 0, 255));
    {
        auto* board = GraphicsBoard::Create(solid("blue", 16, 16, BLUE), solid("block", 4, 4, WHITE),
                                            EGraphicsBoardMode::Stencil, stage::Color4B(255, 255, 255, 255));
        ASSERT_NE(board, nullptr);
        board->setAnchorPoint(Vec2(0, 0));
        board->setPosition(Vec2(8, 8));
        scene->addChild(board);
        // The point is 4 from the board's left and 4 below its top, so the 4x4 block covers layer
        // pixels 2 to 5 both ways, which is design x 10 to 13 and y 18 to 21.
        board->BrushClick(Vec2(8 + 4, 8 + 16 - 4)); // layer pixels 2..5 from the top left
        stage::Director::getInstance()->mainLoop(1.0f / 60, true);
        stage::Image shot;
        ASSERT_TRUE(renderer->readFrame(shot));
        // Design (12, 20) is frame row 64 - 20 - 1 from the top.
        EXPECT_EQ(shot.pixel(11, 64 - 20 - 1), 0x0000FFFFu);
        // Design y 12 is 4 above the board's lower edge and well below the block, so the black
        // clear colour must show through.
        EXPECT_EQ(shot.pixel(11, 64 - 12 - 1), 0x000000FFu); // unpainted part of the board
        board->ClearRenderTexture();
        // The cleared layer reaches the screen only with another frame, so the loop runs again
        // before the read.
        stage::Director::getInstance()->mainLoop(1.0f / 60, true);
        ASSERT_TRUE(renderer->readFrame(shot));
        EXPECT_EQ(shot.pixel(11, 64 - 20 - 1), 0x000000FFu);
    }
    stage::Director::getInstance()->reset();
    renderer->close();
}

// Create refuses for two separate reasons, each with its own message: a picture or brush that
// can't be loaded, and a mode that has no board program. Each refused call must log once.
TEST_F(Board, MissingPictureOrNoBoardModeMakesNoBoard) {
    const std::string dot = solid("dot", 1, 1, WHITE);
    {
        testsupport::ExpectLog guard("missing image");
        EXPECT_EQ(GraphicsBoard::Create("res/monster/no_such_picture.png", dot, EGraphicsBoardMode::Color,
                                        stage::Color4B()),
                  nullptr);
        EXPECT_EQ(GraphicsBoard::Create(dot, "res/monster/no_such_brush.png", EGraphicsBoardMode::Color,
                                        stage::Color4B()),
                  nullptr);
        EXPECT_EQ(guard.count(), 2);
    }
    testsupport::ExpectLog guard("no board program");
    // Picture and brush are both valid here, so the mode alone causes the refusal.
    EXPECT_EQ(GraphicsBoard::Create(dot, dot, EGraphicsBoardMode::Overlay, stage::Color4B()), nullptr);
    EXPECT_EQ(GraphicsBoard::Create(dot, dot, EGraphicsBoardMode::None, stage::Color4B()), nullptr);
    EXPECT_EQ(guard.count(), 2);
}

// Uses the plain fixture without Board's helpers, because an overlay is not placed at their fixed
// origin.
class Overlay : public PaintFixture {};

TEST_F(Overlay, NewColourStaysUnderTheOldPaintUntilItsFirstStroke) {
    const std::string brush = solid("dot", 1, 1, WHITE);
    const std::string red = solid("red", 8, 8, RED), blue = solid("blue", 8, 8, BLUE);
    auto* overlay = OverlayGraphicsBoard::Create(red, brush, stage::Color4B(255, 255, 255, 255));
    ASSERT_NE(overlay, nullptr);
    overlay->setAnchorPoint(Vec2(0.5f, 0.5f));
    overlay->setPosition(Vec2(200, 300));
    overlay->setScale(1.1f);
    scene->addChild(overlay);
    // Layer pixel (1, 1) of the 8x8 layer centred at (200, 300), seen from the scene.
    auto scenePoint = [&](float px, float py) { return overlay->convertToWorldSpace(Vec2(px - 4, 4 - py)); };

    // Two units give two stamps, at 1.5 and 2.5, so pixel 3 at the stroke's end stays bare.
    overlay->BrushMove(scenePoint(1.5f, 1.5f), scenePoint(3.5f, 1.5f));
    GraphicsBoard* first = overlay->getLatestGraphicsBoard();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMode(), EGraphicsBoardMode::Stencil);
    EXPECT_EQ(paintedPixels(first->render_texture()), (PixelSet{{1, 1}, {2, 1}}));

    // Adds a second layer and makes it the current one, but removes nothing yet: both layers stay
    // until the new one gets its first stroke.
    GraphicsBoard* second = overlay->ChangeGraphicsBoard(blue, brush, stage::Color4B(255, 255, 255, 255));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(overlay->IsCurrentNative(blue));
    EXPECT_FALSE(overlay->IsCurrentNative(red));
    EXPECT_EQ(overlay->getLayers().size(), 2u);
    EXPECT_EQ(first->getParent(), overlay); // the red paint still shows
    EXPECT_EQ(first->composedPixels().pixel(1, 1), 0xFF0000FFu);

    // The next stroke drops the first board from the overlay, and this reference keeps it alive so
    // its parent can still be read.
    stage::RefPtr<GraphicsBoard> keep(first);
    // A stroke through EraserMove also counts as the first one. It leaves paint at (5, 6) because
    // no eraser was set on the new board, which still holds its brush.
    overlay->EraserMove(scenePoint(5.5f, 6.5f), scenePoint(6.5f, 6.5f));
    EXPECT_EQ(overlay->getLayers().size(), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(paintedPixels(second->render_texture()), (PixelSet{{5, 6}}));
    EXPECT_EQ(second->composedPixels().pixel(5, 6), 0x0000FFFFu);
}

TEST_F(Overlay, WithoutLayersBrushEraserAndStrokesDoNothing) {
    auto* overlay = OverlayGraphicsBoard::Create(solid("red", 4, 4, RED), solid("dot", 1, 1, WHITE),
                                                 stage::Color4B(255, 255, 255, 255));
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay);
    // Takes away the layer made by Create, so from here the overlay has no current board and every
    // call below must cope with that.
    overlay->ClearGraphicsBoards();
    EXPECT_EQ(overlay->getLatestGraphicsBoard(), nullptr);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    EXPECT_FALSE(overlay->IsCurrentNative(""));
    overlay->SetBrush(nullptr, stage::Color4B());
    overlay->SetEraser(nullptr, true);
    overlay->BrushMove(Vec2(0, 0), Vec2(5, 5));
    overlay->EraserMove(Vec2(0, 0), Vec2(5, 5));
    EXPECT_EQ(overlay->getChildrenCount(), 0u);

    testsupport::ExpectLog guard("missing image");
    // A colour whose picture can't be loaded must return null and add no layer, so the overlay
    // stays empty.
    EXPECT_EQ(overlay->ChangeGraphicsBoard("res/monster/no_such_colour.png", "res/monster/brush_soft.png",
                                           stage::Color4B()),
              nullptr);
    EXPECT_EQ(overlay->getLatestGraphicsBoard(), nullptr);
}
