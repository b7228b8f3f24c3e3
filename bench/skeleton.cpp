// Loading a skeleton and posing it each frame: a 20-bone chain figure with three animations; the
// same figure as an armature, posed each frame, for comparison; and the game's largest skeleton
// under res/, loaded, and updated and drawn through the headless renderer.
#include "stage/skeleton/Skeleton.h"
#include "HeadlessScene.h"
#include "stage/armature/ArmatureData.h"
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/render/TextureCache.h"
#include "stage/skeleton/AnimationState.h"
#include "stage/skeleton/SkeletonAnimation.h"
#include "stage/skeleton/SkeletonData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The figure above as an armature: the same 20 bones, each keyed every 6 frames (0.25 s at 24
// frames a second) over 2 s, eased.
std::string figureArmatureJson() {
    std::string j = R"({"armature":1,"name":"figure","frameRate":24,"bones":[{"name":"b0"})";
    for (int i = 1; i < 20; ++i)
        j += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string((i - 1) / 2) +
             R"(","x":12,"rotation":)" + std::to_string(i * 7) + R"(,"displays":["a.png"]})";
    j += R"(],"animations":[{"name":"walk","duration":48,"loop":true,"bones":{)";
    for (int i = 0; i < 20; ++i) {
        j += std::string(i ? "," : "") + R"("b)" + std::to_string(i) + R"(":[)";
        for (int k = 0; k <= 8; ++k)
            j += std::string(k ? "," : "") + R"({"frame":)" + std::to_string(k * 6) + R"(,"rotation":)" +
                 std::to_string((k % 3) * 10) + R"(,"x":)" + std::to_string(k % 2) + R"(,"ease":"inOut"})";
        j += "]";
    }
    j += "}}]}";
    return j;
}

// One armature frame: the pose of every bone at the frame's time and the bones' world transforms
// (what Armature::update does before it draws).
void BM_ArmatureFrame(benchmark::State& state) {
    stage::setLogLevel(stage::LogLevel::Error);
    const std::string json = figureArmatureJson();
    stage::RefPtr<stage::ArmatureData> data(
        stage::ArmatureData::createWithJson(json.data(), json.size(), "bench"));
    if (!data) {
        state.SkipWithError("armature unreadable");
        return;
    }
    const stage::ArmatureAnimationData* walk = &data->animations().front();
    std::vector<stage::ArmatureBonePose> pose;
    std::vector<stage::AffineTransform> world;
    float frame = 0;
    for (auto _ : state) {
        frame += 24.0f / 60;
        if (frame >= walk->duration) frame -= walk->duration;
        data->samplePose(walk, frame, pose);
        data->boneTransforms(pose, world);
        benchmark::DoNotOptimize(world.back().tx);
    }
    stage::AutoreleasePool::drain();
}
BENCHMARK(BM_ArmatureFrame)->Repetitions(5)->ReportAggregatesOnly(true); // median among the aggregates

// The biggest skeleton file under res/ that has its atlas beside it, as a game file name.
std::string largestSkeleton() {
    namespace fs = std::filesystem;
    stage::FileUtils::getInstance()->setResourceDirectory(TRESSMOOR_SOURCE_RES);
    std::string best;
    uintmax_t bestSize = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(TRESSMOOR_SOURCE_RES, ec)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json" || !fs::exists(fs::path(path).replace_extension(".atlas"), ec))
            continue;
        std::ifstream in(path);
        const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (head.find("\"bones\"") == std::string::npos) continue;
        const uintmax_t size = entry.file_size(ec);
        if (size > bestSize) {
            bestSize = size;
            best = "res/" + fs::relative(path, TRESSMOOR_SOURCE_RES, ec).string();
        }
    }
    return best;
}

// The whole load: JSON, atlas and its page picture. Argument 0 drops the page from the texture
// cache before each load, so every load decodes it (what every load cost before pages were
// shared); 1 keeps it cached between loads, as a scene that shows the customer again does.
void BM_LoadLargestGameSkeleton(benchmark::State& state) {
    stage::setLogLevel(stage::LogLevel::Error);
    const std::string file = largestSkeleton();
    const bool keepPage = state.range(0) != 0;
    for (auto _ : state) {
        if (!keepPage) {
            state.PauseTiming();
            stage::TextureCache::getInstance()->removeUnusedTextures();
            state.ResumeTiming();
        }
        stage::RefPtr<stage::SkeletonData> data(stage::SkeletonData::create(file));
        if (!data) {
            state.SkipWithError("no skeleton under res/");
            break;
        }
        stage::AutoreleasePool::drain();
    }
    state.SetLabel(file);
}
BENCHMARK(BM_LoadLargestGameSkeleton)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of the largest skeleton playing its first animation: update, then draw and present.
void BM_FrameLargestGameSkeleton(benchmark::State& state) {
    stage::setLogLevel(stage::LogLevel::Error);
    const std::string file = largestSkeleton();
    bench::HeadlessScene headless;
    if (!headless.open(state)) return;
    stage::SkeletonAnimation* skeleton = stage::SkeletonAnimation::create(file);
    if (!skeleton || skeleton->skeleton().data()->animations().empty()) {
        state.SkipWithError("no animated skeleton under res/");
        headless.close();
        return;
    }
    skeleton->setAnimation(0, skeleton->skeleton().data()->animations().front().name, true);
    skeleton->setPosition(320, 300);
    headless.scene->addChild(skeleton);
    headless.director->mainLoop(1.0f / 60, false);
    for (auto _ : state) {
        skeleton->update(1.0f / 60);
        headless.drawFrame();
    }
    state.SetLabel(file);
    state.counters["batches"] = skeleton->lastBatchCount();
    headless.close();
}
BENCHMARK(BM_FrameLargestGameSkeleton)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
