#pragma once

#include "stage/armature/ArmatureData.h"
#include "stage/base/RefPtr.h"

#include <map>
#include <string>

namespace stage {

// The armatures loaded from files, by armature name. Whoever loads a file removes it again when
// its screens are gone (the mini-games fill the cache on entry and empty it on leaving).
class ArmatureDataManager {
  public:
    static ArmatureDataManager* getInstance();

    // A missing or damaged file adds nothing and logs one line. Adding the same file again does
    // nothing.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    // Null when no loaded file holds that armature.
    ArmatureData* getArmatureData(const std::string& name) const;
    size_t size() const { return armatures_.size(); }
    void removeAll();

  private:
    ArmatureDataManager() = default;

    std::map<std::string, RefPtr<ArmatureData>> armatures_;
    std::map<std::string, std::string> nameOfFile_; // resolved path -> armature name
};

} // namespace stage
