/*
 * Tests three ways a reward reaches the player: the coin popup, the video offer for a variant and
 * the free-coin advert. Each test starts a session on an empty select scene, adds the form under
 * test to the running scene, and lets game time pass so that forms and labels can move before the
 * next tap. In the two advert tests a fake host, created before the session, says whether a video
 * can be shown and records the requests.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/BuySuccessForm.h"
#include "GUI/Form/DialogImageFrom.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Text.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

TEST(RewardPopup, ShowsPlusNumberOnlyForANumberAndClosesOnATouch) {
    GameSession game;
    game.enterEmptyScene(ESCENE_SELECT);
    struct Case {
        int number;
        const char* label; // null: none
    } cases[] = {{0, nullptr}, {-5, nullptr}, {300, "+300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        int called = 0;
        BuySuccessForm* popup = UIFactory::getInstance()->showBuySuccessForm(
            BuySuccessForm::COIN_PICTURE, 0, 1, [&](BuySuccessForm*) { ++called; }, c.number);
        ASSERT_NE(popup, nullptr);
        // The callback has already run once when the factory returns, before the popup is added to
        // the scene.
        EXPECT_EQ(called, 1);
        Director::getInstance()->getRunningScene()->addChild(popup, 10);
        // The cast gives null when there is no label, which is what the rows 0 and -5 expect.
        auto* label = dynamic_cast<ui::Text*>(popup->plusLabel());
        if (c.label) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.label);
            EXPECT_EQ(label->getFontName(), BuySuccessForm::FONT);
            const float y = label->getPositionY();
            game.seconds(1.0f);
            // The label climbs more than 100 units in the first second and is gone after 1.6
            // seconds in total, so the old pointer must not be used past that point.
            EXPECT_GT(label->getPositionY(), y + 100);
            game.seconds(0.6f);
            EXPECT_EQ(popup->plusLabel(), nullptr);
        } else {
            EXPECT_EQ(label, nullptr);
        }
        // For 0 and -5 no time has passed since the popup was added, so a touch closes it at once.
        game.tap(Vec2(40, 40));
        game.frames(2);
        EXPECT_FALSE(isOpen(WID_BUY_SUCCESS));
    }
}

TEST(VariantVideo, TheOfferAsksForTheVideoOrSaysNoneCanPlay) {
    testsupport::FakeHost host;
    GameSession game;
    game.enterEmptyScene(ESCENE_SELECT);
    host.answer("canPlayVideo", true);
    struct Case {
        bool coolingDown;
        bool playsVideo;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolingDown);
        NoxSDK::instance()->TickVideo(0);
        // The host goes on answering that a video can play, so in the second row it is the
        // cooldown that blocks the request.
        if (c.coolingDown) NoxSDK::playluckyVideo();
        // Cleared after the cooldown is started, so only calls made through the offer are counted.
        host.clearCalls();
        Director::getInstance()->getRunningScene()->addChild(UIFactory::getInstance()->showDialogImageForm(2),
                                                             10);
        game.seconds(0.6f);
        // Two presses are needed: the offer's button opens the video card, and the button on that
        // card asks the host for the video.
        game.tapNode("common_diban_1/Button_video");
        game.seconds(0.6f);
        ASSERT_TRUE(isOpen(WID_VIDEO));
        game.tapNode("Panel_video/Button_video");
        game.frames(2);
        EXPECT_EQ(host.calls("playRewardVideo").size(), c.playsVideo ? 1u : 0u);
        // A requested video takes the offer away (the finished video unlocks the variant);
        // otherwise the "no video" box shows over it.
        EXPECT_EQ(isOpen(WID_DIALOG_IMAGE), !c.playsVideo);
        EXPECT_EQ(isOpen(WID_MESSAGE_BOX), !c.playsVideo);
        if (!c.playsVideo) {
            // The boxes are closed from the top down, message box, video card, then offer, with
            // time between them so the next one can take the tap.
            game.tapNode("Button_ok");
            game.seconds(0.6f);
            game.tapNode("Panel_video/Button_close");
            game.seconds(0.6f);
            EXPECT_FALSE(isOpen(WID_VIDEO));
            game.tapNode("common_diban_1/Image_close");
            game.frames(2);
        }
        EXPECT_FALSE(isOpen(WID_DIALOG_IMAGE));
    }
}

TEST(FreeCoins, AWatchedFreeCoinAdvertPaysThreeHundredOnce) {
    testsupport::FakeHost host;
    GameSession game;
    game.enterEmptyScene(ESCENE_SELECT);
    host.answer("hasAwardVideoAd", true);
    Player* p = EntityMgr::getInstance()->getPlayer();
    p->setCoins(500);
    UserDefault::getInstance()->setIntegerForKey("shopItem", 3);
    ASSERT_TRUE(NoxSDK::IsOnlineRewardComing3());
    Director::getInstance()->getRunningScene()->addChild(UIFactory::getInstance()->showFreeCoinForm(), 10);
    game.seconds(0.5f);
    game.tapNode("Img_Get");
    game.frames(2);
    EXPECT_EQ(host.calls("playVideoAD").size(), 1u);
    // The default passed is true, so a false result proves the key was really written; a missing
    // key would read as true.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("free", true));
    // Claimed: a second press waits for the reward to come back.
    game.seconds(0.6f);
    game.tapNode("Img_Get");
    game.frames(2);
    EXPECT_EQ(host.calls("playVideoAD").size(), 1u);

    host.fire("watchVideoCompleteFree");
    game.seconds(0.1f);
    host.fire("watchVideoCompleteFree");
    game.seconds(0.1f);
    // 500 + 300 = 800; paying for the second event as well would give 1100.
    EXPECT_EQ(p->getCurrGold(), 800);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGoldSum"), 800);
    EXPECT_TRUE(isOpen(WID_BUY_SUCCESS));
    game.seconds(1.5f);
    EXPECT_FALSE(isOpen(WID_FREE_COIN));
}
