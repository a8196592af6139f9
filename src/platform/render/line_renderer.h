// A polyline drawn as a ribbon that faces the camera (kite strings, trails).
// Width and colour run from the start to the end along the line's length.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class LineRenderer : public Component {
  public:
    // Points of the line, in world space or in the object's space (see use_world_space).
    std::vector<Vec3> positions;
    // Width in world units at the first and at the last point.
    float start_width = 0.1f;
    float end_width = 0.1f;
    // Colour at the first and at the last point.
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 1};
    // False: positions are in the object's local space and follow its transform.
    bool use_world_space = true;
    // Ribbons never get thinner than this on the reference canvas, so a thin line
    // far away stays visible.
    float min_pixel_width = 1.5f;
    // Same meaning as MeshRenderer::sort_order.
    int sort_order = 0;
    // Fades toward the drawing camera's haze and thins with depth (distant strings).
    bool hazed = false;

    // Sets point i, growing the line when i is past its end.
    void set_position(size_t i, Vec3 p);
    // Resizes the line; new points start at the origin.
    void set_position_count(size_t n) { positions.resize(n); }
    // Number of points.
    size_t position_count() const { return positions.size(); }
    // Point i in world space.
    Vec3 world_position(size_t i) const;
};

}  // namespace eng
