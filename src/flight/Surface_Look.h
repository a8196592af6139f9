// One look a renderer can wear: its mesh and its material. The scenes' material
// lists (kite cloths, clothing, reels, skies) are lists of these, because our art is
// painted into meshes as much as into textures.
#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

struct Surface_Look {
    // The geometry to draw; null keeps the renderer's own mesh.
    std::shared_ptr<const eng::Mesh> mesh;
    // How its surface looks.
    eng::Material material;
};
