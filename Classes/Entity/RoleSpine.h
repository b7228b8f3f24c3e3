#pragma once

#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// A slot of the customer skeleton and its attachment ("Role_spine.json"); "Image_1" to "Image_3"
// are the pictures for customers 0 to 2.
class RoleSpine : public stage::Ref {
  public:
    int ID = 0;
    int Scene = 0;
    std::string Name;
    std::string BslotName;
    std::string attachmentName;
    std::string Image_1, Image_2, Image_3;

    const std::string& imageForRole(int roleId) const;
};

class RoleSpineList : public stage::Ref {
  public:
    explicit RoleSpineList(const rapidjson::Value& json) { initRoleSpineList(json); }
    ~RoleSpineList() override { releaseRoleSpineList(); }

    void initRoleSpineList(const rapidjson::Value& json);
    RoleSpine* getRoleSpineByID(int id) const;
    void releaseRoleSpineList();
    const std::map<int, stage::RefPtr<RoleSpine>>& records() const { return records_; }
    // The kept records in file order.
    const std::vector<RoleSpine*>& inFileOrder() const { return fileOrder_; }

  private:
    std::map<int, stage::RefPtr<RoleSpine>> records_;
    std::vector<RoleSpine*> fileOrder_;
};
