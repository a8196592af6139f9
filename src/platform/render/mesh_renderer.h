// Draws a mesh at its object's pose with a material.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace eng {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    // Convenience for builders: mesh and material at once.
    MeshRenderer(std::shared_ptr<const Mesh> m, Material mat)
        : mesh(std::move(m)), material(std::move(mat)) {}

    // Geometry in the object's local space; nothing is drawn while null.
    std::shared_ptr<const Mesh> mesh;
    // Surface look.
    Material material;
    // Lower orders are drawn first whatever their depth: a ground or sky that
    // spans the whole view gets -1 so that depth sorting never puts it in front.
    int sort_order = 0;
    // Fades toward the drawing camera's haze with each vertex's depth (distant kites).
    bool hazed = false;
};

}  // namespace eng
