/*
 * Builds the mask in one pass over the image, packing the alpha test of up to 64 pixels into each
 * word.
 */
#include "stage/render/AlphaMask.h"

#include "stage/render/Image.h"

namespace stage {

AlphaMask::AlphaMask(const Image& image, uint8_t threshold)
    : width_(image.width()), height_(image.height()), wordsPerRow_((image.width() + 63) / 64),
      threshold_(threshold), bits_(static_cast<size_t>(wordsPerRow_) * static_cast<size_t>(height_), 0) {
    const uint8_t* pixel = image.data();
    for (int y = 0; y < height_; ++y) {
        uint64_t* words = bits_.data() + static_cast<size_t>(y) * wordsPerRow_;
        for (int x0 = 0; x0 < width_; x0 += 64) {
            // The last word of a row may be partial: width 70 takes two words, of 64 and 6 pixels,
            // and the second word's upper 58 bits stay clear.
            const int n = width_ - x0 < 64 ? width_ - x0 : 64;
            uint64_t word = 0;
            // Alpha is every fourth byte; a plain loop the compiler turns into vector compares.
            for (int i = 0; i < n; ++i)
                word |= static_cast<uint64_t>(pixel[(x0 + i) * 4 + 3] > threshold) << i;
            words[x0 >> 6] = word;
        }
        pixel += static_cast<size_t>(width_) * 4;
    }
}

} // namespace stage
