/*
 * Holds animations by name and fills itself from animation files. Loading a file goes in a fixed
 * order: parse everything, load the sprite sheets, then resolve the frames of each animation,
 * because frame names may come from those sheets. A bad document stops the load, while a missing
 * frame costs only its own animation and turns the result to false.
 */
#include "stage/core/AnimationCache.h"

#include "stage/core/AnimationList.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/render/SpriteFrameCache.h"
#include "stage/render/TextureCache.h"

namespace stage {

namespace {

// Names in an animation file stay inside the file's own folder.
bool isInsideFolder(const std::string& name) {
    // The test looks for two dots anywhere, so a harmless name such as "a..b.png" is refused too.
    return name[0] != '/' && name.find("..") == std::string::npos;
}

} // namespace

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    const auto it = animations_.find(name);
    if (it == animations_.end()) {
        STAGE_LOG_WARN("missing animation: %s", name.c_str());
        return nullptr;
    }
    // The caller gets a plain pointer and must take its own reference to keep the animation past
    // its removal or replacement here.
    return it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

std::vector<std::string> AnimationCache::animationNames() const {
    std::vector<std::string> names;
    for (const auto& entry : animations_)
        names.push_back(entry.first);
    return names;
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        STAGE_LOG_WARN("missing animation file: %s", plist.c_str());
        return false;
    }
    const std::vector<uint8_t> data = files->getDataFromFile(path);
    std::string error;
    const std::optional<AnimationList> list = parseAnimationList(data.data(), data.size(), &error);
    if (!list) {
        STAGE_LOG_WARN("bad animation file %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    // Keeps the final slash, so "/a/b/x.plist" gives "/a/b/". Without a slash, rfind gives npos,
    // npos + 1 wraps to 0, and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    bool complete = true;
    for (const std::string& sheet : list->spriteSheets) {
        if (!isInsideFolder(sheet)) {
            STAGE_LOG_WARN("bad animation file %s: sprite sheet %s outside its folder", plist.c_str(),
                           sheet.c_str());
            // No animation of this file has been added yet, as that happens only after all sheets
            // have passed.
            return false;
        }
        // The call stands left of && so that a failed sheet does not keep the later ones from
        // loading. The failure only marks the result incomplete; the animations are still tried.
        complete = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + sheet) && complete;
    }

    for (const AnimationListEntry& entry : list->animations) {
        Animation* animation = Animation::create();
        for (const AnimationListFrame& f : entry.frames) {
            // A sprite-frame name first, then a picture beside the file.
            SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(f.name);
            if (!frame && isInsideFolder(f.name) && files->isFileExist(folder + f.name)) {
                if (Texture* texture = TextureCache::getInstance()->addImage(folder + f.name))
                    frame = SpriteFrame::createWithTexture(texture);
            }
            if (!frame) {
                STAGE_LOG_WARN("animation %s in %s: missing frame %s", entry.name.c_str(), plist.c_str(),
                               f.name.c_str());
                // Null marks the animation as given up, so the frames gathered so far never reach
                // the cache.
                animation = nullptr;
                break;
            }
            animation->addSpriteFrame(frame, f.delayUnits);
        }
        if (!animation) {
            complete = false;
            continue;
        }
        animation->setDelayPerUnit(entry.delayPerUnit);
        animation->setLoops(entry.loops);
        animation->setRestoreOriginalFrame(entry.restoreOriginalFrame);
        // When a file lists a name twice, the later complete animation replaces the earlier one.
        addAnimation(animation, entry.name);
    }
    return complete;
}

} // namespace stage
