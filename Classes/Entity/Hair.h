#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A hair picture for one combination of direction, length, style and curl ("Hair.json").
class Hair : public stage::Ref {
  public:
    int ID = 0;
    std::string name;
    std::string Image;
    int Direction = 0;
    int LeveUnlock = 0;
    int length = 0;
    int type = 0;
    int UnDabo = 0;
    int UnColor = 0;
    int Scence = 0;
    std::vector<int> SpineID;
};

// Hair records grouped by "Scence" in file order; the lookups search group 0, first match wins.
class HairList : public stage::Ref {
  public:
    explicit HairList(const rapidjson::Value& json) { initHairList(json); }
    ~HairList() override { releaseHairList(); }

    void initHairList(const rapidjson::Value& json);
    Hair* gethairID(int id) const;
    Hair* gethairs(int type, int direction, int length, int dabo) const;
    void releaseHairList() { groups_.clear(); }
    const std::vector<stage::RefPtr<Hair>>* group(int scene) const;

  private:
    std::map<int, std::vector<stage::RefPtr<Hair>>> groups_;
};
