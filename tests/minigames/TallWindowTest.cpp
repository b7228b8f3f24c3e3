#include "minigames/MiniFindCatScene.h"
#include "minigames/MiniFishingScene.h"
#include "minigames/MiniHitMouseScene.h"
#include "platform/NoxSDK.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/SpriteFrameCache.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace stage;
using testsupport::GameSession;

namespace {

// Each play screen at the default, a tall narrow and a wide window: the picture with round things
// in it (the sun and clouds, the houses, the rug and the ball of wool) keeps its drawn shape, and
// the backdrop still covers the whole frame below the top bar.
TEST(MiniGameBackdrops, KeepTheirShapeAndFillTheFrameAtEveryWindowShape) {
    struct Case {
        const char* game;
        std::function<Scene*()> create;
        const char* picture;
        const char* sheet;
        const char* armature; // "" for none
    } cases[] = {
        {"fishing", [] { return MiniFishingScene::createScene(); }, "Image_Sky", "Fishing/Fishing.plist", ""},
        {"hit the mouse", [] { return MiniHitMouseScene::createScene(); }, "Image_House",
         "HitMouse/hitmouse.plist", "HitMouse/HitMouseAni.json"},
        {"find the cat", [] { return MiniFindCatScene::createScene(); }, "Image_Bg",
         "FindCat/FindCatAni.plist", "FindCat/FindCatAni.json"},
    };
    for (const Case& c : cases)
        for (Size window : {Size(640, 960), Size(540, 1260), Size(1280, 720)}) {
            SCOPED_TRACE(std::string(c.game) + " at " + std::to_string(int(window.width)) + "x" +
                         std::to_string(int(window.height)));
            GameSession game(1766400000, window);
            game.enableRendering();
            game.enterEmptyScene(2);
            Director::getInstance()->replaceScene(c.create());
            game.frames(2);
            Scene* running = Director::getInstance()->getRunningScene();
            Node* picture = running ? running->findChildByName(c.picture) : nullptr;
            ASSERT_NE(picture, nullptr);
            EXPECT_NEAR(picture->getScaleX(), picture->getScaleY(), 1e-4);
            ASSERT_FALSE(game.shot("backdrop.png").empty());
            // Down the left edge, where no player piece stands, every pixel is drawn and opaque.
            const Size frame = Director::getInstance()->getVisibleSize();
            for (float y = 2; y < frame.height - 110; y += 20) {
                const uint32_t pixel = game.shotPixel(Vec2(3, y));
                EXPECT_EQ(pixel & 0xFF, 0xFFu) << "y " << y << std::hex << " " << pixel;
                EXPECT_NE(pixel >> 8, 0u) << "y " << y << " is bare";
            }
            const std::string folder = NoxSDK::getGameLanguage();
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(folder + c.sheet);
            if (*c.armature) ArmatureDataManager::getInstance()->removeArmatureFileInfo(folder + c.armature);
        }
}

} // namespace
