// Frames per second of the real renderer at 1280x720: the play scene's draw list
// drawn into a window and presented (run under Xvfb: scripts/bench.sh does).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scene.h"
#include "platform/backend/sdl/sdl_bench.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowDraw1280x720(benchmark::State& state) {
    BenchScene scene(true);
    eng::SdlWindow window;
    eng::SdlWindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;  // measure the drawing, not the display's refresh
    std::string why;
    if (!window.open(o, &why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    eng::SdlRenderer drawer(window.sdl_renderer());
    const eng::DrawList& list = scene.render->draw_list();
    double total_ms = 0;
    int batches = 0;
    for (auto _ : state) {
        double ms = eng::mean_window_draw_ms(window, drawer, list, 10);
        if (ms < 0) {
            state.SkipWithError("drawing failed");
            break;
        }
        total_ms += ms;
        ++batches;
    }
    if (batches > 0) {
        state.counters["ms_per_frame"] = total_ms / batches;
        state.counters["fps"] = 1000.0 / (total_ms / batches);
    }
    state.SetLabel(window.renderer_name());
}
BENCHMARK(BM_WindowDraw1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
