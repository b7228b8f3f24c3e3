#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

class Image;

// One bit per pixel of a picture, set where the pixel's alpha is above a threshold. Rows top
// first, each `wordsPerRow()` 64-bit words long; pixel x of a row is bit x % 64 of word x / 64,
// and the bits past the last pixel of a row are clear. Lets pixel tests look at 64 pixels at once.
class AlphaMask {
  public:
    AlphaMask(const Image& image, uint8_t threshold);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t threshold() const { return threshold_; }
    int wordsPerRow() const { return wordsPerRow_; }
    const uint64_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }
    bool test(int x, int y) const { return (row(y)[x >> 6] >> (x & 63)) & 1u; }
    // The `count` (1..64) bits of row y from pixel x on, pixel x in bit 0; pixels past the row's
    // end read clear. x is within the row.
    uint64_t bitsAt(int x, int y, int count) const {
        const uint64_t* words = row(y);
        const int word = x >> 6, shift = x & 63;
        uint64_t bits = words[word] >> shift;
        if (shift != 0 && word + 1 < wordsPerRow_) bits |= words[word + 1] << (64 - shift);
        return count >= 64 ? bits : bits & ((uint64_t{1} << count) - 1);
    }

  private:
    int width_ = 0, height_ = 0, wordsPerRow_ = 0;
    uint8_t threshold_ = 0;
    std::vector<uint64_t> bits_;
};

} // namespace stage
