// Which computer kite the player should fight next: of the kites still flying, the one
// whose line passes nearest the player's kite. The target marker and the depth hint
// both follow it, so they never point at two different kites.
#pragma once

#include "platform/core/math.h"

class AI_FlyingKite;

namespace Fight_Target {

// The flying computer kite whose line passes nearest `kite`, or null when none flies.
AI_FlyingKite* Nearest(eng::Vec3 kite);
// The point of that kite's line nearest `kite`.
eng::Vec3 Nearest_Point(const AI_FlyingKite& target, eng::Vec3 kite);

}  // namespace Fight_Target
