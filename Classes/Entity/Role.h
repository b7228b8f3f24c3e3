/*
 * Keeps customer records filed by id, each with picture names and the positions of eye parts. The
 * list is filled from parsed JSON on construction and owns its records by reference count, while
 * callers borrow bare pointers from it.
 */
#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>

// A customer ("Role.json").
class Role : public stage::Ref {
  public:
    int ID = 0;
    bool Lock = false;
    std::string Body_up, Body_down, Yanbai, Eyeball, Spa_Toufa, Toufa, CloseEye;
    stage::Vec2 YanbaiLeftPos, YanbaiRightPos, EyeBallLeftPos, EyeBallRightPos, CloseEyeLeftPos,
        CloseEyeRightPos;
};

class RoleList : public stage::Ref {
  public:
    explicit RoleList(const rapidjson::Value& json) { initRoleList(json); }
    ~RoleList() override { releaseRoleList(); }

    void initRoleList(const rapidjson::Value& json);
    Role* getRoleByID(int id) const;
    // Borrowed Role pointers stay valid past this call if someone else still holds a reference.
    void releaseRoleList() { records_.clear(); }
    const std::map<int, stage::RefPtr<Role>>& records() const { return records_; }

  private:
    std::map<int, stage::RefPtr<Role>> records_;
};
