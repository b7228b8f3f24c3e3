// The customer drawn for real (headless OpenGL): the hair sits on her head, the mirrored halves
// meet in the middle, and the hair wears its table colour.

#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/PersonLayer.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/core/UserDefault.h"
#include "stage/render/Image.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Renderer.h"
#include "support/FakeHost.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

using namespace stage;

namespace {

struct Rgb {
    int r, g, b, a;
};
Rgb at(const Image& image, int x, int designY) {
    const uint32_t p = image.pixel(x, image.height() - 1 - designY);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

class CustomerPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Renderer::getInstance()->open("customer", 640, 960, true));
        Renderer::getInstance()->setDesignSize(640, 960);
        Director::getInstance()->setClearColor(Color4B(0xFF, 0xF6, 0xEC, 0xFF));
        player()->customerWorkedOn = false;
    }
    void TearDown() override { Renderer::getInstance()->close(); }

    Image shot(const std::string& name) {
        Director::getInstance()->renderFrame();
        Image image;
        EXPECT_TRUE(Renderer::getInstance()->readFrame(image));
        // Kept for a look by eye when asked for.
        if (const char* dir = std::getenv("TRESSMOOR_SHOTS")) {
            EXPECT_TRUE(image.savePng(std::string(dir) + "/" + name + ".png"));
        }
        return image;
    }

    testsupport::FakeHost host;
    testsupport::GameSession game;
};

TEST_F(CustomerPicture, HairSitsOnTheHeadMirroredAndTinted) {
    ASSERT_EQ(Renderer::getInstance()->getFrameSize(), Size(640, 960));
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 1);
    player()->startRoom = 0;
    player()->roleId = 1;
    // Alone in a scene of her own, so that nothing else is in the picture.
    Scene* scene = Scene::create();
    Director::getInstance()->replaceScene(scene);
    game.frames(1);
    PersonLayer* layer = UIFactory::getInstance()->showPersonForm(1);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer, 2);
    HairData* hair = player()->hairData;
    // One colour on every section, arrival length 3.
    for (int s = 0; s < HairData::SECTIONS; ++s) {
        hair->savehairAttribute(s, 1, 3, s < 2 ? 3 : (s < 4 ? 2 : 1), 0);
        hair->IntdatahairID(s);
        player()->hairScratch = s;
        layer->applyHairTool(11, 165); // the coral dye (colour 4)
    }
    game.frames(2);
    shot("customer_arrival");

    // Washed and dried: the hair shows, the dirt is gone.
    layer->setLeafOpacity(1);
    layer->setWuziOpacity(1);
    layer->setMohairOpacity(1);
    layer->RefreshDryHairOp(1);
    game.frames(1);
    const Image image = shot("customer_dried");

    // The crown above the face is hair in the dye's colour (coral 255, 89, 94 times light grey).
    const Rgb crown = at(image, 320, 720);
    EXPECT_EQ(crown.a, 255);
    EXPECT_GT(crown.r, 200);
    EXPECT_LT(crown.g, 110);
    EXPECT_LT(crown.b, 120);
    // The two halves mirror each other: where the left side shows hair, so does the right.
    auto coral = [](const Rgb& c) { return c.r > 200 && c.g < 130 && c.b < 140; };
    int left = 0, both = 0;
    for (int y = 400; y < 760; y += 3)
        for (int dx = 60; dx < 200; dx += 3) {
            if (!coral(at(image, 320 - dx, y))) continue;
            ++left;
            both += coral(at(image, 319 + dx, y));
        }
    EXPECT_GT(left, 300);
    EXPECT_GT(both, left * 9 / 10);
    // Nothing of hers shows beside her head and shoulders: the hair stays on the head.
    for (int y = 300; y < 800; y += 10) {
        EXPECT_FALSE(coral(at(image, 60, y))) << y;
        EXPECT_FALSE(coral(at(image, 580, y))) << y;
    }

    // The photo picture holds her without the wish bubble.
    RenderTexture* picture = layer->getPictureRender();
    ASSERT_NE(picture, nullptr);
    Image photo;
    ASSERT_TRUE(picture->newImage(photo));
    EXPECT_EQ(photo.width(), 640);
    EXPECT_GT(photo.alphaAt(320, 960 - 1 - 720), 200);
    EXPECT_EQ(photo.alphaAt(530, 960 - 1 - 815), 0); // where the bubble shows on screen
    EXPECT_TRUE(layer->getRoot()->findChildByName("Panel_task")->isVisible());
}

} // namespace
