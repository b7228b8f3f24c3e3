#include "stage/core/Sprite.h"
#include "stage/core/Director.h"
#include "stage/core/DrawNode.h"
#include "stage/core/Scene.h"
#include "stage/render/Image.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <gtest/gtest.h>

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
