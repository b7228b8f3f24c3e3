#include "PaintFixture.h"

#include "Custom/PixelCollision.h"
#include "Custom/SpriteTexels.h"
#include "stage/core/Sprite.h"
#include "stage/render/SpriteFrame.h"
#include "stage/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>

using stage::Vec2;

namespace {

// A w x h sprite, anchor bottom left at `at`, whose pixel (x, y) (top row first) has alpha f(x, y).
stage::Sprite* sprite(int w, int h, Vec2 at, const std::function<uint8_t(int, int)>& alpha) {
    stage::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 90, 60, 30, alpha(x, y));
    stage::Sprite* s = stage::Sprite::createWithTexture(stage::Texture::createWithImage(image, true));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(at);
    return s;
}

// The reference: both sprites' texels read at the centre of every world unit cell in both boxes.
bool readPointByPoint(stage::Sprite* a, stage::Sprite* b) {
    const stage::Rect boxA = a->getWorldBounds(), boxB = b->getWorldBounds();
    const paint::SpriteTexels ta(a), tb(b);
    const int cx0 = static_cast<int>(std::floor(std::max(boxA.getMinX(), boxB.getMinX())));
    const int cx1 = static_cast<int>(std::ceil(std::min(boxA.getMaxX(), boxB.getMaxX())));
    const int cy0 = static_cast<int>(std::floor(std::max(boxA.getMinY(), boxB.getMinY())));
    const int cy1 = static_cast<int>(std::ceil(std::min(boxA.getMaxY(), boxB.getMaxY())));
    for (int cy = cy0; cy < cy1; ++cy)
        for (int cx = cx0; cx < cx1; ++cx) {
            const Vec2 world(static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f);
            if (!boxA.containsPoint(world) || !boxB.containsPoint(world)) continue;
            const int alphaA = ta.alphaAt(a->getWorldToNodeTransform().apply(world));
            const int alphaB = tb.alphaAt(b->getWorldToNodeTransform().apply(world));
            if (alphaA != 0 && alphaB != 0 && alphaA + alphaB > paint::COMBINED_ALPHA_LIMIT) return true;
        }
    return false;
}

// Sparse texels of every strength, the same for the same seed.
std::function<uint8_t(int, int)> speckles(unsigned seed, unsigned inHundred) {
    return [seed, inHundred](int x, int y) -> uint8_t {
        unsigned h = (static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u) ^ seed;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return h % 100 < inHundred ? static_cast<uint8_t>(1 + (h >> 8) % 255) : 0;
    };
}

auto leftHalf = [](int x, int) -> uint8_t { return x < 5 ? 255 : 0; };
auto rightHalf = [](int x, int) -> uint8_t { return x >= 5 ? 255 : 0; };
auto full(uint8_t a) {
    return [a](int, int) { return a; };
}

} // namespace

class Collision : public PaintFixture {
  protected:
    stage::Sprite* add(stage::Sprite* s, stage::Node* parent = nullptr) {
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    PixelCollision* pc = PixelCollision::getInstance();
};

TEST_F(Collision, OverlappingBoxesWithoutOverlappingOpaquePixelsDoNotCollide) {
    // a is opaque on [0, 5), b on [8, 13): the boxes share [3, 10], the pixels nothing.
    auto* a = add(sprite(10, 10, Vec2(0, 0), leftHalf));
    auto* b = add(sprite(10, 10, Vec2(3, 0), rightHalf));
    EXPECT_FALSE(pc->collidesWithSprite(a, b));
    EXPECT_TRUE(pc->collidesWithSprite(a, b, false));
    b->setPosition(Vec2(-2, 0)); // b opaque on [3, 8)
    EXPECT_TRUE(pc->collidesWithSprite(a, b));
    // Mirrored, a is opaque on [5, 10) and meets b again from the other side.
    b->setPosition(Vec2(3, 0));
    a->setFlippedX(true);
    EXPECT_TRUE(pc->collidesWithSprite(a, b));
}

TEST_F(Collision, BoxesThatOnlyTouchDoNotCollide) {
    auto* a = add(sprite(10, 10, Vec2(0, 0), full(255)));
    auto* b = add(sprite(10, 10, Vec2(10, 0), full(255)));
    EXPECT_TRUE(pc->collidesWithSprite(a, b, false));
    EXPECT_FALSE(pc->collidesWithSprite(a, b));
    b->setPosition(Vec2(9, 3));
    EXPECT_TRUE(pc->collidesWithSprite(a, b));
    b->setPosition(Vec2(30, 0));
    EXPECT_FALSE(pc->collidesWithSprite(a, b, false));
}

TEST_F(Collision, OnlyCombinedAlphaAboveTwoHundredCounts) {
    struct Case {
        uint8_t a, b;
        bool hit;
    };
    for (const Case c : {Case{100, 100, false}, Case{101, 100, true}, Case{200, 0, false}, Case{255, 1, true},
                         Case{0, 255, false}}) {
        auto* a = add(sprite(6, 6, Vec2(0, 0), full(c.a)));
        auto* b = add(sprite(6, 6, Vec2(2, 2), full(c.b)));
        EXPECT_EQ(pc->collidesWithSprite(a, b), c.hit) << int{c.a} << " + " << int{c.b};
        a->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(Collision, TextureAlphaCountsNotOpacityButHiddenSpritesHaveNoPixels) {
    auto* hit = add(sprite(4, 4, Vec2(2, 2), full(255)));
    auto* hair = add(sprite(10, 10, Vec2(0, 0), full(255)));
    hit->setOpacity(0);
    EXPECT_TRUE(pc->collidesWithSprite(hit, hair));
    hit->setVisible(false);
    EXPECT_FALSE(pc->collidesWithSprite(hit, hair));
}

TEST_F(Collision, TestRunsInWorldSpaceAcrossScaledParents) {
    stage::Node* customer = stage::Node::create();
    customer->setPosition(Vec2(100, 100));
    customer->setScale(2);
    scene->addChild(customer);
    auto* hair = add(sprite(10, 10, Vec2(0, 0), full(255)), customer); // world [100, 120]
    auto* hit = add(sprite(4, 4, Vec2(115, 102), full(255)));
    EXPECT_TRUE(pc->collidesWithSprite(hit, hair));
    hit->setPosition(Vec2(121, 102));
    EXPECT_FALSE(pc->collidesWithSprite(hit, hair));
}

TEST_F(Collision, BackHairTestStillNeedsRealPixelOverlap) {
    auto* hit = add(sprite(10, 10, Vec2(300, 300), full(255)));
    auto* backHair = add(sprite(10, 10, Vec2(100, 100), full(255)));
    // The widened box reaches the back hair, the pixels do not.
    EXPECT_FALSE(pc->collidesWithSprite(hit, backHair, false));
    EXPECT_FALSE(pc->collidesWithSprite_houmian(hit, backHair));
    hit->setPosition(Vec2(105, 95));
    EXPECT_TRUE(pc->collidesWithSprite_houmian(hit, backHair));
    auto* holey =
        add(sprite(10, 10, Vec2(105, 95), [](int x, int y) -> uint8_t { return x >= 5 || y < 5 ? 0 : 255; }));
    // holey's opaque corner is its bottom left, world [105, 110) x [95, 100): just below the back
    // hair (read upside down it would be inside it).
    EXPECT_FALSE(pc->collidesWithSprite_houmian(holey, backHair));
}

// Unrotated sprites take a faster walk (texel columns worked out once per test); it must find
// exactly what reading both sprites' texels point by point finds, at any offset, scale and flip.
// One drawn texel in each makes every misread column or row show.
TEST_F(Collision, UnrotatedSpritesReadTheSameTexelsAsTheGeneralWalk) {
    auto dotA = [](int x, int y) -> uint8_t { return x == 4 && y == 3 ? 255 : (x == 1 && y == 5 ? 90 : 0); };
    auto dotB = [](int x, int y) -> uint8_t { return x == 2 && y == 1 ? 150 : 0; };
    struct Look {
        float scaleX, scaleY;
        bool flipX, flipY;
    } looks[] = {{1, 1, false, false},
                 {2, 1, false, false},
                 {0.5f, 1.5f, false, false},
                 {1, 1, true, false},
                 {1.7f, 0.8f, false, true}};
    int hits = 0, placements = 0;
    for (const Look& look : looks)
        for (float dy = -8; dy <= 8; dy += 0.75f)
            for (float dx = -8; dx <= 8; dx += 0.75f) {
                auto* a = add(sprite(9, 7, Vec2(0, 0), dotA));
                auto* b = add(sprite(5, 4, Vec2(dx, dy), dotB));
                b->setScaleX(look.scaleX);
                b->setScaleY(look.scaleY);
                b->setFlippedX(look.flipX);
                b->setFlippedY(look.flipY);
                const bool expected = readPointByPoint(a, b);
                ASSERT_EQ(pc->collidesWithSprite(a, b), expected)
                    << dx << "," << dy << " scale " << look.scaleX;
                hits += expected ? 1 : 0;
                ++placements;
                a->removeFromParent();
                b->removeFromParent();
            }
    EXPECT_GT(hits, 10);
    EXPECT_LT(hits, placements - 10);
}

// Unrotated sprites a texel per unit are compared 64 texels at a time in alpha masks, shifted
// for the offset: the answer must still be the point-by-point one, with pictures wider than a
// word, at whole and fractional offsets either side, at every edge, flipped, scaled and trimmed.
TEST_F(Collision, MaskedRowsFindWhatReadingEveryPointFinds) {
    struct Look {
        const char* name;
        bool flipXA, flipXB, flipYB;
        float scaleB;
        bool trimmedB;
    } looks[] = {
        {"plain", false, false, false, 1, false},       {"both mirrored", true, true, false, 1, false},
        {"one mirrored", false, true, false, 1, false}, {"upside down", false, false, true, 1, false},
        {"scaled", false, false, false, 2, false},      {"trimmed", false, false, false, 1, true}};
    const float offsetsX[] = {-130, -129.5f, -129,   -66.25f, -64, -1,     0,
                              0.5f, 63,      64.75f, 127,     149, 149.5f, 150};
    const float offsetsY[] = {-9, -8.5f, -3, 0, 0.25f, 6, 10, 10.5f, 11};
    int hits = 0, placements = 0;
    for (const Look& look : looks)
        for (const float dy : offsetsY)
            for (const float dx : offsetsX) {
                auto* a = add(sprite(150, 11, Vec2(0, 0), speckles(1, 6)));
                stage::Sprite* b = nullptr;
                if (look.trimmedB) {
                    // A 130 x 10 picture inside a texture whose other texels are all drawn: a
                    // misread column or row outside the frame hits at once.
                    auto inside = speckles(2, 6);
                    stage::Sprite* sheet = sprite(140, 14, Vec2(), [&](int x, int y) -> uint8_t {
                        return x >= 6 && x < 136 && y >= 3 && y < 13 ? inside(x, y) : 255;
                    });
                    b = add(stage::Sprite::createWithSpriteFrame(
                        stage::SpriteFrame::create(sheet->getTexture(), stage::Rect(6, 3, 130, 10), false,
                                                   Vec2(2, -1), stage::Size(136, 14))));
                    b->setAnchorPoint(Vec2(0, 0));
                    b->setPosition(Vec2(dx, dy));
                } else {
                    b = add(sprite(130, 10, Vec2(dx, dy), speckles(2, 6)));
                }
                a->setFlippedX(look.flipXA);
                b->setFlippedX(look.flipXB);
                b->setFlippedY(look.flipYB);
                b->setScale(look.scaleB);
                const bool expected = readPointByPoint(a, b);
                ASSERT_EQ(pc->collidesWithSprite(a, b), expected) << look.name << " at " << dx << "," << dy;
                hits += expected ? 1 : 0;
                ++placements;
                a->removeFromParent();
                b->removeFromParent();
            }
    EXPECT_GT(hits, placements / 4);
    EXPECT_LT(hits, placements - placements / 4);

    // One texel in the corner of each meets only at that corner; nothing drawn never meets.
    auto corner = [](int cx, int cy) {
        return [cx, cy](int x, int y) -> uint8_t { return x == cx && y == cy ? 255 : 0; };
    };
    auto* a = add(sprite(100, 5, Vec2(0, 0), corner(99, 0))); // top right
    auto* b = add(sprite(70, 5, Vec2(99, 4), corner(0, 4)));  // bottom left, on a's
    EXPECT_TRUE(pc->collidesWithSprite(a, b));
    b->setPosition(Vec2(99, 4.5f));
    EXPECT_EQ(pc->collidesWithSprite(a, b), readPointByPoint(a, b));
    auto* empty = add(sprite(100, 5, Vec2(0, 0), full(0)));
    EXPECT_FALSE(pc->collidesWithSprite(empty, a));
    EXPECT_FALSE(pc->collidesWithSprite(a, empty));
}

// The masks are built once per texture: a texture whose pixels change must be judged by the new
// ones, whether replaced whole or in part.
TEST_F(Collision, ChangedPixelsAreNotJudgedByAnOldMask) {
    auto* hair = add(sprite(80, 10, Vec2(0, 0), full(255)));
    auto* hit = add(sprite(80, 10, Vec2(5, 2), full(255)));
    EXPECT_TRUE(pc->collidesWithSprite(hit, hair));
    stage::Image cut(80, 10);
    hair->getTexture()->updatePixels(cut);
    EXPECT_FALSE(pc->collidesWithSprite(hit, hair));
    cut.setPixel(70, 2, 0, 0, 0, 255); // world (70, 7), inside hit
    hair->getTexture()->updatePixels(cut, 70, 2, 1, 1);
    EXPECT_TRUE(pc->collidesWithSprite(hit, hair));
    cut.setPixel(70, 2, 0, 0, 0, 0);
    hair->getTexture()->updatePixels(cut, 60, 0, 20, 10);
    EXPECT_FALSE(pc->collidesWithSprite(hit, hair));
}
