// The player's kite, built in code: the root carries the flight model, its rigid
// body and collider; the visual child swings; the line's end point sits at the
// bridle.
#pragma once

#include "scenes/art/kite_art.h"

namespace eng {
class Scene;
class Object;
}  // namespace eng

// Name under which the template is registered.
inline constexpr const char* kPlayerKiteTemplate = "PlayerKite";

// Builds the kite under `parent` and returns its root (named "Kite").
eng::Object& Build_Player_Kite(eng::Scene& scene, eng::Object* parent, const art::KiteDesign& design);
