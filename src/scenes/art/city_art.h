// The cities of rooftops the kites fly over. Each is a complete environment: the
// player's own roof under the camera, rows of flat-roofed houses in the colours of
// its kind of old city with the roof furniture and landmarks that set it apart, the
// roofs where the computer kites' flyers stand, and the ground far below (tagged
// "Ground").
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace eng {
class Scene;
class Random;
class Object;
}  // namespace eng

namespace art {

struct CityLook {
    // What sets a city apart besides its colours.
    enum class Style {
        OldCity,     // water tanks and stair huts on ochre and sea-green houses
        WalledCity,  // brick and sandstone, little domes, a great mosque and minarets far off
        PinkCity,    // pink and terracotta houses, domed roof pavilions, hills behind
    } style = Style::OldCity;
    // Name of the environment's root object.
    const char* name = "Environment_OldCity";
    // House colours drawn at random.
    eng::Color palette[8] = {{0.93f, 0.74f, 0.62f, 1}, {0.55f, 0.8f, 0.78f, 1},
                             {0.95f, 0.9f, 0.75f, 1},  {0.85f, 0.6f, 0.3f, 1},
                             {0.7f, 0.8f, 0.92f, 1},   {0.96f, 0.95f, 0.92f, 1},
                             {0.78f, 0.45f, 0.35f, 1}, {0.9f, 0.8f, 0.45f, 1}};
    eng::Color ground{0.52f, 0.47f, 0.4f, 1};
    eng::Color own_roof{0.8f, 0.7f, 0.55f, 1};
    eng::Color window{0.25f, 0.22f, 0.25f, 1};
};

// A roof a computer kite's flyer stands on (or any flat roof top): the centre of its
// top and its footprint.
struct FlyerRoof {
    eng::Vec3 top;
    eng::Vec2 size;
};

// World height of the ground's top surface.
inline constexpr float kGroundTop = -12;
// Environments there are to choose from.
inline constexpr int kCityLooks = 3;

// The environments, one look each.
const std::array<CityLook, kCityLooks>& city_looks();
// The roofs every environment keeps for the computer kites' flyers, nearest first.
const std::vector<FlyerRoof>& flyer_roofs();

// Builds a city under a root named `look.name` and returns the root; the player's
// roof top lies at `roof_top` around `roof_centre` (x, z). `roof_tops`, when given,
// gets the flat top of every house it builds (where a kite's shadow may fall).
eng::Object& build_city(eng::Scene& scene, eng::Random& rng, eng::Vec3 roof_centre, float roof_top,
                        const CityLook& look = {}, std::vector<FlyerRoof>* roof_tops = nullptr);

}  // namespace art
