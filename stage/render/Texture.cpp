/*
 * Manages pictures that may exist as a CPU image, a GPU texture or both, and render targets drawn
 * on the GPU. Creating or updating a picture searches its pixels for opacity, drawn bounds and
 * similar facts, then uploads them if the renderer is open. Textures holding a GPU copy are listed
 * in one shared set. When the renderer closes, forgetAllGpuTextures saves the targets and clears
 * the handles; makeGpuCopy later builds a copy again from kept pixels or the source file. Derived
 * facts and alpha masks must be refreshed whenever pixels change.
 */
#include "stage/render/Texture.h"

#include "stage/core/Log.h"
#include "stage/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace stage {

namespace {
// Textures that hold a GPU copy, so that closing the renderer can drop them all.
std::unordered_set<Texture*>& gpuTextures() {
    // The set is never destroyed, so a texture whose destructor runs during program exit can still
    // take itself out of it.
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}

// Null means that no renderer is open, and callers then work with the CPU copy alone.
SDL_Renderer* openRenderer() {
    Renderer* r = Renderer::getInstance();
    return r->isOpen() ? r->sdlRenderer() : nullptr;
}

// A render target texture, blending and filtered like a picture (SDL would give it its default
// scale mode, nearest, which steps a target drawn scaled, like the comparison's portraits).
SDL_Texture* newTargetTexture(SDL_Renderer* r, int width, int height, bool linear) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

} // namespace

namespace {
// Stops at the first pixel that is not fully opaque, which for most pictures comes at once.
bool allOpaque(const Image& image) {
    const uint8_t* p = image.data();
    const size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    for (size_t i = 0; i < n; ++i)
        if (p[i * 4 + 3] != 255) return false;
    // A picture without pixels does not count as opaque.
    return n > 0;
}

// Works inwards from each edge, so a picture drawn to its edges costs a few reads.
Rect drawnBoundsOf(const Image& image) {
    const int w = image.width(), h = image.height();
    const uint8_t* p = image.data();
    auto drawn = [&](int x, int y) { return p[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0; };
    auto rowDrawn = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (drawn(x, y)) return true;
        return false;
    };
    int top = 0;
    while (top < h && !rowDrawn(top))
        ++top;
    // Leaving here for a fully transparent picture matters for the column search below: it has no
    // end test and relies on at least one drawn pixel between top and bottom.
    if (top == h) return Rect();
    int bottom = h - 1;
    while (bottom > top && !rowDrawn(bottom))
        --bottom;
    auto columnDrawn = [&](int x) {
        for (int y = top; y <= bottom; ++y)
            if (drawn(x, y)) return true;
        return false;
    };
    int left = 0;
    while (!columnDrawn(left))
        ++left;
    int right = w - 1;
    while (right > left && !columnDrawn(right))
        --right;
    // Both edges are inclusive indices, hence the added one: columns 3 to 7 and rows 2 to 4 give x
    // 3, y 2, width 5, height 3.
    return Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1));
}
// The largest rectangle of fully opaque pixels (by area), row by row: each column's run of opaque
// pixels ending at the row is a bar, and the largest rectangle under the bars is found with a
// stack. Only inside the drawn bounds; a picture with no opaque pixel gets an empty rectangle.
Rect largestOpaqueRect(const Image& image, const Rect& drawn) {
    const int x0 = static_cast<int>(drawn.getMinX()), y0 = static_cast<int>(drawn.getMinY());
    const int w = static_cast<int>(drawn.size.width), h = static_cast<int>(drawn.size.height);
    if (w <= 0 || h <= 0) return Rect();
    const uint8_t* p = image.data();
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    std::vector<int> height(static_cast<size_t>(w) + 1, 0); // the last bar stays 0: it empties the stack
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(w) + 1);
    long best = 0;
    int bestX = 0, bestY = 0, bestW = 0, bestH = 0;
    for (int y = 0; y < h; ++y) {
        // The pointer starts at the alpha byte of the first column, so a step of four bytes goes
        // from alpha to alpha.
        const uint8_t* row = p + static_cast<size_t>(y0 + y) * stride + static_cast<size_t>(x0) * 4 + 3;
        for (int x = 0; x < w; ++x)
            height[static_cast<size_t>(x)] =
                row[static_cast<size_t>(x) * 4] == 255 ? height[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            const int bar = height[static_cast<size_t>(x)];
            // The stack holds columns of strictly rising height. A bar that is no higher ends the
            // taller ones, whose width runs from just after the next column on the stack up to x.
            // Heights 2, 3, 1: at x 2 the 3 closes with area 3, then the 2 closes with left 0 and
            // area 2 * 2 = 4, the best.
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= bar) {
                const int top = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > best) {
                    best = area;
                    bestX = left;
                    bestW = x - left;
                    bestH = top;
                    // The rectangle's lowest row is y, so one of height 2 found at row 5 starts at
                    // row 4.
                    bestY = y - top + 1;
                }
            }
            stack.push_back(x);
        }
    }
    if (best == 0) return Rect();
    return Rect(static_cast<float>(x0 + bestX), static_cast<float>(y0 + bestY), static_cast<float>(bestW),
                static_cast<float>(bestH));
}
// One flag per DRAWN_CELL x DRAWN_CELL block of texels: whether any texel in it has alpha.
std::vector<uint8_t> drawnCellsOf(const Image& image) {
    // Cell counts round up so that a partial cell at the right or bottom edge is covered too: with
    // cells of 8, a width of 20 would need (20 + 7) / 8 = 3. drawnPartOf must use the same
    // rounding to find its rows.
    const int w = image.width(), h = image.height();
    const int cw = (w + Texture::DRAWN_CELL - 1) / Texture::DRAWN_CELL;
    const int ch = (h + Texture::DRAWN_CELL - 1) / Texture::DRAWN_CELL;
    std::vector<uint8_t> cells(static_cast<size_t>(cw) * static_cast<size_t>(ch), 0);
    const uint8_t* p = image.data();
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = p + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        uint8_t* flags =
            cells.data() + static_cast<size_t>(y / Texture::DRAWN_CELL) * static_cast<size_t>(cw);
        for (int cx = 0; cx < cw; ++cx) {
            // A cell already flagged by a higher row needs no more reading.
            if (flags[cx]) continue;
            const int x0 = cx * Texture::DRAWN_CELL, x1 = std::min(w, x0 + Texture::DRAWN_CELL);
            uint8_t any = 0;
            for (int x = x0; x < x1; ++x)
                any |= row[static_cast<size_t>(x) * 4 + 3];
            flags[cx] = any != 0;
        }
    }
    return cells;
}
} // namespace

// Shrinks a part of the texture to the cells with something drawn in them. The answer is as coarse
// as the cells and may still contain transparent texels. An empty rectangle means that the cells
// touched hold nothing.
Rect Texture::drawnPartOf(const Rect& texels) const {
    if (drawnCells_.empty()) return texels; // not known: all of it may be drawn
    const int cw = (width_ + DRAWN_CELL - 1) / DRAWN_CELL, ch = (height_ + DRAWN_CELL - 1) / DRAWN_CELL;
    const int x0 = std::clamp(static_cast<int>(std::floor(texels.getMinX())) / DRAWN_CELL, 0, cw - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(texels.getMinY())) / DRAWN_CELL, 0, ch - 1);
    // The far edge is exclusive, so one is taken off before dividing. With cells of 8, texels 4 to
    // 24 touch cells 0 to 2, not cell 3, which begins at 24.
    const int x1 = std::clamp(static_cast<int>(std::ceil(texels.getMaxX()) - 1) / DRAWN_CELL, 0, cw - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(texels.getMaxY()) - 1) / DRAWN_CELL, 0, ch - 1);
    int minX = cw, minY = ch, maxX = -1, maxY = -1;
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* row = drawnCells_.data() + static_cast<size_t>(y) * static_cast<size_t>(cw);
        for (int x = x0; x <= x1; ++x)
            if (row[x]) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                // Rows are visited downwards, so the latest hit is the largest y.
                maxY = y;
            }
    }
    if (maxX < 0) return Rect();
    // Cell edges are clipped back to the part asked for. For texels 4 to 24 with only cell 1
    // drawn, the result runs from max(4, 8) = 8 to min(24, 16) = 16.
    const float left = std::max(texels.getMinX(), static_cast<float>(minX * DRAWN_CELL));
    const float top = std::max(texels.getMinY(), static_cast<float>(minY * DRAWN_CELL));
    const float right = std::min(texels.getMaxX(), static_cast<float>((maxX + 1) * DRAWN_CELL));
    const float bottom = std::min(texels.getMaxY(), static_cast<float>((maxY + 1) * DRAWN_CELL));
    return Rect(left, top, right - left, bottom - top);
}

// Returns an autoreleased texture, or null for an empty image or a failed upload.
Texture* Texture::createWithImage(const Image& image, bool keepPixels) {
    if (image.empty()) {
        STAGE_LOG_WARN("texture from an empty image");
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = image.width();
    texture->height_ = image.height();
    texture->keepPixels_ = keepPixels;
    texture->opaque_ = allOpaque(image);
    texture->drawnBounds_ = drawnBoundsOf(image);
    // An opaque picture needs no cells: an empty list already makes drawnPartOf return the whole
    // part.
    if (!texture->opaque_) texture->drawnCells_ = drawnCellsOf(image);
    texture->opaqueRect_ =
        texture->opaque_ ? Rect(0, 0, static_cast<float>(image.width()), static_cast<float>(image.height()))
                         : largestOpaqueRect(image, texture->drawnBounds_);
    // Without a renderer the CPU copy is the only one, so it stays whatever was asked.
    if (keepPixels || !openRenderer()) texture->pixels_ = std::make_unique<Image>(image);
    if (openRenderer() && !texture->upload(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture* Texture::createTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        STAGE_LOG_WARN("render target of bad size %dx%d", width, height);
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
    texture->target_ = true;
    if (SDL_Renderer* r = openRenderer()) {
        texture->sdl_ = newTargetTexture(r, width, height, texture->linear_);
        if (!texture->sdl_) {
            STAGE_LOG_WARN("cannot create render target %dx%d: %s", width, height, SDL_GetError());
            delete texture;
            return nullptr;
        }
        // From here on the texture is in the set, which every holder of an sdl_ handle must be so
        // that the handle is cleared when the renderer goes.
        gpuTextures().insert(texture);
        // A new target starts transparent.
        Renderer::getInstance()->beginTarget(texture, Color4B(0, 0, 0, 0), true);
        Renderer::getInstance()->endTarget();
    } else {
        // Without a renderer, an image of the same size serves as the target's pixels.
        texture->pixels_ = std::make_unique<Image>(width, height);
    }
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    if (sdl_) {
        // Destroying an SDL renderer frees its textures as well, so the handle is passed to SDL
        // only while the renderer is open.
        if (openRenderer()) SDL_DestroyTexture(sdl_);
        gpuTextures().erase(this);
    }
}

// Creates the GPU texture on first use and afterwards refills the same one. The image must be
// width_ x height_, because the whole texture is overwritten with the image's own row length.
bool Texture::upload(const Image& image) {
    SDL_Renderer* r = openRenderer();
    if (!r) return false;
    if (!sdl_) {
        sdl_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!sdl_) {
            STAGE_LOG_WARN("cannot create texture %dx%d %s: %s", width_, height_, path_.c_str(),
                           SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        gpuTextures().insert(this);
    } else {
        // The renderer is told before the contents change, as it is in setLinearFilter and in the
        // partial update.
        Renderer::getInstance()->textureChanging(this);
    }
    if (SDL_UpdateTexture(sdl_, nullptr, image.data(), image.width() * 4) != 0) {
        STAGE_LOG_WARN("cannot upload texture %s: %s", path_.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

// Returns pixels owned by the texture; the pointer is good until they are replaced or dropped. A
// target is read back on each call while it has a GPU copy, since drawing may have changed it, and
// a failed read leaves the earlier copy. Other pictures are loaded from their file once and then
// kept.
const Image* Texture::pixels() {
    if (target_) {
        Renderer* r = Renderer::getInstance();
        if (sdl_ && r->isOpen()) {
            auto fresh = std::make_unique<Image>();
            if (r->readTarget(this, *fresh)) pixels_ = std::move(fresh);
        }
        return pixels_.get();
    }
    if (pixels_) return pixels_.get();
    if (path_.empty()) {
        STAGE_LOG_WARN("texture %dx%d has no pixels to fetch", width_, height_);
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    if (!image->loadFile(path_)) return nullptr;
    // The bounds, cells and GPU copy were made for the old size, so a file of another size cannot
    // stand in for the pixels.
    if (image->width() != width_ || image->height() != height_) {
        STAGE_LOG_WARN("texture file changed size: %s", path_.c_str());
        return nullptr;
    }
    pixels_ = std::move(image);
    return pixels_.get();
}

// Pictures whose pixels change (paint boards, every stroke) are not searched again: the opaque
// rectangle is the whole texture when it is opaque, else none, which only means that nothing is
// hidden by it, and every part may be drawn.
void Texture::forgetPixelSearches() {
    // Reads opaque_, so callers set that from the new pixels first.
    drawnCells_.clear();
    opaqueRect_ = opaque_ ? Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)) : Rect();
}

void Texture::updatePixels(const Image& image) {
    if (image.width() != width_ || image.height() != height_) {
        STAGE_LOG_WARN("pixel update of %dx%d for a %dx%d texture %s", image.width(), image.height(), width_,
                       height_, path_.c_str());
        return;
    }
    if (pixels_)
        *pixels_ = image;
    else
        pixels_ = std::make_unique<Image>(image);
    opaque_ = allOpaque(image);
    drawnBounds_ = drawnBoundsOf(image);
    forgetPixelSearches();
    // Masks were built from the old pixels. Clearing them also ends the life of pointers that
    // alphaMask handed out.
    masks_.clear();
    if (openRenderer()) upload(image);
}

// The image is the full picture and not a cut-out: the same offset is used in source and
// destination. The rectangle says which part changed and is cut at the right and bottom edges, so
// x 90 with w 20 in a 100 wide texture leaves w 10.
void Texture::updatePixels(const Image& image, int x, int y, int w, int h) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, width_ - x);
    h = std::min(h, height_ - y);
    if (w <= 0 || h <= 0) return;
    // Without a CPU copy there is nothing to merge into, so the full update takes over; it also
    // refuses an image of the wrong size with a warning.
    if (image.width() != width_ || image.height() != height_ || !pixels_) {
        updatePixels(image);
        return;
    }
    const size_t stride = static_cast<size_t>(width_) * 4;
    // For a 100 wide texture the stride is 400 bytes, so x 10, y 2 starts at 2 * 400 + 40 = 840.
    const size_t offset = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
    for (int row = 0; row < h; ++row)
        std::memcpy(pixels_->data() + offset + row * stride, image.data() + offset + row * stride,
                    static_cast<size_t>(w) * 4);
    // The merged copy is searched, not the image, because pixels outside the rectangle were not
    // taken over.
    opaque_ = allOpaque(*pixels_);
    drawnBounds_ = drawnBoundsOf(*pixels_);
    forgetPixelSearches();
    masks_.clear();
    if (!openRenderer()) return;
    if (!sdl_) {
        upload(*pixels_);
        return;
    }
    const SDL_Rect rect{x, y, w, h};
    Renderer::getInstance()->textureChanging(this);
    // The row length passed is that of the full picture, which lets SDL step from one row of the
    // rectangle to the next inside it.
    if (SDL_UpdateTexture(sdl_, &rect, image.data() + offset, static_cast<int>(stride)) != 0)
        STAGE_LOG_WARN("cannot upload texture %s: %s", path_.c_str(), SDL_GetError());
}

// Builds a mask the first time a threshold is asked for and returns the same one afterwards. The
// texture owns it. Because masks are held by pointer, adding another does not move those already
// handed out. Render targets have none.
const AlphaMask* Texture::alphaMask(uint8_t threshold) {
    if (target_) return nullptr;
    for (const auto& mask : masks_)
        if (mask->threshold() == threshold) return mask.get();
    const Image* image = pixels();
    if (!image || image->width() != width_ || image->height() != height_) return nullptr;
    masks_.push_back(std::make_unique<AlphaMask>(*image, threshold));
    return masks_.back().get();
}

void Texture::setLinearFilter(bool linear) {
    // Remembered even without a GPU copy, so that the next one is created with this filter.
    linear_ = linear;
    if (sdl_) Renderer::getInstance()->textureChanging(this);
    if (sdl_) SDL_SetTextureScaleMode(sdl_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Gives the texture a GPU copy in the open renderer, from its own pixels or, if they were dropped,
// from the file. Returns false when no renderer is open or the pixels cannot be had.
bool Texture::makeGpuCopy() {
    if (!openRenderer()) return false;
    if (target_) {
        sdl_ = newTargetTexture(openRenderer(), width_, height_, linear_);
        if (!sdl_) return false;
        gpuTextures().insert(this);
        if (pixels_) SDL_UpdateTexture(sdl_, nullptr, pixels_->data(), width_ * 4);
        return true;
    }
    const Image* image = pixels();
    if (!image) return false;
    const bool ok = upload(*image);
    if (!keepPixels_) pixels_.reset(); // fetched again from the file when asked for
    return ok;
}

void Texture::forgetAllGpuTextures() {
    auto& set = gpuTextures();
    for (Texture* t : set) {
        // A target has no file to come back from, so its contents are read into the CPU copy while
        // the handle is still valid. This must therefore run before the renderer is closed.
        if (t->target_ && Renderer::getInstance()->isOpen()) t->pixels();
        t->sdl_ = nullptr; // destroyed with the renderer
    }
    // With the handles null, a later destructor skips both SDL and the set.
    set.clear();
}

} // namespace stage
