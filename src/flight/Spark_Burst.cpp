/*
 * Keeps a fixed pool of flecks and rebuilds one shared mesh from them every frame. on_created
 * makes the mesh, hands it to the renderer and fills the pool; on_frame then empties the mesh,
 * adds the glow, ages each fleck and adds its two diamonds. A fleck that reaches the end of its
 * life is restarted in place, so the pool keeps its size.
 */
#include "flight/Spark_Burst.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace {
const eng::Color kHot{1, 1, 0.85f, 1};
const eng::Color kCool{1, 0.55f, 0.1f, 1};
}  // namespace

// Draws a direction from the full circle and a size between 0.15 and 0.35. The caller gives the
// age, so a fleck can start partway through its flight.
void Spark_Burst::respawn(Fleck& f, float age) {
    std::uniform_real_distribution<float> u(0, 1);
    float a = u(rng_) * 2 * eng::kPi;
    f.dir = {std::cos(a), std::sin(a)};
    f.size = 0.15f + 0.2f * u(rng_);
    f.age = age;
}

void Spark_Burst::on_created() {
    mesh_ = std::make_shared<eng::Mesh>();
    renderer_ = object().get<eng::MeshRenderer>();
    if (!renderer_) renderer_ = &object().add<eng::MeshRenderer>();
    renderer_->mesh = mesh_;
    renderer_->material.lit = false;
    renderer_->material.double_sided = true;
    flecks_.resize(static_cast<size_t>(Count));
    // Staggered ages, so the burst is full from its first frame.
    for (size_t i = 0; i < flecks_.size(); ++i) respawn(flecks_[i], Life * i / flecks_.size());
}

// A soft disc behind the flecks: a bright middle fading to its rim.
void Spark_Burst::add_glow(float flicker) {
    const int n = 10;
    const uint32_t centre = mesh_->add_vertex({0, 0, -0.04f}, {}, kHot.with_alpha(0.9f));
    const float r = Glow * (0.8f + 0.4f * flicker);
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * i / n;
        mesh_->add_vertex({r * std::cos(a), r * std::sin(a), -0.04f}, {}, kCool.with_alpha(0));
    }
    // The % n closes the disc: at i = 9, (9 + 1) % 10 is 0, the first rim vertex.
    for (int i = 0; i < n; ++i)
        mesh_->add_triangle(centre, centre + 1 + (i + 1) % n, centre + 1 + i);
}

void Spark_Burst::on_frame() {
    const float dt = static_cast<float>(eng::Engine::current()->time().real_delta());
    // Emptied rather than replaced, because the renderer shares this mesh. Stale indices would
    // point at the wrong vertices.
    mesh_->positions.clear();
    mesh_->colors.clear();
    mesh_->uvs.clear();
    mesh_->indices.clear();
    add_glow(std::uniform_real_distribution<float>(0, 1)(rng_));
    for (Fleck& f : flecks_) {
        f.age += dt;
        if (f.age >= Life) respawn(f, 0);
        // t runs from 0 at the centre toward 1 at Reach. At 0.5 the alpha is 0.75 and the size
        // three quarters of its start.
        const float t = f.age / Life;
        const eng::Vec2 c = f.dir * (Reach * t);
        const eng::Color col = eng::lerp(kHot, kCool, t).with_alpha(1 - t * t);
        const float s = f.size * (1 - 0.5f * t);
        // A four-pointed star: two thin diamonds across each other, lifted toward the viewer.
        const eng::Vec2 along = f.dir * s * 2.2f, across{-f.dir.y * s * 0.5f, f.dir.x * s * 0.5f};
        for (int k = 0; k < 2; ++k) {
            const eng::Vec2 l = k == 0 ? along : eng::Vec2{-across.y * 3, across.x * 3};
            const eng::Vec2 w = k == 0 ? across : eng::Vec2{-along.y * 0.25f, along.x * 0.25f};
            uint32_t a = mesh_->add_vertex({c.x + l.x, c.y + l.y, -0.05f}, {}, col);
            uint32_t b = mesh_->add_vertex({c.x + w.x, c.y + w.y, -0.05f}, {}, col);
            uint32_t d = mesh_->add_vertex({c.x - l.x, c.y - l.y, -0.05f}, {}, col);
            uint32_t e = mesh_->add_vertex({c.x - w.x, c.y - w.y, -0.05f}, {}, col);
            mesh_->add_triangle(a, b, d);
            mesh_->add_triangle(a, d, e);
        }
    }
}
