#pragma once

#include "minigames/MiniBaseLayer.h"
#include "minigames/MiniFishingScene.h"
#include "minigames/MiniGTools.h"
#include "minigames/MiniGame.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The game from its home screen into the mini-games, with the results the salon is handed.
class MiniGameSession : public ::testing::Test {
  protected:
    void SetUp() override { game.seconds(3.2f); }
    void TearDown() override { MiniGTools::getInstance()->SetResultCallback(nullptr); }

    // Home screen -> mini-game button -> (loading) -> the list. Records every result the scene
    // manager's callback gets.
    void openList() {
        ASSERT_EQ(game.scene(), ESCENE_HOME);
        game.tapNode("Button_mini");
        auto salon = MiniGTools::getInstance()->resultHook;
        ASSERT_TRUE(salon);
        MiniGTools::getInstance()->SetResultCallback([this, salon](int result) {
            results.push_back(result);
            salon(result);
        });
        game.seconds(3.2f);
        ASSERT_EQ(screen(), "list");
    }
    // The list -> the game's preview -> play, and through the countdown.
    MiniFishingScene* playFishing() {
        game.tapNode("Item_3");
        game.frames(2);
        EXPECT_EQ(screen(), "preview");
        game.tapNode("Button_Start");
        game.frames(2);
        MiniFishingScene* fishing = running<MiniFishingScene>();
        EXPECT_NE(fishing, nullptr);
        game.seconds(2.5f);
        return fishing;
    }
    // Leaves the running game through its quit (after a pause, as a child would).
    void quitFromPause() {
        game.tapNode("Button_Pause");
        game.seconds(1.2f);
        game.tapNode("Button_Quit");
        game.frames(2);
    }

    template <typename T> T* running() {
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (stage::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    std::string screen() {
        const std::string dump = MiniGame::dumpJson();
        const size_t from = dump.find(": \"") + 3;
        return dump.substr(from, dump.find('"', from) - from);
    }

    testsupport::GameSession game;
    std::vector<int> results;
};

// Lands one fish of sort `id` with one cast: the fish is put on the line just ahead of the hook.
inline void landOne(testsupport::GameSession& game, MiniFishingScene* fishing, FISH_ID id) {
    for (int i = 0; i < 600 && fishing->getGamePhase() != MiniFishingScene::PHASE_READY; ++i)
        game.frames(1);
    ASSERT_EQ(fishing->getGamePhase(), MiniFishingScene::PHASE_READY);
    game.tap(stage::Vec2(320, 400));
    const float a = fishing->getRope()->getRotation() * 3.14159265f / 180;
    fishing->putFish(id, fishing->getRopeAnchor() + stage::Vec2(std::cos(a), -std::sin(a)) * 170,
                     FISH_LEFTWARDS);
    for (int i = 0; i < 60 && !fishing->getHookedFish(); ++i)
        game.frames(1);
    ASSERT_NE(fishing->getHookedFish(), nullptr);
    ASSERT_EQ(fishing->getHookedFish()->getFishID(), id);
    for (int i = 0; i < 900 && fishing->getHookedFish(); ++i)
        game.frames(1);
    game.seconds(1.4f); // the stars or the clock fly to the bar
}
