// Cutting a convex polygon by an axis-aligned line: what the UI's shapes use to leave a
// hole for what covers them, and what measurements of a frame use to keep only the part
// of a triangle on the canvas.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace eng {

// The part of a convex polygon on one side of an axis-aligned line: where p[axis] is
// at least `at` (`above`) or at most it.
std::vector<Vec2> clip_side(const std::vector<Vec2>& poly, int axis, float at, bool above);

}  // namespace eng
