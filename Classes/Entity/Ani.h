#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>

// An animation resource ("Ani.json"): a timeline file or a skeleton and the animation in it.
class Ani : public stage::Ref {
  public:
    int ID = 0;
    int Spine = 0;
    std::string FilePath;
    std::string FileName;
    std::string AniName;
};

class AniList : public stage::Ref {
  public:
    explicit AniList(const rapidjson::Value& json) { initAniList(json); }
    ~AniList() override { releaseAniList(); }

    void initAniList(const rapidjson::Value& json);
    Ani* getAniByID(int id) const;
    void releaseAniList() { records_.clear(); }
    const std::map<int, stage::RefPtr<Ani>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<Ani>> records_;
};
