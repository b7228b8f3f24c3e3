// N sprites drawn through the scene graph against the same N quads sent straight to
// SDL_RenderGeometry, headless, in one run. Prints each median frame time and their ratio.
// Then 2000 sprites turning every frame, against the same turning quads built by hand for one
// SDL_RenderGeometry call and drawn one SDL_RenderCopyExF each: the three are interleaved over
// 15 runs; the row prints each median, the ratios and their spread over the runs.
#include "RawQuads.h"
#include "Stats.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::finishFrame;
using bench::median;
using bench::place;
using bench::QUAD;
using bench::spread;

constexpr int W = 640, H = 960, FRAMES = 40, ROUNDS = 7;

// Each round yields the average over its frames, and the median of the rounds is returned, so one
// disturbed round hardly moves the result. A round of 80 ms over 40 frames counts as 2 ms.
double medianFrameMs(const std::function<void()>& frame) {
    std::vector<double> rounds;
    for (int r = 0; r < ROUNDS; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FRAMES; ++f)
            frame();
        const auto end = std::chrono::steady_clock::now();
        rounds.push_back(std::chrono::duration<double, std::milli>(end - start).count() / FRAMES);
    }
    return median(rounds);
}

constexpr int ROTATED = 2000, ROTATED_FRAMES = 20;
// Not constexpr because main may replace it from the command line before rotatedRow reads it.
int rotatedRuns = 15;

// Gives a single sample without a median; rotatedRow takes medians over its runs instead.
double frameMs(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < ROTATED_FRAMES; ++f)
        frame();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / ROTATED_FRAMES;
}

// Degrees for quad i: neighbours differ by 13 and each frame adds 3, wrapping at 360. Quad 2 in
// frame 5 stands at 26 + 15 = 41.
float angleOf(int i, int frame) {
    return static_cast<float>((i * 13 + frame * 3) % 360);
}

void rotatedRow(stage::Renderer* renderer, stage::Director* director, stage::Texture* texture) {
    director->reset();
    director->setDesignResolutionSize(W, H);
    stage::Scene* scene = stage::Scene::create();
    // Plain pointers without a reference of their own, so the scene must stay alive as long as
    // sceneFrame is called.
    std::vector<stage::Sprite*> sprites;
    for (int i = 0; i < ROTATED; ++i) {
        stage::Sprite* s = stage::Sprite::createWithTexture(texture);
        // Half a quad is added to get from the corner to the centre, the same point geometryFrame
        // turns its quads about.
        s->setPosition(place(i, W) + QUAD / 2.0f, place(i * 7, H) + QUAD / 2.0f);
        scene->addChild(s);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    // A zero-length step before any timing keeps first-pass work on the new scene out of the
    // samples.
    director->mainLoop(0, false);
    SDL_Renderer* r = renderer->sdlRenderer();
    // The two hand-written paths pass the SDL texture straight to SDL, so it is made ready here
    // once.
    texture->prepareForDraw();
    // All three lambdas advance this one counter by reference, so every frame drawn has new
    // angles, whichever path draws it.
    int frame = 0;
    const auto sceneFrame = [&] {
        ++frame;
        for (int i = 0; i < ROTATED; ++i)
            sprites[static_cast<size_t>(i)]->setRotation(angleOf(i, frame));
        director->mainLoop(1.0f / 60, true);
        finishFrame(r);
    };
    // Allocated once and overwritten in every geometry frame, which keeps allocation out of the
    // timing.
    std::vector<SDL_Vertex> vertices(static_cast<size_t>(ROTATED) * 4);
    std::vector<int> indices;
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6, 4, 6, 7.
    // Turning moves only the corners, so the indices stay fixed.
    for (int i = 0; i < ROTATED; ++i)
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(i * 4 + k);
    const auto geometryFrame = [&] {
        ++frame;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Color c{255, 255, 255, 255};
        const float h = QUAD / 2.0f;
        for (int i = 0; i < ROTATED; ++i) {
            const float radians = angleOf(i, frame) * 3.14159265f / 180;
            const float cs = std::cos(radians), sn = std::sin(radians);
            // Screen y points down, so a clockwise turn is the usual rotation here.
            const float cx = place(i, W) + h, cy = static_cast<float>(H) - (place(i * 7, H) + h);
            // Corner offsets from the centre: top left, top right, bottom right, bottom left,
            // matching the texture coordinates below. At 90 degrees the offset (-h, -h) becomes
            // (h, -h), so the top left corner moves to the top right.
            const float dx[4] = {-h, h, h, -h}, dy[4] = {-h, -h, h, h};
            const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k)
                vertices[static_cast<size_t>(i * 4 + k)] = {
                    {cx + dx[k] * cs - dy[k] * sn, cy + dx[k] * sn + dy[k] * cs}, c, {u[k], v[k]}};
        }
        SDL_RenderGeometry(r, texture->sdlTexture(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        finishFrame(r);
    };
    const auto copyExFrame = [&] {
        ++frame;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < ROTATED; ++i) {
            // SDL wants the top edge measured downwards, while place counts up from the bottom,
            // hence H minus the position minus the height. The null centre below makes SDL turn
            // the quad about its middle.
            const SDL_FRect dst{place(i, W), static_cast<float>(H) - place(i * 7, H) - QUAD, QUAD, QUAD};
            SDL_RenderCopyExF(r, texture->sdlTexture(), nullptr, &dst, angleOf(i, frame), nullptr,
                              SDL_FLIP_NONE);
        }
        finishFrame(r);
    };
    std::vector<double> sceneMs, geometryMs, copyExMs, toGeometry, toCopyEx;
    for (int run = 0; run < rotatedRuns; ++run) {
        // Each run measures all three, starting with a different one, so drifting load is shared.
        double t[3] = {0, 0, 0};
        // Copying the lambdas is harmless to the shared state, since they hold references to the
        // same counter and buffers.
        const std::function<void()> frames[3] = {sceneFrame, geometryFrame, copyExFrame};
        for (int k = 0; k < 3; ++k) {
            // Run 0 measures in the order 0, 1, 2, run 1 in 1, 2, 0 and run 2 in 2, 0, 1. With 15
            // runs each path goes first five times.
            const int which = (run + k) % 3;
            t[which] = frameMs(frames[which]);
        }
        sceneMs.push_back(t[0]);
        geometryMs.push_back(t[1]);
        copyExMs.push_back(t[2]);
        // Ratios are formed within a run, from times taken close together, so slow drift largely
        // cancels. Their median need not equal the quotient of the printed medians.
        toGeometry.push_back(t[0] / t[1]);
        toCopyEx.push_back(t[0] / t[2]);
    }
    std::printf("\n%d rotated sprites, %d interleaved runs of %d frames"
                " (medians; spread = interquartile width)\n",
                ROTATED, rotatedRuns, ROTATED_FRAMES);
    std::printf("%14s %14s %14s %22s %22s\n", "scene ms", "geometry ms", "copyEx ms",
                "scene/geometry (spread)", "scene/copyEx (spread)");
    std::printf("%14.3f %14.3f %14.3f %14.3f (%5.3f) %14.3f (%5.3f)\n", median(sceneMs), median(geometryMs),
                median(copyExMs), median(toGeometry), spread(toGeometry), median(toCopyEx), spread(toCopyEx));
}

} // namespace

// bench_scenegraph [--rotated-only RUNS]: RUNS runs of the rotated row alone (for profiling).
int main(int argc, char** argv) {
    // The flag counts only with a value after it; alone it leaves the full benchmark running.
    const bool rotatedOnly = argc > 2 && std::string(argv[1]) == "--rotated-only";
    // atoi gives 0 for text that is not a number, and at least one run is needed for the medians
    // to have a sample.
    if (rotatedOnly) rotatedRuns = std::max(1, std::atoi(argv[2]));
    stage::Renderer* renderer = stage::Renderer::getInstance();
    if (!renderer->open("bench", W, H, true)) {
        std::fprintf(stderr, "no renderer\n");
        return 1;
    }
    renderer->setDesignSize(W, H);
    stage::Director* director = stage::Director::getInstance();
    director->setDesignResolutionSize(W, H);
    stage::Image image(QUAD, QUAD);
    for (int y = 0; y < QUAD; ++y)
        for (int x = 0; x < QUAD; ++x)
            image.setPixel(x, y, static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 200, 255);
    stage::Texture* texture = stage::Texture::createWithImage(image, false);
    // This reference keeps the texture across the director resets and every scene below, until the
    // matching release at the end.
    texture->retain();
    std::printf("%8s %14s %14s %8s\n", "sprites", "scene ms", "raw SDL ms", "ratio");
    for (int n : {100, 1000, 5000}) {
        if (rotatedOnly) break;
        director->reset();
        director->setDesignResolutionSize(W, H);
        stage::Scene* scene = stage::Scene::create();
        for (int i = 0; i < n; ++i) {
            stage::Sprite* s = stage::Sprite::createWithTexture(texture);
            s->setPosition(place(i, W) + QUAD / 2.0f, place(i * 7, H) + QUAD / 2.0f);
            scene->addChild(s);
        }
        director->runWithScene(scene);
        director->mainLoop(0, false);
        // Both measurements end in finishFrame, so the cost of completing the frame is on each
        // side of the ratio.
        const double sceneMs = medianFrameMs([&] {
            director->mainLoop(1.0f / 60, true);
            finishFrame(renderer->sdlRenderer());
        });

        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // The vertices are built once, outside the timing, so the raw side measures clearing,
        // submitting and finishing only.
        bench::rawQuads(n, W, H, vertices, indices);
        SDL_Renderer* r = renderer->sdlRenderer();
        texture->prepareForDraw();
        const double rawMs = medianFrameMs([&] {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderGeometry(r, texture->sdlTexture(), vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            finishFrame(r);
        });
        // A ratio above 1 means the scene graph is slower: 3 ms against 2 ms prints 1.50.
        std::printf("%8d %14.3f %14.3f %8.2f\n", n, sceneMs, rawMs, sceneMs / rawMs);
    }
    rotatedRow(renderer, director, texture);
    // The order matters: the scene goes first, then the texture reference, and the renderer closes
    // last because SDL textures belong to their renderer.
    director->reset();
    texture->release();
    renderer->close();
    return 0;
}
