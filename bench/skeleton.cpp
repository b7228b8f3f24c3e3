// Loading a skeleton and posing it each frame: a 20-bone chain figure with three animations.
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/Log.h"
#include "stage/skeleton/AnimationState.h"
#include "stage/skeleton/Skeleton.h"
#include "stage/skeleton/SkeletonData.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string figureJson() {
    std::string j = R"({"bones":[{"name":"b0"})";
    for (int i = 1; i < 20; ++i)
        j += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string((i - 1) / 2) +
             R"(","x":12,"rotation":)" + std::to_string(i * 7) + "}";
    j += R"(],"slots":[)";
    for (int i = 0; i < 20; ++i)
        j += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"b)" +
             std::to_string(i) + R"(","attachment":"a"})";
    j += R"(],"skins":[{"name":"default","attachments":{)";
    for (int i = 0; i < 20; ++i)
        j += std::string(i ? "," : "") + R"("s)" + std::to_string(i) + R"(":{"a":{"width":20,"height":10}})";
    j += R"(}}],"events":{"e":{}},"animations":{)";
    const char* names[] = {"stand", "walk", "wave"};
    for (int a = 0; a < 3; ++a) {
        j += std::string(a ? "," : "") + "\"" + names[a] + R"(":{"bones":{)";
        for (int i = 0; i < 20; ++i) {
            j += std::string(i ? "," : "") + R"("b)" + std::to_string(i) + R"(":{"rotate":[)";
            for (int k = 0; k <= 8; ++k)
                j += std::string(k ? "," : "") + R"({"time":)" + std::to_string(k * 0.25) + R"(,"angle":)" +
                     std::to_string((k % 3) * 10 + a) + R"(,"curve":0.25,"c3":0.75})";
            j += R"(],"translate":[{"time":0},{"time":2,"x":3,"y":4}]})";
        }
        j += R"(},"events":[{"time":0.5,"name":"e"}]})";
    }
    j += "}}";
    return j;
}

void BM_SkeletonLoad(benchmark::State& state) {
    stage::setLogLevel(stage::LogLevel::Error);
    const std::string json = figureJson();
    for (auto _ : state) {
        stage::RefPtr<stage::SkeletonData> data(
            stage::SkeletonData::createWithJson(json.data(), json.size(), nullptr, 1, "bench"));
        benchmark::DoNotOptimize(data.get());
        stage::AutoreleasePool::drain();
    }
}
BENCHMARK(BM_SkeletonLoad)->Repetitions(5)->ReportAggregatesOnly(true); // median among the aggregates

void BM_SkeletonFrame(benchmark::State& state) {
    stage::setLogLevel(stage::LogLevel::Error);
    const std::string json = figureJson();
    stage::RefPtr<stage::SkeletonData> data(
        stage::SkeletonData::createWithJson(json.data(), json.size(), nullptr, 1, "bench"));
    stage::Skeleton skeleton(data.get());
    stage::AnimationState animation(skeleton);
    animation.setAnimation(0, "walk", true);
    animation.setAnimation(1, "wave", true);
    for (auto _ : state) {
        animation.update(1.0f / 60);
        benchmark::DoNotOptimize(skeleton.bones().back().worldX);
    }
    stage::AutoreleasePool::drain();
}
BENCHMARK(BM_SkeletonFrame)->Repetitions(5)->ReportAggregatesOnly(true); // median among the aggregates

} // namespace

BENCHMARK_MAIN();
