/*
 * Plays the street's gift box from its drop to its payout, with a fake host that answers the
 * advert queries and reports the advert as watched. The hub polls for a box at a fixed interval,
 * so the tests step game time by multiples of that interval. A tap on the box opens the offer, the
 * offer starts the advert, the host's completion event opens the pick, and the pick pays after its
 * own delays. The other tests check what keeps a box away, what the cool-down does to an open
 * offer, and that damaged box files leave the street working.
 */
#include "Entity/ContentChecker.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/SelectForm.h"
#include "GUI/Form/UIBaoForm.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "platform/NoxSDK.h"
#include "shell/SceneManager.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/FileUtils.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scene.h"
#include "stage/core/UserDefault.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "support/FakeHost.h"
#include "support/Forms.h"
#include "support/GameSession.h"
#include "support/TestSupport.h"
#include "toolkit/Notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace stage;
using testsupport::form;
using testsupport::GameSession;
using testsupport::isOpen;

namespace {

// Starts each test with adverts available, no cool-down and 500 coins, so payouts can be checked
// as exact totals. The totals sent out by notification are gathered in `posted`, which lets a test
// see both how often and with what value the game announced a change.
class GiftBox : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* query : {"isIncludeAd", "isShowJiLi", "hasAwardVideoGiftAd"})
            host.answer(query, true);
        // The player record outlives a session: no rating prompt, no cool-down left over.
        player()->rateCounter = -1;
        NoxSDK::instance()->TickVideo(0);
        player()->setCoins(500);
        NotificationCenter::getInstance()->addObserver(this, notify::TOTAL_GLOB, [this](Ref* object) {
            if (auto* total = dynamic_cast<IntRef*>(object)) posted.push_back(total->value());
        });
    }
    // The observer's callback captures this fixture, so it must be unregistered before the fixture
    // is destroyed.
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // Two frames pass between the scene change and the lookup. The form belongs to that visit:
    // after leaving for another scene, call this again instead of keeping the old pointer.
    SelectForm* enterHub() {
        SceneManager::getInstance()->onStatusChanged(ESCENE_SELECT);
        game.frames(2);
        return form<SelectForm>(WID_SELECT);
    }
    // A point on the box in world space, `up` design units above its feet.
    Vec2 onBox(SelectForm* hub, float up) { return hub->giftBox()->convertToWorldSpace(Vec2(0, up)); }

    testsupport::FakeHost host;
    GameSession game;
    std::vector<int> posted;
};

} // namespace

TEST_F(GiftBox, DropsOffersTheAdvertAndLeadsToAPaidPick) {
    SelectForm* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->giftBox(), nullptr);
    // The extra tenth of a second carries the clock safely past the poll, which would otherwise
    // fall right on the edge of the step.
    game.seconds(SelectForm::GIFT_POLL + 0.1f);
    ASSERT_NE(hub->giftBox(), nullptr);
    const Vec2 anchor = hub->getRoot()->findChildByName("Panel_bao")->getPosition();
    EXPECT_EQ(hub->giftBox()->getPosition(), anchor);
    // Touchable once it has landed.
    game.seconds(1);
    ASSERT_FALSE(hub->giftOutline().points.empty());
    // 400 units above the feet is outside the touch outline and must open nothing; 60 units up is
    // inside it.
    game.tap(onBox(hub, 400));
    game.frames(2);
    EXPECT_FALSE(isOpen(WID_FREE_COIN));
    game.tap(onBox(hub, 60));
    game.frames(2);
    ASSERT_TRUE(isOpen(WID_FREE_COIN));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("shopItem"), 2);
    const auto events = host.calls("censusEventTimes");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].args[0]), "GIFT_UM");

    game.seconds(0.5f);
    game.tapNode("Img_Get");
    game.frames(2);
    EXPECT_EQ(host.calls("playVideoGiftAD").size(), 1u);
    // The box goes as soon as the advert is requested, not when the reward is paid.
    EXPECT_EQ(hub->giftBox(), nullptr);
    EXPECT_TRUE(NoxSDK::isVideoFlag());
    game.seconds(1);
    EXPECT_FALSE(isOpen(WID_FREE_COIN));

    // The host reports the advert watched: the pick opens. The first pick ever holds a variant
    // in box 1, whichever box is picked; box 3's content is what pays.
    host.fire("watchVideoCompleteGift");
    game.seconds(0.3f);
    auto* pick = form<UIBaoForm>(WID_BAO);
    ASSERT_NE(pick, nullptr);
    game.tapNode("Button_3");
    game.frames(1);
    EXPECT_EQ(pick->chosenBox(), 3);
    EXPECT_EQ(pick->content(1).kind, baodeal::ITEM);
    const int boxOneItem = pick->content(1).value;
    // Both contents are copied out now because the form closes with the payout, and `pick` must
    // not be used after that.
    const baodeal::Content won = pick->content(3);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("luckyOne"));
    game.seconds(UIBaoForm::REVEAL_DELAY + 0.1f);
    // Revealing the boxes pays nothing: coins and notifications stay untouched until the second
    // delay has passed as well.
    EXPECT_EQ(player()->getCurrGold(), 500);
    EXPECT_TRUE(posted.empty());
    game.seconds(UIBaoForm::PAYOUT_DELAY);
    EXPECT_FALSE(isOpen(WID_BAO));
    // Box 3 is dealt at random and may hold the same item as box 1.
    if (won.kind != baodeal::ITEM || won.value != boxOneItem)
        EXPECT_FALSE(player()->GetSubMenuItemStatusByID(boxOneItem));
    if (won.kind == baodeal::COINS) {
        EXPECT_EQ(player()->getCurrGold(), 500 + won.value);
        // Exactly one notification with the new total: a win of 40 coins gives a single 540.
        EXPECT_EQ(posted, std::vector<int>{500 + won.value});
    } else {
        EXPECT_TRUE(player()->GetSubMenuItemStatusByID(won.value));
        EXPECT_EQ(player()->getCurrGold(), 500);
    }

    // The poll runs again, but no box comes during the advert's cool-down.
    game.seconds(3 * SelectForm::GIFT_POLL);
    EXPECT_EQ(hub->giftBox(), nullptr);
    // Clearing the cool-down is enough for the next poll to drop a box, which shows that polling
    // went on during the wait.
    NoxSDK::instance()->TickVideo(0);
    game.seconds(SelectForm::GIFT_POLL + 0.1f);
    EXPECT_NE(hub->giftBox(), nullptr);
}

TEST_F(GiftBox, TheOfferDoesNothingDuringTheCoolDownAndTheBoxStays) {
    SelectForm* hub = enterHub();
    game.seconds(SelectForm::GIFT_POLL + 1.2f);
    ASSERT_NE(hub->giftBox(), nullptr);
    game.tap(onBox(hub, 60));
    game.seconds(0.5f);
    ASSERT_TRUE(isOpen(WID_FREE_COIN));
    // The cool-down has to start after the offer is open; started earlier, it would have kept the
    // box from dropping at all.
    NoxSDK::playVideo(); // a video a moment ago
    game.tapNode("Img_Get");
    game.seconds(1);
    EXPECT_TRUE(host.calls("playVideoGiftAD").empty());
    EXPECT_TRUE(isOpen(WID_FREE_COIN));
    EXPECT_NE(hub->giftBox(), nullptr);
}

// Each case enters a new hub, applies its block before the first poll and waits through two polls.
// The last part has no block and checks that a box already there stops further ones.
TEST_F(GiftBox, NoBoxDropsWhileSomethingBlocksIt) {
    struct Case {
        const char* what;
        std::function<void()> block;
    } cases[] = {
        {"no gift advert", [this] { host.answer("hasAwardVideoGiftAd", false); }},
        {"video cool-down", [] { NoxSDK::playVideo(); }},
        {"rating prompt open",
         [] {
             Director::getInstance()->getRunningScene()->addChild(
                 UIFactory::getInstance()->showVideoForm(0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case may have left behind, so that only the block under test
        // can keep the box away.
        host.answer("hasAwardVideoGiftAd", true);
        NoxSDK::instance()->TickVideo(0);
        SelectForm* hub = enterHub();
        ASSERT_NE(hub, nullptr);
        c.block();
        game.seconds(2 * SelectForm::GIFT_POLL + 0.1f);
        EXPECT_EQ(hub->giftBox(), nullptr);
        SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
        game.frames(2);
    }
    // A box on screen keeps the next one away.
    host.answer("hasAwardVideoGiftAd", true);
    NoxSDK::instance()->TickVideo(0);
    SelectForm* hub = enterHub();
    // Time for four polls; the first drops a box, so a missing check for an existing one would
    // show as a count above 1.
    game.seconds(4 * SelectForm::GIFT_POLL);
    int boxes = 0;
    for (Node* child : hub->getRoot()->getChildren())
        boxes += child->getTag() == SelectForm::TAG_GIFT_BOX;
    EXPECT_EQ(boxes, 1);
}

// Builds a resource folder with a missing or altered box file for each case, then checks three
// things: no box drops, the fault is logged once, and the rest of the hub still responds.
TEST_F(GiftBox, BrokenBoxContentDropsNothingAndTheStreetGoesOn) {
    namespace fs = std::filesystem;
    const std::string real = testsupport::resDir();
    const std::string box = real + "/common/box.json";
    std::ifstream in(box);
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The skeleton without its touch outline: the attachment renamed.
    std::string noOutline = json;
    // The name occurs both where the attachment is defined and where the setup pose refers to it.
    // Both are renamed together, so the skeleton stays consistent and lacks only the outline under
    // its expected name.
    const std::string attachment = "\"collision\": {\"type\"";
    if (size_t at = noOutline.find(attachment); at != std::string::npos)
        noOutline.replace(at, attachment.size(), "\"outline\": {\"type\"");
    const std::string setup = "\"attachment\": \"collision\"";
    if (size_t at = noOutline.find(setup); at != std::string::npos)
        noOutline.replace(at, setup.size(), "\"attachment\": \"outline\"");
    // If neither text were found in the file, the second case would run with an intact skeleton
    // and test nothing.
    ASSERT_NE(noOutline, json) << "the fixture must change the outline";

    struct Case {
        const char* what;
        const char* content; // null: no box.json at all
        const char* logged;
    } cases[] = {{"missing", nullptr, "box.json"}, {"without its outline", noOutline.c_str(), "outline"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A res folder that is the checkout's, but for the box.
        const fs::path res = fs::path(testsupport::makeTempDir()) / "res";
        // `common` is made as a real folder and filled with links one by one, because a link to
        // the whole folder would bring box.json along and the write below would land in the
        // checkout's own file.
        fs::create_directories(res / "common");
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "common")
                fs::create_directory_symlink(entry.path(), res / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real + "/common"))
            if (entry.path().filename() != "box.json")
                fs::create_symlink(entry.path(), res / "common" / entry.path().filename());
        if (c.content) std::ofstream(res / "common" / "box.json") << c.content;
        FileUtils::getInstance()->setResourceDirectory(res.string());

        // Set up before the hub is entered, so that a message logged while the scene loads is
        // counted too.
        testsupport::ExpectLog expected(c.logged);
        SelectForm* hub = enterHub();
        ASSERT_NE(hub, nullptr);
        game.seconds(4 * SelectForm::GIFT_POLL);
        EXPECT_EQ(hub->giftBox(), nullptr);
        // Four polls have passed but the fault may be logged only once, so a broken file does not
        // fill the log.
        EXPECT_EQ(expected.count(), 1);
        // The street still works: a building still takes its customer.
        const int hair = player()->readHairNumber();
        game.tapNode("Image_spa");
        EXPECT_EQ(player()->readHairNumber(), hair - 1);
        SceneManager::getInstance()->onStatusChanged(ESCENE_HOME);
        game.frames(2);
        // The content check names it.
        int named = 0;
        // This has to run while the altered folder is still in use; the real one is put back only
        // at the end of the pass.
        for (const std::string& fault : checkContent().faults)
            named += fault.find("box.json") != std::string::npos;
        EXPECT_EQ(named, 1);
        FileUtils::getInstance()->setResourceDirectory(real);
    }
}
