#pragma once

#include "stage/base/Ref.h"
#include "stage/render/Image.h"

#include <memory>
#include <string>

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
    // texture came from, or from the GPU for a target).
    const Image* pixels();
    bool hasPixels() const { return pixels_ != nullptr; }
    // Replaces the pixels (same size) and uploads them.
    void updatePixels(const Image& image);

    SDL_Texture* sdlTexture() const { return sdl_; }
    bool isTarget() const { return target_; }
    void setLinearFilter(bool linear);

private:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    bool target_ = false;
    std::string path_;
    std::unique_ptr<Image> pixels_;
    SDL_Texture* sdl_ = nullptr;
};

} // namespace stage
