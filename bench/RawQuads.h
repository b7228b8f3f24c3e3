#pragma once
// The square quads the drawing benchmarks draw, and the same quads built by hand for SDL.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace bench {

constexpr int QUAD = 48; // side of every quad, in pixels

// Where the i-th quad starts along a span of `span` pixels: spread out, and wholly inside it.
inline float place(int i, int span) {
    return static_cast<float>((i * 37) % (span - QUAD));
}

// Reads one pixel back, so the frame's GPU work is done before the clock is read.
inline void finishFrame(SDL_Renderer* r) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// The first `n` quads, the i-th at (place(i, width), place(i * 7, height)) in SDL's coordinates
// (y down), white, each showing its whole texture: for one SDL_RenderGeometry call.
inline void rawQuads(int n, int width, int height, std::vector<SDL_Vertex>& vertices,
                     std::vector<int>& indices) {
    for (int i = 0; i < n; ++i) {
        const float x = place(i, width), y = place(i * 7, height);
        const SDL_Color c{255, 255, 255, 255};
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{x, y}, c, {0, 0}});
        vertices.push_back({{x + QUAD, y}, c, {1, 0}});
        vertices.push_back({{x + QUAD, y + QUAD}, c, {1, 1}});
        vertices.push_back({{x, y + QUAD}, c, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
    }
}

} // namespace bench
