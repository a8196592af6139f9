// A burst of small pictures thrown out of a UI element (coins flying off a
// reward, sparkles on a purchase). play() throws `count` copies of `texture`,
// tinted `color`, from random points of the object's rect; they fly outward
// and up, fall under gravity and fade out over `lifetime` seconds of real time.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_drawable.h"

namespace eng {

class Texture;

class UiParticleBurst : public Component, public UiDrawable {
  public:
    std::shared_ptr<const Texture> texture;  // null: small flat squares
    Color color{1, 1, 1, 1};                 // tint of every particle
    int count = 20;                          // particles per play()
    float lifetime = 1.0f;                   // seconds each particle lives
    float size = 36;                         // particle edge, canvas units
    float speed = 600;                       // initial speed, canvas units per second
    float gravity = 1400;                    // downward pull, canvas units per second squared

    // One particle in flight, in canvas units.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float spin = 0;  // degrees
        float spin_speed = 0;
    };

    // Throws a new burst (particles of an earlier one keep flying).
    void play();
    // Drops every particle at once.
    void clear() { particles_.clear(); }
    // Whether particles are still in flight.
    bool playing() const { return !particles_.empty(); }
    // The particles in flight.
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves and ages the particles.
    void on_frame() override;
    // A hidden burst drops its particles.
    void on_disabled() override { clear(); }
    // Appends every particle, fading with age.
    void draw_ui(DrawList& out) const override;

    // Advances the particles by `dt` seconds (the frame hook calls it with real time).
    void advance(float dt);

  private:
    std::vector<Particle> particles_;
};

}  // namespace eng
