/*
 * Ties the player's progress to the key-value store and owns the configuration tables. The init
 * method drops earlier tables, builds new ones, then restores stored values and opens the tools
 * the level allows. Most read and save pairs go straight to the store through a few helpers, while
 * coins and room locks are also cached in fields that must be kept in step with it. The per-tool
 * arrays and sub-item maps live in memory only. The share gift runs in two stages, joined by a
 * scheduled callback.
 */
#include "Entity/Player.h"

#include "Entity/Ani.h"
#include "Entity/CommonData.h"
#include "Entity/ConfigDataCenter.h"
#include "Entity/Hair.h"
#include "Entity/HairData.h"
#include "Entity/Item.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Level.h"
#include "Entity/Lucky.h"
#include "Entity/Monster.h"
#include "Entity/RandomData.h"
#include "Entity/Role.h"
#include "Entity/RoleSpine.h"
#include "stage/base/StringRef.h"
#include "stage/core/Director.h"
#include "stage/core/Log.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Scheduler.h"
#include "stage/core/UserDefault.h"
#include "toolkit/Notifications.h"
#include "toolkit/NoxString.h"

#include <algorithm>
#include <limits>

namespace {

// Key strings are part of the save format: renaming one makes the values already stored under it
// unreachable.
constexpr const char* KEY_GOLD = "TotalGoldSum";
// The sub-menu entry whose picture the social gift's congratulation shows.
constexpr int FACEBOOK_GIFT_REWARD = 120;
constexpr const char* KEY_LEVEL = "ROLE_LEVEL";
constexpr const char* KEY_LEVEL_EX = "ROLE_LEVEL_EX";

stage::UserDefault* store() {
    return stage::UserDefault::getInstance();
}

// An absent key and a stored default look the same to the caller, so a caller that must tell them
// apart passes a value that is never stored, as the coin total does with -1.
int readInt(const char* key, int defaultValue = 0) {
    return store()->getIntegerForKey(key, defaultValue);
}
bool readBool(const char* key, bool defaultValue = false) {
    return store()->getBoolForKey(key, defaultValue);
}
void saveInt(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}
void saveBool(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}
// The prefix "SubmenuItem" with id 12 gives "SubmenuItem12". Callers take c_str() of the temporary
// result inside one expression, which is as long as it lives.
std::string keyWithId(const char* prefix, int id) {
    return prefix + nox::NoxString::int2String(id);
}

// The member is cleared before the reference is given up, so code run by the table's destructor
// finds null instead of a dying table. Releasing rather than deleting leaves the table alive for
// any other holder.
template <typename T> void drop(T*& table) {
    if (table) {
        T* old = table;
        table = nullptr;
        old->release();
    }
}

// Guards the fixed-size arrays before the cast to size_t, which would turn a negative id into a
// huge index.
bool validTool(int toolId) {
    return toolId >= 0 && toolId < Player::ITEM_COUNT;
}

} // namespace

Player::~Player() {
    // The callback scheduled by getfacebookgift captures this object, so it has to be cancelled
    // before the object goes.
    if (stage::Director::getInstance()->getScheduler())
        stage::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    releaseTables();
}

// Also works before any table exists, since drop skips null and deleting null does nothing; init
// relies on that for its first run. The hair data is not reference counted, so it is deleted
// instead of released.
void Player::releaseTables() {
    drop(commonDataList);
    drop(itemSubMenuList);
    drop(itemList);
    drop(aniList);
    drop(roleList);
    drop(randomDataList);
    drop(luckyList);
    drop(monsterList);
    drop(levelList);
    drop(hairList);
    drop(roleSpineList);
    delete hairData;
    hairData = nullptr;
}

// A second call rebuilds everything, so records borrowed from the old tables must not be used
// after it. There is no failure path: the result is true whatever the tables hold.
bool Player::init() {
    releaseTables();
    ConfigDataCenter* config = ConfigDataCenter::instance();
    commonDataList = new CommonDataList(config->CommonData());
    itemSubMenuList = new ItemSubMenuList(config->ItemSubMenu());
    itemList = new ItemList(config->item());
    aniList = new AniList(config->animation());
    roleList = new RoleList(config->role());
    randomDataList = new RandomDataList(config->RandomData());
    luckyList = new LuckyList(config->Lucky());
    monsterList = new MonsterList(config->monster(0));
    levelList = new LevelList(config->Level());
    hairList = new HairList(config->Hair());
    roleSpineList = new RoleSpineList(config->RoleSpine());
    hairData = new HairData();
    hairData->setPlayer(this);

    // This part needs the tables built above: the coin total may fall back to a commonData record,
    // and intitemID looks up each tool.
    readTotalGoldSum();
    initSubMenuItemStatus();
    initsubItem();
    initsubItemStatus();
    readRoomLockStatus();
    readCurrLevelEX();
    readRoleLevel();
    intitemID();
    readtimePerson();
    return true;
}

// Problems removed during play come back, because the new list is filled from the configuration
// again. Pointers into the old list must not be used afterwards.
void Player::reloadMonsterList() {
    drop(monsterList);
    monsterList = new MonsterList(ConfigDataCenter::instance()->monster(0));
}

// Empties the list but keeps the object, so monsterList stays non-null until reloadMonsterList
// replaces it.
void Player::releaseMonsterList() {
    if (monsterList) monsterList->releaseMonsterList();
}

// Tries the stored total, then DefaultValue of commonData record 1, then 0. A fallback is kept in
// memory only, so hasStoredCoins stays false until something saves the total.
int Player::readTotalGoldSum() {
    // The coin writer clamps at 0, which leaves -1 free to mean that the key is missing.
    totalGoldSum = readInt(KEY_GOLD, -1);
    if (totalGoldSum != -1) return totalGoldSum;
    if (CommonData* start = commonDataList ? commonDataList->getCommonDataByID(1) : nullptr) {
        totalGoldSum = start->DefaultValue;
        return totalGoldSum;
    }
    // A table with records but not this one is damaged (a missing file said so already). Without
    // the starting coins the total starts at none, never at -1: the bar would show it and the
    // first payout would lose a coin to it.
    if (commonDataList && !commonDataList->records().empty())
        STAGE_LOG_WARN("commonData.json: no record 1 (the starting coins); the total starts at 0");
    totalGoldSum = 0;
    return totalGoldSum;
}
void Player::saveTotalGoldSum() {
    saveInt(KEY_GOLD, totalGoldSum);
}

// Asks for the key itself, because the field cannot show whether its value was saved or came from
// the fallback.
bool Player::hasStoredCoins() {
    return store()->hasKey(KEY_GOLD);
}

// Takes long long so that the sum is formed before the clamp: 2147483647 plus 125 arrives as
// 2147483772 and returns as 2147483647, while -5 returns as 0.
int Player::saturate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

void Player::setCoins(long long total) {
    totalGoldSum = saturate(total);
    saveTotalGoldSum();
}

// Begin and end must pair up, so a batch belongs on the stack: its scope is the transaction, and
// an early return still ends it.
Player::SaveBatch::SaveBatch() {
    store()->beginBatch();
}
Player::SaveBatch::~SaveBatch() {
    store()->endBatch();
}

// A missing key, 0 or a negative value counts as level 1. The corrected value is only returned
// here, not written back.
int Player::readRoleLevel() {
    int level = readInt(KEY_LEVEL, 0);
    return level <= 0 ? 1 : level;
}

// Climbs one level at most per call, so a large gain needs repeated calls. New experience must be
// saved first, because the stored amount is what gets compared. If level 4 has Experience 500, a
// level 3 player with 500 stays and one with 501 moves up. When nothing is gained the current
// level is still written, which turns a missing key into a stored 1.
void Player::saveRoleLevel() {
    const int level = readRoleLevel();
    if (level >= MAX_LEVEL) return;
    const Level* next = levelList ? levelList->getLevelByID(level + 1) : nullptr;
    // Without the next step of the curve there is nothing to reach.
    if (next && readCurrLevelEX() > next->Experience)
        saveInt(KEY_LEVEL, level + 1);
    else
        saveInt(KEY_LEVEL, level);
}

int Player::readCurrLevelEX() {
    return readInt(KEY_LEVEL_EX, 0);
}
// The sum is widened before the addition so that it cannot overflow on the way to the clamp; a
// negative amount stops at 0.
void Player::saveCurrLevelEX(int add) {
    saveInt(KEY_LEVEL_EX, saturate(static_cast<long long>(readCurrLevelEX()) + add));
}

// Despite "Lock" in the keys, a stored true means the room is open. Missing keys read as false, so
// the three rooms start closed.
void Player::readRoomLockStatus() {
    makeupRoomOpen = readBool("MakeupLock");
    dressRoomOpen = readBool("DressLock");
    freeRoomOpen = readBool("FreeLock");
}
// Sets the three keys directly and flushes once; going through saveBool would flush after each of
// them.
void Player::saveRoomLockStatus() {
    store()->setBoolForKey("MakeupLock", makeupRoomOpen);
    store()->setBoolForKey("DressLock", dressRoomOpen);
    store()->setBoolForKey("FreeLock", freeRoomOpen);
    store()->flush();
}

int Player::readroleid() {
    return readInt("role_id");
}
void Player::saveroleid(int id) {
    saveInt("role_id", id);
}
int Player::readHairNumber() {
    return readInt("HAIR_NUMBER");
}
void Player::saveHairNumber(int n) {
    saveInt("HAIR_NUMBER", n);
}
int Player::readMakeupNumber() {
    return readInt("MAKEUP_NUMBER");
}
void Player::saveMakeupNumber(int n) {
    saveInt("MAKEUP_NUMBER", n);
}
int Player::readDressNumber() {
    return readInt("DRESS_NUMBER");
}
void Player::saveDressNumber(int n) {
    saveInt("DRESS_NUMBER", n);
}
int Player::readtimePerson() {
    return readInt("TIME_PERSON_JILU");
}
void Player::savetimePerson(int t) {
    saveInt("TIME_PERSON_JILU", t);
}
int Player::readtimeLuckySunm() {
    return readInt("TIME_LUCKYJILU");
}
void Player::savetimeLuckySunm(int t) {
    saveInt("TIME_LUCKYJILU", t);
}
int Player::readtiemstrhairRoom() {
    return readInt("strhairRoom");
}
void Player::savetimestrhairRoom(int v) {
    saveInt("strhairRoom", v);
}
int Player::readtiemstrMakeupRoom() {
    return readInt("strMakeupRoom");
}
void Player::savetimestrMakeupRoom(int v) {
    saveInt("strMakeupRoom", v);
}
int Player::readtiemstrdressRoom() {
    return readInt("strdressRoom");
}
void Player::savetimestrdressRoom(int v) {
    saveInt("strdressRoom", v);
}
int Player::readPersonNum() {
    return readInt("PERSON_UNVIDEO_NUM");
}
void Player::savePersonNum(int n) {
    saveInt("PERSON_UNVIDEO_NUM", n);
}
bool Player::readLuckyRate() {
    return readBool("LUCKY_RATE");
}
void Player::saveLuckyRate(bool b) {
    saveBool("LUCKY_RATE", b);
}
bool Player::readLuckyemail() {
    return readBool("LUCKY_EMAIL");
}
void Player::saveLuckyemail(bool b) {
    saveBool("LUCKY_EMAIL", b);
}
// Starts at 1 when nothing is stored, unlike the other counters here, which start at 0.
int Player::readIsNumRate() {
    return readInt("IsNumRate", 1);
}
void Player::saveIsNumRate(int n) {
    saveInt("IsNumRate", n);
}
bool Player::readIsIgnoreRate() {
    return readBool("IsIgnoreRate");
}
void Player::saveIsIgnoreRate(bool b) {
    saveBool("IsIgnoreRate", b);
}
bool Player::readIsShowTiaojiaoAni() {
    return readBool("IsShowTiaojiaoAni");
}
// Takes no argument because the mark is only ever set here, not cleared.
void Player::saveIsShowTiaojiaoAni() {
    saveBool("IsShowTiaojiaoAni", true);
}
int Player::readResetItemSunm() {
    return readInt("strResetSunm");
}
void Player::saveResetItemSunm(int n) {
    saveInt("strResetSunm", n);
}
int Player::readSignInDays() {
    return readInt("SigninDays");
}
void Player::saveSignInDays(int n) {
    saveInt("SigninDays", n);
}
int Player::readSigninDate() {
    return readInt("SigninDate");
}
void Player::saveSigninDate(int t) {
    saveInt("SigninDate", t);
}
// Each day has its own key, so day 3 is kept under "IsGetSigninDays3" and does not affect the
// others.
bool Player::readIsGetSignInDays(int day) {
    return readBool(keyWithId("IsGetSigninDays", day).c_str());
}
void Player::saveIsGetSignInDays(int day, bool b) {
    saveBool(keyWithId("IsGetSigninDays", day).c_str(), b);
}
// This flag is stored as an integer, so reading and saving must both stay on the int helpers; any
// nonzero value counts as true.
bool Player::readphotoReward() {
    return readInt("strPhotoReward") != 0;
}
void Player::savephotoReward() {
    saveInt("strPhotoReward", 1);
}
// These statuses persist under one key per entry, whereas videoSubMenuStatus is in memory and
// cleared by init.
bool Player::GetSubMenuItemStatusByID(int id) {
    return readBool(keyWithId("SubmenuItem", id).c_str());
}
void Player::SetSubMenuItemStatusByID(int id, bool b) {
    saveBool(keyWithId("SubmenuItem", id).c_str(), b);
}
bool Player::GetItemStatusByID(int id) {
    return readBool(keyWithId("strItem", id).c_str());
}
void Player::SetItemStatusByID(int id, bool b) {
    saveBool(keyWithId("strItem", id).c_str(), b);
}
int Player::readLuckyID(int id) {
    return readInt(keyWithId("lucky", id).c_str());
}
bool Player::readFacebookGift() {
    return readBool("FACEBOOK_GIFT");
}
void Player::saveFacebookGift(bool b) {
    saveBool("FACEBOOK_GIFT", b);
}

// A tool with IsMultiple 1 opens once the level reaches UnlockLevel; one with IsMultiple 0 opens
// here only if UnlockLevel is 0. At level 5, an IsMultiple 1 tool with UnlockLevel 5 opens and one
// with 6 is left as it is. Nothing is ever set to false, so tools opened some other way keep their
// status.
void Player::intitemID() {
    if (!itemList) return;
    const int level = readRoleLevel();
    // All the status writes of the loop share one flush, made when the function ends, unless an
    // outer batch is still open.
    SaveBatch batch;
    for (int id = 0; id < ITEM_COUNT; ++id) {
        const Item* item = itemList->getItemByID(id);
        if (!item) continue;
        if (item->IsMultiple == 1 && level >= item->UnlockLevel)
            SetItemStatusByID(id, true);
        else if (item->IsMultiple == 0 && item->UnlockLevel == 0)
            SetItemStatusByID(id, true);
    }
}

// Uses the roleId field, not the stored "role_id"; reading or saving the stored one does not
// change this field.
Role* Player::getCurrRole() const {
    return roleList ? roleList->getRoleByID(roleId) : nullptr;
}

// The pointer borrows the record's string, so copy the text if it must outlive the animation
// table, which init replaces.
const char* Player::getFilePath(int aniId) const {
    const Ani* ani = aniList ? aniList->getAniByID(aniId) : nullptr;
    return ani ? ani->FilePath.c_str() : nullptr;
}

// Borrowed in the same way, from the sub-menu table.
const char* Player::getIconResByID(int id) const {
    const ItemSubMenu* entry = itemSubMenuList ? itemSubMenuList->getItemSubMenuByID(id) : nullptr;
    return entry ? entry->Icon.c_str() : nullptr;
}

void Player::setItemUse(int toolId, int use) {
    if (validTool(toolId)) itemUse[static_cast<size_t>(toolId)] = use;
}
int Player::getItemUse(int toolId) const {
    return validTool(toolId) ? itemUse[static_cast<size_t>(toolId)] : 0;
}
void Player::setItemState(int toolId, int state) {
    if (validTool(toolId)) itemState[static_cast<size_t>(toolId)] = state;
}
int Player::getItemState(int toolId) const {
    return validTool(toolId) ? itemState[static_cast<size_t>(toolId)] : -1;
}
// Clears the use values only; itemState keeps what it holds.
void Player::initUseArr() {
    itemUse.fill(0);
}

// Looking up with find keeps a query from adding an entry, which operator[] would do.
bool Player::GetVideoSubMenuItemStatusByID(int id) const {
    auto it = videoSubMenuStatus.find(id);
    return it != videoSubMenuStatus.end() && it->second;
}
int Player::GetsubItemByID(int toolId) const {
    auto it = subItemById.find(toolId);
    return it == subItemById.end() ? 0 : it->second;
}
// The entry has to be chosen with SetsubItemByID first, or the status is silently dropped.
// Statuses are keyed by subId alone, so tools sharing an entry id share its status.
void Player::SetsubItemStatusByID(int toolId, int subId, bool b) {
    if (GetsubItemByID(toolId) == subId) subItemStatus[subId] = b;
}
// With entry 7 chosen, asking about 7 gives its stored status, false if none, while asking about 9
// gives true because 7 is nonzero. With nothing chosen, asking about 9 gives false.
bool Player::GetsubItemStatusByID(int toolId, int subId) const {
    const int chosen = GetsubItemByID(toolId);
    if (chosen != subId) return chosen != 0;
    auto it = subItemStatus.find(subId);
    return it != subItemStatus.end() && it->second;
}

void Player::getfacebookgift(int) {
    addCoins(125);
    // The coins are already added and saved, so listeners receive the new total.
    stage::NotificationCenter::getInstance()->postNotification(notify::TOTAL_GLOB,
                                                               stage::IntRef::create(totalGoldSum));
    // Runs once. Passing this object as the target is what lets the destructor cancel it.
    stage::Director::getInstance()->getScheduler()->schedule([this](float) { updatecon(); }, this, 0, 0, 0.1f,
                                                             false, "updatecon");
}

void Player::updatecon() {
    // Saved before the notifications go out, so a listener that calls readFacebookGift already
    // sees true.
    saveFacebookGift(true);
    // An open settings card drops its gift badge; the scene manager shows the congratulation.
    stage::NotificationCenter* centre = stage::NotificationCenter::getInstance();
    centre->postNotification(notify::FACEBOOK_JIB);
    centre->postNotification(notify::SHOW_CONGRATULATION, stage::IntRef::create(FACEBOOK_GIFT_REWARD));
}

// Mixes two sources: coins, room flags and visit values come from the fields, while level,
// experience and the three room numbers are read from the store. The read methods are not const,
// so the level rule of readRoleLevel and the key names are repeated here and must change together
// with them.
std::vector<std::pair<std::string, std::string>> Player::dumpFields() const {
    const int storedLevel = readInt(KEY_LEVEL, 0);
    std::vector<std::pair<std::string, std::string>> out;
    // Values are turned into JSON text right away, and the order of these calls is the order of
    // the result.
    auto number = [&out](const char* name, long long v) { out.emplace_back(name, std::to_string(v)); };
    auto flag = [&out](const char* name, bool v) { out.emplace_back(name, v ? "true" : "false"); };
    number("coins", totalGoldSum);
    number("level", storedLevel <= 0 ? 1 : storedLevel);
    number("exp", readInt(KEY_LEVEL_EX));
    number("room", startRoom);
    number("role", roleId);
    number("hairNumber", readInt("HAIR_NUMBER"));
    number("makeupNumber", readInt("MAKEUP_NUMBER"));
    number("dressNumber", readInt("DRESS_NUMBER"));
    number("triggerScratch", triggerScratch);
    flag("makeupRoomOpen", makeupRoomOpen);
    flag("dressRoomOpen", dressRoomOpen);
    flag("freeRoomOpen", freeRoomOpen);
    number("toolMoveScratch", toolMoveScratch);
    number("hairScratch", hairScratch);
    number("savedTopVariant", savedTopVariant);
    number("savedBottomVariant", savedBottomVariant);
    flag("outfitFlag", outfitFlag);
    flag("customerWorkedOn", customerWorkedOn);
    number("freePlay", freePlay);
    flag("signinDotShown", signinDotShown);
    flag("openSigninAtStart", openSigninAtStart);
    flag("showAwardsAtStart", showAwardsAtStart);
    number("rateCounter", rateCounter);
    number("languageFlag", languageFlag);
    number("triggerX", triggerX);
    number("triggerY", triggerY);
    // An array of 0 and 2 becomes [0,2], and an empty one []. The bool test is made at compile
    // time, because to_string would print 1 and 0 for flags; values[0] is inspected only for its
    // type and is not read there.
    auto list = [&out](const char* name, const auto& values) {
        std::string text = "[";
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) text += ',';
            if constexpr (std::is_same_v<std::decay_t<decltype(values[0])>, bool>)
                text += values[i] ? "true" : "false";
            else
                text += std::to_string(values[i]);
        }
        out.emplace_back(name, text + "]");
    };
    list("dialogFlags", dialogFlags);
    list("itemUse", itemUse);
    list("itemState", itemState);
    // JSON object keys must be strings, so the integer ids are quoted: id 7 with true becomes
    // {"7":true}. The maps iterate in ascending key order, so equal contents give equal text.
    auto map = [&out](const char* name, const auto& entries) {
        std::string text = "{";
        bool first = true;
        for (const auto& [key, value] : entries) {
            if (!first) text += ',';
            first = false;
            text += '"' + std::to_string(key) + "\":";
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                text += value ? "true" : "false";
            else
                text += std::to_string(value);
        }
        out.emplace_back(name, text + "}");
    };
    map("videoSubMenuStatus", videoSubMenuStatus);
    map("subItemById", subItemById);
    map("subItemStatus", subItemStatus);
    return out;
}
