// Paint-board work on the touch path, each as a median next to the memory-bandwidth floor: the
// time to memcpy the same bytes once. Reported counters: median_us, memcpy_us and x_memcpy.
//  - one stroke (412 stamps of a 32 x 32 brush) across the largest board (512 x 512), composing
//    what the player sees, plus the coverage check (the count the board keeps, as the room reads
//    it; checked once against a fresh count of every pixel);
//  - one pixel-exact overlap test of two hair-sized (400 x 400) sprites that overlap entirely
//    but whose opaque pixels interleave without meeting (the test has to look at every pixel).
#include "Custom/GraphicsBoard.h"
#include "Custom/PaintCoverage.h"
#include "Custom/PixelCollision.h"
#include "stage/base/Ref.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/Sprite.h"
#include "stage/render/Image.h"
#include "stage/render/Texture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int BOARD = 512, BRUSH = 32, HAIR = 400;

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Median time of one memcpy of `bytes`, in microseconds.
double memcpyMicros(size_t bytes) {
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    std::vector<double> times;
    for (int i = 0; i < 51; ++i) {
        const auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return medianOf(times);
}

void report(benchmark::State& state, const std::vector<double>& times, size_t bytes) {
    const double median = medianOf(times), floor = memcpyMicros(bytes);
    state.counters["median_us"] = median;
    state.counters["memcpy_us"] = floor;
    state.counters["x_memcpy"] = floor > 0 ? median / floor : 0;
}

std::string writePicture(const std::string& dir, const std::string& name, int w, int h, uint8_t alpha) {
    stage::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = x - w / 2, dy = y - h / 2;
            const bool inside = dx * dx + dy * dy < (w / 2) * (h / 2);
            image.setPixel(x, y, 255, 143, 177, inside ? alpha : 0);
        }
    const std::string path = dir + "/" + name + ".png";
    image.savePng(path);
    return path;
}

void StrokeAndCoverageOnLargestBoard(benchmark::State& state) {
    char pattern[] = "/tmp/tressmoor-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string picture = writePicture(dir, "face", BOARD, BOARD, 255);
    const std::string brush = writePicture(dir, "brush", BRUSH, BRUSH, 200);
    stage::RefPtr<GraphicsBoard> board = GraphicsBoard::Create(picture, brush, EGraphicsBoardMode::Stencil,
                                                               stage::Color4B(255, 255, 255, 255));
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    board->setAnchorPoint(stage::Vec2(0, 0));
    std::vector<double> times;
    size_t sink = 0;
    for (auto _ : state) {
        board->ClearRenderTexture();
        board->composedPixels();
        const auto t0 = Clock::now();
        board->BrushMove(stage::Vec2(50, 256), stage::Vec2(462, 256));
        const stage::Image& shown = board->composedPixels();
        // What the room's coverage check reads: the count the board keeps.
        const paint::CoverageCount count = board->coverage();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        sink += static_cast<size_t>(count.painted) + shown.data()[0];
    }
    benchmark::DoNotOptimize(sink);
    const paint::CoverageCount kept = board->coverage(),
                               counted = paint::countCoverage(board->render_texture(), board->getPicture(),
                                                              BOARD, BOARD);
    if (kept.painted != counted.painted || kept.opaque != counted.opaque)
        state.SkipWithError("the board's coverage count differs from a fresh count");
    // The stroke composes the picture and reads the layer; coverage reads layer and picture.
    report(state, times, static_cast<size_t>(BOARD) * BOARD * 4 * 2);
    board.reset();
    stage::AutoreleasePool::drain();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(StrokeAndCoverageOnLargestBoard)->Unit(benchmark::kMicrosecond)->Iterations(50);

stage::Sprite* hairSprite(int parity) {
    stage::Image image(HAIR, HAIR);
    for (int y = 0; y < HAIR; ++y)
        for (int x = 0; x < HAIR; ++x)
            image.setPixel(x, y, 120, 80, 40, (x + y) % 2 == parity ? 255 : 0);
    stage::Sprite* s = stage::Sprite::createWithTexture(stage::Texture::createWithImage(image, true));
    s->setAnchorPoint(stage::Vec2(0, 0));
    return s;
}

void PixelOverlapOfTwoHairSprites(benchmark::State& state) {
    stage::RefPtr<stage::Sprite> a = hairSprite(0), b = hairSprite(1);
    std::vector<double> times;
    int hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        hits += PixelCollision::getInstance()->collidesWithSprite(a.get(), b.get()) ? 1 : 0;
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    benchmark::DoNotOptimize(hits);
    if (hits != 0) state.SkipWithError("interleaved pixels must not collide");
    report(state, times, static_cast<size_t>(HAIR) * HAIR * 4 * 2);
    stage::AutoreleasePool::drain();
}
BENCHMARK(PixelOverlapOfTwoHairSprites)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
