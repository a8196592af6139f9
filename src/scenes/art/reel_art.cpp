/*
 * Holds the table of spool colours and builds a spool from one entry. The table is filled once and
 * handed out by reference; make_spool merges drum, rims and spokes into a single mesh whose axle
 * lies along x.
 */
#include "scenes/art/reel_art.h"

#include "platform/render/mesh_builder.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {
eng::Color rgb(int r, int g, int b) {
    return eng::Color::rgb8(r, g, b);
}
}  // namespace

const std::array<SpoolLook, kSpoolLooks>& spool_looks() {
    static const std::array<SpoolLook, kSpoolLooks> looks = [] {
        // The line colours of the reels, wound on the drums.
        const eng::Color drums[kSpoolLooks] = {
            rgb(136, 136, 136), rgb(4, 72, 157),   rgb(106, 81, 40),   rgb(214, 37, 226),
            rgb(173, 210, 70),  rgb(35, 182, 235), rgb(61, 210, 61),   rgb(125, 25, 255),
            rgb(139, 216, 54),  rgb(207, 15, 255), rgb(113, 108, 6),   rgb(139, 104, 149),
            rgb(0, 168, 92),    rgb(108, 190, 0),  rgb(185, 202, 103),
        };
        // Plain wood, red lacquer, green paint, blue paint, gilt.
        const eng::Color rims[5] = {rgb(140, 90, 46), rgb(190, 30, 40), rgb(30, 130, 70),
                                    rgb(40, 70, 170), rgb(220, 170, 40)};
        const eng::Color spokes[5] = {rgb(100, 64, 30), rgb(250, 210, 60), rgb(240, 240, 230),
                                      rgb(250, 250, 250), rgb(120, 40, 20)};
        std::array<SpoolLook, kSpoolLooks> l{};
        for (int i = 0; i < kSpoolLooks; ++i) {
            l[i].drum = drums[i];
            l[i].rim = rims[i % 5];
            // Shifts the spoke colour one step further with each group of five, so a rim colour
            // never meets the same spokes twice: rim 0 gets spokes 0, 1 and 2 at i = 0, 5 and 10.
            l[i].spokes = spokes[(i / 5 + i) % 5];
            // Keep these even, because make_spool halves the count.
            l[i].spoke_count = i < 5 ? 4 : (i < 10 ? 6 : 8);
        }
        return l;
    }();
    return looks;
}

std::shared_ptr<eng::Mesh> make_spool(const SpoolLook& look, int segments) {
    auto mesh = std::make_shared<eng::Mesh>();
    const eng::Quat axle = eng::Quat::euler(0, 0, 90);  // cylinders stand on y; the axle is x
    append(*mesh, *eng::make_cylinder(0.075f, 0.16f, segments), look.drum, {}, axle);
    // Centred at 0.09 and 0.02 thick, a rim starts at 0.08, just where the drum ends.
    for (float x : {-0.09f, 0.09f})
        append(*mesh, *eng::make_cylinder(0.11f, 0.02f, segments), look.rim, {x, 0, 0}, axle);
    // Spokes make the turning visible.
    const int half = look.spoke_count / 2;
    // One box runs right across the rim and so makes two spokes: a count of 6 gives 3 boxes at 0,
    // 60 and 120 degrees, while 5 would give only 4 spokes. Below 2 the loop does not run, so
    // nothing is divided by zero.
    for (int i = 0; i < half; ++i) {
        eng::Quat turn = eng::Quat::euler(180.0f / half * i, 0, 0);
        for (float x : {0.1f, -0.1f})
            append(*mesh, *eng::make_box({0.012f, 0.2f, 0.02f}), look.spokes,
                   turn * eng::Vec3{x, 0, 0}, turn);
    }
    return mesh;
}

}  // namespace art
