#include "PaintFixture.h"

#include "Custom/PixelCollision.h"
#include "Custom/SpriteTexels.h"
#include "stage/core/Sprite.h"
#include "stage/render/Texture.h"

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
                const stage::Rect boxA = a->getWorldBounds(), boxB = b->getWorldBounds();
                const paint::SpriteTexels ta(a), tb(b);
                bool expected = false;
                for (int cy = -20; cy < 30 && !expected; ++cy)
                    for (int cx = -20; cx < 30 && !expected; ++cx) {
                        const Vec2 world(static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f);
                        if (!boxA.containsPoint(world) || !boxB.containsPoint(world)) continue;
                        const int alphaA = ta.alphaAt(a->getWorldToNodeTransform().apply(world));
                        const int alphaB = tb.alphaAt(b->getWorldToNodeTransform().apply(world));
                        expected =
                            alphaA != 0 && alphaB != 0 && alphaA + alphaB > paint::COMBINED_ALPHA_LIMIT;
                    }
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
