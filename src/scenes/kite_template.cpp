#include "scenes/kite_template.h"

#include "flight/FlyingKite.h"
#include "flight/Rotation_Kite.h"
#include "flight/Rotation_Kite_Loop.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

eng::Object& Build_Player_Kite(eng::Scene& scene, eng::Object* parent, const art::KiteDesign& design) {
    eng::Object& kite = scene.create("Kite", parent);
    kite.set_tag("Player");
    auto& body = kite.add<eng::RigidBody>();
    body.set_use_gravity(false);  // only a cut kite falls
    kite.add<eng::BoxCollider>().set_size({0.9f, 0.9f, 0.1f});
    auto& fk = kite.add<FlyingKite>();
    kite.add<Rotation_Kite>();

    // Children in a fixed order: 0 the visual (cloth, tail), 1 the line end.
    eng::Object& visual = scene.create("Kite_Visual", &kite);
    visual.add<Rotation_Kite_Loop>();
    // Drawn larger than its collider: a kite 20 units out must still read as a kite.
    visual.set_local_scale({1.5f, 1.5f, 1.5f});
    eng::Object& cloth = scene.create("Kite_Cloth", &visual);
    cloth.add<eng::MeshRenderer>(art::make_kite_sail(design), eng::Material{});
    fk.textureObj = &cloth;

    eng::Object& end = scene.create("LinePoint2", &kite);
    end.set_local_position({0, 0.02f, 0});

    eng::Object& tail = scene.create("Kite_Tail", &visual);
    tail.add<eng::MeshRenderer>(art::make_kite_tail(design.second), eng::Material{});
    fk.tail = &tail;
    return kite;
}
