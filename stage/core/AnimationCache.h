#pragma once

#include "stage/base/RefPtr.h"
#include "stage/core/Animation.h"

#include <map>
#include <string>
#include <vector>

namespace stage {

// Frame animations by name, added by code or from animation plists (docs/formats.md).
class AnimationCache {
  public:
    static AnimationCache* getInstance();

    // Adding under a name already taken replaces that animation.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name (one log line).
    Animation* getAnimation(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAnimation(const std::string& name);
    void removeAll();
    std::vector<std::string> animationNames() const;

    // Loads the plist's sprite sheets, then adds each animation whose frames all resolve; an
    // animation with a missing frame is left out with one log line. A missing or damaged file
    // adds nothing and logs one line. Answers whether every animation of the file was added.
    bool addAnimationsWithFile(const std::string& plist);

  private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace stage
