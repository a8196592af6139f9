// The skies around the play space: a dome shaded from the zenith to a haze at the
// horizon, a sun and drifting cloud banks, painted into one mesh per sky so the whole
// sky can turn slowly as one (RotateSky).
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace eng {
class Scene;
class Random;
class Object;
}  // namespace eng

namespace art {

struct SkyLook {
    eng::Color zenith{0.16f, 0.42f, 0.82f, 1};
    eng::Color horizon{0.82f, 0.9f, 0.97f, 1};
    eng::Color below{0.78f, 0.74f, 0.66f, 1};  // haze under the horizon
    eng::Color sun{1.0f, 0.96f, 0.78f, 1};
    eng::Color cloud{1, 1, 1, 0.92f};
    // Direction toward the sun (need not be unit length) and its disc's radius.
    eng::Vec3 sun_dir{-0.5f, 0.55f, 1};
    float sun_radius = 34;
    // Cloud banks and how high they may float.
    int clouds = 9;
    float cloud_top = 260;
};

// Skies there are to choose from.
inline constexpr int kSkyLooks = 4;

// The skies: a clear morning, a golden evening, a hazy afternoon, a pink dusk.
const std::array<SkyLook, kSkyLooks>& sky_looks();
// One sky as a single mesh: dome, sun and clouds.
std::shared_ptr<eng::Mesh> make_sky(const SkyLook& look, eng::Random& rng);
// Builds the sky root "Sky" with its dome object "SkyDome" (wearing `look`) and returns
// the dome object.
eng::Object& build_sky(eng::Scene& scene, eng::Random& rng, const SkyLook& look = {});

}  // namespace art
