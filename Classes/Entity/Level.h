#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>

// A step of the level curve ("Level.json"). "Experience" is the total that must be exceeded to
// reach this level.
class Level : public stage::Ref {
  public:
    int LevelID = 0; // key "Level"
    int Experience = 0;
    int MaxEX = 0;
    int MaxGlob = 0;
};

class LevelList : public stage::Ref {
  public:
    explicit LevelList(const rapidjson::Value& json) { initLevelList(json); }
    ~LevelList() override { releaseLevelList(); }

    void initLevelList(const rapidjson::Value& json);
    Level* getLevelByID(int level) const;
    void releaseLevelList() { records_.clear(); }
    const std::map<int, stage::RefPtr<Level>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<Level>> records_;
};
