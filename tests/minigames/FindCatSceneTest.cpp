/*
 * Plays find-the-cat through the engine with simulated taps and reads the outcome from the layer
 * and its boxes. FindCatGame opens a session, puts the layer's scene on it and frees the sheet and
 * armature at the end. The tests walk through the phases in order: countdown, boxes shown, swaps,
 * pick, reveal. Each phase has to be waited out before the next tap counts, so the waits are built
 * from the rules' own constants where these exist.
 */
#include "minigames/Box.h"
#include "minigames/FindCatRules.h"
#include "minigames/MiniFindCatScene.h"
#include "platform/NoxSDK.h"
#include "stage/armature/ArmatureDataManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/SpriteFrameCache.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;

namespace {

// Seconds from the start of the scene until the first round's boxes have been laid out.
constexpr float kCountdown = 2.4f;

// The find-the-cat layer alone on the running scene, through the real engine.
struct FindCatGame {
    GameSession game;
    MiniFindCatScene* layer = nullptr;
    // The frames after replaceScene let the new scene become the running one. The layer is
    // expected as its first child; otherwise the pointer stays null, which is why each test
    // asserts it before use.
    FindCatGame() {
        game.enterEmptyScene(2);
        Director::getInstance()->replaceScene(MiniFindCatScene::createScene());
        game.frames(2);
        Scene* running = Director::getInstance()->getRunningScene();
        if (running && !running->getChildren().empty())
            layer = dynamic_cast<MiniFindCatScene*>(running->getChildren()[0]);
    }
    // The module frees its sheet and armature when the player leaves it; so does the test.
    ~FindCatGame() {
        const std::string folder = NoxSDK::getGameLanguage();
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(folder + "FindCat/FindCatAni.plist");
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(folder + "FindCat/FindCatAni.json");
    }
    std::vector<Box*> boxes() const {
        std::vector<Box*> out;
        for (Node* n : layer->getBoxes())
            out.push_back(static_cast<Box*>(n));
        return out;
    }
    Box* box(BOXSTATE state) const {
        for (Box* b : boxes())
            if (b->getState() == state) return b;
        return nullptr;
    }
    // Box positions are relative to the box layer, which is scaled to 0.8 with four boxes, so a
    // tap needs the converted world position.
    Vec2 centre(Box* b) const { return layer->getBoxLayer()->convertToWorldSpace(b->getPosition()); }
    // From a round's layout to the moment a pick is allowed.
    void waitForPick() {
        // The last 0.45 s is slack after the final swap. In round one this gives SHOW_SECONDS + 1
        // * 0.75 + 0.45.
        game.seconds(findcat::SHOW_SECONDS + layer->getSwapCount() * layer->getSwapTime() + 0.45f);
    }
};

TEST(FindCatScene, RoundOneSwapsTwoBoxesOnceAndIgnoresTapsUntilThen) {
    FindCatGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.tap({160, 384}); // during the countdown
    g.game.seconds(kCountdown);
    ASSERT_EQ(g.boxes().size(), 2u);
    EXPECT_EQ(g.layer->getSwapCount(), 1);
    EXPECT_FLOAT_EQ(g.layer->getSwapTime(), 0.75f);
    Box* cat = g.box(BOX_CAT);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getTarget(), g.layer->getCatStartPlace());
    g.game.tap(g.centre(cat)); // while the boxes are shown
    g.game.seconds(findcat::SHOW_SECONDS);
    g.game.tap(g.centre(cat));                                // while they move
    // The target already names the new place while the 0.75 s move is still running, so it can be
    // checked before the box arrives.
    EXPECT_NE(cat->getTarget(), g.layer->getCatStartPlace()); // the first swap takes the cat's box
    // 0.8 s outlasts the single 0.75 s swap. Phase 2 is the one that accepts a pick, and no box
    // may be selected by the three earlier taps.
    g.game.seconds(0.8f);
    EXPECT_EQ(g.layer->getSwapsDone(), 1);
    EXPECT_EQ(g.layer->getGamePhase(), 2);
    for (Box* b : g.boxes())
        EXPECT_FALSE(b->getSelected());
}

TEST(FindCatScene, AWrongPickInRoundOneEndsWithNoCoinsOnceTheOtherBoxHasOpened) {
    FindCatGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.seconds(kCountdown);
    g.waitForPick();
    Box* empty = g.box(BOX_EMPTY);
    Box* cat = g.box(BOX_CAT);
    g.game.tap(g.centre(empty));
    EXPECT_TRUE(empty->getSelected());
    EXPECT_EQ(empty->currentIndex(), findcat::ANI_OPEN_WRONG);
    g.game.seconds(0.55f);
    EXPECT_EQ(cat->currentIndex(), findcat::ANI_OPEN_WRONG);
    // The same animation opens both; only the cat's box shows the cat.
    EXPECT_EQ(cat->boneDisplay("cat"), 0);
    EXPECT_EQ(empty->boneDisplay("cat"), -1);
    // The second box has opened by now, but the game may not be over yet: the player gets to see
    // where the cat was before phase 6 begins.
    EXPECT_NE(g.layer->getGamePhase(), 6);
    g.game.seconds(1.5f);
    EXPECT_EQ(g.layer->getGamePhase(), 6);
    EXPECT_EQ(g.layer->getScore(), 0);
}

TEST(FindCatScene, RightPicksPayEachRoundAndLaterRoundsBringFourSmallerBoxes) {
    FindCatGame g;
    ASSERT_NE(g.layer, nullptr);
    g.game.seconds(kCountdown);
    for (int round = 1; round <= 16; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(static_cast<int>(g.boxes().size()), findcat::roundRow(round).boxes);
        g.waitForPick();
        ASSERT_EQ(g.layer->getGamePhase(), 2);
        // The cat's box is looked up again in each round, after the swaps, so the tap lands on its
        // current place.
        g.game.tap(g.centre(g.box(BOX_CAT)));
        g.game.seconds(findcat::REVEAL_SECONDS);
        if (round == 9) EXPECT_EQ(g.layer->getScore(), 18);
        if (round == 10) EXPECT_EQ(g.layer->getScore(), 21);
        // The counter runs one ahead of the round on screen: after the pick in round 1 the second
        // round is laid out and the counter reads 3.
        EXPECT_EQ(g.layer->getRound(), round + 2); // counted when the next round was laid out
    }
    EXPECT_EQ(g.layer->getBoxCount(), 4);
    g.game.seconds(0.3f);
    EXPECT_FLOAT_EQ(g.layer->getBoxLayer()->getScale(), 0.8f);
}

} // namespace
