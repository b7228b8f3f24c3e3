#pragma once

#include "stage/base/RefPtr.h"
#include "stage/render/Texture.h"

#include <map>
#include <string>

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

    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAll();
    size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture>> textures_;
};

} // namespace stage
