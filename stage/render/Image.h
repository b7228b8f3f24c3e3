#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// CPU pixels, RGBA8 straight alpha, top row first. The pixel work the game measures (paint boards,
// coverage, pixel hit tests) runs on these.
class Image {
  public:
    Image() = default;
    Image(int width, int height); // transparent black

    bool loadFile(const std::string& name);          // through FileUtils; logs when missing
    bool loadData(const uint8_t* data, size_t size); // PNG (or anything SDL_image reads)
    bool savePng(const std::string& fullPath) const;
    // Writes a PNG into a new file: nothing may exist at the path yet, or only the empty file the
    // host reserved for it; never through a symbolic link and never over a file with contents, so
    // a picture never lands where another file or link was. On failure (one log line) no partial
    // file is left behind.
    bool savePngAsNewFile(const std::string& fullPath) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    // Pixel (x, y) with y counted from the top row; out of range reads transparent.
    uint32_t pixel(int x, int y) const; // 0xRRGGBBAA
    uint8_t alphaAt(int x, int y) const;
    void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace stage
