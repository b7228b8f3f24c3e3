#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A tool of a salon room ("Item.json"); the id is also the index of the player's per-tool arrays.
class Item : public stage::Ref {
  public:
    int ID = 0;
    int scene = 0;
    std::string Image;
    std::string Name;
    std::string Name_En;
    std::vector<int> UnlockCoins;
    int UnlockLevel = 0;
    std::vector<int> UnlockItemLevel;
    int IsMultiple = 0;
    std::vector<int> IconResID;
    int GraphicsType = -1;
    int BrushOrEraser = 0;
    stage::Rect Trigger;
    std::vector<int> SoundID;
    std::vector<int> AniID;
    stage::Vec2 ConfigPos;
    int RoleAniType = 0;
    stage::Rect MoveRange;
    int Coin_DNC = 0;
    int Coin_C = 0;
    int ProcessID = -1;
    int State = 0;

    // Animation id of a slot (0 touch, 1 trigger, 2 hit, 3 release); -1 for a slot not listed.
    int getAniID(int slot) const;
    // Sound id of a slot (0 touch, 1 trigger, 2 hit), -1 for none; `group` gets the loop flag.
    int getSoundID(int slot, int& group) const;
};

class ItemList : public stage::Ref {
  public:
    explicit ItemList(const rapidjson::Value& json) { initItemList(json); }
    ~ItemList() override { releaseItemList(); }

    void initItemList(const rapidjson::Value& json);
    Item* getItemByID(int id) const;
    // Appends every tool whose "UnlockLevel" is `level` to the result vector (never cleared here).
    std::vector<Item*>& getItemBylevel(int level);
    std::vector<Item*>& levelResult() { return levelResult_; }
    void releaseItemList();
    const std::map<int, stage::RefPtr<Item>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<Item>> records_;
    std::vector<Item*> levelResult_;
};
