/*
 * Moves pictures between encoded files and a tightly packed RGBA buffer, using SDL surfaces only
 * as temporary carriers. Loading decodes through SDL_image, converts to one byte order and copies
 * the rows out. Saving wraps the existing buffer in a surface without copying it, then encodes a
 * PNG either over a path or into a file that must be new or empty. The pixel accessors check their
 * bounds, so outside reads give zero and outside writes do nothing.
 */
#include "stage/render/Image.h"

#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {

Image::Image(int width, int height) {
    // A size that is not positive leaves the image empty, with width and height both zero.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

bool Image::loadFile(const std::string& name) {
    const std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(name); // logs when missing
    if (data.empty()) return false;
    if (!loadData(data.data(), data.size())) {
        STAGE_LOG_WARN("unreadable image: %s", name.c_str());
        return false;
    }
    return true;
}

// The members change only once decoding and conversion have succeeded, so a failed load keeps the
// previous picture.
bool Image::loadData(const uint8_t* data, size_t size) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    pixels_.resize(rowBytes * static_cast<size_t>(height_));
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch may exceed width * 4, while this
    // buffer has no padding.
    for (int y = 0; y < height_; ++y)
        std::memcpy(pixels_.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePng(const std::string& fullPath) const {
    if (empty()) {
        STAGE_LOG_WARN("cannot save an empty image: %s", fullPath.c_str());
        return false;
    }
    // The surface borrows the pixels, so freeing it leaves them alone. The const_cast is only for
    // SDL's signature; encoding reads them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        STAGE_LOG_WARN("cannot save image %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, fullPath.c_str()) == 0;
    if (!ok) STAGE_LOG_WARN("cannot save image %s: %s", fullPath.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::savePngAsNewFile(const std::string& fullPath) const {
    if (empty()) {
        STAGE_LOG_WARN("cannot save an empty image: %s", fullPath.c_str());
        return false;
    }
    // O_EXCL makes creation fail if anything is at the path, a symbolic link included.
    int fd = open(fullPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) {
        // The host may have reserved the name by creating it empty: take that file, nothing else.
        fd = open(fullPath.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        // The checks use the open descriptor, so they describe the very file that will be written.
        // The open above does not truncate, so a file with contents is refused intact.
        if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0)) {
            close(fd);
            fd = -1;
            // Set again because the calls before it may have changed errno, which the warning
            // below reports.
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        STAGE_LOG_WARN("cannot create image %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        STAGE_LOG_WARN("cannot create image %s: %s", fullPath.c_str(), std::strerror(errno));
        // A failed fdopen does not take over the descriptor, so it is closed here.
        close(fd);
        unlink(fullPath.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    // The stream owns the file from here and closes it (reporting a failed close).
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) std::fclose(file);
    // The save call closes the stream itself, even on failure. It is skipped when the surface is
    // null, which is why that case closes the stream separately below.
    const bool ok = surface && rw && IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!ok) {
        STAGE_LOG_WARN("cannot save image %s: %s", fullPath.c_str(), SDL_GetError());
        if (rw && !surface) SDL_RWclose(rw);
        unlink(fullPath.c_str());
    }
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    // Built by shifts, so the result does not depend on the machine's byte order: opaque red is
    // 0xFF0000FF.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint8_t Image::alphaAt(int x, int y) const {
    return static_cast<uint8_t>(pixel(x, y) & 0xFF);
}

void Image::setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

} // namespace stage
