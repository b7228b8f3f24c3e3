#include "stage/render/WindowFrame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace stage {

Size portraitFrame(const Size& window) {
    const float w = std::floor(window.width), h = std::floor(window.height);
    if (!(w > 0) || !(h > 0)) return Size(0, 0);
    if (w / h > FRAME_WIDEST) return Size(std::max(1.0f, std::floor(h * FRAME_WIDEST)), h);
    if (w / h < FRAME_NARROWEST) return Size(w, std::max(1.0f, std::floor(w / FRAME_NARROWEST)));
    return Size(w, h);
}

namespace {

SDL_Vertex vertex(float x, float y, SDL_Color c) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{0, 0}};
}

void quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x0, float y0, float x1, float y1,
          SDL_Color top, SDL_Color bottom) {
    const int base = static_cast<int>(v.size());
    v.push_back(vertex(x0, y0, top));
    v.push_back(vertex(x1, y0, top));
    v.push_back(vertex(x1, y1, bottom));
    v.push_back(vertex(x0, y1, bottom));
    for (int k : {0, 1, 2, 0, 2, 3})
        idx.push_back(base + k);
}

// A soft disc: full colour at the centre fading to nothing at the rim.
void disc(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float cx, float cy, float r, SDL_Color c) {
    constexpr int STEPS = 40;
    const int centre = static_cast<int>(v.size());
    v.push_back(vertex(cx, cy, c));
    const SDL_Color rim{c.r, c.g, c.b, 0};
    for (int i = 0; i < STEPS; ++i) {
        const double a = 2 * M_PI * i / STEPS;
        v.push_back(
            vertex(cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a)), rim));
        idx.push_back(centre);
        idx.push_back(centre + 1 + i);
        idx.push_back(centre + 1 + (i + 1) % STEPS);
    }
}

} // namespace

void backdropGeometry(int w, int h, float frameX, float frameY, float frameW, float frameH,
                      std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
    v.clear();
    idx.clear();
    if (w <= 0 || h <= 0) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Cream at the top to a pale lavender at the bottom, with a few soft rose, sky and mint
    // bubbles on either side of the frame.
    quad(v, idx, 0, 0, fw, fh, SDL_Color{0xFF, 0xF6, 0xEC, 255}, SDL_Color{0xE6, 0xDC, 0xFF, 255});
    const float unit = std::max(fh, 1.0f);
    struct Bubble {
        float x, y, r; // x in frame widths out from the frame's edge, y and r in window heights
        SDL_Color c;
    };
    constexpr Bubble BUBBLES[] = {
        {0.18f, 0.22f, 0.20f, {0xFF, 0x8F, 0xB1, 70}},
        {0.55f, 0.70f, 0.26f, {0x8F, 0xD3, 0xFF, 60}},
        {0.30f, 0.95f, 0.16f, {0x7E, 0xE0, 0xC3, 70}},
        {0.80f, 0.10f, 0.14f, {0xFF, 0xD6, 0x6B, 60}},
    };
    const float side = std::max(frameW, 1.0f);
    for (int s = 0; s < 2; ++s) {
        for (const Bubble& b : BUBBLES) {
            const float x = s == 0 ? frameX - b.x * side : frameX + frameW + b.x * side;
            const float y = s == 0 ? b.y * fh : (1 - b.y) * fh;
            disc(v, idx, x, y, b.r * unit, b.c);
        }
    }
    // A soft plum shadow around the frame lifts it off the backdrop.
    for (int i = 1; i <= 4; ++i) {
        const float g = static_cast<float>(i) * 3;
        const SDL_Color shade{0x5A, 0x3E, 0x5D, static_cast<Uint8>(14)};
        quad(v, idx, frameX - g, frameY - g, frameX + frameW + g, frameY + frameH + g, shade, shade);
    }
}

} // namespace stage
