/*
 * Checks the player's record: coins, experience, level, tool ownership and the flags written to
 * the key-value store. Many tests put values into the store or replace a configuration table and
 * then call startPlayer, since the player takes its starting state from both. Results are read
 * back through the player and often from the store as well, to show that a change was really
 * saved. Coins and experience are kept between 0 and the largest int.
 */
#include "EntityTestSupport.h"

#include "Entity/ConfigDataCenter.h"
#include "Entity/HairData.h"
#include "Entity/Role.h"
#include "stage/core/Director.h"
#include "stage/core/Scheduler.h"

#include <map>

namespace {

// Levels 1 to 4 at 0, 100, 250, 450 and a level 50 record; tools 0 to 3 with their unlock modes.
const char* LEVELS = R"([{"Level":1,"Experience":0,"MaxEX":40,"MaxGlob":120},
    {"Level":2,"Experience":100,"MaxEX":50,"MaxGlob":130},{"Level":3,"Experience":250,"MaxEX":60,"MaxGlob":140},
    {"Level":4,"Experience":450,"MaxEX":70,"MaxGlob":150},{"Level":50,"Experience":90000,"MaxEX":1,"MaxGlob":1}])";

// Builds the JSON record of one tool. Only the id, the unlock level and IsMultiple vary; the other
// fields are filled in so that the record is complete, with a coin price of 100.
std::string tool(int id, int level, int multiple) {
    return "{\"ID\":" + std::to_string(id) +
           R"(,"scene":0,"Image":"NA","Name":"x","Name_En":"x","UnlockCoins":"{100}",)" +
           "\"UnlockLevel\":" + std::to_string(level) + R"(,"UnlockItemLevel":"{0}","IsMultiple":)" +
           std::to_string(multiple) + R"(,"IconResID":"{}","GraphicsType":-1,"BrushOrEraser":0,
           "Trigger":"{0,0,10,10}","SoundID":"{-1,-1,-1}","AniID":"{}","ConfigPos":"{0,0}","RoleAniType":0,
           "MoveRange":"{0,0,0,0}","Coin_DNC":0,"Coin_C":0,"ProcessID":-1,"State":0})";
}

} // namespace

using PlayerRecord = EntityTest;

TEST_F(PlayerRecord, FirstStartUsesTheConfiguredDefaults) {
    Player* player = startPlayer();
    EXPECT_EQ(player->getCurrGold(), 500); // commonData id 1
    EXPECT_EQ(player->readRoleLevel(), 1);
    EXPECT_EQ(player->readCurrLevelEX(), 0);
    EXPECT_EQ(player->roleId, -1);
    EXPECT_EQ(player->getCurrRole(), nullptr);
    EXPECT_EQ(player->readIsNumRate(), 1);
    EXPECT_FALSE(store()->hasKey("TotalGoldSum")); // not written until the first save
    EXPECT_TRUE(player->GetItemStatusByID(0));
    EXPECT_FALSE(player->GetItemStatusByID(4)); // bought with coins
    EXPECT_EQ(player->savedTopVariant, 97);
    EXPECT_EQ(player->savedBottomVariant, 105);
    // getCurrRole looks the role up by roleId at each call, so changing the id is enough; the
    // initial -1 finds no role.
    player->roleId = 2;
    ASSERT_NE(player->getCurrRole(), nullptr);
    EXPECT_EQ(player->getCurrRole()->ID, 2);
}

// Without the starting coins the total starts at 0, never at an unset -1 that a payout would add to.
TEST_F(PlayerRecord, WithoutStartingCoinsTheTotalStartsAtNone) {
    // The table has to be replaced before startPlayer, which reads the starting coins from record
    // 1 and logs when it is absent.
    useTable(ConfigDataCenter::COMMON_DATA, R"([{"ID":2,"DefaultValue":7,"Price":0}])");
    testsupport::ExpectLog guard("no record 1 (the starting coins); the total starts at 0");
    Player* player = startPlayer();
    EXPECT_EQ(player->getCurrGold(), 0);
    EXPECT_GE(guard.count(), 1);
    player->addCoins(55);
    EXPECT_EQ(player->getCurrGold(), 55);
}

TEST_F(PlayerRecord, LevelRisesOnlyAboveTheNextThresholdAndOneAtATime) {
    useTable(ConfigDataCenter::LEVEL, LEVELS);
    struct Case {
        int level, exp, expected;
    };
    // The experience must be above the threshold of the next level: 100 keeps level 1, and 101
    // gives level 2. One call climbs a single level, so 5000 also ends at 2 although it exceeds
    // the thresholds of 3 and 4. Level 50 has no successor and stays.
    const Case cases[] = {
        {1, 100, 1}, {1, 101, 2},     {1, 5000, 2},     {2, 250, 2}, {2, 251, 3},
        {3, 0, 3},   {49, 99999, 50}, {50, 999999, 50}, {0, 101, 2}, // a stored 0 reads as level 1
    };
    Player* player = startPlayer();
    for (const Case& c : cases) {
        store()->setIntegerForKey("ROLE_LEVEL", c.level);
        // saveCurrLevelEX adds to the stored value, so without this reset the experience of
        // earlier cases would leak into the next one.
        store()->setIntegerForKey("ROLE_LEVEL_EX", 0);
        player->saveCurrLevelEX(c.exp);
        // The level is worked out from the experience already saved, so this call must come after
        // saveCurrLevelEX.
        player->saveRoleLevel();
        EXPECT_EQ(player->readRoleLevel(), c.expected) << c.level << " with " << c.exp;
    }
}

TEST_F(PlayerRecord, ExperienceAccumulates) {
    Player* player = startPlayer();
    player->saveCurrLevelEX(30);
    player->saveCurrLevelEX(12);
    EXPECT_EQ(player->readCurrLevelEX(), 42);
}

TEST_F(PlayerRecord, ToolsWithVariantsOpenAtTheirLevelAndStayOpen) {
    // Tools 1 and 2 share unlock level 3 and differ only in IsMultiple, which decides whether
    // reaching the level is enough to open them.
    useTable(ConfigDataCenter::ITEM,
             "[" + tool(0, 0, 0) + "," + tool(1, 3, 1) + "," + tool(2, 3, 0) + "," + tool(3, 0, 1) + "]");
    store()->setIntegerForKey("ROLE_LEVEL", 2);
    Player* player = startPlayer();
    const std::map<int, bool> atLevel2 = {{0, true}, {1, false}, {2, false}, {3, true}};
    for (auto [id, open] : atLevel2)
        EXPECT_EQ(player->GetItemStatusByID(id), open) << id;

    // Drops the player object but not the store, so the next startPlayer builds a new one from
    // what was saved and opens tools for the new level.
    EntityMgr::instance()->clearPlayer();
    store()->setIntegerForKey("ROLE_LEVEL", 3);
    player = startPlayer();
    EXPECT_TRUE(player->GetItemStatusByID(1));
    EXPECT_FALSE(player->GetItemStatusByID(2)); // bought, never given

    EntityMgr::instance()->clearPlayer();
    store()->setIntegerForKey("ROLE_LEVEL", 1);
    player = startPlayer();
    // The level is now below 3, so the tool can only be open because its status was saved on the
    // previous start.
    EXPECT_TRUE(player->GetItemStatusByID(1)); // never locked again
}

TEST_F(PlayerRecord, ToolIdsOutsideTheArraysAreIgnored) {
    Player* player = startPlayer();
    // The last valid id is 44, so 45 is the first one outside. Reads outside give the defaults, 0
    // for the use and -1 for the state.
    for (int id : {45, 46, -1}) {
        player->setItemUse(id, 3);
        player->setItemState(id, 2);
        EXPECT_EQ(player->getItemUse(id), 0) << id;
        EXPECT_EQ(player->getItemState(id), -1) << id;
    }
    player->setItemUse(44, 3);
    player->setItemState(44, 2);
    EXPECT_EQ(player->getItemUse(44), 3);
    EXPECT_EQ(player->getItemState(44), 2);
    // Resets the use values only; the tool states survive, as the two reads below show.
    player->initUseArr();
    EXPECT_EQ(player->getItemUse(44), 0);
    EXPECT_EQ(player->getItemState(44), 2);
}

TEST_F(PlayerRecord, SubItemStatusFollowsTheChosenEntry) {
    Player* player = startPlayer();
    EXPECT_EQ(player->GetsubItemByID(33), 0);
    EXPECT_FALSE(player->GetsubItemStatusByID(33, 98)); // nothing chosen
    player->SetsubItemStatusByID(33, 98, true);         // not the chosen entry: ignored
    player->SetsubItemByID(33, 98);
    EXPECT_FALSE(player->GetsubItemStatusByID(33, 98));
    player->SetsubItemStatusByID(33, 98, true);
    struct Case {
        int tool, sub;
        bool expected;
    };
    // Asking about an entry that isn't the chosen one returns the chosen id as a bool, so with 98
    // chosen, 99 gives true. The answer tells whether an entry is applied only when that entry is
    // the chosen one.
    const Case cases[] = {
        {33, 98, true},  // chosen and applied
        {33, 99, true},  // another entry chosen: its id reads as true
        {34, 105, false} // nothing chosen for that tool
    };
    for (const Case& c : cases)
        EXPECT_EQ(player->GetsubItemStatusByID(c.tool, c.sub), c.expected) << c.sub;
    player->SetsubItemByID(33, 99);
    // Choosing 99 doesn't carry over the applied flag that was set for 98.
    EXPECT_FALSE(player->GetsubItemStatusByID(33, 99));
    player->SetVideoSubMenuItemStatusByID(5, true);
    EXPECT_TRUE(player->GetVideoSubMenuItemStatusByID(5));
    EXPECT_FALSE(player->GetVideoSubMenuItemStatusByID(6));
}

TEST_F(PlayerRecord, SavesWriteTheirKeys) {
    Player* player = startPlayer();
    // Setting the field changes memory only, unlike setCoins, so saveTotalGoldSum is needed before
    // the store shows 321.
    player->totalGoldSum = 321;
    player->saveTotalGoldSum();
    player->SetItemStatusByID(12, true);
    player->SetSubMenuItemStatusByID(161, true);
    player->saveIsGetSignInDays(3, true);
    player->savephotoReward();
    player->saveIsShowTiaojiaoAni();
    player->saveHairNumber(4);
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum"), 321);
    EXPECT_TRUE(store()->getBoolForKey("strItem12"));
    EXPECT_TRUE(store()->getBoolForKey("SubmenuItem161"));
    EXPECT_TRUE(store()->getBoolForKey("IsGetSigninDays3"));
    EXPECT_EQ(store()->getIntegerForKey("strPhotoReward"), 1);
    EXPECT_TRUE(player->readphotoReward());
    EXPECT_TRUE(player->readIsShowTiaojiaoAni());
    EXPECT_EQ(player->readLuckyID(161), 0);
    bool sawCoins = false, sawWaiting = false;
    // Fields are found by name, so their order and any further fields don't matter; values are
    // compared as text.
    for (const auto& [name, value] : player->dumpFields()) {
        if (name == "coins") sawCoins = value == "321";
        if (name == "hairNumber") sawWaiting = value == "4";
    }
    EXPECT_TRUE(sawCoins);
    EXPECT_TRUE(sawWaiting);
}

TEST_F(PlayerRecord, TheShareGiftPaysOnceSavedAndMarksTheGift) {
    Player* player = startPlayer();
    player->getfacebookgift(0);
    // The 500 starting coins plus a gift of 125. The coins are stored during the call, but the
    // gift is marked later by the scheduler.
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum"), 625);
    EXPECT_FALSE(player->readFacebookGift());
    // The test moves the scheduler on by hand; 0.2 seconds is enough for the delayed mark.
    stage::Director::getInstance()->getScheduler()->update(0.2f);
    EXPECT_TRUE(player->readFacebookGift());
}

TEST_F(PlayerRecord, TheCoinTotalSaturatesAndIsSavedAtOnce) {
    Player* player = startPlayer();
    struct Case {
        long long set;
        int stored;
    } cases[] = {{750, 750}, {-20, 0}, {2147483647LL + 100, 2147483647}, {0, 0}};
    for (const Case& c : cases) {
        player->setCoins(c.set);
        EXPECT_EQ(player->getCurrGold(), c.stored) << c.set;
        // The default of -1 tells a stored 0 from a key that was never written, which matters for
        // the cases that end at 0.
        EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum", -1), c.stored) << c.set;
    }
    player->setCoins(2147483600);
    // 2147483600 + 100 is 53 more than an int holds, so the sum has to be made in a wider type and
    // then cut to 2147483647. Taking off 50 more than that total ends at 0, not at -50.
    player->addCoins(100);
    EXPECT_EQ(player->getCurrGold(), 2147483647);
    player->addCoins(-2147483647LL - 50);
    EXPECT_EQ(player->getCurrGold(), 0);
}

// A total stored far beyond an int reads as the largest one, and the next payout stays there
// instead of wrapping; experience saturates the same way.
TEST_F(PlayerRecord, HugeStoredTotalsSaturateInsteadOfWrapping) {
    // Twenty nines don't fit in 64 bits either, so the limit has to apply while the text is being
    // read and not only when narrowing to int.
    store()->setStringForKey("TotalGoldSum", "99999999999999999999");
    store()->setStringForKey("ROLE_LEVEL_EX", "99999999999999999999");
    store()->flush();
    Player* player = startPlayer();
    EXPECT_EQ(player->readTotalGoldSum(), 2147483647);
    player->addCoins(20);
    EXPECT_EQ(store()->getIntegerForKey("TotalGoldSum"), 2147483647);
    player->saveCurrLevelEX(35);
    EXPECT_EQ(player->readCurrLevelEX(), 2147483647);
    EXPECT_EQ(Player::saturate(-5), 0);
    EXPECT_EQ(Player::saturate(2147483647LL * 3), 2147483647);
}
