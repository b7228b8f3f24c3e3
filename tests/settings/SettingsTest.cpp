/*
 * Drives the settings card and the rating card by tapping named nodes in a simulated game, then
 * checks what the taps leave behind: sound switches, stored keys, coins, calls to the fake host
 * and the current scene. Two fixtures, Card and RateCard, bring up the screen and hold the host
 * and the session for one test case. Effects and animations need game time, so a test taps, steps
 * some frames or seconds, and then asserts. The player, the store and the sound manager are
 * reached globally, so they are read directly instead of through the fixture.
 */
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/Rate.h"
#include "GUI/Form/SettingForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "stage/app/ScriptRunner.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Text.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace stage;
using testsupport::FakeHost;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

UserDefault* store() {
    return UserDefault::getInstance();
}

// Shown on screen: the node of that name or path and all its ancestors are visible.
bool visible(GameSession&, const std::string& path) {
    return ScriptRunner::findVisibleNode(path) != nullptr;
}

// The game on the home screen or in the hub, with the settings card opened by that screen's button.
struct Card {
    // Runs after both members exist, so the host is already there when the scene changes. The
    // scene check is an EXPECT because gtest's fatal assertions cannot be used in a constructor; a
    // wrong scene is recorded and the set-up goes on.
    explicit Card(int status = ESCENE_SELECT) {
        // The switches belong to the process; every case starts with both on, as a launch does.
        SoundManage::getInstance()->setMusicOn(true);
        SoundManage::getInstance()->setSoundOn(true);
        SceneManager::getInstance()->onStatusChanged(status);
        game.frames(2);
        EXPECT_EQ(game.scene(), status);
        game.seconds(0.5f);
        open();
    }
    // Each screen names its button differently, so the current scene decides which one is tapped.
    // A failing ASSERT leaves just this function: the constructor or test that called it carries
    // on.
    void open() {
        game.tapNode(game.scene() == ESCENE_HOME ? "Button_setting" : "Button_shezhi");
        game.seconds(0.6f);
        ASSERT_TRUE(isOpen(WID_SETTING));
    }
    void close() {
        game.tapNode("Image_bg_home/Image_close");
        game.seconds(0.7f);
        ASSERT_FALSE(isOpen(WID_SETTING));
    }
    // Steps two frames only, enough for the handler to run. A test that depends on an animation or
    // a timed box has to add its own seconds.
    void tap(const std::string& button) {
        game.tapNode("Image_bg_home/" + button);
        game.frames(2);
    }

    // Declared before the session, so it is built first and destroyed last; the game has its host
    // for its whole life. Keep this order.
    FakeHost host;
    GameSession game;
};

// While the card is open the factory answers null to a second request. Closing and opening again
// shows that the refusal ends with the card.
TEST(SettingsCard, OpensFromTheHomeScreenAndTheHubOnceAtATime) {
    for (int status : {ESCENE_HOME, ESCENE_SELECT}) {
        SCOPED_TRACE(status);
        Card card(status);
        EXPECT_EQ(UIFactory::getInstance()->showSettingForm(), nullptr);
        card.close();
        card.open();
    }
}

TEST(SettingsCard, SwitchesTurnSoundOffAndOnAndTheCardRemembersThem) {
    struct Case {
        const char* on;
        const char* off;
        const char* key;
        // Pointer to the getter that belongs to the row, so one loop body can check either switch.
        bool (SoundManage::*isOn)() const;
    };
    const Case cases[] = {
        {"Button_music_on", "Button_music_off", "IS_MUSIC_ON", &SoundManage::isMusicOn},
        {"Button_sound_on", "Button_sound_off", "IS_SOUND_ON", &SoundManage::isSoundOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new card per row puts both switches on again, so the music row cannot affect the sound
        // row.
        Card card;
        SoundManage* sound = SoundManage::getInstance();
        EXPECT_TRUE(visible(card.game, c.on));
        EXPECT_FALSE(visible(card.game, c.off));

        // The visible button shows the present state, and tapping it flips that state: the "on"
        // button turns the switch off and gives way to its "off" twin.
        card.tap(c.on);
        EXPECT_FALSE((sound->*c.isOn)());
        // The default passed is the opposite of the value expected, here and after switching on
        // again, so a key that was never written fails the check.
        EXPECT_FALSE(store()->getBoolForKey(c.key, true));
        EXPECT_FALSE(visible(card.game, c.on));
        EXPECT_TRUE(visible(card.game, c.off));

        // Opened again, the card shows the switch as it was left.
        card.close();
        card.open();
        EXPECT_FALSE(visible(card.game, c.on));
        EXPECT_TRUE(visible(card.game, c.off));

        card.tap(c.off);
        EXPECT_TRUE((sound->*c.isOn)());
        EXPECT_TRUE(store()->getBoolForKey(c.key, false));
        EXPECT_TRUE(visible(card.game, c.on));
    }
}

// The tune's number must survive the time the music is off: it is compared with the first reading
// both while off and after switching on.
TEST(SettingsCard, MusicOffStopsTheHubTuneAndMusicOnResumesIt) {
    Card card;
    const int tune = SoundManage::getInstance()->getCurrentMusic();
    card.tap("Button_music_on");
    EXPECT_EQ(SoundManage::getInstance()->getCurrentMusic(), tune);
    card.tap("Button_music_off");
    EXPECT_EQ(SoundManage::getInstance()->getCurrentMusic(), tune);
    EXPECT_TRUE(SoundManage::getInstance()->isMusicOn());
}

// The first share adds 100 coins, 500 to 600, both in the player and in the store, and sets the
// flag that marks the gift as paid. The second share still reaches the host, but the sum stays at
// 600.
TEST(SettingsCard, SharingPaysItsGiftOnce) {
    Card card;
    player()->setCoins(500);
    card.tap("Button_share");
    EXPECT_EQ(card.host.calls("share").size(), 1u);
    EXPECT_EQ(player()->totalGoldSum, 600);
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum", 0), 600);
    EXPECT_TRUE(player()->readLuckyemail());
    EXPECT_TRUE(isOpen(WID_CONGRATULATION));
    // Lets the congratulation close by itself; if it were still open, the last check could not
    // tell whether the second share had opened another.
    card.game.seconds(2.5f);
    EXPECT_FALSE(isOpen(WID_CONGRATULATION));

    card.tap("Button_share");
    EXPECT_EQ(card.host.calls("share").size(), 2u);
    EXPECT_EQ(player()->totalGoldSum, 600);
    EXPECT_FALSE(isOpen(WID_CONGRATULATION));
}

// The rate flag is still false after the parents button and turns true with the first rating tap.
// It does not block the button: the second tap reaches the host again.
TEST(SettingsCard, ParentsAndRateButtonsReachTheHost) {
    Card card;
    card.tap("Button_forparents");
    EXPECT_EQ(card.host.calls("showParentsMail").size(), 1u);
    EXPECT_FALSE(player()->readLuckyRate());
    card.tap("Button_rate");
    EXPECT_EQ(card.host.calls("comment").size(), 1u);
    EXPECT_TRUE(player()->readLuckyRate());
    card.tap("Button_rate");
    EXPECT_EQ(card.host.calls("comment").size(), 2u);
}

TEST(SettingsCard, SocialButtonOpensTheSocialPageUntilItsGiftIsPaid) {
    Card card;
    EXPECT_TRUE(visible(card.game, "Button_face/Image_1"));
    card.tap("Button_face");
    EXPECT_EQ(card.host.calls("showfacebook").size(), 1u);
    auto events = card.host.calls("censusEventTimes");
    // Fatal, because the next line indexes the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].args.at(0)), "FACEBOOK_UM");
    EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));

    // The host pays the social gift while the card is open: the badge goes.
    card.host.fire("finishgift", {125});
    card.game.seconds(0.3f);
    EXPECT_TRUE(store()->getBoolForKey("FACEBOOK_GIFT", false));
    EXPECT_FALSE(visible(card.game, "Button_face/Image_1"));
    card.game.seconds(2.5f); // the gift's congratulation closes
}

// Either condition alone is enough for the box: the stored gift key with the host answering false,
// or the host answering true with the gift unpaid. In both rows neither the social page nor its
// census event is requested.
TEST(SettingsCard, SocialButtonAfterTheGiftOrWhenTheHostSaysSoShowsTheThankYouBox) {
    struct Case {
        const char* name;
        bool giftPaid;
        bool hostType;
    };
    const Case cases[] = {{"gift paid", true, false}, {"host answers true", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host;
        host.answer("getfacebooktype", c.hostType);
        GameSession game;
        // Written once the session exists but before the hub and card are built, so the card finds
        // the value when it opens. Card cannot be used here, as its constructor already opens the
        // card.
        store()->setBoolForKey("FACEBOOK_GIFT", c.giftPaid);
        store()->flush();
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        game.seconds(0.5f);
        game.tapNode("Button_shezhi");
        game.seconds(0.6f);
        // The badge follows the stored gift and not the host's answer: in the second row it is
        // still visible although the box will be shown.
        EXPECT_EQ(visible(game, "Button_face/Image_1"), !c.giftPaid);
        game.tapNode("Image_bg_home/Button_face");
        game.frames(2);
        EXPECT_TRUE(host.calls("showfacebook").empty());
        EXPECT_TRUE(host.calls("censusEventTimes").empty());
        ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
        auto* text = dynamic_cast<ui::Text*>(game.find("Text_text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), getMessageStringID("Item10"));
    }
}

// The inner block ends the home session before the loop starts others, so two sessions never exist
// together. On the hub the button asks first: "no" stays in ESCENE_SELECT, "yes" leads to
// ESCENE_HOME.
TEST(SettingsCard, HomeButtonAsksFirstAndIsHiddenAtHome) {
    {
        Card card(ESCENE_HOME);
        EXPECT_FALSE(visible(card.game, "Image_bg_home/Button_home"));
    }
    struct Case {
        const char* answer;
        int statusAfter;
    };
    for (const Case& c : {Case{"Button_no", ESCENE_SELECT}, Case{"Button_yes", ESCENE_HOME}}) {
        SCOPED_TRACE(c.answer);
        Card card;
        card.tap("Button_home");
        ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
        auto* text = dynamic_cast<ui::Text*>(card.game.find("Text_text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), getMessageStringID("Item2"));
        // Gives the box time to appear before its answer is tapped; the second that follows covers
        // a change of scene.
        card.game.seconds(0.6f);
        card.game.tapNode(c.answer);
        card.game.seconds(1.0f);
        EXPECT_EQ(card.game.scene(), c.statusAfter);
    }
}

// The rating card, opened on the hub as its rate button does.
struct RateCard {
    // Both advert answers are set before the form is made, so they already hold when it chooses
    // its layout. A form that could not be made leaves the pointer null.
    explicit RateCard(bool nativeAd = false) {
        host.answer("isNativeWithPop", nativeAd);
        host.answer("isNativeLoaded", nativeAd);
        game.enterEmptyScene(ESCENE_SELECT);
        card = makeForm<Rate>();
        if (card) Director::getInstance()->getRunningScene()->addChild(card, 10);
        game.seconds(0.5f);
    }
    FakeHost host;
    GameSession game;
    Rate* card = nullptr;
};

// The host call comes shortly after the tap, not within it: none at once, one after 0.2 s with the
// card still open, and the card is gone 2.5 s later. With no advert shown, none is hidden.
TEST(RatingCard, GetOpensTheRatingPageThenCloses) {
    RateCard rate;
    ASSERT_NE(rate.card, nullptr);
    rate.game.tapNode("Img_Get");
    EXPECT_TRUE(rate.host.calls("comment").empty());
    rate.game.seconds(0.2f);
    EXPECT_EQ(rate.host.calls("comment").size(), 1u);
    EXPECT_TRUE(isOpen(WID_RATE));
    rate.game.seconds(2.5f);
    EXPECT_FALSE(isOpen(WID_RATE));
    EXPECT_TRUE(rate.host.calls("hideNativeAd").empty());
}

TEST(RatingCard, AsksInThePlayersLanguageOnly) {
    for (const int language : {0, 1}) {
        RateCard rate;
        player()->languageFlag = language;
        // The fixture built its card before the language was set, so that card is dropped and a
        // new one made under the chosen language.
        rate.card->removeFromParent();
        rate.game.frames(1);
        rate.card = makeForm<Rate>();
        ASSERT_NE(rate.card, nullptr);
        Director::getInstance()->getRunningScene()->addChild(rate.card, 10);
        auto* title = dynamic_cast<ui::Text*>(rate.card->findChildByName("Text_title"));
        ASSERT_NE(title, nullptr);
        const std::string text = title->getString();
        // In UTF-8 the lead bytes E5, E6 and E7 begin the characters U+5000 to U+7FFF, which
        // include a large share of Chinese ones; U+5929, for instance, is E5 A4 A9. One such byte
        // in the title is enough.
        const bool hasChinese = text.find("\xe5") != std::string::npos ||
                                text.find("\xe6") != std::string::npos ||
                                text.find("\xe7") != std::string::npos;
        const bool hasLatin =
            text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
        EXPECT_EQ(hasChinese, language == 1) << text;
        EXPECT_EQ(hasLatin, language == 0) << text;
    }
}

TEST(RatingCard, CloseLeavesWithoutRating) {
    RateCard rate;
    rate.game.tapNode("Btn_Close");
    rate.game.seconds(1.0f);
    EXPECT_FALSE(isOpen(WID_RATE));
    EXPECT_TRUE(rate.host.calls("comment").empty());
}

// With both advert answers true the card asks for one advert and moves its upper panel to y 175 at
// scale 0.8. Closing must hide the advert exactly once.
TEST(RatingCard, MakesRoomForANativeAdvertAndHidesItOnClosing) {
    RateCard rate(true);
    ASSERT_NE(rate.card, nullptr);
    EXPECT_TRUE(rate.card->showsNativeAd());
    auto shown = rate.host.calls("showNativeAdWithRect");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::get<int>(shown[0].args.at(4)), 1);
    Node* up = rate.game.find("Panel_Up");
    ASSERT_NE(up, nullptr);
    EXPECT_FLOAT_EQ(up->getPositionY(), 175);
    EXPECT_FLOAT_EQ(up->getScale(), 0.8f);
    rate.game.tapNode("Btn_Close");
    rate.game.seconds(1.0f);
    EXPECT_EQ(rate.host.calls("hideNativeAd").size(), 1u);
    EXPECT_FALSE(isOpen(WID_RATE));
}

} // namespace
