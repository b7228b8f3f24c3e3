#include "stage/core/Sprite.h"
#include "stage/core/Director.h"
#include "stage/core/DrawNode.h"
#include "stage/core/Scene.h"
#include "stage/render/Image.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "stage/ui/SpritePacking.h"

#include <gtest/gtest.h>

#include <string>

using namespace stage;

namespace {

// A 4x2 picture: left half red, right half blue, top row half transparent.
Texture* makeTexture() {
    Image image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? 255 : 0, 0, x < 2 ? 0 : 255, y == 0 ? 128 : 255);
    Texture* t = Texture::createWithImage(image, true);
    t->setLinearFilter(false); // exact texels when scaled up
    return t;
}

class SpriteDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        ASSERT_TRUE(Renderer::getInstance()->open("test", 64, 64, true));
        Renderer::getInstance()->setDesignSize(64, 64);
        Director::getInstance()->setDesignResolutionSize(64, 64);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->setClearColor(Color4B(0, 0, 0, 255));
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Renderer::getInstance()->close();
    }
    Image frame() {
        Director::getInstance()->mainLoop(0, true);
        Image out;
        EXPECT_TRUE(Renderer::getInstance()->readFrame(out));
        return out;
    }
    Scene* scene = nullptr;
};

TEST_F(SpriteDraw, ScaledSpriteLandsWhereItsTransformSays) {
    Sprite* s = Sprite::createWithTexture(makeTexture());
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(8, 8);
    s->setScale(8); // 32 x 16 design units, bottom left at (8, 8)
    scene->addChild(s);
    Image img = frame();
    ASSERT_EQ(img.width(), 64);
    // Image rows count from the top: design y 12 (bottom row, opaque) is image row 64 - 12 - 1.
    EXPECT_EQ(img.pixel(12, 51), 0xFF0000FFu); // red, left
    EXPECT_EQ(img.pixel(36, 51), 0x0000FFFFu); // blue, right
    EXPECT_EQ(img.pixel(4, 51), 0x000000FFu);  // left of the sprite: clear colour
    // top row is half transparent over black
    const uint32_t top = img.pixel(12, 64 - 20 - 1);
    EXPECT_NEAR(static_cast<int>(top >> 24), 128, 3);
}

TEST_F(SpriteDraw, FlipAndRotationTurnThePicture) {
    Sprite* s = Sprite::createWithTexture(makeTexture());
    s->setScale(8);
    s->setFlippedX(true);
    s->setPosition(32, 32);
    scene->addChild(s);
    Image img = frame();
    EXPECT_EQ(img.pixel(20, 64 - 30 - 1), 0x0000FFFFu); // blue now on the left
    s->setFlippedX(false);
    s->setRotation(90); // clockwise: the left (red) half goes to the top
    img = frame();
    EXPECT_EQ(img.pixel(28, 64 - 44 - 1) & 0xFF000000u, 0xFF000000u);
    EXPECT_EQ(img.pixel(28, 64 - 20 - 1) & 0x0000FF00u, 0x0000FF00u);
}

TEST_F(SpriteDraw, RenderTextureKeepsWhatWasDrawnIntoIt) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    DrawNode* dot = DrawNode::create();
    dot->drawSolidRect(Vec2(0, 0), Vec2(8, 16), Color4F(0, 1, 0, 1));
    rt->beginWithClear(0, 0, 0, 0);
    dot->visit();
    rt->end();
    Image out;
    ASSERT_TRUE(rt->newImage(out));
    EXPECT_EQ(out.pixel(2, 2), 0x00FF00FFu);
    EXPECT_EQ(out.alphaAt(12, 2), 0);
}

} // namespace

namespace {

// A picture loaded from a file (as the packing asks), w x h, with colour ramps, a transparent
// corner and hard edges, so that filtering at its edges shows in the frame.
Texture* filePicture(int w, int h, int seed, bool opaque = false) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, static_cast<uint8_t>((x * 37 + seed * 71) & 0xFF),
                           static_cast<uint8_t>((y * 53 + seed * 13) & 0xFF),
                           static_cast<uint8_t>((x * y + seed) & 0xFF),
                           opaque ? 255
                                  : (x + y < 3 ? 0 : static_cast<uint8_t>(128 + (x * 11 + y * 7) % 128)));
    Texture* t = Texture::createWithImage(image, false);
    t->setPath("pictures/" + std::to_string(seed) + ".png");
    // The file is not there: pixels stay with the texture so they need not be fetched.
    t->updatePixels(image);
    return t;
}

} // namespace

TEST_F(SpriteDraw, PackedPicturesDrawTheSamePixelsInOneCall) {
    RefPtr<Texture> a = filePicture(9, 7, 1), b = filePicture(6, 11, 2), c = filePicture(13, 5, 3);
    RefPtr<Texture> solid = filePicture(5, 5, 4, true);
    struct Placed {
        Texture* texture;
        float x, y, scale, rotation;
        bool flip;
    };
    // Alternating pictures, turned, scaled and flipped, as a strip of slots and icons would be.
    const Placed placed[] = {{a.get(), 10, 10, 1, 0, false},      {b.get(), 24, 12, 1.37f, 0, false},
                             {a.get(), 40, 14, 2.5f, 30, false},  {c.get(), 14, 40, 1.125f, 0, true},
                             {b.get(), 36, 44, 0.75f, -15, true}, {solid.get(), 54, 54, 1.5f, 0, false}};
    Node* strip = Node::create();
    scene->addChild(strip);
    for (const Placed& p : placed) {
        Sprite* s = Sprite::createWithTexture(p.texture);
        s->setPosition(p.x, p.y);
        s->setScale(p.scale);
        s->setRotation(p.rotation);
        s->setFlippedX(p.flip);
        strip->addChild(s);
    }
    const Image before = frame();
    EXPECT_EQ(Renderer::getInstance()->lastDrawCalls(), 6);

    // The opaque picture keeps its own texture (it draws without blending).
    EXPECT_EQ(ui::packPictures(strip), 5);
    const Image after = frame();
    EXPECT_EQ(Renderer::getInstance()->lastDrawCalls(), 2);
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
