// Birds over the rooftops: a slim body and two wings hinged at it, dark like kites
// and crows or pale like pigeons.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace eng {
class Scene;
class Object;
}  // namespace eng

namespace art {

// The parts of a built bird.
struct BirdParts {
    eng::Object* root = nullptr;
    eng::Object* left_wing = nullptr;
    eng::Object* right_wing = nullptr;
};

// Builds a bird named `name` under `parent`, flying along its own +z, wings `span` across.
BirdParts build_bird(eng::Scene& scene, eng::Object* parent, eng::Color colour, float span,
                     const std::string& name);

}  // namespace art
