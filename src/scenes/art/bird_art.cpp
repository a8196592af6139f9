/*
 * Builds a bird as a root object carrying the body and tail in one mesh, with two child objects
 * for the wings. Keeping the wings apart lets a caller turn them through the returned pointers
 * while the body stays still.
 */
#include "scenes/art/bird_art.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/art/mesh_tools.h"

namespace art {

BirdParts build_bird(eng::Scene& s, eng::Object* parent, eng::Color colour, float span,
                     const std::string& name) {
    BirdParts p;
    eng::Object& root = s.create(name, parent);
    p.root = &root;
    auto body = std::make_shared<eng::Mesh>();
    append(*body, *eng::make_box({span * 0.09f, span * 0.08f, span * 0.42f}), colour);
    // The tail: a small fan behind the body, lying flat.
    const eng::Quat lie = eng::Quat::euler(90, 0, 0);
    // Drawn flat in x-y, then turned to point backward and laid level, like the wings.
    append(*body,
           *flat({{0, 0}, {span * 0.08f, span * 0.16f}, {-span * 0.08f, span * 0.16f}}, colour),
           {1, 1, 1, 1}, {0, 0, -span * 0.2f}, lie * eng::Quat::euler(0, 0, 180));
    eng::Material m;
    root.add<eng::MeshRenderer>(body, m);
    for (float side : {-1.0f, 1.0f}) {
        eng::Object& wing = s.create(side < 0 ? "Wing_L" : "Wing_R", &root);
        auto w = std::make_shared<eng::Mesh>();
        // One wing's reach, so the tips lie `span` apart. The inner edge is at the wing's own x =
        // 0, which makes that edge the hinge.
        const float h = span * 0.5f;
        // Swept back toward the tip, lying in the bird's x-z plane.
        append(*w,
               *flat({{0, span * 0.1f},
                      {side * h, -span * 0.12f},
                      {side * h * 0.6f, -span * 0.12f},
                      {0, -span * 0.1f}},
                     colour * eng::Color{0.85f, 0.85f, 0.85f, 1}),
               {1, 1, 1, 1}, {}, lie);
        wing.add<eng::MeshRenderer>(w, m);
        (side < 0 ? p.left_wing : p.right_wing) = &wing;
    }
    return p;
}

}  // namespace art
