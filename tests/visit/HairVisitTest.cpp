#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Room/HairForm.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;

namespace {

Player* player() { return EntityMgr::getInstance()->getPlayer(); }

// A hair visit straight from the start, as the hub would open it.
HairForm* openHairVisit(GameSession& game) {
    player()->startRoom = ERoom_Hair;
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    return dynamic_cast<HairForm*>(UIManager::getInstance()->findForm(WID_HAIR));
}

TEST(HairVisit, OpensWithBackgroundCustomerAndRoom) {
    GameSession game;
    game.enableRendering();
    HairForm* room = openHairVisit(game);
    ASSERT_NE(room, nullptr);
    EXPECT_NE(UIManager::getInstance()->findForm(WID_PERSON), nullptr);
    EXPECT_NE(UIManager::getInstance()->findForm(WID_BACKGROUND), nullptr);
    for (int id = 0; id <= 12; ++id) EXPECT_NE(room->getItem(id), nullptr) << id;
    EXPECT_EQ(room->getCurrentPage(), 0);
    EXPECT_FALSE(room->isSwipeEnabled());
    game.seconds(1);
    EXPECT_FALSE(game.shot("hair_visit.png").empty());
}

} // namespace
