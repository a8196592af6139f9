// The city of rooftops the kites fly over: the player's own roof under the camera,
// rows of flat-roofed houses in the colours of an old city, water tanks and stair
// huts on the roofs, and the ground far below (tagged "Ground").
#pragma once

#include "platform/core/math.h"

namespace eng {
class Scene;
class Random;
class Object;
}  // namespace eng

namespace art {

struct CityLook {
    // House colours drawn at random.
    eng::Color palette[8] = {{0.93f, 0.74f, 0.62f, 1}, {0.55f, 0.8f, 0.78f, 1},
                             {0.95f, 0.9f, 0.75f, 1},  {0.85f, 0.6f, 0.3f, 1},
                             {0.7f, 0.8f, 0.92f, 1},   {0.96f, 0.95f, 0.92f, 1},
                             {0.78f, 0.45f, 0.35f, 1}, {0.9f, 0.8f, 0.45f, 1}};
    eng::Color ground{0.52f, 0.47f, 0.4f, 1};
    eng::Color own_roof{0.8f, 0.7f, 0.55f, 1};
};

// World height of the ground's top surface.
inline constexpr float kGroundTop = -12;

// Builds the city under a root named "City"; the player's roof top lies at `roof_top`
// around `roof_centre` (x, z).
void build_city(eng::Scene& scene, eng::Random& rng, eng::Vec3 roof_centre, float roof_top,
                const CityLook& look = {});

}  // namespace art
