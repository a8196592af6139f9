// The preference store: gets and sets per second (both served from memory), and the
// end-of-frame commit of a frame that changed 200 keys (one SQLite transaction).
//   ./build/store_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_pref_store.h"

namespace {

std::string bench_file(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "kite-store-bench";
    std::filesystem::create_directories(dir);
    std::string f = (dir / name).string();
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(f + s);
    return f;
}

// Key names like the game's: families with numbers in them.
std::vector<std::string> game_like_keys(int n) {
    std::vector<std::string> k;
    for (int i = 0; i < n; ++i)
        k.push_back("KITE_" + std::to_string(i % 15 + 1) + "_MODE_" + std::to_string(i / 15 + 1) +
                    "_BUY");
    return k;
}

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
void BM_StoreGetInt(benchmark::State& state) {
    eng::SqlitePrefStore s;
    s.open(bench_file("get.sqlite"));
    auto keys = game_like_keys(300);
    for (auto& k : keys) s.set_int(k, 1);
    s.commit();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.get_int(keys[i]));
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
void BM_StoreSetInt(benchmark::State& state) {
    eng::SqlitePrefStore s;
    s.open(bench_file("set.sqlite"));
    auto keys = game_like_keys(300);
    size_t i = 0;
    int v = 0;
    for (auto _ : state) {
        s.set_int(keys[i], ++v);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    s.commit();  // after the timed loop
}
BENCHMARK(BM_StoreSetInt);

// One frame's commit with N changed keys (ints, floats and strings mixed).
// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
void BM_StoreFrameCommit(benchmark::State& state) {
    eng::SqlitePrefStore s;
    s.open(bench_file("commit.sqlite"));
    const int n = static_cast<int>(state.range(0));
    auto keys = game_like_keys(n);
    int v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++v;
        for (int i = 0; i < n; ++i) {
            if (i % 3 == 0)
                s.set_int(keys[i], v);
            else if (i % 3 == 1)
                s.set_float(keys[i] + "F", v * 0.25f);
            else
                s.set_string(keys[i] + "S", std::to_string(v));
        }
        state.ResumeTiming();
        s.commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StoreFrameCommit)->Arg(1)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
