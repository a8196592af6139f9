/*
 * Builds a sky as one vertex-coloured mesh and places it in a scene. make_sky lays down the dome,
 * then the sun, then the clouds, the latter two as flat shapes turned inward by add_facing;
 * build_sky wraps the result in an unlit renderer under a root object. The random generator is
 * used just for the clouds, and its draws happen in a fixed order, so the same generator state and
 * look give the same sky.
 */
#include "scenes/art/sky_art.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

// The sun stands at 800 and the clouds at horizontal distances of 450 to 700, so this must stay
// larger to keep the dome behind them.
constexpr float kDomeRadius = 900;

void add_dome(eng::Mesh& m, const SkyLook& look) {
    const int rings = 10, segments = 24;
    // Indices are offset by the vertices already in the mesh, so the dome can be added to a mesh
    // that is not empty.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    // Rings from 20 degrees below the horizon to the zenith.
    for (int r = 0; r <= rings; ++r) {
        // Rings are 11 degrees apart: -20, -9, 2 and so on up to 90.
        float elev = (-20.0f + 110.0f * r / rings) * eng::kDegToRad;
        float t = std::sin(std::max(0.0f, elev));
        // The haze reaches its full colour at 0.25 radians, about 14 degrees, below the horizon.
        // Above it, the power 0.6 speeds up the change: at 24 degrees the sine is 0.41 but the
        // blend toward the zenith is already 0.58.
        eng::Color c = elev < 0 ? eng::lerp(look.horizon, look.below, std::min(1.0f, -elev * 4))
                                : eng::lerp(look.horizon, look.zenith, std::pow(t, 0.6f));
        for (int s = 0; s < segments; ++s) {
            float az = 2 * eng::kPi * s / segments;
            m.add_vertex({kDomeRadius * std::cos(elev) * std::sin(az), kDomeRadius * std::sin(elev),
                          kDomeRadius * std::cos(elev) * std::cos(az)},
                         {}, c);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the first, so no seam vertices are duplicated.
            uint32_t a = base + r * segments + s, b = base + r * segments + (s + 1) % segments;
            uint32_t c = a + segments, d = b + segments;
            m.add_triangle(a, c, b);
            m.add_triangle(b, c, d);
        }
}

// A flat shape at `where`, turned so that its front (-z) faces `toward`.
void add_facing(eng::Mesh& m, const eng::Mesh& shape, eng::Vec3 where, eng::Vec3 toward) {
    // where and toward must differ, as their difference gives the direction to face.
    eng::Quat face = eng::Quat::look_rotation(toward - where) * eng::Quat::euler(0, 180, 0);
    append(m, shape, {1, 1, 1, 1}, where, face);
}

void add_cloud(eng::Mesh& m, eng::Random& rng, const SkyLook& look, eng::Vec3 where) {
    eng::Mesh cloud;
    // The number of puffs decides how many further draws follow, so a change here shifts all later
    // clouds too.
    int puffs = rng.range(4, 7);
    for (int i = 0; i < puffs; ++i) {
        float x = rng.range(-40.0f, 40.0f), y = rng.range(-6.0f, 8.0f);
        float r = rng.range(14.0f, 26.0f);
        // Lower puffs are darker: y = -6 gives 0.94 and y = 8 gives 1.
        float shade = 0.94f + 0.06f * (y + 6) / 14;
        // Each puff sits 0.01 further to the front (-z) than the one before, so overlapping puffs
        // do not share a plane.
        append(cloud,
               *flat(ellipse({x, y}, r * 1.4f, r * 0.7f, 14),
                     look.cloud * eng::Color{shade, shade, shade, 1}, -0.01f * i),
               {1, 1, 1, 1});
    }
    // The target has the cloud's own height, so the cloud stays upright instead of tilting down
    // toward the origin.
    add_facing(m, cloud, where, {0, where.y, 0});
}

SkyLook sky(eng::Color zenith, eng::Color horizon, eng::Color below, eng::Color sun,
            eng::Color cloud, eng::Vec3 sun_dir, float sun_radius, int clouds, float cloud_top) {
    // Filled by position, so this order must match the fields of SkyLook.
    return {zenith, horizon, below, sun, cloud, sun_dir, sun_radius, clouds, cloud_top};
}

}  // namespace

const std::array<SkyLook, kSkyLooks>& sky_looks() {
    // Should kSkyLooks grow without a new entry here, the extra places would silently hold the
    // default look.
    static const std::array<SkyLook, kSkyLooks> looks = {
        SkyLook{},
        // A golden evening: the sun big and low, warm clouds.
        sky({0.2f, 0.22f, 0.55f, 1}, {1.0f, 0.62f, 0.32f, 1}, {0.62f, 0.42f, 0.35f, 1},
            {1.0f, 0.55f, 0.2f, 1}, {1.0f, 0.78f, 0.65f, 0.95f}, {0.6f, 0.12f, 1}, 55, 7, 150),
        // A hazy afternoon: pale, the sun high, many clouds.
        sky({0.45f, 0.62f, 0.82f, 1}, {0.92f, 0.92f, 0.88f, 1}, {0.85f, 0.82f, 0.75f, 1},
            {1.0f, 1.0f, 0.92f, 1}, {0.96f, 0.96f, 0.97f, 0.9f}, {0.3f, 0.8f, 1}, 30, 13, 220),
        // A pink dusk: the sun setting on the other side.
        sky({0.32f, 0.25f, 0.52f, 1}, {0.98f, 0.7f, 0.72f, 1}, {0.6f, 0.5f, 0.55f, 1},
            {1.0f, 0.85f, 0.75f, 1}, {0.92f, 0.7f, 0.8f, 0.92f}, {-0.7f, 0.08f, 1}, 42, 8, 180),
    };
    return looks;
}

std::shared_ptr<eng::Mesh> make_sky(const SkyLook& look, eng::Random& rng) {
    auto m = std::make_shared<eng::Mesh>();
    add_dome(*m, look);
    eng::Mesh sun;
    append(sun,
           *flat(ellipse({0, 0}, look.sun_radius * 1.75f, look.sun_radius * 1.75f, 24),
                 look.sun.with_alpha(0.35f)),
           {1, 1, 1, 1});
    // The disc lies 0.5 in front of its translucent halo, which is 1.75 times as wide: radius 34
    // gives a halo of 59.5.
    append(sun, *flat(ellipse({0, 0}, look.sun_radius, look.sun_radius, 24), look.sun, -0.5f),
           {1, 1, 1, 1});
    add_facing(*m, sun, look.sun_dir.normalized() * 800, {0, 0, 0});
    for (int i = 0; i < look.clouds; ++i) {
        // Clouds spread up to 70 degrees to either side of +z; none are placed behind.
        float az = rng.range(-70.0f, 70.0f) * eng::kDegToRad;
        float dist = rng.range(450.0f, 700.0f);
        float h = rng.range(60.0f, look.cloud_top);
        add_cloud(*m, rng, look, {dist * std::sin(az), h, dist * std::cos(az)});
    }
    return m;
}

eng::Object& build_sky(eng::Scene& scene, eng::Random& rng, const SkyLook& look) {
    eng::Object& root = scene.create("Sky");
    eng::Object& dome = scene.create("SkyDome", &root);
    auto& dr = dome.add<eng::MeshRenderer>(make_sky(look, rng), eng::Material{});
    // The colours are already painted into the vertices, so scene lighting must not shade them
    // again.
    dr.material.lit = false;
    dr.sort_order = -2;
    return dome;
}

}  // namespace art
