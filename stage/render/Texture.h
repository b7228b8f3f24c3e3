#pragma once

#include "stage/base/Geometry.h"
#include "stage/base/Ref.h"
#include "stage/render/AlphaMask.h"
#include "stage/render/Image.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

namespace stage {

// A GPU texture with, optionally, the CPU pixels it was made from. Headless runs without a
// renderer still keep size and pixels, so layout and pixel tests work everywhere.
class Texture : public Ref {
  public:
    static Texture* createWithImage(const Image& image, bool keepPixels);
    static Texture* createTarget(int width, int height); // render target (RenderTexture)
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    // CPU pixels: kept when created so, else fetched on demand (read back from the file the
    // texture came from, or from the GPU for a target, each call reading the target afresh).
    // Null when neither is possible.
    const Image* pixels();
    bool hasPixels() const { return pixels_ != nullptr; }
    // Replaces the pixels (same size) and uploads them; the texture keeps them from then on.
    void updatePixels(const Image& image);
    // The same for the rectangle [x, x + w) x [y, y + h) of `image` alone (pixels, top row first):
    // the rest of the texture is left as it was.
    void updatePixels(const Image& image, int x, int y, int w, int h);
    // Every pixel fully opaque: drawn at full opacity it covers what lies below, so blending can
    // be skipped. Known from the pixels it was made from; a render target is never opaque.
    bool isOpaque() const { return opaque_; }
    // The smallest rectangle (texture pixels, top row first) outside which every pixel is fully
    // transparent, from the pixels it was made from; empty for a picture with nothing drawn.
    const Rect& drawnBounds() const { return drawnBounds_; }
    // A large rectangle (texture pixels, top row first) of fully opaque pixels: the largest one of
    // a picture made from pixels, the whole texture for an opaque one, empty when unknown (a
    // render target, or pixels changed after the texture was made).
    const Rect& opaqueRect() const { return opaqueRect_; }
    // The part of `texels` (texture pixels, top row first) outside which every texel is fully
    // transparent, known to DRAWN_CELL texels from the pixels the texture was made from: empty
    // when nothing in it is drawn, `texels` itself when not known (pixels changed since).
    static constexpr int DRAWN_CELL = 8;
    Rect drawnPartOf(const Rect& texels) const;
    // The mask of pixels whose alpha is above `threshold`, built from the pixels at the first ask
    // and kept until they change. Null for a render target (its pixels are read afresh each time)
    // and for a texture without pixels.
    const AlphaMask* alphaMask(uint8_t threshold);

    SDL_Texture* sdlTexture() const { return sdl_; }
    bool isTarget() const { return target_; }
    void setLinearFilter(bool linear);
    bool isLinearFilter() const { return linear_; }

    // For the renderer: makes sure the GPU copy exists (a texture made before the renderer
    // opened is uploaded at its first draw); false when there is nothing to upload.
    bool prepareForDraw() { return sdl_ || makeGpuCopy(); }
    // For the renderer when it closes: every GPU copy goes with it. Targets keep their last
    // contents as CPU pixels; the others upload again at their next draw.
    static void forgetAllGpuTextures();

  private:
    Texture() = default;
    bool upload(const Image& image);
    bool makeGpuCopy();
    void forgetPixelSearches();

    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    bool keepPixels_ = false;
    bool linear_ = true;
    bool opaque_ = false;
    Rect drawnBounds_;
    Rect opaqueRect_;
    std::vector<uint8_t> drawnCells_; // DRAWN_CELL blocks, row by row; empty when not known
    std::string path_;
    std::unique_ptr<Image> pixels_;
    std::vector<std::unique_ptr<AlphaMask>> masks_;
    SDL_Texture* sdl_ = nullptr;
};

} // namespace stage
