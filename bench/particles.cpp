// Cost of one 200-particle system per frame: the simulation step alone, building and drawing its
// quads through the headless renderer, and both together.
#include "HeadlessScene.h"
#include "stage/particles/ParticleEmitter.h"
#include "stage/particles/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

stage::ParticleConfig twoHundred() {
    stage::ParticleConfig c;
    c.totalParticles = 200;
    c.life = 1;
    c.lifeVar = 0.3f;
    c.angle = 90;
    c.angleVar = 180;
    c.speed = 200;
    c.speedVar = 60;
    c.gravity = {0, -300};
    c.radialAccel = 20;
    c.tangentialAccel = 30;
    c.startSize = 30;
    c.endSize = 10;
    c.startSpinVar = 90;
    c.endSpin = 360;
    c.startColor = {1, 0.8f, 0.4f, 1};
    c.endColor = {1, 0.5f, 0.7f, 0};
    c.emissionRateOverride = 400; // keeps the system full
    return c;
}

void BM_UpdateOneFullSystem(benchmark::State& state) {
    stage::ParticleEmitter emitter(twoHundred(), 1);
    for (int i = 0; i < 120; ++i)
        emitter.update(1.0f / 60, {});
    for (auto _ : state) {
        emitter.update(1.0f / 60, {});
        benchmark::DoNotOptimize(emitter.particles().data());
    }
    state.counters["particles"] = emitter.getParticleCount();
}
BENCHMARK(BM_UpdateOneFullSystem)->Repetitions(5)->ReportAggregatesOnly(true);

// The full system in the middle of the headless window, after two seconds of play.
stage::ParticleSystem* addFullSystem(bench::HeadlessScene& headless) {
    stage::ParticleSystem* system = stage::ParticleSystem::createWithConfig(twoHundred(), "bench");
    system->setPosition(320, 480);
    headless.scene->addChild(system);
    for (int i = 0; i < 120; ++i)
        headless.director->mainLoop(1.0f / 60, false);
    return system;
}

void BM_DrawOneFullSystem(benchmark::State& state) {
    bench::HeadlessScene headless;
    if (!headless.open(state)) return;
    addFullSystem(headless);
    for (auto _ : state)
        headless.drawFrame();
    headless.close();
}
BENCHMARK(BM_DrawOneFullSystem)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole frame of the full system: its step, then drawing and presenting it.
void BM_FrameOneFullSystem(benchmark::State& state) {
    bench::HeadlessScene headless;
    if (!headless.open(state)) return;
    stage::ParticleSystem* system = addFullSystem(headless);
    for (auto _ : state) {
        system->update(1.0f / 60);
        headless.drawFrame();
    }
    state.counters["particles"] = system->getParticleCount();
    headless.close();
}
BENCHMARK(BM_FrameOneFullSystem)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
