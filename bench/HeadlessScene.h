#pragma once
// An empty scene running in the headless 640 x 960 window, for benchmarks that time whole frames
// of one node.
#include "stage/base/Ref.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace bench {

struct HeadlessScene {
    stage::Renderer* renderer = stage::Renderer::getInstance();
    stage::Director* director = nullptr;
    stage::Scene* scene = nullptr;

    // Opens the window and runs the scene; false, with the benchmark skipped, without a renderer.
    bool open(benchmark::State& state) {
        if (!renderer->open("bench", 640, 960, true)) {
            state.SkipWithError("no headless renderer");
            return false;
        }
        director = stage::Director::getInstance();
        scene = stage::Scene::create();
        director->runWithScene(scene);
        return true;
    }

    // Draws and presents one frame of the scene as it stands (nothing is updated).
    void drawFrame() {
        renderer->beginFrame(stage::Color4B(0, 0, 0, 255));
        scene->visit(renderer, stage::AffineTransform::IDENTITY);
        renderer->flush();
        renderer->endFrame();
    }

    // Ends the scene, closes the window and frees what was made for it.
    void close() {
        director->reset();
        renderer->close();
        stage::AutoreleasePool::drain();
    }
};

} // namespace bench
