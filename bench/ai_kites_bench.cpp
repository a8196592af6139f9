// Cost of one simulated frame of the play scene with 1, 10 and 50 computer kites in
// the sky: the headless game (flight models, sequences, flyers, fight detectors and
// physics) and the windowed game's CPU side (3D projection and UI into the draw list).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_scene.h"
#include "flight/AI_FlyingKite.h"
#include "flight/Kite_Spawner.h"
#include "platform/core/object.h"
#include "scenes/art/city_art.h"
#include "scenes/kite_template.h"

namespace {

// Replaces the scene's own computer kites by `count` kites on the flyers' roofs (a
// few steps apart when several share a roof), then lets them fly out for a while.
void fill_sky(BenchScene& scene, int count) {
    eng::Engine& e = *scene.engine;
    for (auto& root : e.active_scene().roots())
        if (root->get<Kite_Spawner>() || root->name() == "AI_Kite_Root") e.destroy(*root);
    e.frames(1);
    const auto& roofs = art::flyer_roofs();
    for (int i = 0; i < count; ++i) {
        const art::FlyerRoof& r = roofs[i % roofs.size()];
        const float shift = static_cast<float>(i / roofs.size()) * 1.6f - 3;
        e.instantiate(kAIKiteTemplate, r.top + eng::Vec3{shift, 0, shift * 0.5f},
                      eng::Quat::identity());
    }
    e.frames(300);  // the kites are out on their lines
}

void run(benchmark::State& state, bool draw) {
    BenchScene scene(draw);
    fill_sky(scene, static_cast<int>(state.range(0)));
    const auto rebuilds_before = scene.engine->index().rebuilds();
    for (auto _ : state) scene.engine->frame(1.0 / 60.0);
    // How often a frame changed the trees enough to rebuild the engine's component lists.
    state.counters["index_rebuilds"] =
        benchmark::Counter(static_cast<double>(scene.engine->index().rebuilds() - rebuilds_before),
                           benchmark::Counter::kAvgIterations);
    state.counters["kites"] = static_cast<double>(AI_FlyingKite::Live().size());
    if (draw)
        state.counters["triangles"] =
            static_cast<double>(scene.render->draw_list().triangle_count());
}

}  // namespace

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_AiKitesFrameHeadless(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_AiKitesFrameHeadless)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_AiKitesFrameWithDrawList(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_AiKitesFrameWithDrawList)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
