// Cost of one simulated frame of the play scene: the headless game (no drawing) and
// the windowed game's CPU side (3D projection and UI into the draw list).
#include <benchmark/benchmark.h>

#include "bench_scene.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_PlayAreaFrameHeadless(benchmark::State& state) {
    BenchScene scene(false);
    const auto rebuilds_before = scene.engine->index().rebuilds();
    for (auto _ : state) {
        scene.engine->frame(1.0 / 60.0);
        // Keep the kite busy so every branch of the flight model runs.
        if (scene.engine->time().frame_count() % 20 == 0 && Player_Camera::instance)
            Player_Camera::instance->BT_DHIL_Button();
    }
    // How often a frame changed the trees enough to rebuild the engine's component lists.
    state.counters["index_rebuilds"] =
        benchmark::Counter(static_cast<double>(scene.engine->index().rebuilds() - rebuilds_before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayAreaFrameHeadless)->Unit(benchmark::kMicrosecond);

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_PlayAreaFrameWithDrawList(benchmark::State& state) {
    BenchScene scene(true);
    for (auto _ : state) scene.engine->frame(1.0 / 60.0);
    state.counters["triangles"] = static_cast<double>(scene.render->draw_list().triangle_count());
}
BENCHMARK(BM_PlayAreaFrameWithDrawList)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
