#pragma once

#include "stage/base/Ref.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AniList;
class CommonDataList;
class HairData;
class HairList;
class ItemList;
class ItemSubMenuList;
class LevelList;
class LuckyList;
class MonsterList;
class RandomDataList;
class Role;
class RoleList;
class RoleSpineList;
class Monster;

// Everything the game knows about the person playing. Persistent values live in the key-value
// store: every save writes one key and flushes at once, unless a SaveBatch holds the flush back
// until the event that changes several keys is complete. The player also owns the configuration
// tables. The scratch fields are per-process values the visit code reads and writes directly.
class Player : public stage::Ref {
  public:
    static constexpr int ITEM_COUNT = 45;
    static constexpr int MAX_LEVEL = 50;

    Player() = default;
    ~Player() override;
    bool init();

    int triggerScratch = 0;
    int totalGoldSum = 0;
    bool makeupRoomOpen = false;
    bool dressRoomOpen = false;
    bool freeRoomOpen = false;
    int toolMoveScratch = 0;
    int hairScratch = 0; // the hair section (0 to 4) the hair tool last touched
    int savedTopVariant = 97;
    int savedBottomVariant = 105;
    bool outfitFlag = false;
    bool customerWorkedOn = false;
    int freePlay = 0;
    bool signinDotShown = false;
    bool openSigninAtStart = false;
    bool showAwardsAtStart = false;
    int rateCounter = 0;
    int languageFlag = 0;
    int triggerX = 0;
    int triggerY = 0;
    std::array<bool, 6> dialogFlags{};
    // dialogFlags[4]: the studio view came back after a picture, so closing the magazine ends the
    // shoot; dialogFlags[5]: a photo was just saved (the next message box shows no reward row).
    static constexpr size_t STUDIO_FLAG = 4;
    static constexpr size_t PHOTO_SAVED_FLAG = 5;
    MonsterList* monsterList = nullptr;
    int startRoom = 0;
    CommonDataList* commonDataList = nullptr;
    RandomDataList* randomDataList = nullptr;
    LuckyList* luckyList = nullptr;
    ItemSubMenuList* itemSubMenuList = nullptr;
    LevelList* levelList = nullptr;
    HairData* hairData = nullptr;
    HairList* hairList = nullptr;
    RoleSpineList* roleSpineList = nullptr;
    RoleList* roleList = nullptr;
    int roleId = -1;
    AniList* aniList = nullptr;
    ItemList* itemList = nullptr;
    std::array<int, ITEM_COUNT> itemUse{};
    std::array<int, ITEM_COUNT> itemState{};
    std::map<int, bool> videoSubMenuStatus;
    std::map<int, int> subItemById;
    std::map<int, bool> subItemStatus;
    // A makeup or outfit wish: the task tools in order, and the wished variant of each.
    std::vector<int> vecitemPool;
    std::vector<int> vecitemsubPool;

    // Holds back the store's flushes while it lives, so that every key one event changes (a
    // payout's coins, experience and level, a purchase, a gift) is written in one transaction.
    // Batches nest; the outermost one writes.
    class SaveBatch {
      public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    // The one rule for every stored amount that changes by steps (coins, experience, counts of
    // customers and redo cards): the result clamps to 0..INT_MAX and never wraps.
    static int saturate(long long value);

    // Coins ("TotalGoldSum"; a first start takes commonData id 1).
    int readTotalGoldSum();
    void saveTotalGoldSum();
    // The one writer of the coin total: clamps to 0..INT_MAX (never wraps), keeps and saves it.
    // Whoever changes coins calls this (or addCoins) before posting "TOTAL_GLOB".
    void setCoins(long long total);
    void addCoins(long long delta) { setCoins(static_cast<long long>(totalGoldSum) + delta); }
    // Whether the store holds a coin total yet (a fresh player's start is not written until a
    // tool bar first shows it).
    bool hasStoredCoins();
    int getCurrGold() const { return totalGoldSum; }

    // Level ("ROLE_LEVEL", 1 to 50) and accumulated experience ("ROLE_LEVEL_EX").
    int readRoleLevel();
    // Gains one level when the experience exceeds the next level's threshold.
    void saveRoleLevel();
    int readCurrLevelEX();
    // Adds to the stored experience (saturating).
    void saveCurrLevelEX(int add);

    void readRoomLockStatus();
    void saveRoomLockStatus();

    int readroleid();
    void saveroleid(int id);
    int readHairNumber();
    void saveHairNumber(int n);
    int readMakeupNumber();
    void saveMakeupNumber(int n);
    int readDressNumber();
    void saveDressNumber(int n);
    int readtimePerson();
    void savetimePerson(int t);
    int readtimeLuckySunm();
    void savetimeLuckySunm(int t);
    // ("time str hair room") The per-building refill markers of the customer timer, 1 once the
    // first counted day has passed ("strhairRoom", "strMakeupRoom", "strdressRoom").
    int readtiemstrhairRoom();
    void savetimestrhairRoom(int v);
    int readtiemstrMakeupRoom();
    void savetimestrMakeupRoom(int v);
    int readtiemstrdressRoom();
    void savetimestrdressRoom(int v);
    int readPersonNum();
    void savePersonNum(int n);
    bool readLuckyRate();
    void saveLuckyRate(bool b);
    bool readLuckyemail();
    void saveLuckyemail(bool b);
    int readIsNumRate();
    void saveIsNumRate(int n);
    bool readIsIgnoreRate();
    void saveIsIgnoreRate(bool b);
    bool readIsShowTiaojiaoAni();
    void saveIsShowTiaojiaoAni();
    int readResetItemSunm();
    void saveResetItemSunm(int n);
    int readSignInDays();
    void saveSignInDays(int n);
    int readSigninDate();
    void saveSigninDate(int t);
    bool readIsGetSignInDays(int day);
    void saveIsGetSignInDays(int day, bool b);
    bool readphotoReward();
    void savephotoReward();
    bool GetSubMenuItemStatusByID(int id);
    void SetSubMenuItemStatusByID(int id, bool b);
    bool GetItemStatusByID(int id);
    void SetItemStatusByID(int id, bool b);
    int readLuckyID(int id);
    bool readFacebookGift();
    void saveFacebookGift(bool b);

    Role* getCurrRole() const;
    // "FilePath" of an animation record, or null.
    const char* getFilePath(int aniId) const;
    // "Icon" of a sub-menu entry, or null.
    const char* getIconResByID(int id) const;

    // Per-tool values of the visit; ids of 45 and more are ignored (use 0, state -1).
    void setItemUse(int toolId, int use);
    int getItemUse(int toolId) const;
    void setItemState(int toolId, int state);
    int getItemState(int toolId) const;
    void initUseArr();

    void initSubMenuItemStatus() { videoSubMenuStatus.clear(); }
    void initsubItem() { subItemById.clear(); }
    void initsubItemStatus() { subItemStatus.clear(); }
    void SetVideoSubMenuItemStatusByID(int id, bool b) { videoSubMenuStatus[id] = b; }
    bool GetVideoSubMenuItemStatusByID(int id) const;
    void SetsubItemByID(int toolId, int subId) { subItemById[toolId] = subId; }
    int GetsubItemByID(int toolId) const;
    // Stored only while `subId` is the tool's chosen entry.
    void SetsubItemStatusByID(int toolId, int subId, bool b);
    // Another chosen entry reads as its id taken as a truth value.
    bool GetsubItemStatusByID(int toolId, int subId) const;

    // The share reward: 125 coins, saved, and the "FACEBOOK_GIFT" mark.
    void getfacebookgift(int);
    // ("update con[gratulation]") 0.1 s after the share gift: marks it given, drops the settings
    // card's badge and asks for the congratulation popup.
    void updatecon();

    void releaseMonsterList();
    // Rebuilds the problem list from the configuration (a visit starts over).
    void reloadMonsterList();

    // Every field of the record by name with its value as JSON (the automation dump): numbers,
    // flags as true/false, the per-tool arrays as lists and the maps as objects.
    std::vector<std::pair<std::string, std::string>> dumpFields() const;

  private:
    void intitemID();
    void releaseTables();
};
