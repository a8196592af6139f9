#include "scenes/art/sky_art.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

constexpr float kDomeRadius = 900;

std::shared_ptr<eng::Mesh> make_dome(const SkyLook& look) {
    auto m = std::make_shared<eng::Mesh>();
    const int rings = 10, segments = 24;
    // Rings from 20 degrees below the horizon to the zenith.
    for (int r = 0; r <= rings; ++r) {
        float elev = (-20.0f + 110.0f * r / rings) * eng::kDegToRad;
        float t = std::sin(std::max(0.0f, elev));
        eng::Color c = elev < 0 ? eng::lerp(look.horizon, look.below, std::min(1.0f, -elev * 4))
                                : eng::lerp(look.horizon, look.zenith, std::pow(t, 0.6f));
        for (int s = 0; s < segments; ++s) {
            float az = 2 * eng::kPi * s / segments;
            m->add_vertex({kDomeRadius * std::cos(elev) * std::sin(az), kDomeRadius * std::sin(elev),
                           kDomeRadius * std::cos(elev) * std::cos(az)},
                          {}, c);
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = r * segments + s, b = r * segments + (s + 1) % segments;
            uint32_t c = a + segments, d = b + segments;
            m->add_triangle(a, c, b);
            m->add_triangle(b, c, d);
        }
    return m;
}

void add_cloud(eng::Scene& scene, eng::Object& root, eng::Random& rng, eng::Vec3 where) {
    auto m = std::make_shared<eng::Mesh>();
    int puffs = rng.range(4, 8);
    for (int i = 0; i < puffs; ++i) {
        float x = rng.range(-40.0f, 40.0f), y = rng.range(-6.0f, 8.0f);
        float r = rng.range(14.0f, 26.0f);
        float shade = 0.94f + 0.06f * (y + 6) / 14;
        append(*m, *flat(ellipse({x, y}, r * 1.4f, r * 0.7f, 18), {shade, shade, shade, 0.92f},
                         -0.01f * i),
               {1, 1, 1, 1});
    }
    eng::Object& cloud = scene.create("Cloud", &root);
    cloud.set_position(where);
    cloud.look_at({0, where.y, 0});
    cloud.rotate_local({0, 180, 0});  // front (-z) toward the play space
    auto& mr = cloud.add<eng::MeshRenderer>(m, eng::Material{});
    mr.material.lit = false;
    mr.sort_order = -1;
}

}  // namespace

void build_sky(eng::Scene& scene, eng::Random& rng, const SkyLook& look) {
    eng::Object& root = scene.create("Sky");
    eng::Object& dome = scene.create("SkyDome", &root);
    auto& dr = dome.add<eng::MeshRenderer>(make_dome(look), eng::Material{});
    dr.material.lit = false;
    dr.sort_order = -2;

    eng::Object& sun = scene.create("Sun", &root);
    eng::Vec3 sun_dir = eng::Vec3{-0.5f, 0.55f, 1}.normalized();
    sun.set_position(sun_dir * 800);
    sun.look_at({0, 0, 0});
    sun.rotate_local({0, 180, 0});
    auto sun_mesh = std::make_shared<eng::Mesh>();
    append(*sun_mesh, *flat(ellipse({0, 0}, 60, 60, 28), look.sun.with_alpha(0.35f)), {1, 1, 1, 1});
    append(*sun_mesh, *flat(ellipse({0, 0}, 34, 34, 28), look.sun, -0.5f), {1, 1, 1, 1});
    auto& sr = sun.add<eng::MeshRenderer>(sun_mesh, eng::Material{});
    sr.material.lit = false;
    sr.sort_order = -1;

    for (int i = 0; i < 9; ++i) {
        float az = rng.range(-70.0f, 70.0f) * eng::kDegToRad;
        float dist = rng.range(450.0f, 700.0f);
        float h = rng.range(60.0f, 260.0f);
        add_cloud(scene, root, rng, {dist * std::sin(az), h, dist * std::cos(az)});
    }
}

}  // namespace art
