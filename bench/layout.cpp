// Load time of a large layout (about 400 nodes): cold (read and parse, then build) and warm (the
// parsed document cached, build only). Medians over repetitions.
#include "stage/base/Ref.h"
#include "stage/base/RefPtr.h"
#include "stage/core/FileUtils.h"
#include "stage/core/Log.h"
#include "stage/core/Node.h"
#include "stage/ui/LayoutReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// 40 panels of 9 children each: buttons, images, atlases, bars and plain nodes, no pictures.
std::string largeLayout() {
    // With the scene root this makes 1 + 40 + 40 * 9 = 401 nodes. Commas go before each entry
    // except the first, which keeps the text valid JSON.
    std::string s =
        R"({"layout": 1, "size": [640, 960], "root": {"type": "Node", "name": "Scene", "children": [)";
    for (int p = 0; p < 40; ++p) {
        if (p) s += ",";
        s += R"({"type": "Panel", "name": "Panel_)" + std::to_string(p) +
             R"(", "pos": [10, 20], "size": [300, 80], "bgColor": "#FFF6EC", "children": [)";
        // Types repeat every five children, so items 0 to 8 give two each of the first four types
        // and one LoadingBar.
        for (int c = 0; c < 9; ++c) {
            static const char* types[] = {"Button", "ImageView", "Node", "Sprite", "LoadingBar"};
            if (c) s += ",";
            s += R"({"type": ")" + std::string(types[c % 5]) + R"(", "name": "Item_)" + std::to_string(c) +
                 R"(", "tag": )" + std::to_string(c) + R"(, "pos": [)" + std::to_string(c * 30) +
                 R"(, 40], "scale": 1.5, "rotation": 10, "opacity": 200, "color": "#FF8FB1"})";
        }
        s += "]}";
    }
    // Item names repeat in every panel, so the track needs the path through Panel_3. Renaming
    // nodes in the loops above means changing this path too.
    s +=
        R"(]}, "animations": [{"name": "a", "frames": 60, "tracks": [{"node": "Panel_3/Item_2", "property": "position",
          "keys": [{"f": 0, "v": [0, 0]}, {"f": 60, "v": [10, 10]}]}]}]})";
    return s;
}

struct Setup {
    Setup() {
        stage::setLogLevel(stage::LogLevel::Error);
        // mkdtemp overwrites the X characters in place, so this must be a writable array. dir
        // points into it and is valid only inside the constructor.
        char pattern[] = "/tmp/tressmoor-bench-layout-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any benchmark reads it.
        std::ofstream(std::string(dir) + "/big.csb") << largeLayout();
        stage::FileUtils::getInstance()->setResourceDirectory(dir);
        stage::FileUtils::getInstance()->addSearchPath("res");
    }
};

void build(benchmark::State& state, bool cold) {
    // Built on the first call only and shared by both benchmarks, outside the timed loop.
    static Setup setup;
    for (auto _ : state) {
        if (cold) stage::ui::LayoutReader::purgeCache();
        stage::RefPtr<stage::Node> root = stage::ui::LayoutReader::createNode("big.csb");
        benchmark::DoNotOptimize(root.get());
        // The reference is dropped before the pool drains, so releasing the tree is timed too and
        // trees do not pile up between iterations.
        root = nullptr;
        stage::AutoreleasePool::drain();
    }
}

void BM_LayoutCold(benchmark::State& state) {
    build(state, true);
}
void BM_LayoutWarm(benchmark::State& state) {
    build(state, false);
}

} // namespace

BENCHMARK(BM_LayoutCold)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_LayoutWarm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK_MAIN();
