#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A variant of a tool: a colour, a style, a piece of clothing ("ItemSubMenu.json").
class ItemSubMenu : public stage::Ref {
  public:
    int ID = 0;
    std::string Icon;
    std::string Image;
    std::string ItemImage;
    std::string MissionIcon;
    int Flag = 0;
    int Lock = -1; // -1 never locked; otherwise locked until bought or opened by a video
    int LockLeve = 0;
    int Price = 0;
    int Scale = 10; // tenths
    int TextureResType = 0;
    int Room = 0;
    int Weight = 0;
    int SpineType = 0;
    std::vector<int> SpineID;
    std::vector<int> SpineIDHid;
    std::vector<int> SubId;
    int Item_id = -1;
};

class ItemSubMenuList : public stage::Ref {
  public:
    explicit ItemSubMenuList(const rapidjson::Value& json) { initItemSubMenuList(json); }
    ~ItemSubMenuList() override { releaseItemSubMenuList(); }

    void initItemSubMenuList(const rapidjson::Value& json);
    ItemSubMenu* getItemSubMenuByID(int id) const;
    void releaseItemSubMenuList() { records_.clear(); }
    const std::map<int, stage::RefPtr<ItemSubMenu>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<ItemSubMenu>> records_;
};
