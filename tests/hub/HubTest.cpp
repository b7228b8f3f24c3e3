/*
 * Plays the street scene as a user would: a test opens a GameSession, stores the level and the
 * waiting customers, enters the scene through SceneManager, then taps nodes or lets time run.
 * Results are read from the node tree, the open forms and the player record. The helpers reach a
 * building by its index (0 hair, 1 makeup, 2 dress, 3 free play), and its bubble, cloud and
 * padlock by adding that index to a tag base. The level and counts are stored before the scene is
 * entered, because the tests check what it builds from them. Player flags carry over between
 * sessions, so tests set the ones they depend on.
 */
#include "Entity/EntityMgr.h"
#include "Entity/HairData.h"
#include "Entity/Player.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UIManager.h"
#include "platform/NoxSDK.h"
#include "scenes/SelectScene.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "stage/core/Clock.h"
#include "stage/core/Director.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/UserDefault.h"
#include "stage/particles/ParticleSystem.h"
#include "stage/render/RenderTexture.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "stage/ui/Widget.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

void setStored(const char* key, int value) {
    UserDefault::getInstance()->setIntegerForKey(key, value);
    UserDefault::getInstance()->flush();
}

// The customers waiting at the hair, makeup and dress buildings, and the player's level.
void setStreet(int level, int hair, int makeup, int dress) {
    setStored("ROLE_LEVEL", level);
    setStored("HAIR_NUMBER", hair);
    setStored("MAKEUP_NUMBER", makeup);
    setStored("DRESS_NUMBER", dress);
    // The player record outlives a session: no building has been opened yet.
    Player* p = player();
    // All three buildings are closed again and that state is saved, so a test that wants one
    // already open must set its flag after calling setStreet.
    p->makeupRoomOpen = p->dressRoomOpen = p->freeRoomOpen = false;
    p->saveRoomLockStatus();
}

// Requests the scene and runs two frames so that the switch has happened before the form is looked
// up. The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
// value.
SelectForm* enterHub(GameSession& game) {
    SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
    game.frames(2);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
    return form<SelectForm>(WID_SELECT);
}

// The layout node "im_<i>" holds the animation under tag TAG_BUILDING + i, so index 2 means "im_2"
// and TAG_BUILDING + 2. Gives null when the holder or the animation is missing.
SkeletonAnimation* building(SelectForm* hub, int i) {
    Node* holder = hub->getRoot()->findChildByName("im_" + std::to_string(i));
    return holder ? dynamic_cast<SkeletonAnimation*>(holder->getChildByTag(SelectForm::TAG_BUILDING + i))
                  : nullptr;
}

// The bubble is a child of the animation, not of the layout node. Null at any step ends the
// search, so a building without a bubble gives null instead of crashing.
Node* bubblePart(SelectForm* hub, int i, const char* part) {
    SkeletonAnimation* animation = building(hub, i);
    Node* bubble = animation ? animation->getChildByTag(SelectForm::TAG_BUBBLE + i) : nullptr;
    return bubble ? bubble->findChildByName(part) : nullptr;
}

std::string bubbleText(SelectForm* hub, int i, const char* part) {
    Node* holder = bubblePart(hub, i, part);
    Node* label = holder ? holder->findChildByName("Text_1") : nullptr;
    if (auto* text = dynamic_cast<ui::Text*>(label)) return text->getString();
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(label)) return atlas->getString();
    return "<none>";
}

// Counts direct children only; each successful cast adds 1.
int particlesOn(Node* node) {
    int n = 0;
    for (Node* child : node->getChildren())
        n += dynamic_cast<ParticleSystem*>(child) != nullptr;
    return n;
}

} // namespace

TEST(Hub, ShowsEveryBuildingWithItsBubble) {
    GameSession game;
    // Level 1 is below the opening levels 5, 10 and 15, so hair is the one open building.
    setStreet(1, 5, 3, 2);
    SelectForm* hub = enterHub(game);
    ASSERT_NE(hub, nullptr);
    auto* scene = dynamic_cast<SelectScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getSelectForm(), hub);
    EXPECT_EQ(SoundManage::getInstance()->getCurrentMusic(), 1);
    for (int i = 0; i < SelectForm::BUILDINGS; ++i)
        EXPECT_NE(building(hub, i), nullptr) << i;
    EXPECT_TRUE(bubblePart(hub, 0, "Image_ren")->isVisible());
    EXPECT_EQ(bubbleText(hub, 0, "Image_ren"), "5");
    // Locked buildings show the level they open at, under a cloud and a padlock.
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The level takes the place of the customer count while a building is locked, even though
        // 3 and 2 customers are stored for makeup and dress.
        EXPECT_TRUE(bubblePart(hub, i, "Image_jie")->isVisible());
        EXPECT_FALSE(bubblePart(hub, i, "Image_ren")->isVisible());
        EXPECT_TRUE(building(hub, i)->getChildByTag(SelectForm::TAG_CLOUD + i)->isVisible());
        EXPECT_TRUE(building(hub, i)->getChildByTag(SelectForm::TAG_PADLOCK + i)->isVisible());
    }
    // The promotion corner never shows or acts.
    game.seconds(13);
    EXPECT_FALSE(game.find("Panel_9")->isVisible());
    Node* mask = hub->getRoot()->getChildByTag(SelectForm::TAG_MASK);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->isVisible());
}

// Each level is one short of the building's opening level, the closest value that must still be
// refused.
TEST(Hub, BelowTheOpeningLevelABuildingShowsItsTextDialog) {
    struct Case {
        int level;
        const char* image;
        const char* openingLevel; // what the dialog shows
    } cases[] = {{4, "Image_makeup", "5"}, {9, "Image_dresseup", "10"}, {14, "Image_free", "15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        GameSession game;
        setStreet(c.level, 5, 5, 5);
        // The makeup and dress flags say open while the level in their own cases is too low, so
        // the dialog proves that the level decides and not the flag.
        player()->makeupRoomOpen = player()->dressRoomOpen = true;
        enterHub(game);
        game.tapNode(c.image);
        // Longer than the roughly half second between a tap and the loading form in a real visit,
        // so a visit started by mistake would show up below.
        game.seconds(0.7f);
        ASSERT_TRUE(isOpen(WID_DIALOG_TEXT));
        auto* level = dynamic_cast<ui::TextAtlas*>(game.find("AtlasLabel_1"));
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getString(), c.openingLevel);
        EXPECT_FALSE(isOpen(WID_LOADING));
        // A refused tap must not use up a waiting customer.
        EXPECT_EQ(player()->readMakeupNumber(), 5);
        EXPECT_EQ(player()->readDressNumber(), 5);
    }
}

TEST(Hub, TheUnlockEffectPlaysOnceEver) {
    GameSession game;
    // Level 5 is exactly enough for makeup and short of the 10 that dress needs, so one building
    // unlocks and its neighbour serves as the control.
    setStreet(5, 5, 5, 5);
    SelectForm* hub = enterHub(game);
    SkeletonAnimation* makeup = building(hub, 1);
    ASSERT_NE(makeup, nullptr);
    // On arrival the padlock is still there because the open flag is false; the effect removes it
    // within the next 0.6 seconds.
    EXPECT_TRUE(makeup->getChildByTag(SelectForm::TAG_PADLOCK + 1)->isVisible());
    game.seconds(0.6f);
    EXPECT_FALSE(makeup->getChildByTag(SelectForm::TAG_PADLOCK + 1)->isVisible());
    auto* cloud = dynamic_cast<SkeletonAnimation*>(makeup->getChildByTag(SelectForm::TAG_CLOUD + 1));
    ASSERT_NE(cloud, nullptr);
    // A current entry on track 0 means that the cloud is playing an animation and was not simply
    // hidden.
    ASSERT_NE(cloud->state().getCurrent(0), nullptr);
    EXPECT_EQ(particlesOn(game.find("Image_makeup")), 1);
    EXPECT_TRUE(player()->makeupRoomOpen);
    // The unlock is also stored, not just held in the player record. The false default makes a key
    // that was never written fail the check.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("MakeupLock", false));
    // The dress building is still closed: no effect there.
    EXPECT_FALSE(player()->dressRoomOpen);
    EXPECT_TRUE(building(hub, 2)->getChildByTag(SelectForm::TAG_PADLOCK + 2)->isVisible());
    EXPECT_EQ(bubbleText(hub, 1, "Image_ren"), "5");

    // Back on the street later: open at once, no second effect.
    SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
    game.frames(2);
    hub = enterHub(game);
    // The scene was left and entered again, so the nodes are looked up anew instead of using the
    // earlier pointers.
    makeup = building(hub, 1);
    EXPECT_FALSE(makeup->getChildByTag(SelectForm::TAG_PADLOCK + 1)->isVisible());
    EXPECT_FALSE(makeup->getChildByTag(SelectForm::TAG_CLOUD + 1)->isVisible());
    // Well past the 0.6 seconds in which the first effect had started, so a repeat would have left
    // a particle system by now.
    game.seconds(1);
    EXPECT_EQ(particlesOn(game.find("Image_makeup")), 0);
}

TEST(Hub, AnEmptyRoomCountsDownAndOpensTheWaitDialog) {
    GameSession game;
    // The hair building is open at level 1 but has nobody waiting, which is what turns its bubble
    // from a count into a countdown.
    setStreet(1, 0, 0, 0);
    SelectForm* hub = enterHub(game);
    EXPECT_TRUE(bubblePart(hub, 0, "Image_time")->isVisible());
    EXPECT_FALSE(bubblePart(hub, 0, "Image_ren")->isVisible());
    game.seconds(3.05f);
    const int64_t waited = NoxSDK::getPersonWait(0);
    // Just over 3 seconds have run; asking for 2 leaves room for a whole-second counter that
    // started late.
    EXPECT_GE(waited, 2);
    // The expected text comes from the counter as it stands now, so the exact tick does not
    // matter. With waited at 3 it would be " 04 : 57 ".
    EXPECT_EQ(bubbleText(hub, 0, "Image_time"), SelectForm::getCurrTime(waited, 300));
    // Without this the comparison above would also pass if both texts were empty.
    EXPECT_NE(bubbleText(hub, 0, "Image_time"), "");
    game.tapNode("Image_spa");
    game.frames(2);
    EXPECT_TRUE(isOpen(WID_DIALOG_TIME));
    EXPECT_EQ(player()->readHairNumber(), 0);
    game.seconds(1);
    EXPECT_FALSE(isOpen(WID_LOADING));
    // A refill puts the count back in the bubble.
    NoxSDK::setPersonWait(0, 300);
    // The counter now equals the 300-second period. A little over one second lets a tick notice
    // it, and the room goes from 0 to 5 customers in one step.
    game.seconds(1.1f);
    EXPECT_EQ(player()->readHairNumber(), 5);
    EXPECT_TRUE(bubblePart(hub, 0, "Image_ren")->isVisible());
    EXPECT_EQ(bubbleText(hub, 0, "Image_ren"), "5");
}

// The text is the time left in the current period, with the counter taken modulo the period: 301
// of 300 leaves 1 elapsed and 299 to go, so " 04 : 59 ". At an exact multiple, such as 0 or 300,
// it is empty, and a period of 0 gives empty text instead of a division by zero.
TEST(Hub, CountdownText) {
    struct Case {
        int64_t counter, period;
        const char* text;
    } cases[] = {
        {1, 300, " 04 : 59 "},
        {0, 300, ""},
        {300, 300, ""},
        {299, 300, " 00 : 01 "},
        {60, 480, " 07 : 00 "},
        {301, 300, " 04 : 59 "},
        {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectForm::getCurrTime(c.counter, c.period), c.text) << c.counter << "/" << c.period;
}

TEST(Hub, TappingTheHairBuildingStartsAVisit) {
    GameSession game;
    setStreet(1, 5, 0, 0);
    enterHub(game);
    game.tapNode("Image_spa");
    // The customer is taken at the tap, before the loading form appears.
    EXPECT_EQ(player()->readHairNumber(), 4);
    EXPECT_EQ(player()->startRoom, 0);
    EXPECT_EQ(player()->freePlay, 0);
    auto* image = dynamic_cast<ui::Widget*>(game.find("Image_spa"));
    // The tapped image is disabled straight away, so a second tap on it cannot take another
    // customer.
    EXPECT_FALSE(image->isEnabled());
    // A second building tapped while the visit starts changes nothing.
    game.tapNode("Image_makeup");
    // The two waits bracket the delay: no loading form after 0.3 seconds, but one after 0.55.
    game.seconds(0.3f);
    EXPECT_FALSE(isOpen(WID_LOADING));
    game.seconds(0.25f);
    EXPECT_TRUE(isOpen(WID_LOADING));
    // Still 4: opening the loading form does not charge the visit a second time.
    EXPECT_EQ(player()->readHairNumber(), 4);
    // The loading form stays up for a while before the game scene takes over, so this wait has to
    // cover both.
    game.seconds(3.1f);
    EXPECT_EQ(game.scene(), ESCENE_GAME);
    // The hair room greets her with her order card.
    game.frames(2);
    EXPECT_TRUE(isOpen(WID_TASK));
}

TEST(Hub, TheFreePlayBuildingStartsAFreeVisit) {
    GameSession game;
    setStreet(15, 5, 5, 5);
    // With all flags already set, no unlock effect is due on arrival.
    player()->makeupRoomOpen = player()->dressRoomOpen = player()->freeRoomOpen = true;
    SelectForm* hub = enterHub(game);
    // Once open, the free-play building has no bubble at all, unlike the locked state, where it
    // shows its opening level.
    EXPECT_EQ(building(hub, 3)->getChildByTag(SelectForm::TAG_BUBBLE + 3), nullptr);
    game.tapNode("Image_free");
    game.seconds(0.6f);
    // The room number is 4 although the building index is 3, so the two must not be used
    // interchangeably.
    EXPECT_EQ(player()->startRoom, 4);
    EXPECT_EQ(player()->freePlay, 1);
    EXPECT_TRUE(isOpen(WID_LOADING));
    // A free visit takes no customer from the hair queue.
    EXPECT_EQ(player()->readHairNumber(), 5);
    game.seconds(3.1f);
    EXPECT_EQ(game.scene(), ESCENE_GAME);
}

TEST(Hub, BackKeyAndHomeButtonGoHome) {
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "back key" : "home button");
        // A new session for each way out, so the second pass does not start from where the first
        // one ended.
        GameSession game;
        enterHub(game);
        if (key)
            game.backKey();
        else
            game.tapNode("Button_zhu");
        game.frames(2);
        EXPECT_EQ(game.scene(), ESCENE_HOME);
    }
}

TEST(Hub, TheStreetIsUsableOnArrival) {
    GameSession game;
    setStreet(1, 5, 0, 0);
    SelectForm* hub = enterHub(game);
    game.frames(2);
    // The mask stays in the tree, so its order matters: at -1 it lies below siblings of order 0
    // and higher and does not cover the buildings. The tap that follows confirms it.
    EXPECT_EQ(hub->getRoot()->getChildByTag(SelectForm::TAG_MASK)->getLocalZOrder(), -1);
    game.tapNode("Image_spa");
    EXPECT_EQ(player()->readHairNumber(), 4);
}

TEST(Hub, SigninDotShowsWhenTodayIsNotSignedIn) {
    struct Case {
        bool signedToday;
        bool dot;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedToday);
        GameSession game;
        setStored("SigninDays", 2);
        // The current time counts as signed today; 1000 serves as a stamp from some other day.
        setStored("SigninDate", c.signedToday ? static_cast<int>(Clock::now()) : 1000);
        // Set the same in both cases, so the stored date alone makes the difference.
        player()->openSigninAtStart = true;
        enterHub(game);
        Node* dot = game.find("Button_signin")->findChildByName("Image_dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->isVisible(), c.dot);
        // The player record mirrors the dot and must agree with the node.
        EXPECT_EQ(player()->signinDotShown, c.dot);
    }
}

TEST(Hub, DrawsTheOpenStreet) {
    GameSession game;
    game.enableRendering();
    // One picture covers several states: hair and dress with customers, makeup with a countdown,
    // and free play unlocking at level 15.
    setStreet(15, 5, 0, 3);
    player()->makeupRoomOpen = player()->dressRoomOpen = true; // the free-play building opens now
    SelectForm* hub = enterHub(game);
    // Enough time for the unlock to set freeRoomOpen, which is checked before the first picture is
    // taken.
    game.seconds(0.7f);
    EXPECT_TRUE(player()->freeRoomOpen);
    EXPECT_NE(game.shot("hub_open.png"), "");
    game.seconds(2);
    EXPECT_NE(game.shot("hub_unlocked.png"), "");
    // The snapshot for the photo leaves the buttons out and gives them back.
    RenderTexture* picture = hub->getPictureRender();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(game.find("Panel_button")->isVisible());
}

TEST(Hub, LockedBubblesWriteTheLevelInThePlayersLanguage) {
    struct Case {
        int language;
        const char* shown[2];
        const char* hidden[2];
    } cases[] = {{1, {"Text_Ch", "Text_num_CH"}, {"Text_1", "Text_num"}},
                 {0, {"Text_1", "Text_num"}, {"Text_Ch", "Text_num_CH"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameSession game;
        setStreet(1, 5, 5, 5);
        // Set before the scene is entered, so the bubbles are built with this language.
        player()->languageFlag = c.language;
        SelectForm* hub = enterHub(game);
        // Building 2 opens at level 10, which is the number both of the shown labels must carry.
        Node* jie = bubblePart(hub, 2, "Image_jie");
        ASSERT_NE(jie, nullptr);
        for (const char* name : c.shown) {
            auto* label = jie->findChildByName(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_TRUE(label->isVisible()) << name;
            std::string text = dynamic_cast<ui::Text*>(label)
                                   ? dynamic_cast<ui::Text*>(label)->getString()
                                   : dynamic_cast<ui::TextAtlas*>(label)->getString();
            EXPECT_EQ(text, "10") << name;
        }
        for (const char* name : c.hidden)
            EXPECT_FALSE(jie->findChildByName(name)->isVisible()) << name;
        // The player record outlives the session, so the flag goes back to 1 for the tests that
        // follow.
        player()->languageFlag = 1;
    }
}

TEST(Hub, SigningInHidesTheDotWhenTheSigninFormCloses) {
    GameSession game;
    setStored("SigninDays", 2);
    setStored("SigninDate", 1000);
    player()->openSigninAtStart = true;
    enterHub(game);
    Node* dot = game.find("Button_signin")->findChildByName("Image_dot");
    ASSERT_TRUE(dot->isVisible());
    // What the sign-in form leaves behind: one more day, signed today.
    setStored("SigninDays", 3);
    setStored("SigninDate", static_cast<int>(Clock::now()));
    // The hub stays open throughout, so this notification is what makes it look at the stored
    // values again. The dot is checked without running a frame, so the update has to happen during
    // the post.
    NotificationCenter::getInstance()->postNotification("DAY_TI");
    EXPECT_FALSE(dot->isVisible());
    EXPECT_FALSE(player()->signinDotShown);
}

namespace {

TEST(HubNews, TheLevelUpPopupShowsOnceOnArrival) {
    GameSession game;
    // Level 3 opens none of the locked buildings, so no unlock effect mixes with the popup.
    setStreet(3, 5, 5, 5);
    player()->showAwardsAtStart = true; // a payout raised the level and unlocked tools
    enterHub(game);
    game.frames(2);
    EXPECT_TRUE(isOpen(WID_CONGAWARDS));
    // Showing the popup uses up the flag, which is why the second arrival below stays quiet.
    EXPECT_FALSE(player()->showAwardsAtStart);
    SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
    game.frames(2);
    enterHub(game);
    game.frames(2);
    EXPECT_FALSE(isOpen(WID_CONGAWARDS));
}

} // namespace
