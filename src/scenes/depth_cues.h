// The depth cues of the play scenes' sky: the haze that pales distant computer kites
// and thins their strings, and the soft shadow every kite casts on the roofs below.
#pragma once

#include <vector>

#include "scenes/art/city_art.h"

namespace eng {
class Scene;
class Object;
}  // namespace eng
struct PlayBuild;

// Gives a city the map of its roof tops that shadows fall on.
void attach_roof_map(eng::Object& city, const std::vector<art::FlyerRoof>& roof_tops);
// Builds under `parent` the soft shadow of `kite`, whose shadow touching a roof is
// `size` in radius, and returns the object carrying its behaviour.
eng::Object& build_kite_shadow(eng::Scene& scene, eng::Object* parent, eng::Object& kite,
                               float size);
// The haze and the player's kite's shadow, wired to the scene `b` built (its camera, sky
// and kite).
void build_depth_cues(PlayBuild& b);
