/*
 * Keeps one texture per resolved file path and can decode pictures ahead on a worker thread.
 * addImage resolves the name, looks in textures_, then takes a prefetched picture if there is one,
 * and only then reads the file itself. The worker touches neither map: it owns a list of paths and
 * promises, and hands each picture back through a future in prefetched_. One worker runs at a
 * time, so starting a batch or emptying the cache joins the old one first.
 */
#include "stage/render/TextureCache.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_thread.h>

#include <fstream>

namespace stage {

TextureCache* TextureCache::getInstance() {
    // Never destroyed, so no texture outlives the renderer's teardown order at exit.
    static TextureCache* instance = new TextureCache();
    return instance;
}

// Falls back to the name itself when no file resolves, so the result is still usable as a lookup
// key.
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
    if (!takePrefetched(path, image) && !image.loadFile(path)) return nullptr; // logged
    Texture* texture = Texture::createWithImage(image, keepPixels);
    if (!texture) return nullptr;
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    // The exact key goes first, so a texture added under a plain name wins over the file that name
    // resolves to.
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

void TextureCache::prefetch(const std::vector<std::string>& names) {
    // Assigning over a joinable std::thread terminates the program, so the earlier worker is
    // joined here; this blocks until its whole batch is decoded.
    endPrefetch();
    // The decoder initialises itself lazily; doing it here keeps that off the worker.
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::pair<std::string, std::promise<Image>>> jobs;
    for (const std::string& name : names) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        // prefetched_ was just cleared, so its count catches repeats within this call: two names
        // of one file give one job.
        if (path.empty() || textures_.count(path) || prefetched_.count(path)) continue;
        std::promise<Image> promise;
        // The future has to be taken before the promise moves into the job.
        prefetched_[path] = promise.get_future();
        jobs.emplace_back(std::move(path), std::move(promise));
    }
    if (jobs.empty()) return;
    worker_ = std::thread([jobs = std::move(jobs)]() mutable {
        for (auto& [path, promise] : jobs) {
            // Only the bytes and the decoder here: no logging, no shared state. A file that
            // fails gives an empty image, and addImage loads it again and says why.
            Image image;
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            // Opened at the end, so tellg is the size; a file that does not open gives -1, no
            // buffer and no read.
            const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
            std::vector<uint8_t> data(size > 0 ? static_cast<size_t>(size) : 0);
            in.seekg(0);
            if (!data.empty() && in.read(reinterpret_cast<char*>(data.data()), size) &&
                !image.loadData(data.data(), data.size()))
                image = Image();
            // Reached for failed files too, since a promise dropped unset would make get() throw
            // in takePrefetched.
            promise.set_value(std::move(image));
        }
        // A failed decode leaves SDL's error text in storage of this thread; SDL frees it only
        // for its own threads unless told.
        SDL_TLSCleanup();
    });
}

bool TextureCache::takePrefetched(const std::string& name, Image& out) {
    if (prefetched_.empty()) return false;
    auto it = prefetched_.find(name);
    if (it == prefetched_.end()) it = prefetched_.find(keyFor(name));
    if (it == prefetched_.end()) return false;
    // Blocks until the worker has reached this file. A future gives its value once, hence the
    // erase.
    Image image = it->second.get();
    prefetched_.erase(it);
    if (prefetched_.empty()) endPrefetch();
    if (image.empty()) return false;
    out = std::move(image);
    return true;
}

void TextureCache::endPrefetch() {
    // Nothing cancels the worker: the join lasts until the rest of its list is decoded.
    if (worker_.joinable()) worker_.join();
    prefetched_.clear();
}

void TextureCache::removeUnusedTextures() {
    endPrefetch();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one is the cache's own reference.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAll() {
    endPrefetch();
    textures_.clear();
}

} // namespace stage
