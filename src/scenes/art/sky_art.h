// The sky around the play space: a dome shaded from deep blue overhead to a warm
// haze at the horizon, a sun and drifting cloud banks far away.
#pragma once

#include "platform/core/math.h"

namespace eng {
class Scene;
class Random;
}  // namespace eng

namespace art {

struct SkyLook {
    eng::Color zenith{0.16f, 0.42f, 0.82f, 1};
    eng::Color horizon{0.82f, 0.9f, 0.97f, 1};
    eng::Color below{0.78f, 0.74f, 0.66f, 1};  // haze under the horizon
    eng::Color sun{1.0f, 0.96f, 0.78f, 1};
};

// Builds the dome, sun and clouds as objects of `scene` under a root named "Sky".
void build_sky(eng::Scene& scene, eng::Random& rng, const SkyLook& look = {});

}  // namespace art
