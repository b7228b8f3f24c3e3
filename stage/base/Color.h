/*
 * Holds colours as bytes or floats, together with the factor pairs that say how a drawn colour
 * mixes with what is already there. Conversions run one way, from Color3B to Color4B to Color4F,
 * and nothing here turns floats back into bytes. A default-constructed colour is opaque white, and
 * equality compares every channel exactly.
 */
#pragma once

#include <cstdint>

namespace stage {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit, so a Color3B can be passed where a Color4B is expected and comes out opaque.
    // Passing one as a Color4F needs a named step, because C++ chains only one user-defined
    // conversion by itself.
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
    static const Color4B WHITE, BLACK;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 onto 0..1, so 255 gives exactly 1 and 51 gives 0.2.
    constexpr Color4F(Color4B c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F&) const = default;
};

// The palette every screen shares.
namespace palette {
inline constexpr Color3B ROSE{0xFF, 0x8F, 0xB1};
inline constexpr Color3B LAVENDER{0xB8, 0xA1, 0xFF};
inline constexpr Color3B MINT{0x7E, 0xE0, 0xC3};
inline constexpr Color3B SKY{0x8F, 0xD3, 0xFF};
inline constexpr Color3B SUNSHINE{0xFF, 0xD6, 0x6B};
inline constexpr Color3B CREAM{0xFF, 0xF6, 0xEC};
inline constexpr Color3B PLUM{0x5A, 0x3E, 0x5D};
} // namespace palette

// Blend factors in the form the renderer understands; straight (non-premultiplied) alpha.
enum class BlendFactor {
    Zero,
    One,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusSrcColor,
    SrcColor,
    DstAlpha,
    OneMinusDstAlpha
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED; // normal alpha blending
    static const BlendFunc ADDITIVE;                // src alpha, one
    static const BlendFunc DISABLE;                 // one, zero
};

} // namespace stage
