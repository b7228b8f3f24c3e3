// Frame time of N textured quads, headless: straight through SDL_RenderGeometry in one call, and
// through the renderer's batching. Each iteration is one frame, finished by a one-pixel read so
// the GPU work is inside the measurement. Reported as medians over repetitions.
#include "RawQuads.h"
#include "stage/base/RefPtr.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using bench::finishFrame;
using bench::place;
using bench::QUAD;

constexpr int FRAME_W = 640, FRAME_H = 960;

stage::Texture* quadTexture() {
    stage::Image image(QUAD, QUAD);
    for (int y = 0; y < QUAD; ++y)
        for (int x = 0; x < QUAD; ++x)
            image.setPixel(x, y, static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 200,
                           (x + y) % 2 ? 255 : 128);
    return stage::Texture::createWithImage(image, false);
}

// Runs `frames(renderer, texture, n)` with the headless renderer open, the quads' texture made and
// n the benchmark's argument; skipped when there is no renderer.
template <typename Frames> void withQuadTexture(benchmark::State& state, Frames frames) {
    stage::Renderer* renderer = stage::Renderer::getInstance();
    if (!renderer->open("bench", FRAME_W, FRAME_H, true)) {
        state.SkipWithError("no renderer");
        return;
    }
    {
        stage::RefPtr<stage::Texture> texture = quadTexture();
        frames(renderer, texture.get(), static_cast<int>(state.range(0)));
    }
    stage::AutoreleasePool::drain();
    renderer->close();
}

void RawGeometry(benchmark::State& state) {
    withQuadTexture(state, [&](stage::Renderer* renderer, stage::Texture* texture, int n) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bench::rawQuads(n, FRAME_W, FRAME_H, vertices, indices);
        SDL_Renderer* r = renderer->sdlRenderer();
        for (auto _ : state) {
            SDL_SetRenderDrawColor(r, 30, 30, 30, 255);
            SDL_RenderClear(r);
            SDL_RenderGeometry(r, texture->sdlTexture(), vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            finishFrame(r);
        }
    });
}

void RendererBatched(benchmark::State& state) {
    withQuadTexture(state, [&](stage::Renderer* renderer, stage::Texture* texture, int n) {
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        for (auto _ : state) {
            renderer->beginFrame(stage::Color4B(30, 30, 30, 255));
            for (int i = 0; i < n; ++i) {
                const float x = place(i, FRAME_W), y = place(i * 7, FRAME_H);
                const stage::Color4B c = stage::Color4B::WHITE;
                const stage::Vertex v[4] = {{x, y, 0, 1, c},
                                            {x + QUAD, y, 1, 1, c},
                                            {x + QUAD, y + QUAD, 1, 0, c},
                                            {x, y + QUAD, 0, 0, c}};
                renderer->drawTriangles(texture, v, 4, idx, 6);
            }
            renderer->endFrame();
            finishFrame(renderer->sdlRenderer());
        }
        state.counters["draw_calls"] = renderer->lastDrawCalls();
    });
}

// 100, 1000 and 5000 quads. Repetitions report mean, median and spread; read the median.
void quadCounts(benchmark::internal::Benchmark* b) {
    b->Arg(100)
        ->Arg(1000)
        ->Arg(5000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(RawGeometry)->Apply(quadCounts);
BENCHMARK(RendererBatched)->Apply(quadCounts);

BENCHMARK_MAIN();
