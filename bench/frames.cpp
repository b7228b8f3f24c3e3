// Whole-game frames: the scripted hair visit (tests/scripts/hair_visit.txt, without its screenshots)
// played headless with every frame drawn, the way the suite's rendering runs play. Prints the median, p95 and
// worst frame, how many steady frames took over 3 x the median (frames in which the scene changed are counted
// apart: they build a whole screen), and the process's peak memory.
//
// Then the busiest frame, the one that shades the most pixels: whenever a frame beats the most
// so far, the scene is drawn again with every call recorded, and then drawn again and the record
// replayed straight through SDL, interleaved, each frame finished. Prints that frame's median
// time against the replay's as a ratio, its shaded pixels in frame areas and its draw calls.
//   bench_frames [--size WxH] [--res DIR] [--script FILE] [--repeats N] [--at N,...] [--list]
//                [--outliers] [--top N] [--over X]
// --at N,M,... also times those frames the same way (to compare frames across builds).
// --fast draws only the frames measured (quicker to reach a late frame; steady-frame figures then
// mean nothing). Under callgrind (--instr-atstart=no) the frames of --at are counted alone, the
// game's draws and the replay in separate dumps.
// --list prints the busiest frame's calls; --outliers the steady frames over 3 x the median.
// --top N lists the N busiest frames, at least a second apart; --over X the runs of frames that
// shade over X frame areas.
#include "desktop/DesktopHost.h"
#include "shell/AppDelegate.h"
#include "stage/app/Options.h"
#include "stage/app/Runner.h"
#include "stage/core/Director.h"
#include "stage/core/Scene.h"
#include "stage/render/DrawRecord.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture.h"
#include "stage/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Frame {
    double ms;
    bool sceneChanged;
    int drawCalls; // of the frame before: the hook runs before its frame draws
    double shaded;
    size_t textures; // pictures in the texture cache
    double at;       // steady clock, seconds: to find the frame in a profile taken by the clock
};

// One recorded call, with its own copies of the vertices.
struct Call {
    stage::RecordedDraw draw;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::string what;
};

void replay(SDL_Renderer* r, const std::vector<Call>& calls, void (*finish)()) {
    for (const Call& c : calls) {
        const stage::RecordedDraw& d = c.draw;
        SDL_SetRenderTarget(r, d.surface);
        SDL_RenderSetClipRect(r, c.clipped ? &c.clip : nullptr);
        switch (d.kind) {
        case stage::RecordedDraw::Kind::Geometry:
            if (d.texture)
                SDL_SetTextureBlendMode(d.texture, d.blend);
            else
                SDL_SetRenderDrawBlendMode(r, d.blend);
            SDL_RenderGeometry(r, d.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
            break;
        case stage::RecordedDraw::Kind::Fill:
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(r, &d.fill);
            break;
        case stage::RecordedDraw::Kind::Clear:
            SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderClear(r);
            break;
        }
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderFlush(r);
    if (finish) finish();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Busiest {
    double shaded = 0;
    int drawCalls = 0;
    size_t frame = 0;
    double gameMs = 0;
    double replayMs = 0;
    std::vector<Call> calls;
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
    int repeats = 9;
    std::vector<size_t> atFrames;
    bool list = false, outliers = false, fast = false;
    size_t top = 0;
    double overLimit = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--list") {
            list = true;
            continue;
        }
        if (flag == "--outliers") {
            outliers = true;
            continue;
        }
        if (flag == "--fast") {
            fast = true;
            continue;
        }
        if (i + 1 >= argc) break;
        if (flag == "--at")
            for (const char* p = argv[++i]; *p;) {
                char* end = nullptr;
                const long n = std::strtol(p, &end, 10);
                if (end == p) break;
                if (n > 0) atFrames.push_back(static_cast<size_t>(n));
                p = *end == ',' ? end + 1 : end;
            }
        else if (flag == "--over")
            overLimit = std::atof(argv[++i]);
        else if (flag == "--top")
            top = static_cast<size_t>(std::max(0, std::atoi(argv[++i])));
        else if (flag == "--repeats")
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (flag == "--size")
            size = argv[++i];
        else if (flag == "--res")
            res = argv[++i];
        else if (flag == "--script")
            script = argv[++i];
    }
    char pattern[] = "/tmp/tressmoor-frames-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return 1;
    const std::string data = std::string(dir) + "/data";
    setenv("TZ", "Europe/Berlin", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string scriptCopy = std::string(dir) + "/visit.txt";
    {
        // The script's screenshots and dumps are left out: encoding a PNG is the test's work, not
        // the game's, and it would show as a slow frame.
        std::ifstream in(script);
        std::ofstream out(scriptCopy);
        if (!in || !out) {
            std::fprintf(stderr, "bench_frames: cannot copy %s\n", script.c_str());
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            if (line.rfind("shot ", 0) != 0 && line.rfind("dump ", 0) != 0) out << line << '\n';
    }
    const std::string args[] = {"bench_frames", "--headless", "--size", size,         "--res",  res,
                                "--data-dir",   data,         "--time", "1766400000", "--seed", "7",
                                "--script",     scriptCopy};
    std::vector<const char*> argvOut;
    for (const std::string& a : args)
        argvOut.push_back(a.c_str());
    if (fast) argvOut.push_back("--fast");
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
    stage::Renderer* renderer = stage::Renderer::getInstance();
    stage::Director* director = stage::Director::getInstance();
    void (*finish)() = nullptr;
    Busiest busiest;
    std::vector<Busiest> chosen;
    std::vector<Call> recorded;
    const auto record = [&recorded](const stage::RecordedDraw& d) {
        Call c;
        c.draw = d;
        c.clipped = d.clip != nullptr;
        if (d.clip) c.clip = *d.clip;
        c.vertices.assign(d.vertices, d.vertices + d.vertexCount);
        c.indices.assign(d.indices, d.indices + d.indexCount);
        c.draw.vertices = nullptr;
        c.draw.indices = nullptr;
        c.draw.clip = nullptr;
        if (d.picture)
            c.what = d.picture->path().empty() ? "(made at run time)" : d.picture->path();
        else
            c.what = d.kind == stage::RecordedDraw::Kind::Geometry ? "(solid colour)"
                     : d.kind == stage::RecordedDraw::Kind::Fill   ? "(frame fill)"
                                                                   : "(target clear)";
        recorded.push_back(std::move(c));
    };
    // Draws the scene as it stands again; when it beats the busiest so far, times it.
    const auto measure = [&](size_t frameIndex, Busiest& into, bool onlyIfBusier) {
        if (!finish) finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        recorded.clear();
        renderer->setDrawObserver(record);
        director->renderFrame();
        renderer->setDrawObserver(nullptr);
        const double shaded = renderer->lastShadedPixels();
        if (onlyIfBusier && shaded <= into.shaded) return;
        std::vector<double> game, direct;
        SDL_Renderer* sdl = renderer->sdlRenderer();
#ifdef BENCH_CALLGRIND
        if (!onlyIfBusier && RUNNING_ON_VALGRIND) {
            const std::string name = "frame " + std::to_string(frameIndex);
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            director->renderFrame();
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT((name + " game").c_str());
            CALLGRIND_START_INSTRUMENTATION;
            replay(sdl, recorded, finish);
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT((name + " replay").c_str());
        }
#endif
        for (int i = 0; i < repeats; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            director->renderFrame();
            auto t1 = std::chrono::steady_clock::now();
            replay(sdl, recorded, finish);
            auto t2 = std::chrono::steady_clock::now();
            game.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            direct.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
        into.shaded = shaded;
        into.drawCalls = renderer->lastDrawCalls();
        into.frame = frameIndex;
        into.gameMs = median(game);
        into.replayMs = median(direct);
        into.calls = std::move(recorded);
        recorded.clear();
        // Leave the frame as the game drew it.
        director->renderFrame();
    };
    director->addFrameHook("bench.frames", [&](float) {
        const auto now = std::chrono::steady_clock::now();
        const void* scene = director->getRunningScene();
        frames.push_back({std::chrono::duration<double, std::milli>(now - last).count(), scene != lastScene,
                          renderer->lastDrawCalls(), renderer->lastShadedPixels(),
                          stage::TextureCache::getInstance()->size(),
                          std::chrono::duration<double>(now.time_since_epoch()).count()});
        lastScene = scene;
        if (renderer->isOpen() && renderer->lastShadedPixels() > busiest.shaded)
            measure(frames.size(), busiest, true);
        if (renderer->isOpen() &&
            std::find(atFrames.begin(), atFrames.end(), frames.size()) != atFrames.end()) {
            chosen.emplace_back();
            measure(frames.size(), chosen.back(), false);
        }
        last = std::chrono::steady_clock::now();
    });
    AppDelegate app(1);
    const int code = runner.run(app);

    std::vector<double> steady, building;
    std::vector<size_t> steadyIndex;
    // A scene change shows in the frame after the one that built it, too.
    for (size_t i = 1; i < frames.size(); ++i) {
        const bool builds = frames[i].sceneChanged || frames[i - 1].sceneChanged;
        (builds ? building : steady).push_back(frames[i].ms);
        if (!builds) steadyIndex.push_back(i);
    }
    const double median = percentile(steady, 0.5);
    const long over =
        std::count_if(steady.begin(), steady.end(), [median](double ms) { return ms > 3 * median; });
    // Frames that load pictures build a card or a screen within the scene: counted apart, too.
    // Frame i's time runs from hook i - 1 to hook i: frame i - 1's draw (where new pictures
    // upload) and frame i's update (where cards are built and their pictures loaded).
    const auto loads = [&frames](size_t i) {
        return frames[i].textures > frames[i - 1].textures ||
               (i + 1 < frames.size() && frames[i + 1].textures > frames[i].textures);
    };
    long overWithoutLoads = 0, loading = 0;
    for (size_t k = 0; k < steady.size(); ++k) {
        if (loads(steadyIndex[k])) {
            ++loading;
            continue;
        }
        if (steady[k] > 3 * median) ++overWithoutLoads;
    }
    int w = 0, h = 0;
    std::sscanf(size.c_str(), "%dx%d", &w, &h);
    const double area = std::max(1.0, static_cast<double>(w) * h);
    if (outliers) {
        for (size_t k = 0; k < steady.size(); ++k) {
            if (steady[k] <= 3 * median) continue;
            const size_t i = steadyIndex[k];
            // Frame i's time runs from hook i - 1 to hook i: frame i - 1's draw and frame i's update.
            std::printf("  over 3 x median: frame %zu (%.1f s), %.3f ms, %d draw calls, %.2f frame areas, "
                        "pictures cached %zu -> %zu, clock %.6f to %.6f\n",
                        i, static_cast<double>(i) / 60.0, steady[k],
                        i + 1 < frames.size() ? frames[i + 1].drawCalls : 0,
                        i + 1 < frames.size() ? frames[i + 1].shaded / area : 0.0, frames[i - 1].textures,
                        frames[i].textures, frames[i - 1].at, frames[i].at);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("script exit %d, %zu frames at %s\n", code, frames.size(), size.c_str());
    std::printf("steady frames: median %.3f ms, p95 %.3f ms, worst %.3f ms, %ld over 3 x median (%.2f%%)\n",
                median, percentile(steady, 0.95), percentile(steady, 1.0), over,
                steady.empty() ? 0.0
                               : 100.0 * static_cast<double>(over) / static_cast<double>(steady.size()));
    std::printf("scene-building frames: %zu, worst %.3f ms\n", building.size(), percentile(building, 1.0));
    std::printf("steady frames that load pictures (build a card or a screen in the scene): %ld; the other "
                "steady frames: %ld over 3 x median\n",
                loading, overWithoutLoads);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    const auto report = [&](const char* what, const Busiest& b) {
        std::printf("%s: frame %zu, %.2f frame areas shaded, %d draw calls; each frame finished, "
                    "median of %d: %.3f ms, the same calls straight through SDL %.3f ms: %.3f x\n",
                    what, b.frame, b.shaded / area, b.drawCalls, repeats, b.gameMs, b.replayMs,
                    b.replayMs > 0 ? b.gameMs / b.replayMs : 0.0);
    };
    report("busiest frame", busiest);
    const auto overAreas = [&](double areas) {
        return std::count_if(frames.begin(), frames.end(),
                             [&](const Frame& f) { return f.shaded > areas * area; });
    };
    std::printf("frames over 2.5 frame areas: %ld of %zu (over 3: %ld, over 2: %ld)\n", overAreas(2.5),
                frames.size(), overAreas(3), overAreas(2));
    if (overLimit > 0) {
        // Runs of consecutive frames over the limit: where they are and how busy.
        for (size_t i = 0; i < frames.size();) {
            if (frames[i].shaded <= overLimit * area) {
                ++i;
                continue;
            }
            size_t j = i;
            double most = 0;
            while (j < frames.size() && frames[j].shaded > overLimit * area)
                most = std::max(most, frames[j++].shaded);
            std::printf("  frames %zu to %zu (%.1f to %.1f s) over %.2f frame areas, at most %.2f\n", i,
                        j - 1, static_cast<double>(i) / 60.0, static_cast<double>(j - 1) / 60.0, overLimit,
                        most / area);
            i = j;
        }
    }
    if (top > 0) {
        // The busiest frames of different moments: a frame within a second of a busier one
        // already listed is left out.
        std::vector<size_t> order(frames.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&frames](size_t a, size_t b) { return frames[a].shaded > frames[b].shaded; });
        std::vector<size_t> shown;
        for (size_t i : order) {
            if (shown.size() >= top) break;
            if (std::any_of(shown.begin(), shown.end(),
                            [i](size_t s) { return (i > s ? i - s : s - i) < 60; }))
                continue;
            shown.push_back(i);
            std::printf("  frame %zu (%.1f s): %.2f frame areas, %d draw calls\n", i,
                        static_cast<double>(i) / 60.0, frames[i].shaded / area, frames[i].drawCalls);
        }
    }
    for (const Busiest& b : chosen)
        report("chosen frame", b);
    // The calls of the busiest frame, or of the chosen frames when there are any.
    std::vector<const Busiest*> listed;
    for (const Busiest& b : chosen)
        listed.push_back(&b);
    if (listed.empty()) listed.push_back(&busiest);
    for (const Busiest* b : list ? listed : std::vector<const Busiest*>()) {
        std::printf("calls of frame %zu:\n", b->frame);
        for (const Call& c : b->calls) {
            // Area before clipping, in frame areas: where the shaded pixels go.
            double covered = 0;
            if (c.draw.kind == stage::RecordedDraw::Kind::Fill)
                covered = static_cast<double>(c.draw.fill.w) * c.draw.fill.h;
            for (size_t k = 0; k + 2 < c.indices.size(); k += 3) {
                const SDL_FPoint a = c.vertices[static_cast<size_t>(c.indices[k])].position;
                const SDL_FPoint b = c.vertices[static_cast<size_t>(c.indices[k + 1])].position;
                const SDL_FPoint d = c.vertices[static_cast<size_t>(c.indices[k + 2])].position;
                covered += std::abs(static_cast<double>(b.x - a.x) * (d.y - a.y) -
                                    static_cast<double>(d.x - a.x) * (b.y - a.y)) /
                           2;
            }
            std::printf("  %5.2f %s %s%s%s, %zu triangles\n", covered / area,
                        c.draw.kind == stage::RecordedDraw::Kind::Geometry ? "draw" : "fill", c.what.c_str(),
                        c.draw.surface ? " (into a target)" : "",
                        c.draw.blend == SDL_BLENDMODE_NONE ? " unblended" : "", c.indices.size() / 3);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return code;
}
