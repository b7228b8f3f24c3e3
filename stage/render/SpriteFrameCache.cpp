/*
 * Loads sprite sheets and hands out their frames by name. Loading resolves the plist path, parses
 * the file, finds and loads the texture and checks that each frame fits; the maps are touched
 * after all that, so a refused sheet leaves them as they were. Two maps have to agree: one holds
 * the frames, the other lists the names each resolved path brought in. The second is what marks a
 * file as loaded and what removal by file works from.
 */
#include "stage/render/SpriteFrameCache.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/render/SpriteSheet.h"
#include "stage/render/TextureCache.h"

namespace stage {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

// Gives the form under which framesOfFile_ records a sheet, so two spellings that resolve to one
// path share an entry. A name that does not resolve is used as it stands.
std::string SpriteFrameCache::keyFor(const std::string& plist) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return path.empty() ? plist : path;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        STAGE_LOG_WARN("missing sprite sheet: %s", plist.c_str());
        return false;
    }
    if (framesOfFile_.count(path)) return true;
    const std::vector<uint8_t> data = files->getDataFromFile(path);
    std::string error;
    const std::optional<SpriteSheet> sheet = parseSpriteSheet(data.data(), data.size(), &error);
    if (!sheet) {
        STAGE_LOG_WARN("bad sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }

    // The texture sits beside the plist file; without a name in the metadata it is the plist's
    // own name with ".png". A name that would leave that folder is damage.
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    std::vector<std::string> candidates;
    for (const std::string& name : {sheet->textureFileName, sheet->realTextureFileName}) {
        if (name.empty()) continue;
        if (name[0] == '/' || name.find("..") != std::string::npos) {
            STAGE_LOG_WARN("bad sprite sheet %s: texture %s outside its folder", plist.c_str(), name.c_str());
            return false;
        }
        candidates.push_back(folder + name);
    }
    if (candidates.empty()) {
        // A dot counts only after the last slash: "/res/ui/a.plist" gives "/res/ui/a.png", while
        // "/res/v1.2/a" keeps its whole path and gives "/res/v1.2/a.png".
        const size_t dot = path.rfind('.');
        candidates.push_back((dot < slash ? path : path.substr(0, dot)) + ".png");
    }
    // If none of the candidates exists, the first is still tried, so the load fails under the name
    // the sheet prefers.
    std::string textureName = candidates.front();
    for (const std::string& c : candidates) {
        if (files->isFileExist(c)) {
            textureName = c;
            break;
        }
    }
    Texture* texture = TextureCache::getInstance()->addImage(textureName); // logs when missing
    if (!texture) return false;

    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // A rotated frame takes up its height across and its width down. One of 30x50 at x 100 ends at
    // 150, so a 140 wide texture refuses it, though unrotated it would end at 130.
    for (const SpriteSheetFrame& f : sheet->frames) {
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + w > tw || f.rect.origin.y + h > th) {
            STAGE_LOG_WARN("bad sprite sheet %s: %s lies outside its %dx%d texture", plist.c_str(),
                           f.name.c_str(), texture->width(), texture->height());
            return false;
        }
    }
    std::vector<std::string>& names = framesOfFile_[path];
    for (const SpriteSheetFrame& f : sheet->frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        if (!frame) continue;
        // A name already present, from an alias or another sheet, means this frame from now on.
        frames_[f.name] = frame;
        names.push_back(f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) {
        STAGE_ASSERT(frame && !name.empty());
        return;
    }
    // No file is recorded for a frame added this way, so it does not make any sheet count as
    // loaded.
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfFile_.count(keyFor(plist)) != 0;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one is the cache's own reference. This pass must finish before the next,
        // which looks for the names it erased.
        if (it->second->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
    // A file that lost any of its frames may be loaded again (which brings them all back), so
    // that no sheet stays marked as loaded with frames missing.
    for (auto it = framesOfFile_.begin(); it != framesOfFile_.end();) {
        bool all = true;
        for (const std::string& name : it->second)
            all = all && frames_.count(name);
        it = all ? std::next(it) : framesOfFile_.erase(it);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesOfFile_.find(keyFor(plist));
    if (it == framesOfFile_.end()) return;
    // The names are read out of the entry, so the entry itself goes last.
    for (const std::string& name : it->second)
        frames_.erase(name);
    framesOfFile_.erase(it);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    framesOfFile_.clear();
}

} // namespace stage
