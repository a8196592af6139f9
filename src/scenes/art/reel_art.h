// The spools ("firki") the line is wound on: a drum of wound line between two rims
// with spokes, fifteen of them in different line, rim and spoke colours.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace art {

struct SpoolLook {
    eng::Color drum{0.95f, 0.25f, 0.3f, 1};
    eng::Color rim{0.55f, 0.35f, 0.18f, 1};
    eng::Color spokes{0.4f, 0.25f, 0.12f, 1};
    // Spokes on each rim.
    int spoke_count = 4;
};

// Spools there are to choose from.
inline constexpr int kSpoolLooks = 15;

// The fifteen spools; the drum shows the line colour of the matching reel.
const std::array<SpoolLook, kSpoolLooks>& spool_looks();
// A spool turning about its own x axis, centred on its axle; `segments` around its
// round parts (a far-away spool needs few).
std::shared_ptr<eng::Mesh> make_spool(const SpoolLook& look, int segments = 16);

}  // namespace art
