#include "scenes/play_area_scene.h"

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "play/Playarea.h"
#include "presentation/Sound_Manager.h"
#include "scenes/art/city_art.h"
#include "scenes/art/mesh_tools.h"
#include "scenes/art/sky_art.h"
#include "scenes/kite_template.h"
#include "scenes/play_hud.h"
#include "scenes/sound_object.h"

namespace {

// The spool ("firki") in the flyer's hand: a drum of wound line between two rims,
// turning about its own x axis.
void build_spool(eng::Scene& s, eng::Object& camera) {
    eng::Object& spool = s.create("Firki_Obj", &camera);
    spool.set_local_position({0.5f, -0.4f, 1.3f});
    spool.set_local_scale({0.6f, 0.6f, 0.6f});
    auto mesh = std::make_shared<eng::Mesh>();
    const eng::Quat axle = eng::Quat::euler(0, 0, 90);  // cylinders stand on y; the axle is x
    art::append(*mesh, *eng::make_cylinder(0.075f, 0.16f, 16), {0.95f, 0.25f, 0.3f, 1}, {}, axle);
    for (float x : {-0.09f, 0.09f})
        art::append(*mesh, *eng::make_cylinder(0.11f, 0.02f, 16), {0.55f, 0.35f, 0.18f, 1}, {x, 0, 0}, axle);
    // Spokes make the turning visible.
    for (int i = 0; i < 4; ++i) {
        eng::Quat turn = eng::Quat::euler(45.0f * i, 0, 0);
        art::append(*mesh, *eng::make_box({0.012f, 0.2f, 0.02f}), {0.4f, 0.25f, 0.12f, 1},
                    turn * eng::Vec3{0.1f, 0, 0}, turn);
        art::append(*mesh, *eng::make_box({0.012f, 0.2f, 0.02f}), {0.4f, 0.25f, 0.12f, 1},
                    turn * eng::Vec3{-0.1f, 0, 0}, turn);
    }
    spool.add<eng::MeshRenderer>(mesh, eng::Material{});

    // The flyer's fist around the spool's handle.
    eng::Object& fist = s.create("Flyer_Hand", &camera);
    fist.set_local_position({0.6f, -0.46f, 1.3f});
    eng::Material skin;
    skin.color = {0.78f, 0.55f, 0.4f, 1};
    fist.add<eng::MeshRenderer>(eng::make_box({0.07f, 0.08f, 0.08f}), skin);
}

}  // namespace

void Build_PlayArea(eng::Scene& s) {
    eng::Random& rng = eng::random();

    // The run's sound manager lives on the first "SOUND" object; later copies vanish.
    Build_Sound_Object(s);
    s.create("Playarea").add<Playarea>();

    art::build_sky(s, rng);
    art::build_city(s, rng, {0, 0, kFlyerEyeZ}, kOwnRoofTop);

    eng::Object& cam_obj = s.create("Player_Camera");
    cam_obj.set_position({0, 0, kFlyerEyeZ});
    auto& cam = cam_obj.add<eng::Camera>();
    cam.fov = 60;
    cam.clear_color = {0.55f, 0.75f, 0.95f, 1};
    auto& pc = cam_obj.add<Player_Camera>();

    // The flyer's hand: where the line starts; its box is where other kites cut in.
    eng::Object& hand = s.create("LinePoint1", &cam_obj);
    hand.set_local_position({0.44f, -0.36f, 1.3f});
    hand.add<eng::BoxCollider>().set_trigger(true);
    build_spool(s, cam_obj);

    art::KiteDesign design;
    eng::Object& kite = Build_Player_Kite(s, nullptr, design);
    pc.LinePoint1 = &hand;
    pc.LinePoint2 = kite.find_child("LinePoint2");
    pc.LookObj = &kite;

    Build_Play_Hud(s, pc, *kite.get<FlyingKite>());
}
