/*
 * Stores points as given and converts them to world space on reading.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/object.h"

namespace eng {

void LineRenderer::set_position(size_t i, Vec3 p) {
    // Any skipped points start at the origin.
    if (i >= positions.size()) positions.resize(i + 1);
    positions[i] = p;
}

Vec3 LineRenderer::world_position(size_t i) const {
    return use_world_space ? positions[i] : object().transform_point(positions[i]);
}

}  // namespace eng
