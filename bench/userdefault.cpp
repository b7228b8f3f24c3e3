// Cost of the store's save path: the game sets one key and flushes at once on every save.
#include "stage/core/UserDefault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Google Benchmark runs SetUp before a benchmark run and TearDown after it, so the loops below
// time neither opening nor removing the store.
class StoreFixture : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State&) override {
        std::string pattern = (fs::temp_directory_path() / "tressmoor-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        // The path is set before getInstance, so the instance the loops use belongs to this run's
        // file.
        stage::UserDefault::setStorePath(dir_ + "/UserDefault.sqlite");
        store = stage::UserDefault::getInstance();
    }
    void TearDown(const benchmark::State&) override {
        // The singleton goes before its folder does; store is fetched anew by the next SetUp.
        stage::UserDefault::destroyInstance();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    stage::UserDefault* store = nullptr;

  private:
    std::string dir_;
};

BENCHMARK_DEFINE_F(StoreFixture, SetAndFlushOneInt)(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        // The value rises on each pass, so no write repeats the one before it.
        store->setIntegerForKey("TotalGoldSum", ++value);
        store->flush();
    }
}
BENCHMARK_REGISTER_F(StoreFixture, SetAndFlushOneInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true); // mean, median and spread of the repetitions

// One pass covers 100 keys, strItem0 to strItem99, so the reported time is for the batch,
// including building the key names.
BENCHMARK_DEFINE_F(StoreFixture, HundredSetsThenOneFlush)(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            store->setIntegerForKey(("strItem" + std::to_string(i)).c_str(), ++value);
        store->flush();
    }
}
BENCHMARK_REGISTER_F(StoreFixture, HundredSetsThenOneFlush)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
