/*
 * Simulates and draws short-lived spinning squares. play() appends particles at random points of
 * the object's bounds, on_frame() moves and expires them through advance(), and draw_ui() turns
 * the survivors into triangles. Positions are in canvas space from the start, so particles in
 * flight do not follow the object if it moves.
 */
#include "platform/ui/ui_particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace eng {

void UiParticleBurst::play() {
    const Rect r = ui_frame(object()).canvas_bounds();
    Random& rng = random();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {rng.range(r.min.x, r.max.x), rng.range(r.min.y, r.max.y)};
        // Outward from the centre and mostly upward, so the burst fountains before it falls.
        const float angle = rng.range(20.f, 160.f) * kDegToRad;
        // Speeds vary from half to full, so particles launched together spread apart.
        const float s = speed * rng.range(0.5f, 1.f);
        p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
        p.spin = rng.range(0.f, 360.f);
        p.spin_speed = rng.range(-360.f, 360.f);
        particles_.push_back(p);
    }
}

void UiParticleBurst::advance(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position uses it: at 600 up, gravity 1400 and a 0.1 s step, it
        // drops to 460 and the particle rises 46.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.spin += p.spin_speed * dt;
    }
    const float life = lifetime;
    std::erase_if(particles_, [life](const Particle& p) { return p.age >= life; });
}

void UiParticleBurst::on_frame() {
    Engine* e = Engine::current();
    if (e && !particles_.empty()) advance(static_cast<float>(e->time().real_delta()));
}

void UiParticleBurst::draw_ui(DrawList& out) const {
    const float half = size * 0.5f;
    for (const Particle& p : particles_) {
        // Full colour for the first half of its life, then fading out.
        const float life = lifetime > 0 ? p.age / lifetime : 1.f;
        // The clamp holds full alpha until half-life; at three quarters of the lifetime the factor
        // is 2 * 0.25 = 0.5.
        const float alpha = color.a * clamp01(2 * (1 - life));
        if (alpha <= 0) continue;
        // Cosine and sine already include the half edge, so the corners below are plain sums,
        // listed counter-clockwise from the bottom left.
        const float c = std::cos(p.spin * kDegToRad) * half;
        const float s = std::sin(p.spin * kDegToRad) * half;
        const Vec2 corner[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        DrawVertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i].pos = to_draw_space(p.position + corner[i]);
            v[i].color = color.with_alpha(alpha);
            v[i].uv = uv[i];
        }
        out.triangle(v[0], v[1], v[2], texture);
        out.triangle(v[0], v[2], v[3], texture);
    }
}

}  // namespace eng
