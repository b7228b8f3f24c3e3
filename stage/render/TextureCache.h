#pragma once

#include "stage/base/RefPtr.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"

#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace stage {

// Textures by file, loaded once. Images are cached under their resolved path, so two names of
// the same file share one texture; textures made elsewhere can be added under any key.
class TextureCache {
  public:
    static TextureCache* getInstance();

    // Loads through FileUtils; a missing or unreadable file gives null and one log line.
    Texture* addImage(const std::string& name);
    // keepPixels keeps the CPU copy beside the GPU one (pixel tests, paint boards); asking again
    // with keepPixels on a cached texture fetches its pixels.
    Texture* addImage(const std::string& name, bool keepPixels);
    Texture* getTextureForKey(const std::string& key) const;
    void addTexture(const std::string& key, Texture* texture);
    void removeTextureForKey(const std::string& key);

    // Starts reading and decoding the named pictures on a worker thread, so that addImage finds
    // them decoded (waiting for one only if the worker has not reached it yet). The textures are
    // still made by addImage, on its own thread. Names that do not resolve are left for addImage
    // to report, so a missing picture logs exactly as without the head start.
    void prefetch(const std::vector<std::string>& names);
    // Hands over the decoded picture of a prefetched file (by name or path) and forgets it; false
    // when the file was not prefetched or could not be read. For loaders outside the cache.
    bool takePrefetched(const std::string& name, Image& out);
    // Waits for the worker and drops the pictures nobody asked for.
    void endPrefetch();
    // Prefetched pictures nobody has asked for yet.
    size_t prefetchedCount() const { return prefetched_.size(); }

    // Drops the textures nobody but the cache holds (and any prefetched picture not asked for).
    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> textures_;
    // Decoded pictures by resolved path; an empty image is a file the worker could not read.
    std::map<std::string, std::future<Image>> prefetched_;
    std::thread worker_;
};

} // namespace stage
