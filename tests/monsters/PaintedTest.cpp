/*
 * Checks problems that are painted or wiped: how coverage is measured against a reference picture,
 * how finger moves become strokes, and how brush, eraser and colour layers change. Most pictures
 * and brushes are generated with known pixels, so expected counts can be worked out by hand.
 * Problems stand at (320, 480), which fixes the world coordinates of the strokes. Painting goes
 * either straight to the board, for exact pixels, or through DrawBoard, which depends on the last
 * pen point.
 */
#include "MonstersFixture.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/OverlayGraphicsBoard.h"
#include "Entity/ItemSubMenu.h"
#include "GUI/Game/Monster/MonsterShader.h"
#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"
#include "stage/ui/ImageView.h"

using stage::Vec2;

namespace {

// The problem's board paints pixel (x, y) of its layer (top row first) with one 1x1 stamp.
void paintPixel(GraphicsBoard* board, int x, int y) {
    // Layer rows count down from the top while node coordinates go up, so y is flipped, and the
    // half unit aims at the pixel's centre: with height 10, row 0 becomes 9.5 and row 9 becomes
    // 0.5. BrushClick takes a point in the parent's space, hence the transform.
    const float h = static_cast<float>(board->getPicture().height());
    const Vec2 local(static_cast<float>(x) + 0.5f, h - static_cast<float>(y) - 0.5f);
    board->BrushClick(board->getNodeToParentTransform().apply(local));
}

// Counts the pixels with any alpha at all in one row, row 0 being the top.
int paintedInRow(const GraphicsBoard* board, int y) {
    int n = 0;
    for (int x = 0; x < board->render_texture().width; ++x)
        if (board->render_texture().alphaAt(x, y) != 0) ++n;
    return n;
}

} // namespace

class PaintedTest : public MonstersTest {
  protected:
    // Fails the test and returns null when the factory's product is not a MonsterShader. In these
    // tests modes 0 and 3 give a single board, while mode 5 gives the overlay board with its
    // layers and leaves getGraphicsBoard null.
    MonsterShader* shader(int type, const std::string& pic, int mode, const std::string& brush) {
        auto m = record(type, pic, 1);
        m->GraphicsBoardMode = mode;
        m->BrushImg = brush;
        auto* monster = dynamic_cast<MonsterShader*>(place(m.get()));
        EXPECT_NE(monster, nullptr);
        return monster;
    }
};

// r is single precision; 0.9 and 0.1 are double limits, 0.5 a single one.
TEST_F(PaintedTest, CoverageChecksMeetTheirLimitsExactly) {
    struct Case {
        int width;
        int painted;
        bool almostAll; // r >= 0.9
        bool wipedOff;  // r <= 0.1
        bool halfWiped; // r <= 0.5
        bool begun;     // r >= 0.1
    };
    // The pictures are one row high and fully opaque, so the ratio is painted over width: 19 of 20
    // is 0.95, 5 of 10 is exactly 0.5 and still counts as half wiped, 11 of 20 is 0.55 and does
    // not.
    const Case cases[] = {
        {10, 9, false, false, false, true}, // 0.89999998 < 0.9
        {20, 19, true, false, false, true},  {10, 10, true, false, false, true},
        {10, 1, false, false, true, true}, // 0.10000000149 > 0.1
        {10, 0, false, true, true, false},   {10, 5, false, false, true, true},
        {20, 11, false, false, false, true},
    };
    const std::string dot = solid("dot", 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.painted << " of " << c.width);
        const std::string pic = solid("row" + std::to_string(c.width), c.width, 1);
        MonsterShader* monster = shader(7, pic, 3, dot);
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(monster->getGraphicsBoard(), nullptr);
        for (int x = 0; x < c.painted; ++x)
            paintPixel(monster->getGraphicsBoard(), x, 0);
        EXPECT_EQ(monster->getCurrMonsterGraphicsNotZeroPixel(), c.almostAll);
        EXPECT_EQ(monster->getCurrMonsterClearNotZeroPixel(), c.wipedOff);
        EXPECT_EQ(monster->getCurrMonsterClearPixel(), c.halfWiped);
        EXPECT_EQ(monster->getCurrMonsterPixel(), c.begun);
        monster->removeFromParent();
    }
}

TEST_F(PaintedTest, ReferenceWithoutOpaquePixelAnswersNoToEveryCheck) {
    // With no opaque pixel there is nothing to divide by, so coverage has no value. The two
    // upper-limit checks must then say no as well, although a ratio of 0 would pass them.
    const std::string clear = picture("clear", 8, 8, [](int, int) { return false; });
    MonsterShader* monster = shader(1, clear, 3, solid("dot", 1, 1));
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(monster->coverage().has_value());
    EXPECT_FALSE(monster->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_FALSE(monster->getCurrMonsterClearNotZeroPixel());
    EXPECT_FALSE(monster->getCurrMonsterClearPixel());
    EXPECT_FALSE(monster->getCurrMonsterPixel());
}

TEST_F(PaintedTest, DustStartsCoveredIsWipedAndComesBackOnReset) {
    // This type starts with a full layer and the eraser in hand, unlike the type 7 boards above,
    // which start empty.
    MonsterShader* dust = shader(EMonster_Huichen, solid("dust", 20, 10), 3, solid("sponge", 4, 4));
    ASSERT_NE(dust, nullptr);
    GraphicsBoard* board = dust->getGraphicsBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(dust->isBrush());
    EXPECT_TRUE(board->isErasing());
    EXPECT_EQ(dust->getPicture()->getOpacity(), 0); // what shows is the board
    EXPECT_TRUE(dust->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_FALSE(dust->getCurrMonsterClearNotZeroPixel());

    // Two passes of the sponge (9.6 units wide) across the picture, which spans x 310..330 and
    // y 475..485 in the world, in steps of 5 units.
    for (float y : {477.5f, 482.5f}) {
        // The passes reach from 472.7 to 482.3 and from 477.7 to 487.3, so together they cover the
        // picture's whole height. Setting the pen back to the left each time keeps the second pass
        // from starting where the first one ended.
        dust->setLastPenPoint(Vec2(300, y));
        for (float x = 305; x <= 340; x += 5)
            dust->DrawBoard(Vec2(x, y));
    }
    EXPECT_TRUE(dust->getCurrMonsterClearNotZeroPixel());
    EXPECT_TRUE(dust->getCurrMonsterClearPixel());
    EXPECT_FALSE(dust->getCurrMonsterPixel());

    // The reset fills the layer again: all 20 pixels of the top row are back.
    dust->initMonsterStatus(); // the room starts over
    EXPECT_TRUE(dust->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_EQ(paintedInRow(board, 0), 20);
}

TEST_F(PaintedTest, StrokesStartWhereThePenLastWasAndNeedFiveUnits) {
    // 40 x 40 at (320, 480): the picture spans x 300..340, y 460..500 in the world.
    MonsterShader* monster = shader(1, solid("face", 40, 40), 3, solid("dot", 1, 1));
    ASSERT_NE(monster, nullptr);
    GraphicsBoard* board = monster->getGraphicsBoard();
    ASSERT_NE(board, nullptr);
    // Row 0 lies between y 499 and 500, so row 19 lies between 480 and 481, with its centre at
    // 480.5.
    const float y = 480.5f; // layer row 19

    monster->setPenDown(false);
    EXPECT_FALSE(monster->DrawBoard(Vec2(320, y)));
    monster->setPenDown(true);

    // Outside: nothing painted, but the pen moves there.
    monster->setLastPenPoint(Vec2(200, y));
    EXPECT_FALSE(monster->DrawBoard(Vec2(296, y)));
    EXPECT_EQ(monster->getLastPenPoint(), Vec2(296, y));
    // Inside: the stroke comes in from the outside point.
    EXPECT_TRUE(monster->DrawBoard(Vec2(306, y)));
    EXPECT_EQ(board->lastStampCount(), 10);
    EXPECT_NE(board->render_texture().alphaAt(0, 19), 0);
    // Stamps at 296..305, centred on pixel corners: 301..305 land in columns 0..4; the end point
    // is left to the next stroke.
    EXPECT_EQ(paintedInRow(board, 19), 5);

    // Short moves pile up until the finger is 5 units from the last accepted point.
    EXPECT_FALSE(monster->DrawBoard(Vec2(309, y)));
    EXPECT_FALSE(monster->DrawBoard(Vec2(310.9f, y)));
    // The refused points are 3 and 4.9 units from 306. Because the pen point stays there, slow
    // movement adds up instead of being lost.
    EXPECT_EQ(monster->getLastPenPoint(), Vec2(306, y));
    EXPECT_TRUE(monster->DrawBoard(Vec2(312, y)));
    // The stroke from 306 to 312 stamps at 306..311, which fill columns 5..10. With columns 0..4
    // from before that makes 11.
    EXPECT_EQ(board->lastStampCount(), 6);
    EXPECT_EQ(paintedInRow(board, 19), 11);
}

TEST_F(PaintedTest, SwitchingToTheEraserNeedsABrushImage) {
    MonsterShader* monster = shader(1, solid("face", 10, 10), 0, solid("dot", 2, 2));
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->isBrush());
    monster->SetBrushOrEraser(false);
    EXPECT_FALSE(monster->isBrush());
    EXPECT_TRUE(monster->getGraphicsBoard()->isErasing());
    // The eraser stamps at 2.4 times the brush image's size, which is how the 4 pixel sponge above
    // comes to be 9.6 units wide. Going back to the brush must restore the scale to 1.
    EXPECT_FLOAT_EQ(monster->getGraphicsBoard()->getBrush()->getScaleX(), 2.4f);
    monster->SetBrushOrEraser(true);
    EXPECT_FALSE(monster->getGraphicsBoard()->isErasing());
    EXPECT_FLOAT_EQ(monster->getGraphicsBoard()->getBrush()->getScaleX(), 1.0f);

    auto m = record(1, solid("face2", 10, 10), 1);
    m->GraphicsBoardMode = 0;
    m->BrushImg = "NA";
    testsupport::ExpectLog noBrush("NA"); // a board needs a brush: none is made
    MonsterBase* bare = place(m.get());
    ASSERT_NE(bare, nullptr);
    // Without a board the switch is refused, so the problem still reports the brush.
    bare->SetBrushOrEraser(false);
    EXPECT_TRUE(bare->isBrush());
    EXPECT_FALSE(bare->hasGraphicsBoard());
}

TEST_F(PaintedTest, NewColourSitsOnTopUntilTheFirstStroke) {
    MonsterShader* lips = shader(8, "res/monster/makeup_lips.png", 5, "res/monster/brush_soft.png");
    ASSERT_NE(lips, nullptr);
    OverlayGraphicsBoard* overlay = lips->getOverlayGraphicsBoard();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(lips->getGraphicsBoard(), nullptr);
    EXPECT_EQ(overlay->getLayers().size(), 1u);

    const ItemSubMenu* entry = player()->itemSubMenuList->getItemSubMenuByID(1);
    ASSERT_NE(entry, nullptr);
    lips->ChangeGraphicsBoard(1, false);
    // The old layer stays underneath while the new one is empty. The first accepted stroke below
    // drops it, and the count goes back to 1.
    EXPECT_EQ(overlay->getLayers().size(), 2u);
    EXPECT_EQ(lips->getReferencePicture(), entry->Image);
    lips->ChangeGraphicsBoard(1, false); // the colour it already shows
    EXPECT_EQ(overlay->getLayers().size(), 2u);
    {
        testsupport::ExpectLog unknown("MonsterShader function:ChangeGraphicsBoard");
        // An unknown id is logged once and leaves the layers as they were.
        lips->ChangeGraphicsBoard(99999, false);
        EXPECT_EQ(unknown.count(), 1);
        EXPECT_EQ(overlay->getLayers().size(), 2u);
    }
    EXPECT_FALSE(lips->getCurrMonsterPixel()); // measured on the new, empty layer

    // Taken through the node's own transform, so the stroke crosses the middle of the picture
    // whatever its size, and the middle row is the one to look at afterwards.
    const Vec2 centre = lips->convertToWorldSpace(Vec2(0, 0));
    lips->setLastPenPoint(centre - Vec2(10, 0));
    EXPECT_TRUE(lips->DrawBoard(centre + Vec2(10, 0)));
    EXPECT_EQ(overlay->getLayers().size(), 1u);
    EXPECT_GT(paintedInRow(overlay->getLatestGraphicsBoard(),
                           overlay->getLatestGraphicsBoard()->render_texture().height / 2),
              0);

    // Plain boards are wiped by a reset; colour layers stay.
    lips->initMonsterStatus();
    EXPECT_EQ(overlay->getLayers().size(), 1u);
}

TEST_F(PaintedTest, CoverageReadsTheBoardsCountOrCountsAfreshAgainstAnotherPicture) {
    MonsterShader* lips = shader(8, "res/monster/makeup_lips.png", 5, "res/monster/brush_soft.png");
    ASSERT_NE(lips, nullptr);
    OverlayGraphicsBoard* overlay = lips->getOverlayGraphicsBoard();
    ASSERT_NE(overlay, nullptr);
    stage::Texture* lipsTexture =
        stage::TextureCache::getInstance()->addImage("res/monster/makeup_lips.png", true);
    // The recount below reads the picture's pixels in memory, so the texture must have kept them.
    ASSERT_TRUE(lipsTexture && lipsTexture->pixels());
    const stage::Image& lipsPicture = *lipsTexture->pixels();
    // Recounts from the rendered layer at the size of the lips picture, without using the count
    // the board keeps, so it can serve as a check on that count.
    const auto freshRatio = [&](const GraphicsBoard* board, const stage::Image& reference) {
        return paint::coverageRatio(paint::countCoverage(board->render_texture(), reference,
                                                         lipsPicture.width(), lipsPicture.height()));
    };
    const Vec2 centre = lips->convertToWorldSpace(Vec2(0, 0));
    lips->setLastPenPoint(centre - Vec2(40, 4));
    ASSERT_TRUE(lips->DrawBoard(centre + Vec2(40, 4)));
    // Measured against the layer's own picture: the count the board keeps.
    const auto kept = lips->coverage();
    ASSERT_TRUE(kept.has_value());
    EXPECT_GT(*kept, 0.0f);
    EXPECT_EQ(kept, freshRatio(overlay->getLatestGraphicsBoard(), lipsPicture));

    // A layer of another, smaller picture, while the reference stays the lips: counted afresh.
    const std::string other = picture("other", 60, 20, [](int x, int) { return x < 45; });
    lips->ChangeGraphicsBoard(other.c_str(), false);
    lips->setLastPenPoint(centre - Vec2(30, 0));
    ASSERT_TRUE(lips->DrawBoard(centre + Vec2(30, 0)));
    GraphicsBoard* layer = overlay->getLatestGraphicsBoard();
    ASSERT_EQ(layer->getPicturePath(), other);
    const auto measured = lips->coverage();
    ASSERT_TRUE(measured.has_value());
    EXPECT_EQ(measured, freshRatio(layer, lipsPicture));
    // Shows that the two ways of measuring really differ here; if they agreed, the check above
    // could not tell which one was used.
    EXPECT_NE(measured, paint::coverageRatio(layer->coverage()));
}
