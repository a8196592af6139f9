// Frames per second of the real renderer at 1280x720: the play scene's draw list
// drawn into a window and presented (run under Xvfb: scripts/bench.sh does), beside a
// floor: a list with the same number of triangles that covers the canvas exactly once,
// opaque, plus one full-screen see-through quad, drawn and presented the same way. The
// ratio of the two says how much of the frame is the scene's own overdraw and batching.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "platform/backend/sdl/sdl_bench.h"
#include "platform/backend/sdl/sdl_gl_scene.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/core/convex_clip.h"

namespace {

// The floor list: a grid of `triangles` opaque triangles (rounded up to whole cells)
// tiling the reference canvas once, then a full-screen quad at half alpha.
eng::DrawList floor_list(size_t triangles) {
    eng::DrawList list;
    const int cells = static_cast<int>((triangles + 1) / 2);
    const int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(cells * 16.0 / 9.0))));
    const int rows = std::max(1, (cells + cols - 1) / cols);
    const float w = 1920.0f / static_cast<float>(cols), h = 1080.0f / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            eng::Color col{0.3f + 0.4f * static_cast<float>(c % 2), 0.5f,
                           0.3f + 0.4f * static_cast<float>(r % 2), 1};
            float x0 = w * static_cast<float>(c), y0 = h * static_cast<float>(r);
            eng::DrawVertex a{{x0, y0}, col, {}, 0.5f}, b{{x0 + w, y0}, col, {}, 0.5f};
            eng::DrawVertex d{{x0, y0 + h}, col, {}, 0.5f}, e{{x0 + w, y0 + h}, col, {}, 0.5f};
            list.triangle(a, b, e, nullptr, eng::DrawCommand::Pass::Opaque);
            list.triangle(a, e, d, nullptr, eng::DrawCommand::Pass::Opaque);
        }
    list.quad({0, 0}, {1920, 1080}, eng::Color{1, 1, 1, 0.5f});
    return list;
}

// The part of a triangle inside the reference canvas, in canvas pixels: what the GPU
// shades of it (the rest is clipped away before any pixel is touched).
double on_canvas_area(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) {
    std::vector<eng::Vec2> poly = eng::clip_side(
        eng::clip_side(eng::clip_side(eng::clip_side({a, b, c}, 0, 0, true), 0, 1920, false), 1,
                       0, true),
        1, 1080, false);
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        eng::Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::abs(area) / 2;
}

// Canvases' worth of pixels the list's triangles cover on the canvas: of the 3D pass's
// opaque and see-through batches, and of the UI.
void count_coverage(benchmark::State& state, const eng::DrawList& list) {
    double opaque = 0, blended = 0, ui = 0;
    for (const eng::DrawCommand& c : list.commands)
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            double area = on_canvas_area(c.vertices[i].pos, c.vertices[i + 1].pos,
                                         c.vertices[i + 2].pos) /
                          (1920.0 * 1080.0);
            (c.pass == eng::DrawCommand::Pass::Overlay  ? ui
             : c.pass == eng::DrawCommand::Pass::Opaque ? opaque
                                                        : blended) += area;
        }
    state.counters["screens_opaque"] = opaque;
    state.counters["screens_blended"] = blended;
    state.counters["screens_ui"] = ui;
}

struct BenchWindow {
    eng::SdlWindow window;
    std::unique_ptr<eng::SdlRenderer> drawer;
    std::string why;

    BenchWindow() {
        eng::SdlWindowOptions o;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;  // measure the drawing, not the display's refresh
        if (window.open(o, &why))
            drawer = std::make_unique<eng::SdlRenderer>(window.sdl_renderer());
    }
};

void run(benchmark::State& state, BenchWindow& w, const eng::DrawList& list,
         const std::string& what = "") {
    if (!w.drawer) {
        state.SkipWithError(("no window: " + w.why).c_str());
        return;
    }
    double total_ms = 0;
    int batches = 0;
    for (auto _ : state) {
        double ms = eng::mean_window_draw_ms(w.window, *w.drawer, list, 10);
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
    state.counters["triangles"] = static_cast<double>(list.triangle_count());
    count_coverage(state, list);
    if (const eng::SdlGlScene* gl = w.drawer->gl_scene()) {
        state.counters["gl_draw_calls"] = gl->last_stats().draw_calls;
        state.counters["gl_texture_binds"] = gl->last_stats().texture_binds;
        state.counters["gl_ui_draw_calls"] = gl->last_stats().overlay_draw_calls;
        state.counters["gl_culled"] = gl->last_stats().culled_triangles;
        state.counters["gl_hidden"] = gl->last_stats().hidden_triangles;
    }
    state.SetLabel(what + w.window.renderer_name() + (w.drawer->gl_scene() ? " + GL scene" : ""));
}

}  // namespace

// Google Benchmark's own naming: the name shows in every report.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowDraw1280x720(benchmark::State& state) {
    BenchScene scene(true);
    BenchWindow w;
    run(state, w, scene.render->draw_list());
}
BENCHMARK(BM_WindowDraw1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same scene once the lesson and the objective dialog are closed: the frame of play.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowDrawInPlay1280x720(benchmark::State& state) {
    BenchScene scene(true, true);
    BenchWindow w;
    run(state, w, scene.render->draw_list(), "in play, ");
}
BENCHMARK(BM_WindowDrawInPlay1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same list split in two: its 3D pass alone, and the UI drawn over it alone.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowDrawPart1280x720(benchmark::State& state) {
    BenchScene scene(true);
    BenchWindow w;
    eng::DrawList part = scene.render->draw_list();
    const bool scene_part = state.range(0) == 0;
    std::erase_if(part.commands, [&](const eng::DrawCommand& c) {
        bool in_3d = c.kind == eng::DrawCommand::Kind::Triangles &&
                     c.pass != eng::DrawCommand::Pass::Overlay;
        return in_3d != scene_part;
    });
    // Without the UI nothing paints over the 3D pass.
    part.occluders.clear();
    run(state, w, part, scene_part ? "3D pass, " : "UI, ");
}
BENCHMARK(BM_WindowDrawPart1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->ArgName("ui")
    ->Arg(0)
    ->Arg(1);

// The frame and its floors in turns, ten frames of each at a time, in one window: on a
// shared machine the speed drifts over seconds, and turns put all under the same drift,
// so their ratio holds still where the benchmarks' own figures, taken apart, do not.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowDrawBesideFloor1280x720(benchmark::State& state) {
    const bool in_play = state.range(0) != 0;
    BenchScene scene(true, in_play, state.range(0) == 2);
    BenchWindow w;
    if (!w.drawer) {
        state.SkipWithError(("no window: " + w.why).c_str());
        return;
    }
    const eng::DrawList& list = scene.render->draw_list();
    const eng::DrawList floor = floor_list(list.triangle_count());
    // The renderer leaves out triangles that cannot show: beside the floor of the list's
    // triangles, one of only those it sends to GL.
    int sent = static_cast<int>(list.triangle_count());
    if (const eng::SdlGlScene* gl = w.drawer->gl_scene()) {
        eng::mean_window_draw_ms(w.window, *w.drawer, list, 1);
        sent = gl->last_stats().sent_triangles;
    }
    const eng::DrawList sent_floor = floor_list(static_cast<size_t>(sent));
    double frame_ms = 0, floor_ms = 0, sent_floor_ms = 0;
    int batches = 0;
    for (auto _ : state) {
        double a = eng::mean_window_draw_ms(w.window, *w.drawer, list, 10);
        double b = eng::mean_window_draw_ms(w.window, *w.drawer, floor, 10);
        double c = eng::mean_window_draw_ms(w.window, *w.drawer, sent_floor, 10);
        if (a < 0 || b < 0 || c < 0) {
            state.SkipWithError("drawing failed");
            break;
        }
        frame_ms += a;
        floor_ms += b;
        sent_floor_ms += c;
        ++batches;
    }
    if (batches > 0) {
        state.counters["ms_per_frame"] = frame_ms / batches;
        state.counters["floor_ms"] = floor_ms / batches;
        state.counters["ratio"] = frame_ms / floor_ms;
        state.counters["sent_triangles"] = sent;
        state.counters["ratio_to_sent_floor"] = frame_ms / sent_floor_ms;
        state.counters["fps"] = 1000.0 / (frame_ms / batches);
    }
    const char* what[] = {"first frames, ", "in play, lesson card up, ", "in play, "};
    state.SetLabel(what[state.range(0)] + w.window.renderer_name());
}
// 0: the first frames of a first level (lesson over the objective dialog); 1: in play,
// the fight lesson's card over the city; 2: in play with the card closed.
BENCHMARK(BM_WindowDrawBesideFloor1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->ArgName("in_play")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2);

// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowFloor1280x720(benchmark::State& state) {
    BenchScene scene(true);
    BenchWindow w;
    run(state, w, floor_list(scene.render->draw_list().triangle_count()));
}
BENCHMARK(BM_WindowFloor1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

// The floor of the frame of play: as many triangles as it has.
// NOLINTNEXTLINE(readability-identifier-naming)
static void BM_WindowFloorInPlay1280x720(benchmark::State& state) {
    BenchScene scene(true, true);
    BenchWindow w;
    run(state, w, floor_list(scene.render->draw_list().triangle_count()), "in play, ");
}
BENCHMARK(BM_WindowFloorInPlay1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

BENCHMARK_MAIN();
