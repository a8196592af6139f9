// A kite's soft shadow: a dark blurred blob on the roof (or the street) straight under
// the kite, which spreads and pales as the kite climbs. It tells how high a kite flies
// and over which roof, which its place on the screen alone does not.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Object;
class MeshRenderer;
}  // namespace eng

class Kite_Shadow : public eng::Behaviour {
  public:
    // Height over the surface the blob is laid at: enough that the roof never shows
    // through it at a grazing view, too little to see it float.
    static constexpr float kLift = 0.12f;
    // Height above the surface at which the shadow has faded away.
    static constexpr float kFadeHeight = 45;
    // Darkness (alpha) of the shadow of a kite touching the surface.
    static constexpr float kMostDarkness = 0.65f;
    // Radius gained per unit of height: a high kite's shadow is wide and blurred.
    static constexpr float kSpread = 0.06f;

    // --- scene references ---
    eng::Object* Kite = nullptr;        // the kite casting it
    eng::MeshRenderer* Blob = nullptr;  // the flat blob, one unit across
    // Radius of the shadow of a kite touching the surface, scene units.
    float Size = 1;

    // --- read-outs of the last frame ---
    float surface = 0;  // height of the surface under the kite
    float height = 0;   // the kite's height above it

    // Darkness of the shadow at `height` above the surface: most at 0, falling to 0 at
    // kFadeHeight, and 0 for a kite below the surface.
    static float Darkness(float height);
    // Radius of the shadow of a kite of `size` at `height` above the surface.
    static float Radius(float size, float height);

    void on_late_frame() override;

  private:
    void hide();
};
