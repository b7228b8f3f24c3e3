// Exec to the first drawn frame: the game started headless on a one-frame script, against the
// floor any start has to pay, measured in the same run: a process that brings SDL and GL up the
// way the game's renderer does and draws one finished frame, plus a process that decodes the
// logo screen's pictures. The three are run interleaved, each run timed from spawn to exit;
// prints the medians, the game's ratio to the floor and the spread of that ratio.
//   bench_startup [--runs N] [--game PATH] [--compare PATH] [--res DIR] [--lang zh|en]
// --compare times a second build of the game (an older one, say) interleaved with the first.
#include "Stats.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The pictures the logo screen draws in its first frame, in both languages' sets.
const char* const LOGO_PICTURES[] = {
    "logo/logo_bg.png",
    "logo/logo_loading.png",
    "logo/loading.png",
    "logo/loading_dot_rose.png",
    "logo/loading_dot_mint.png",
    "logo/loading_dot_lavender.png",
    "particle/particle_sparkle.png",
    "imgs/xinzeng/ShapImage.png",
    "UI_CH/logo_loading.png",
};

int floorGl() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") index = i;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect all{0, 0, 640, 960};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRectF(renderer, &all);
    SDL_RenderFlush(renderer);
    if (auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) finish();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int floorPng(const std::string& res) {
    for (const char* name : LOGO_PICTURES) {
        SDL_Surface* loaded = IMG_Load((res + "/" + name).c_str());
        if (!loaded) return 1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return 1;
        SDL_FreeSurface(rgba);
    }
    return 0;
}

// Spawns argv and waits for it; returns the milliseconds from spawn to exit, or a negative
// number when it could not start or failed.
double timeProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

using bench::median;
using bench::spread;

} // namespace

int main(int argc, char** argv) {
    std::string res = TRESSMOOR_SOURCE_RES, lang = "zh", game, compare;
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--floor-gl") return floorGl();
        if (flag == "--floor-png" && i + 1 < argc) return floorPng(argv[i + 1]);
        if (i + 1 >= argc) break;
        if (flag == "--runs")
            runs = std::max(1, std::atoi(argv[++i]));
        else if (flag == "--game")
            game = argv[++i];
        else if (flag == "--compare")
            compare = argv[++i];
        else if (flag == "--res")
            res = argv[++i];
        else if (flag == "--lang")
            lang = argv[++i];
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return 1;
    if (game.empty()) game = (self.parent_path().parent_path() / "bin" / "tressmoor").string();
    char pattern[] = "/tmp/tressmoor-startup-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return 1;
    const std::string script = std::string(dir) + "/one-frame.txt";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("wait 0.02\n", f);
        std::fclose(f);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each game build gets its own data folder.
    auto gameArgs = [&](const std::string& program, const char* data) {
        return std::vector<std::string>{
            program,  "--headless", "--res",    res,   "--data-dir", std::string(dir) + "/" + data,
            "--lang", lang,         "--script", script};
    };
    std::vector<std::vector<std::string>> processes = {
        gameArgs(game, "data"), {self.string(), "--floor-gl"}, {self.string(), "--floor-png", res}};
    if (!compare.empty()) processes.push_back(gameArgs(compare, "data-compare"));
    // The first start makes the store; every timed start opens an existing one, as a player's does.
    // The starts before the timed ones also fill Mesa's shader disk cache, as a player's earlier
    // starts have. One start is not enough: a fresh cache held 24, 27 and then 28 entries after
    // one, two and three starts of the game, and a start that misses compiles some of the first
    // frame's shaders again (under callgrind, whose processor gets keys of its own, three misses
    // were 230 M of the main thread's 540 M instructions).
    for (int warm = 0; warm < 3; ++warm)
        for (const auto& p : processes)
            if (timeProcess(p) < 0) {
                std::fprintf(stderr, "bench_startup: %s failed\n", p[0].c_str());
                return 1;
            }
    const size_t n = processes.size();
    std::vector<std::vector<double>> ms(n);
    std::vector<double> ratios, compareRatios;
    for (int run = 0; run < runs; ++run) {
        // Each run starts with a different process, so drifting load is shared out.
        std::vector<double> t(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t w = (static_cast<size_t>(run) + k) % n;
            t[w] = timeProcess(processes[w]);
            if (t[w] < 0) return 1;
            ms[w].push_back(t[w]);
        }
        ratios.push_back(t[0] / (t[1] + t[2]));
        if (n > 3) compareRatios.push_back(t[3] / (t[1] + t[2]));
    }
    std::printf("exec to first drawn frame, %d interleaved runs (medians; spread = interquartile width)\n",
                runs);
    std::printf("%12s %12s %12s %12s %18s\n", "game ms", "SDL+GL ms", "PNGs ms", "floor ms",
                "ratio (spread)");
    const double floorMs = median(ms[1]) + median(ms[2]);
    std::printf("%12.1f %12.1f %12.1f %12.1f %10.3f (%5.3f)\n", median(ms[0]), median(ms[1]), median(ms[2]),
                floorMs, median(ratios), spread(ratios));
    if (n > 3)
        std::printf("%12.1f %12s %12s %12s %10.3f (%5.3f)  %s\n", median(ms[3]), "", "", "",
                    median(compareRatios), spread(compareRatios), compare.c_str());
    fs::remove_all(dir, ec);
    return 0;
}
