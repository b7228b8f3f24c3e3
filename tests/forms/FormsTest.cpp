/*
 * Drives the dialogs, the back key and the title screen the way a player would, by taps and
 * elapsed time in a simulated game session. A test sets the player's state, opens a form through
 * the factory or a message box, and lets time pass until its animation is over before tapping a
 * named node. It then checks the player's values, the open form ids, the current scene or the
 * calls the fake host received. Most waits are part of the behaviour under test: answers, scene
 * changes and timers take effect only after some time.
 */
#include "support/Forms.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/DialogBase.h"
#include "GUI/Form/DialogImageFrom.h"
#include "GUI/Form/DialogItemFrom.h"
#include "GUI/Form/DialogTextFrom.h"
#include "GUI/Form/DialogTimeFrom.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/MessageBox.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/MenuControl.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "sound/SoundManage.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/ui/Button.h"
#include "stage/ui/Text.h"
#include "stage/ui/TextAtlas.h"
#include "support/FakeHost.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace stage;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// A form of a given id with nothing on it: what the back key sees of any open screen.
class Probe : public Form {
  public:
    explicit Probe(int id) : Form(id) {}
};

// The running scene for a status without playing to it: the hub and the visit are their shells.
void enter(GameSession& game, int status) {
    game.enterEmptyScene(status);
    ASSERT_EQ(game.scene(), status);
}

// A set makes the comparison independent of the order in which the forms were opened.
std::set<int> openIds() {
    auto ids = UIManager::getInstance()->openIds();
    return {ids.begin(), ids.end()};
}

TEST(BackKey, FollowsTheListOfEachScene) {
    struct Case {
        const char* name;
        int status;
        std::vector<int> open;
        std::set<int> openAfter; // besides the box the key may have opened
        int statusAfter;
        bool asksToGoHome;
    };
    // In the visit, WID_HAIR stands for the screen itself: it stays open in each row, and the key
    // asks about leaving only when no other form is open above it.
    const Case cases[] = {
        {"hub, sign-in open: not in the list, goes home",
         ESCENE_SELECT,
         {WID_SIGNIN},
         {},
         ESCENE_HOME,
         false},
        {"hub, photo open: closes it", ESCENE_SELECT, {WID_PHOTO}, {}, ESCENE_SELECT, false},
        {"hub, achievements open: closes it", ESCENE_SELECT, {WID_ACHIEVEMENT}, {}, ESCENE_SELECT, false},
        {"visit, nothing open: asks", ESCENE_GAME, {WID_HAIR}, {WID_HAIR}, ESCENE_GAME, true},
        {"visit, video open: closes it", ESCENE_GAME, {WID_HAIR, WID_VIDEO}, {WID_HAIR}, ESCENE_GAME, false},
        {"visit, magazine open: closes it",
         ESCENE_GAME,
         {WID_HAIR, WID_MAGAZINE},
         {WID_HAIR},
         ESCENE_GAME,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the session so that it is destroyed after it and can still take calls
        // while the session shuts down.
        testsupport::FakeHost host;
        GameSession game;
        enter(game, c.status);
        for (int id : c.open)
            Director::getInstance()->getRunningScene()->addChild(makeForm<Probe>(id));
        game.frames(1);
        game.backKey();
        std::set<int> after = openIds();
        // erase returns how many ids it removed, so this both notes that the question was opened
        // and takes its box out of the set compared below.
        bool asked = after.erase(WID_MESSAGE_BOX) > 0;
        // The scene's change lands on the next frame; the new scene's forms are not the old ones.
        if (c.statusAfter == c.status) {
            EXPECT_EQ(after, c.openAfter);
        }
        EXPECT_EQ(game.scene(), c.statusAfter);
        EXPECT_EQ(asked, c.asksToGoHome);
        // Only the title screens hand the back key on to the host; in the hub and the visit it has
        // to be handled by the game.
        EXPECT_TRUE(host.calls("exitAD").empty());
    }
}

TEST(BackKey, OnTheTitleScreensAsksTheHostToLeave) {
    testsupport::FakeHost host;
    GameSession game;
    game.backKey(); // the logo
    game.seconds(3.2f);
    ASSERT_EQ(game.scene(), ESCENE_HOME);
    game.backKey();
    // One call from the logo and one from the home screen; neither changes the scene by itself.
    EXPECT_EQ(host.calls("exitAD").size(), 2u);
    EXPECT_EQ(game.scene(), ESCENE_HOME);
}

TEST(BackKey, ConfirmingTheVisitQuestionGoesHomeAndRefusingStays) {
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "yes" : "no");
        GameSession game;
        enter(game, ESCENE_GAME);
        Director::getInstance()->getRunningScene()->addChild(makeForm<Probe>(WID_HAIR));
        game.backKey();
        game.seconds(0.5f); // the box bulges in
        auto* text = dynamic_cast<ui::Text*>(game.find("Text_text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), getMessageStringID("Item2"));
        game.tapNode(confirm ? "Button_yes" : "Button_no");
        // The answer to yes arrives only after the box has gone, so the scene can't be checked
        // directly after the tap.
        game.seconds(0.6f);
        EXPECT_EQ(game.scene(), confirm ? ESCENE_HOME : ESCENE_GAME);
        EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));
    }
}

TEST(Factory, RefusesASecondFormOfAnOpenId) {
    GameSession game;
    Form* first = UIFactory::getInstance()->showDialogTextForm(1, 3);
    ASSERT_NE(first, nullptr);
    Director::getInstance()->getRunningScene()->addChild(first);
    // The refusal is a null pointer, so a caller has to check the result before adding it to a
    // scene.
    EXPECT_EQ(UIFactory::getInstance()->showDialogTextForm(1, 3), nullptr);
    first->removeFromParent();
    // The id counts as free again once the removed form is gone; a frame is run before asking for
    // it.
    game.frames(1);
    EXPECT_NE(UIFactory::getInstance()->showDialogTextForm(1, 3), nullptr);
}

TEST(Form, ADelayedButtonCannotBePressedAgainInTime) {
    GameSession game;
    auto* button = ui::Button::create("res/common/common_btn_ok.png");
    button->setPosition(Vec2(320, 480));
    Director::getInstance()->getRunningScene()->addChild(button, 500);
    int pressed = 0;
    // The last argument is the time in seconds during which further presses are ignored. The tap
    // after 0.9 seconds is dropped, and the one 0.2 seconds later counts, which also shows that a
    // dropped tap doesn't start the delay again.
    Form::AddTouchListenerNormal(
        button, [&] { ++pressed; }, false, 1.0f);
    game.frames(1);
    game.tap(Vec2(320, 480));
    EXPECT_EQ(pressed, 1);
    game.seconds(0.9f);
    game.tap(Vec2(320, 480));
    EXPECT_EQ(pressed, 1);
    game.seconds(0.2f);
    game.tap(Vec2(320, 480));
    EXPECT_EQ(pressed, 2);
}

TEST(MessageBox, YesAnswersAfterTheBoxHasGoneOkAndNoAtOnce) {
    struct Case {
        int type;
        const char* button;
        int expected;
        bool atOnce;
    } cases[] = {
        {MT_OK, "Button_ok", MBCLICK_OK, true},
        {MT_YESNO, "Button_no", MBCLICK_NO, true},
        {MT_YESNO, "Button_yes", MBCLICK_YES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameSession game;
        std::vector<int> answers;
        // The handler collects each answer in a list instead of keeping the last one, so a second
        // call for the same press would be noticed.
        showMessageBox("Hello", AlertHandler([&](int b, void*) { answers.push_back(b); }), c.type);
        game.seconds(0.5f);
        game.press(game.centreOf(c.button));
        game.release(game.centreOf(c.button));
        // Checked straight after the release: ok and no have answered by now, while yes is still
        // waiting for its box to close.
        EXPECT_EQ(answers.size(), c.atOnce ? 1u : 0u);
        game.seconds(0.5f);
        // Exactly one answer after the wait covers both a late yes and an ok or no that would
        // answer twice.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));
    }
}

TEST(MessageBox, RewardsShowsTheRewardRowInsteadOfTheText) {
    GameSession game;
    enter(game, ESCENE_GAME);
    player()->dialogFlags[0] = true; // the return offer is armed
    player()->dialogFlags[1] = true; // by a key other than "Item2"
    // The key and the armed flags together pick the reward row: the text node is hidden, and the
    // picture and amount take its place.
    showMessageBox("Rewards", AlertHandler(), MT_YESNO);
    game.frames(1);
    EXPECT_FALSE(game.find("Text_text")->isVisible());
    EXPECT_TRUE(game.find("Image_10")->isVisible());
    auto* amount = dynamic_cast<ui::TextAtlas*>(game.find("AtlasLabel_1"));
    ASSERT_NE(amount, nullptr);
    EXPECT_TRUE(amount->isVisible());
    EXPECT_EQ(amount->getString(), "100");
}

// The redo question costs 100 coins: its coin row says so, and caption, question and coins sit
// apart, in both languages.
TEST(MessageBox, TheRedoQuestionCaptionsItsPriceApartFromTheQuestion) {
    for (const int language : {0, 1}) {
        GameSession game;
        game.enableRendering();
        // Set before the box is made, so that its texts are looked up in the language under test.
        player()->languageFlag = language;
        enter(game, ESCENE_GAME);
        player()->dialogFlags[0] = true; // armed by the tool bar's return button
        showMessageBoxID("Item13", AlertHandler([](int, void*) {}), MT_YESNO);
        game.seconds(1);
        game.shot(language == 1 ? "redo_question_zh.png" : "redo_question_en.png");
        auto* question = dynamic_cast<ui::Text*>(game.find("Text_text"));
        auto* caption = dynamic_cast<ui::Text*>(game.find("Text_1"));
        ASSERT_NE(question, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->getString(), getMessageStringID("Item13"));
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->getString(), getMessageStringID("Item19"));
        // The same row also serves for rewards. Here the 100 coins are a price, so the caption
        // must not be the reward word in either language.
        EXPECT_NE(caption->getString(), language == 1 ? "奖励" : "Rewards");
        const Rect text = question->getWorldBounds();
        // An empty rectangle would make the overlap checks below pass without proving anything.
        ASSERT_GT(text.size.width, 0);
        for (const char* part : {"Text_1", "Image_10", "AtlasLabel_1"}) {
            Node* node = game.find(part);
            ASSERT_NE(node, nullptr);
            EXPECT_TRUE(node->isVisible()) << part;
            EXPECT_FALSE(node->getWorldBounds().intersectsRect(text)) << part << " covers the question";
        }
    }
}

TEST(DialogTime, RemainingTimeText) {
    // The timer counts the seconds waited, and the text shows what is left of the building's
    // period: 300 seconds for building 0, 480 for 1 and 780 for 2. For building 1, 60 seconds
    // waited leave 420, shown as 07 and 00. A timer of 0 means no wait and gives no text; 301 for
    // building 0 wraps round to 1.
    struct Case {
        int building;
        int64_t timer;
        const char* text;
    } cases[] = {
        {0, 0, ""},
        {0, 1, " 04 :  59 "},
        {0, 299, " 00 :  01 "},
        {1, 60, " 07 :  00 "},
        {2, 779, " 00 :  01 "},
        {0, 301, " 04 :  59 "}, // away longer than the period
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogTimeFrom::remainingText(c.building, c.timer), c.text) << c.building << " " << c.timer;
}

TEST(DialogTime, NoSkipsLeftGreysTheSkipButton) {
    GameSession game;
    // The person number is the count of skips left, so 0 has to disable the button before any
    // coins are looked at.
    player()->savePersonNum(0);
    Form* dialog = UIFactory::getInstance()->showDialogTimeForm(0);
    ASSERT_NE(dialog, nullptr);
    Director::getInstance()->getRunningScene()->addChild(dialog);
    game.frames(1);
    auto* skip = dynamic_cast<ui::Widget*>(game.find("Image_video"));
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isEnabled());
    EXPECT_EQ(skip->getColor(), Color3B(191, 191, 191));
    // The colour alone wouldn't stop a press, so the tap makes sure that no skip question opens.
    game.tap(game.centreOf("Image_video"));
    EXPECT_FALSE(isOpen(WID_MESSAGE_BOX));
}

TEST(DialogTime, SkippingWithTooFewCoinsChangesNothing) {
    GameSession game;
    player()->savePersonNum(2);
    player()->saveHairNumber(0);
    // One coin short of the 2000 that a skip costs.
    player()->setCoins(1999);
    Form* dialog = UIFactory::getInstance()->showDialogTimeForm(0);
    ASSERT_NE(dialog, nullptr);
    Director::getInstance()->getRunningScene()->addChild(dialog);
    game.seconds(0.5f);
    game.tapNode("Image_video");
    game.seconds(0.5f);
    auto* question = dynamic_cast<ui::Text*>(game.find("Text_text"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), getMessageStringID("Item18"));
    game.tapNode("Button_yes");
    game.seconds(0.8f);
    // Looked up again because the first box has closed and a new one with a node of the same name
    // has opened; the old pointer must not be used any more.
    auto* notice = dynamic_cast<ui::Text*>(game.find("Text_text"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), getMessageStringID("Item3"));
    // Coins, customers and skips are all unchanged, and the card stays open, so a refused purchase
    // leaves no partial effect.
    EXPECT_EQ(player()->readTotalGoldSum(), 1999);
    EXPECT_EQ(player()->readHairNumber(), 0);
    EXPECT_EQ(player()->readPersonNum(), 2);
    EXPECT_TRUE(isOpen(WID_DIALOG_TIME));
}

// Buying a locked tool with coins: the price is taken once, the tool is owned, both reach the
// store in one transaction, and the tool bar on screen shows what is left.
TEST(DialogItem, BuyingAToolTakesItsPriceOnceAndTheBarShowsTheRest) {
    GameSession game;
    player()->setCoins(1000);
    player()->SetItemStatusByID(4, false);
    // The bar is built while the total is still 1000, so it can show 880 later only if the
    // purchase updates it.
    MenuControl* bar = MenuControl::create();
    ASSERT_NE(bar, nullptr);
    Director::getInstance()->getRunningScene()->addChild(bar, 10);
    Form* dialog = UIFactory::getInstance()->showDialogItemForm(4); // the curler, 120 coins
    ASSERT_NE(dialog, nullptr);
    Director::getInstance()->getRunningScene()->addChild(dialog, 20);
    game.seconds(0.5f);
    UserDefault* store = UserDefault::getInstance();
    // The setup above has already written both keys, so the counts are taken here and compared as
    // differences.
    const int coinWrites = store->writeCount("TotalGoldSum");
    const int toolWrites = store->writeCount("strItem4");
    game.tapNode("Button_coin");
    game.seconds(0.5f);
    EXPECT_EQ(store->getIntegerForKey("TotalGoldSum"), 880);
    EXPECT_TRUE(store->getBoolForKey("strItem4"));
    // One more write for each key: a price taken twice, or a total saved again afterwards, would
    // show here even if the final number were right.
    EXPECT_EQ(store->writeCount("TotalGoldSum"), coinWrites + 1);
    EXPECT_EQ(store->writeCount("strItem4"), toolWrites + 1);
    // Searched inside the bar, so that a label of the same name elsewhere in the scene can't be
    // taken for it.
    auto* coins = dynamic_cast<ui::TextAtlas*>(bar->findChildByName("AtlasLabel_value"));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "880");
    EXPECT_FALSE(isOpen(WID_DIALOG_ITEM));
}

// The tool and the variant offers share one layout with a board each; each closes through the
// close button of the board it shows, not the hidden one's.
TEST(DialogItem, EachOfferClosesThroughItsOwnBoardsCloseButton) {
    struct Case {
        const char* board;
        int window;
        // A function rather than a ready form, because the form may only be made once the session
        // of its own case exists.
        std::function<Form*()> open;
    };
    const Case cases[] = {
        {"common_diban_Item", WID_DIALOG_ITEM,
         [] { return UIFactory::getInstance()->showDialogItemForm(4); }},
        {"common_diban_1", WID_DIALOG_IMAGE,
         [] { return UIFactory::getInstance()->showDialogImageForm(162); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        GameSession game;
        Form* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        Director::getInstance()->getRunningScene()->addChild(dialog, 20);
        game.seconds(0.5f);
        // Both boards have a child named Image_close, so the path names the board as well; the
        // bare name could find the hidden one.
        game.tapNode(std::string(c.board) + "/Image_close");
        game.frames(2);
        EXPECT_FALSE(isOpen(c.window));
    }
}

TEST(DialogTime, FinishingTheWaitFillsTheBuilding) {
    GameSession game;
    player()->savePersonNum(2);
    player()->saveMakeupNumber(0);
    player()->setCoins(2500);
    Director::getInstance()->getRunningScene()->addChild(UIFactory::getInstance()->showDialogTimeForm(1));
    game.seconds(0.5f);
    game.tapNode("Image_video");
    game.seconds(0.5f);
    game.tapNode("Button_yes");
    game.seconds(0.8f);
    // 2500 less the price of 2000. The payment also uses up one of the two skips, fills building 1
    // with 5 customers and clears its wait, so these values have to change together.
    EXPECT_EQ(player()->readTotalGoldSum(), 500);
    EXPECT_EQ(player()->readMakeupNumber(), 5);
    EXPECT_EQ(player()->readPersonNum(), 1);
    EXPECT_EQ(NoxSDK::getPersonWait(1), 0);
    EXPECT_FALSE(isOpen(WID_DIALOG_TIME));
}

// The wait runs out while the card and its skip question are open: the customers come in by
// themselves, the card closes, and saying yes afterwards takes no coins and no free skip.
TEST(DialogTime, CustomersWhoArriveWhileItIsOpenCloseItAndCostNothing) {
    GameSession game;
    game.seconds(3.5f); // on the title screen, which stays
    player()->savePersonNum(2);
    player()->saveHairNumber(0);
    player()->setCoins(2500);
    Director::getInstance()->getRunningScene()->addChild(UIFactory::getInstance()->showDialogTimeForm(0));
    game.seconds(0.5f);
    game.tapNode("Image_video");
    game.seconds(0.5f);
    ASSERT_TRUE(isOpen(WID_MESSAGE_BOX));
    // Sets the time waited to the full period, as if it had just run out, while the question is
    // still on screen.
    NoxSDK::setPersonWait(0, DialogTimeFrom::period(0));
    game.seconds(2.5f);
    EXPECT_EQ(player()->readHairNumber(), 5);
    EXPECT_FALSE(isOpen(WID_DIALOG_TIME));
    // The card has gone but its question has not, so the handler of yes runs without the card and
    // must see that there is nothing left to skip.
    EXPECT_TRUE(isOpen(WID_MESSAGE_BOX));
    game.tapNode("Button_yes");
    game.seconds(0.8f);
    EXPECT_EQ(player()->readTotalGoldSum(), 2500);
    EXPECT_EQ(player()->readPersonNum(), 2);
    EXPECT_EQ(player()->readHairNumber(), 5);
}

// The gift button is the optional advert's place: it shows, and takes touches, only while the
// host has that advert to show; it does not flash up while the screen comes in either way.
TEST(Home, TheGiftButtonShowsOnlyWithAnAdvertToShow) {
    for (const bool advert : {false, true}) {
        SCOPED_TRACE(advert ? "advert" : "no advert");
        testsupport::FakeHost host;
        // Set before the session starts, so that the home screen gets this answer from its first
        // question on.
        host.answer("canShowOptAD", advert);
        GameSession game;
        // Small steps stop the loop close to the moment the home screen appears. One long wait
        // could run past its entrance and miss a button that flashes up. The limit of 100 steps
        // allows about 5 seconds.
        for (int step = 0; step < 100 && game.scene() != ESCENE_HOME; ++step)
            game.seconds(0.05f);
        ASSERT_EQ(game.scene(), ESCENE_HOME);
        game.frames(1);
        auto* gift = dynamic_cast<ui::Widget*>(game.find("Button_game"));
        ASSERT_NE(gift, nullptr);
        EXPECT_FALSE(gift->isVisible()) << "as the screen comes in";
        game.seconds(1.0f);
        EXPECT_EQ(gift->isVisible(), advert);
        // Visibility and touch have to change together, or a hidden button could still be pressed.
        EXPECT_EQ(gift->isTouchEnabled(), advert);
        EXPECT_EQ(host.calls("showOptAD").size(), advert ? 1u : 0u);
    }
}

TEST(Home, OnlyATapInsideTheStartButtonStartsAndOnlyOnce) {
    GameSession game;
    game.seconds(3.2f);
    ASSERT_EQ(game.scene(), ESCENE_HOME);
    EXPECT_EQ(SoundManage::getInstance()->getCurrentMusic(), 0); // "music_logo"
    // Gives the screen time to finish coming in before it is tapped.
    game.seconds(1.0f);
    game.tap(Vec2(40, 600)); // the sky, far from the button
    game.seconds(2.0f);
    EXPECT_EQ(game.scene(), ESCENE_HOME);
    Vec2 start = game.centreOf("Panel_star");
    game.tap(start);
    // The flag is set by the tap itself, before the scene changes, so that the next screen can
    // find it.
    EXPECT_TRUE(player()->openSigninAtStart);
    // The old screen is still there until the change is done, so a second tap reaches the same
    // button and must not start another change.
    game.tap(start); // ignored
    game.seconds(2.0f);
    EXPECT_EQ(game.scene(), ESCENE_SELECT);
}

} // namespace

namespace {

TEST(MessageBox, ShowsItsCardAndButtonsOnScreen) {
    // The default window, a tall narrow one and a wide desktop one: the frame's shape changes the
    // layout's scale factors, and the buttons stay with their card.
    for (Size window : {Size(640, 960), Size(540, 1260), Size(1280, 720)})
        for (int type : {MT_OK, MT_YESNO}) {
            SCOPED_TRACE(std::to_string(type) + " at " + std::to_string(int(window.width)) + "x" +
                         std::to_string(int(window.height)));
            GameSession game(1766400000, window);
            // Pixels can be read only when the session really draws, so this comes before the
            // screenshot.
            game.enableRendering();
            game.seconds(3.5f); // the title screen
            showMessageBox(getMessageStringID("Item3"), AlertHandler(), type);
            game.seconds(0.6f);
            const std::string png = game.shot(type == MT_OK ? "box_ok.png" : "box_yesno.png");
            ASSERT_FALSE(png.empty());
            // The card is cream where its text is not, and each shown button sits on it or just
            // below it.
            Form* shown = UIManager::getInstance()->findForm(WID_MESSAGE_BOX);
            ASSERT_NE(shown, nullptr);
            Node* card = shown->findChildByName("Image_bg"); // the title screen has one too
            ASSERT_NE(card, nullptr);
            Rect box = card->getWorldBounds();
            EXPECT_GT(box.size.width, 300);
            // The sample lies 30 units in from the card's left edge and 60 below its top, as y
            // grows upwards. Both are measured from the card's bounds, so the point follows the
            // card in each window shape.
            uint32_t corner = game.shotPixel(Vec2(box.getMinX() + 30, box.getMaxY() - 60));
            // The shift is applied before the mask, so this takes the highest byte of the pixel
            // and requires more than 224 out of 255.
            EXPECT_GT(corner >> 24 & 0xFF, 0xE0u) << std::hex << corner; // cream, not the dimmed screen
            const Size frame = Director::getInstance()->getVisibleSize();
            for (const char* name : {"Button_ok", "Button_yes", "Button_no"}) {
                Node* button = shown->findChildByName(name);
                ASSERT_NE(button, nullptr);
                // Both box types share one layout, so all three buttons exist each time and those
                // the type doesn't use are merely hidden.
                if (!button->isVisible()) continue;
                Rect b = button->getWorldBounds();
                // The visible size depends on the window's shape, so the middle of the button is
                // tested against it and not against a fixed design size.
                EXPECT_TRUE(
                    Rect(0, 0, frame.width, frame.height).containsPoint(Vec2(b.getMidX(), b.getMidY())))
                    << name;
                // A button may hang over the card's lower edge but not leave it: with the card's
                // bottom at 300, a button from 260 to 320 passes and one from 230 to 290 fails.
                EXPECT_LT(b.getMidY(), box.getMaxY()) << name;
                EXPECT_GT(b.getMaxY(), box.getMinY()) << name << " is cut off from its card";
            }
        }
}

} // namespace
