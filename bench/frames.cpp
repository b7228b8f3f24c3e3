// Whole-game frames: the scripted hair visit (tests/scripts/hair_visit.txt) played headless with
// every frame drawn, the way the suite's rendering runs play. Prints the median, p95 and worst
// frame, how many steady frames took over 3 x the median (frames in which the scene changed are
// counted apart: they build a whole screen), and the process's peak memory.
//   bench_frames [--size WxH] [--res DIR] [--script FILE]
#include "desktop/DesktopHost.h"
#include "shell/AppDelegate.h"
#include "stage/app/Options.h"
#include "stage/app/Runner.h"
#include "stage/core/Director.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Frame {
    double ms;
    bool sceneChanged;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    std::string size = "720x1280", res = TRESSMOOR_SOURCE_RES,
                script = TRESSMOOR_SOURCE_RES "/../tests/scripts/hair_visit.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--size")
            size = argv[i + 1];
        else if (flag == "--res")
            res = argv[i + 1];
        else if (flag == "--script")
            script = argv[i + 1];
    }
    char pattern[] = "/tmp/tressmoor-frames-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return 1;
    const std::string data = std::string(dir) + "/data";
    setenv("TZ", "Europe/Berlin", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string scriptCopy = std::string(dir) + "/visit.txt";
    std::filesystem::copy_file(script, scriptCopy);
    const std::string args[] = {"bench_frames", "--headless", "--size", size,         "--res",  res,
                                "--data-dir",   data,         "--time", "1766400000", "--seed", "7",
                                "--script",     scriptCopy};
    std::vector<const char*> argvOut;
    for (const std::string& a : args)
        argvOut.push_back(a.c_str());
    stage::Options options;
    std::string error;
    if (!stage::parseOptions(static_cast<int>(argvOut.size()), argvOut.data(), options, error)) {
        std::fprintf(stderr, "bench_frames: %s\n", error.c_str());
        return 2;
    }
    // Shots land beside the script copy, not in the checkout.
    std::filesystem::current_path(dir);
    stage::Runner runner(options);
    if (!runner.setUp(error)) {
        std::fprintf(stderr, "bench_frames: %s\n", error.c_str());
        return 1;
    }
    installDesktopHost(options);

    std::vector<Frame> frames;
    auto last = std::chrono::steady_clock::now();
    const void* lastScene = nullptr;
    stage::Director::getInstance()->addFrameHook("bench.frames", [&](float) {
        const auto now = std::chrono::steady_clock::now();
        const void* scene = stage::Director::getInstance()->getRunningScene();
        frames.push_back({std::chrono::duration<double, std::milli>(now - last).count(), scene != lastScene});
        lastScene = scene;
        last = now;
    });
    AppDelegate app(1);
    const int code = runner.run(app);

    std::vector<double> steady, building;
    // A scene change shows in the frame after the one that built it, too.
    for (size_t i = 1; i < frames.size(); ++i) {
        const bool builds = frames[i].sceneChanged || frames[i - 1].sceneChanged;
        (builds ? building : steady).push_back(frames[i].ms);
    }
    const double median = percentile(steady, 0.5);
    const long over =
        std::count_if(steady.begin(), steady.end(), [median](double ms) { return ms > 3 * median; });
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("script exit %d, %zu frames at %s\n", code, frames.size(), size.c_str());
    std::printf("steady frames: median %.3f ms, p95 %.3f ms, worst %.3f ms, %ld over 3 x median (%.2f%%)\n",
                median, percentile(steady, 0.95), percentile(steady, 1.0), over,
                steady.empty() ? 0.0
                               : 100.0 * static_cast<double>(over) / static_cast<double>(steady.size()));
    std::printf("scene-building frames: %zu, worst %.3f ms\n", building.size(), percentile(building, 1.0));
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return code;
}
