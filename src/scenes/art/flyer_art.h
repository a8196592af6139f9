// The flyers on the rooftops: stylised figures in a kurta with a cap, a turban or
// bare-headed, built of parts that turn about their joints (hips, neck, shoulders)
// so their animations can move them.
#pragma once

#include <array>
#include <string>

#include "platform/core/math.h"

namespace eng {
class Scene;
class Object;
class MeshRenderer;
}  // namespace eng

namespace art {

struct FlyerLook {
    enum class Headwear { Cap, Turban, Bare } headwear = Headwear::Cap;
    eng::Color skin{0.76f, 0.55f, 0.4f, 1};
    eng::Color kurta{1, 1, 1, 1};
    eng::Color trousers{0.92f, 0.9f, 0.85f, 1};
    eng::Color hat{1, 1, 1, 1};
    // Size of the figure (1: a grown man of 1.75 units).
    float scale = 1;
};

// Figures there are, and clothing colours their kurtas may wear.
inline constexpr int kFlyerLooks = 3;
inline constexpr int kClothingColours = 7;
// Where the spool hand of a figure rests in its holding pose, in figure units.
inline constexpr eng::Vec3 kSpoolHand{-0.49f, 1.05f, 0.49f};

// A man with a cap, a young man with a turban, a boy bare-headed.
const std::array<FlyerLook, kFlyerLooks>& flyer_looks();
// White, saffron, sky blue, green, maroon, yellow, black.
const std::array<eng::Color, kClothingColours>& clothing_colours();

// The parts of a built figure.
struct FlyerParts {
    eng::Object* root = nullptr;
    eng::Object* body = nullptr;
    eng::Object* head = nullptr;
    eng::Object* arm_l = nullptr;
    eng::Object* arm_r = nullptr;
    eng::Object* leg_l = nullptr;
    eng::Object* leg_r = nullptr;
    // The kurta's renderer: its material colour is the clothing colour.
    eng::MeshRenderer* kurta = nullptr;
};

// Builds a figure named `name` under `parent`, feet at its origin, facing +z.
FlyerParts build_flyer(eng::Scene& scene, eng::Object* parent, const FlyerLook& look,
                       const std::string& name);

}  // namespace art
