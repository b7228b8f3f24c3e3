#pragma once

#include <cstdint>
#include <string_view>

// How a board's picture and its paint layer combine. The values are the problem table's
// "GraphicsBoardMode"; the table also uses -1 (no board) and 5 (a layered colour board).
enum class EGraphicsBoardMode : int {
    None = -1,
    Color = 0,
    ColorWithPalette = 1,
    ColorWithStencil = 2,
    Stencil = 3,
    EraserWithPalette = 4,
    Overlay = 5,
};

namespace paint {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

// x * y / 255 for bytes, rounded to nearest: (x y + 127) / 255, written with shifts so that loops
// over pixels vectorise (the two agree for every pair of bytes).
constexpr uint8_t mul255(unsigned x, unsigned y) {
    const unsigned t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// One board mode: picture and paint (both straight alpha) to the pixel the player sees (straight).
using ComposeKernel = Rgba (*)(Rgba picture, Rgba paint);

Rgba composeColor(Rgba picture, Rgba paint);
Rgba composeColorWithPalette(Rgba picture, Rgba paint);
Rgba composeColorWithStencil(Rgba picture, Rgba paint);
Rgba composeStencil(Rgba picture, Rgba paint);
Rgba composeEraserWithPalette(Rgba picture, Rgba paint);

// One row of a board at once: `picture` straight, `paint` premultiplied (as the paint layer holds
// it), `out` straight, n pixels of four bytes each. The same result as the kernel pixel by pixel.
using ComposeRow = void (*)(const uint8_t* picture, const uint8_t* paint, uint8_t* out, int n);

// A premultiplied pixel in straight alpha: each colour (c 255 + a / 2) / a, at most 255.
Rgba unpremultiply(Rgba premultiplied);

struct BoardProgram {
    EGraphicsBoardMode mode;
    const char* name; // the program name the kernel is registered under
    const char* vertexFile;
    const char* fragmentFile;
    ComposeKernel kernel;
    ComposeRow row;
};

// Null for a value that names no board program (-1, 5, anything else).
const BoardProgram* findBoardProgram(EGraphicsBoardMode mode);
ComposeKernel findBoardKernel(std::string_view programName);

} // namespace paint
