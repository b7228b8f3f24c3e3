/*
 * Follows one locked hair variant from the refused choice, through the offer and the video card,
 * to the host's report that the video was watched. The level, room and role are set before the
 * game scene is entered, and the lock is checked before the video, after the request and after the
 * report.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Room/HairForm.h"
#include "platform/NoxSDK.h"
#include "scenes/GameScene.h"
#include "shell/SceneManager.h"
#include "stage/core/UserDefault.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

TEST(VariantVideo, AWatchedVideoUnlocksTheVariantForTheVisit) {
    testsupport::FakeHost host;
    GameSession game;
    host.answer("canPlayVideo", true);
    NoxSDK::instance()->TickVideo(0);
    UserDefault::getInstance()->setIntegerForKey("ROLE_LEVEL", 40);
    player()->startRoom = ERoom_Hair;
    player()->roleId = 0;
    player()->initSubMenuItemStatus();
    SceneManager::getInstance()->onStatusChanged(ESCENE_GAME);
    game.frames(2);
    auto* room = form<HairForm>(WID_HAIR);
    ASSERT_NE(room, nullptr);
    // The order card is removed so that it does not lie over the taps below.
    if (Form* card = UIManager::getInstance()->findForm(WID_TASK)) card->removeFromParent();
    // Variant 170 is locked until bought or watched.
    room->RefreshSubMenu({169, 170, 171});
    game.frames(1);
    // Besides returning false, this call brings up the offer that the next steps tap through.
    EXPECT_FALSE(room->JudgeSubmenuItemBuy(170));
    game.seconds(0.6f);
    ASSERT_TRUE(isOpen(WID_DIALOG_IMAGE));
    game.tapNode("common_diban_1/Button_video");
    game.seconds(0.6f);
    game.tapNode("Panel_video/Button_video");
    game.frames(2);
    ASSERT_EQ(host.calls("playRewardVideo").size(), 1u);
    EXPECT_FALSE(isOpen(WID_DIALOG_IMAGE));
    // Asking for the video unlocks nothing yet; that waits for the host's report.
    EXPECT_FALSE(player()->GetVideoSubMenuItemStatusByID(170));
    // The host's card ends: the variant is open for this visit only, and in memory only.
    host.fire("finishWatchView");
    game.seconds(0.3f);
    EXPECT_TRUE(player()->GetVideoSubMenuItemStatusByID(170));
    // The bought status stays false, so the unlock is held apart from a purchase.
    EXPECT_FALSE(player()->GetSubMenuItemStatusByID(170));
    EXPECT_TRUE(room->JudgeSubmenuItemBuy(170));
}
