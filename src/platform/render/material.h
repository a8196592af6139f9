// How a mesh's surface looks: a tint, an optional texture and which sides show.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace eng {

struct Material {
    // Multiplied with the vertex colours and the texture.
    Color color{1, 1, 1, 1};
    // Null: flat colour. (Initialised so that `Material{{r, g, b, a}}` is warning-free.)
    std::shared_ptr<const Texture> texture = nullptr;
    // False: triangles seen from behind are not drawn.
    bool double_sided = true;
    // False: no sun shading (skies, flags and pictures keep their exact colours).
    bool lit = true;
};

}  // namespace eng
