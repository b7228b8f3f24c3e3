#include "stage/render/TextureCache.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

namespace stage {

TextureCache* TextureCache::getInstance() {
    // Never destroyed, so no texture outlives the renderer's teardown order at exit.
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& name) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture* TextureCache::addImage(const std::string& name) {
    return addImage(name, false);
}

Texture* TextureCache::addImage(const std::string& name, bool keepPixels) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        STAGE_LOG_WARN("missing image: %s", name.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        Texture* texture = it->second.get();
        if (keepPixels && !texture->hasPixels()) texture->pixels();
        return texture;
    }
    Image image;
    if (!image.loadFile(path)) return nullptr; // logged
    Texture* texture = Texture::createWithImage(image, keepPixels);
    if (!texture) return nullptr;
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (auto it = textures_.find(keyFor(key)); it != textures_.end()) return it->second.get();
    return nullptr;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (key.empty() || !texture) {
        STAGE_ASSERT(!key.empty() && texture);
        return;
    }
    textures_[key] = texture;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAll() {
    textures_.clear();
}

} // namespace stage
