// The sparks where two locked lines rub: while its object is shown, a handful of
// bright flecks fly out from its centre and fade, drawn as one small mesh rebuilt
// each frame. It draws from its own random source, so showing sparks never changes
// what the game's seeded draws give.
#pragma once

#include <memory>
#include <random>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
struct Mesh;
class MeshRenderer;
}  // namespace eng

class Spark_Burst : public eng::Behaviour {
  public:
    // Flecks alive at once.
    int Count = 18;
    // How far a fleck flies before it fades, scene units.
    float Reach = 2.2f;
    // Seconds a fleck lives.
    float Life = 0.3f;
    // Radius of the flickering glow where the lines rub, scene units.
    float Glow = 0.7f;

    void on_created() override;
    void on_frame() override;

  private:
    struct Fleck {
        eng::Vec2 dir;
        float age = 0;
        float size = 0;
    };
    void respawn(Fleck& f, float age);
    void add_glow(float flicker);

    std::mt19937 rng_{12345};
    std::vector<Fleck> flecks_;
    std::shared_ptr<eng::Mesh> mesh_;
    eng::MeshRenderer* renderer_ = nullptr;
};
