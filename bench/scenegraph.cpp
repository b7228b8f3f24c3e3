// N sprites drawn through the scene graph against the same N quads sent straight to
// SDL_RenderGeometry, headless, in one run. Prints each median frame time and their ratio.
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int W = 640, H = 960, QUAD = 48, FRAMES = 40, ROUNDS = 7;

void finishFrame(SDL_Renderer* r) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

double medianFrameMs(const std::function<void()>& frame) {
    std::vector<double> rounds;
    for (int r = 0; r < ROUNDS; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < FRAMES; ++f) frame();
        const auto end = std::chrono::steady_clock::now();
        rounds.push_back(std::chrono::duration<double, std::milli>(end - start).count() / FRAMES);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

float place(int i, int span) { return static_cast<float>((i * 37) % (span - QUAD)); }

} // namespace

int main() {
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
        for (int x = 0; x < QUAD; ++x) image.setPixel(x, y, static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 5), 200, 255);
    stage::Texture* texture = stage::Texture::createWithImage(image, false);
    texture->retain();
    std::printf("%8s %14s %14s %8s\n", "sprites", "scene ms", "raw SDL ms", "ratio");
    for (int n : {100, 1000, 5000}) {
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
        const double sceneMs = medianFrameMs([&] {
            director->mainLoop(1.0f / 60, true);
            finishFrame(renderer->sdlRenderer());
        });

        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        for (int i = 0; i < n; ++i) {
            const float x = place(i, W), y = place(i * 7, H);
            const SDL_Color c{255, 255, 255, 255};
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({{x, y}, c, {0, 0}});
            vertices.push_back({{x + QUAD, y}, c, {1, 0}});
            vertices.push_back({{x + QUAD, y + QUAD}, c, {1, 1}});
            vertices.push_back({{x, y + QUAD}, c, {0, 1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        }
        SDL_Renderer* r = renderer->sdlRenderer();
        texture->prepareForDraw();
        const double rawMs = medianFrameMs([&] {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderGeometry(r, texture->sdlTexture(), vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            finishFrame(r);
        });
        std::printf("%8d %14.3f %14.3f %8.2f\n", n, sceneMs, rawMs, sceneMs / rawMs);
    }
    director->reset();
    texture->release();
    renderer->close();
    return 0;
}
