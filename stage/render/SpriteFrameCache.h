#pragma once

#include "stage/base/RefPtr.h"
#include "stage/render/SpriteFrame.h"

#include <map>
#include <string>
#include <vector>

namespace stage {

// Sprite frames by name, from texture-packer plist sheets. The sheet's texture is named in its
// metadata, relative to the plist's folder, and loaded through the TextureCache.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // A missing or damaged plist, or a missing texture, adds nothing and logs one line. Adding
    // the same file again does nothing.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    size_t size() const { return frames_.size(); }

    // Drops the frames nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAll();

  private:
    SpriteFrameCache() = default;
    std::string keyFor(const std::string& plist) const;

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesOfFile_; // resolved plist path -> names
};

} // namespace stage
