/*
 * Computes the pixel a board shows from a picture pixel and a paint pixel, with one formula for
 * each of five modes. A table ties each mode to its program name, shader paths, single-pixel
 * kernel and row function; lookups go by mode or by name. Kernels take straight paint while rows
 * take the layer's premultiplied paint, so the general row converts each pixel first. Two modes
 * need only the paint's alpha and use a faster row that skips this.
 */
#include "Custom/PaintKernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace paint {

namespace {
constexpr Rgba TRANSPARENT{0, 0, 0, 0};

// Every invisible result becomes four zero bytes, whatever its colour was, so results can be
// compared byte for byte with those of the alpha rows.
constexpr Rgba withAlpha(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return a == 0 ? TRANSPARENT : Rgba{r, g, b, a};
}
} // namespace

// Multiplies all four channels: picture red 200 under paint red 128 gives 100.
Rgba composeColor(Rgba p, Rgba l) {
    return withAlpha(mul255(p.r, l.r), mul255(p.g, l.g), mul255(p.b, l.b), mul255(p.a, l.a));
}

// The picture's alpha acts as a yes or no mask here: picture alpha 10 with paint alpha 200 gives
// 200, where composeColor gives 8.
Rgba composeColorWithPalette(Rgba p, Rgba l) {
    return withAlpha(mul255(p.r, l.r), mul255(p.g, l.g), mul255(p.b, l.b), p.a != 0 ? l.a : 0);
}

// The colour is the paint's alone; the picture contributes only its alpha as a shape.
Rgba composeColorWithStencil(Rgba p, Rgba l) {
    return withAlpha(l.r, l.g, l.b, mul255(l.a, p.a));
}

// The reverse of composeColorWithStencil: the picture's colour shows, and the paint decides how
// much of it.
Rgba composeStencil(Rgba p, Rgba l) {
    return withAlpha(p.r, p.g, p.b, mul255(p.a, l.a));
}

// Bare paint (alpha 0) shows the picture in full, and paint alpha 255 hides it.
Rgba composeEraserWithPalette(Rgba p, Rgba l) {
    return withAlpha(p.r, p.g, p.b, mul255(p.a, 255u - l.a));
}

namespace {

// ceil(2^24 / a): for every numerator below 2^16, (n m) >> 24 is n / a exactly, without dividing.
constexpr std::array<uint32_t, 256> RECIPROCALS = [] {
    std::array<uint32_t, 256> table{};
    // Entry 0 stays 0 and goes unused, since unpremultiply returns early for alpha 0.
    for (uint32_t a = 1; a < 256; ++a)
        table[a] = ((1u << 24) + a - 1) / a;
    return table;
}();

} // namespace

Rgba unpremultiply(Rgba p) {
    if (p.a == 0) return {};
    if (p.a == 255) return p;
    const uint64_t m = RECIPROCALS[p.a];
    // Adding half rounds to nearest: c = 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
    // product can exceed 32 bits, hence the 64-bit m, and a colour above its alpha would pass 255
    // and wrap without the min.
    auto channel = [m, half = unsigned{p.a} / 2](unsigned c) {
        return static_cast<uint8_t>(std::min<uint64_t>(255, ((c * 255 + half) * m) >> 24));
    };
    return {channel(p.r), channel(p.g), channel(p.b), p.a};
}

namespace {

// The kernel is a template argument, not a run-time pointer, so the compiler can inline it into
// the loop.
template <ComposeKernel KERNEL>
void composeRow(const uint8_t* picture, const uint8_t* paint, uint8_t* out, int n) {
    for (int i = 0; i < n; ++i, picture += 4, paint += 4, out += 4) {
        const Rgba o = KERNEL({picture[0], picture[1], picture[2], picture[3]},
                              unpremultiply({paint[0], paint[1], paint[2], paint[3]}));
        out[0] = o.r;
        out[1] = o.g;
        out[2] = o.b;
        out[3] = o.a;
    }
}

// The modes that read only the paint's alpha, which unpremultiplying leaves as it is: the
// picture's colour at alpha P.a x L.a (or P.a x (1 - L.a) where the paint wipes), transparent
// black where that is 0. The same bytes as composeStencil and composeEraserWithPalette, without
// unpremultiplying the paint, in a loop the compiler vectorises.
template <bool WIPES>
void composeAlphaRow(const uint8_t* __restrict picture, const uint8_t* __restrict paint,
                     uint8_t* __restrict out, int n) {
    // A pixel as one word, alpha in its top byte.
    static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");
    // Shared by both loops: the vector loop leaves at most three pixels to the scalar one, which
    // does the whole row where SSE2 is absent.
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: alphas below 256 multiply exactly in the low 16 bits of each word.
    const __m128i v128 = _mm_set1_epi32(128), v255 = _mm_set1_epi32(255), zero = _mm_setzero_si128();
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + i * 4));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(paint + i * 4));
        __m128i paintAlpha = _mm_srli_epi32(l, 24);
        if constexpr (WIPES) paintAlpha = _mm_sub_epi32(v255, paintAlpha);
        const __m128i t = _mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(p, 24), paintAlpha), v128);
        const __m128i a = _mm_srli_epi32(_mm_add_epi32(t, _mm_srli_epi32(t, 8)), 8); // mul255
        const __m128i shown = _mm_or_si128(_mm_and_si128(p, colourBits), _mm_slli_epi32(a, 24));
        // Clears the whole pixel where the alpha came out 0, as withAlpha does.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4),
                         _mm_andnot_si128(_mm_cmpeq_epi32(a, zero), shown));
    }
#endif
    for (; i < n; ++i) {
        uint32_t p, l;
        std::memcpy(&p, picture + i * 4, 4);
        std::memcpy(&l, paint + i * 4, 4);
        const uint32_t paintAlpha = WIPES ? 255u - (l >> 24) : l >> 24;
        const uint32_t t = (p >> 24) * paintAlpha + 128u;
        const uint32_t a = (t + (t >> 8)) >> 8; // mul255
        // Tests the rounded alpha, not the inputs: 1 * 100 / 255 rounds to 0, so that pixel turns
        // transparent black.
        const uint32_t o = a != 0 ? (p & 0x00FFFFFFu) | (a << 24) : 0u;
        std::memcpy(out + i * 4, &o, 4);
    }
}

// The kernel and row of an entry must give the same bytes. None and Overlay have no entry, so
// looking them up gives null.
constexpr std::array<BoardProgram, 5> PROGRAMS{{
    {EGraphicsBoardMode::Color, "GraphicsBoard_Color", "res/Shaders/GraphicsBoard_Color.vsh",
     "res/Shaders/GraphicsBoard_Color.fsh", composeColor, composeRow<composeColor>},
    {EGraphicsBoardMode::ColorWithPalette, "GraphicsBoard_ColorWithPalette",
     "res/Shaders/GraphicsBoard_ColorWithPalette.vsh", "res/Shaders/GraphicsBoard_ColorWithPalette.fsh",
     composeColorWithPalette, composeRow<composeColorWithPalette>},
    {EGraphicsBoardMode::ColorWithStencil, "GraphicsBoard_ColorWithStencil",
     "res/Shaders/GraphicsBoard_ColorWithStencil.vsh", "res/Shaders/GraphicsBoard_ColorWithStencil.fsh",
     composeColorWithStencil, composeRow<composeColorWithStencil>},
    {EGraphicsBoardMode::Stencil, "GraphicsBoard_Stencil", "res/Shaders/GraphicsBoard_Stencil.vsh",
     "res/Shaders/GraphicsBoard_Stencil.fsh", composeStencil, composeAlphaRow<false>},
    {EGraphicsBoardMode::EraserWithPalette, "GraphicsBoard_EraserWithPalette",
     "res/Shaders/GraphicsBoard_EraserWithPalette.vsh", "res/Shaders/GraphicsBoard_EraserWithPalette.fsh",
     composeEraserWithPalette, composeAlphaRow<true>},
}};
} // namespace

// The result points into a constant table and stays valid for the whole run; callers do not free
// it.
const BoardProgram* findBoardProgram(EGraphicsBoardMode mode) {
    for (const BoardProgram& p : PROGRAMS)
        if (p.mode == mode) return &p;
    return nullptr;
}

// Compares the text of the name, not its address.
ComposeKernel findBoardKernel(std::string_view programName) {
    for (const BoardProgram& p : PROGRAMS)
        if (programName == p.name) return p.kernel;
    return nullptr;
}

} // namespace paint
