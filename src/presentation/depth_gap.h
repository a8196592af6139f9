// How far in depth the player's kite stands from another kite's line, as the player
// sees it: along the view ray from the eye through the kite, the point of the line
// that passes nearest that ray, how far beside the ray it passes and how much deeper
// (positive: the line lies behind the kite) or shallower it is than the kite.
#pragma once

#include "platform/core/math.h"

struct DepthGap {
    // The point of the line nearest the view ray through the kite.
    eng::Vec3 point;
    // World units between that point and the view ray.
    float beside = 0;
    // Depth of that point along the view ray minus the kite's depth; positive: the line
    // is farther than the kite (the kite is in front of it).
    float gap = 0;
};

// The gap between the kite at `kite`, seen from `eye`, and the line from `a` to `b`.
DepthGap depth_gap(eng::Vec3 eye, eng::Vec3 kite, eng::Vec3 a, eng::Vec3 b);
