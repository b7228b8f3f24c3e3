#include "minigames/HitMouseRules.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniHitMouseScene.h"
#include "minigames/Mouse.h"
#include "platform/NoxSDK.h"
#include "stage/armature/Armature.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/audio/AudioEngine.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/ui/TextAtlas.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;

namespace {

// The hit-the-mouse layer alone on the running scene, through the real engine.
struct HitMouseGame {
    GameSession game;
    MiniHitMouseScene* layer = nullptr;
    HitMouseGame() {
        game.enterEmptyScene(2);
        Director::getInstance()->replaceScene(MiniHitMouseScene::createScene());
        game.frames(2);
        Scene* running = Director::getInstance()->getRunningScene();
        if (running && !running->getChildren().empty())
            layer = dynamic_cast<MiniHitMouseScene*>(running->getChildren()[0]);
    }
    // The module frees its sheet and armature when the player leaves it; so does the test.
    ~HitMouseGame() {
        const std::string folder = NoxSDK::getGameLanguage();
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(folder + "HitMouse/hitmouse.plist");
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(folder + "HitMouse/HitMouseAni.json");
    }
    std::vector<Mouse*> mice() const {
        std::vector<Mouse*> out;
        for (Node* n : layer->getMice())
            if (auto* m = dynamic_cast<Mouse*>(n)) out.push_back(m);
        return out;
    }
    // A mouse of that kind put straight onto the field, standing still.
    Mouse* place(int kind, Vec2 at) { return layer->addMouse(kind, at); }
    std::string timeText() const {
        return static_cast<ui::TextAtlas*>(layer->findChildByName("Label_Time"))->getString();
    }
};

TEST(HitMouseScene, TapsStrikeTheMiceInTheBandOfTheirLaneForTheirCoins) {
    HitMouseGame g;
    ASSERT_NE(g.layer, nullptr);
    const hitmouse::Lanes& lanes = g.layer->getLanes();
    g.game.seconds(0.1f); // still counting down (no step sound due): taps already strike
    Mouse* plain = g.place(0, {lanes.centre[1], 600});
    Mouse* quick = g.place(2, {lanes.centre[1], 560});
    Mouse* below = g.place(0, {lanes.centre[1], 300});
    Mouse* other = g.place(1, {lanes.centre[2], 600});
    g.game.tap({lanes.centre[1] + 10, 200});
    EXPECT_EQ(g.layer->getStruckLane(), 1);
    EXPECT_FLOAT_EQ(g.layer->getHammer()->getPositionX(), lanes.centre[1]);
    EXPECT_EQ(plain->getState(), MOUSE_KNOCKED_OUT);
    EXPECT_EQ(quick->getState(), MOUSE_KNOCKED_OUT);
    EXPECT_EQ(below->getState(), MOUSE_RUNNING);
    EXPECT_EQ(other->getState(), MOUSE_RUNNING);
    EXPECT_EQ(g.layer->getScore(), 0); // the stars are still flying
    // Struck again while dizzy: the two knocked-out mice are skipped, silently; the two running
    // ones (below the band, and in another lane) each sound a miss.
    MiniGTools* tools = MiniGTools::getInstance();
    const unsigned before = tools->playEffect(EFFECT_BUTTON);
    g.game.tap({lanes.centre[1], 200});
    const unsigned after = tools->playEffect(EFFECT_BUTTON);
    ASSERT_NE(before, 0u);
    EXPECT_EQ(after - before - 1, 2u);
    g.game.seconds(1.3f);
    EXPECT_EQ(g.layer->getScore(), 1 + 3);
    // Knocked-out mice have gone once their animation ended, and cannot be struck again.
    const auto left = g.mice();
    EXPECT_EQ(std::count(left.begin(), left.end(), plain), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), below), 1);
}

TEST(HitMouseScene, TapsOutsideTheBoardNeitherMoveTheHammerNorStrike) {
    HitMouseGame g;
    ASSERT_NE(g.layer, nullptr);
    const hitmouse::Lanes& lanes = g.layer->getLanes();
    Mouse* m = g.place(0, {lanes.centre[0], 600});
    const float hammerX = g.layer->getHammer()->getPositionX();
    for (float x : {lanes.border[0] - 1, lanes.border[4] + 1})
        g.game.tap({x, 600});
    EXPECT_EQ(g.layer->getStruckLane(), -1);
    EXPECT_FLOAT_EQ(g.layer->getHammer()->getPositionX(), hammerX);
    EXPECT_EQ(m->getState(), MOUSE_RUNNING);
}

TEST(HitMouseScene, EscapesCostTimeAndAnEmptiedClockEndsTheGameAtTheNextTick) {
    HitMouseGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.seconds(0.2f);
    g.layer->onMouseFinishAction(g.place(2, {100, 800}));
    EXPECT_TRUE(g.mice().empty()); // gone at once; its clock flies to the time label
    g.game.seconds(1.2f);
    EXPECT_EQ(g.layer->getRemainingTime(), 110);
    for (int i = 0; i < 12; ++i)
        g.layer->onMouseFinishAction(g.place(2, {100, 800}));
    g.game.seconds(1.2f);
    EXPECT_EQ(g.layer->getRemainingTime(), 0);
    EXPECT_EQ(g.timeText(), "0:00");
    EXPECT_NE(g.layer->getGamePhase(), 6);
    // The clock starts after the 2.4 s countdown; its first tick finds it empty.
    g.game.seconds(1.2f);
    EXPECT_EQ(g.layer->getGamePhase(), 6);
}

TEST(HitMouseScene, WavesArriveEveryFourSecondsOnceTheCountdownIsOver) {
    HitMouseGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.seconds(2.3f);
    EXPECT_EQ(g.layer->getWaveCounter(), 0);
    EXPECT_EQ(g.layer->getRemainingTime(), 120);
    g.game.seconds(0.2f);
    EXPECT_EQ(g.layer->getWaveCounter(), 1);
    ASSERT_EQ(g.mice().size(), 1u);
    EXPECT_EQ(g.mice()[0]->getMouse(), 0);
    g.game.seconds(4.0f);
    EXPECT_EQ(g.layer->getWaveCounter(), 2);
    EXPECT_EQ(g.layer->getRemainingTime(), 116);
}

} // namespace

TEST(HitMouseScene, ARestartedGameCountsDownWithItsMusicAgain) {
    HitMouseGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.seconds(3);
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    g.layer->restartGame();
    g.game.seconds(0.5f);
    Scene* running = Director::getInstance()->getRunningScene();
    auto* fresh = dynamic_cast<MiniHitMouseScene*>(running->getChildren()[0]);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g.layer);
    EXPECT_EQ(fresh->getWaveCounter(), 0);
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}
