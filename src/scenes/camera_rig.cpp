#include "scenes/camera_rig.h"

#include "flight/Camera_Shake.h"
#include "flight/Player_Camera.h"
#include "flight/Texture_Change.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kite_template.h"
#include "scenes/play_area_scene.h"

namespace {

// The spool ("firki") under `camera`, in the chosen reel's colours, turning about its own x
// axis, and the fist around its handle; returns the spool.
eng::Object& build_spool(eng::Scene& s, eng::Object& camera) {
    eng::Object& spool = s.create("Firki_Obj", &camera);
    spool.set_local_position({0.5f, -0.4f, 1.3f});
    spool.set_local_scale({0.6f, 0.6f, 0.6f});
    const auto& looks = spool_looks();
    spool.add<eng::MeshRenderer>(looks[0].mesh, eng::Material{});
    auto& reel = spool.add<Texture_Change>();
    reel.Reel = true;
    reel.New_Matirial = looks;

    eng::Object& fist = s.create("Flyer_Hand", &camera);
    fist.set_local_position({0.6f, -0.46f, 1.3f});
    eng::Material skin;
    skin.color = {0.78f, 0.55f, 0.4f, 1};
    fist.add<eng::MeshRenderer>(eng::make_box({0.07f, 0.08f, 0.08f}), skin);
    return spool;
}

}  // namespace

CameraRig build_camera_rig(eng::Scene& s) {
    eng::Object& cam_obj = s.create("Player_Camera");
    cam_obj.set_position({0, 0, kFlyerEyeZ});
    auto& pc = cam_obj.add<Player_Camera>();
    // The lens sits on a child so that a shake never turns the line or the play-space test.
    eng::Object& eye = s.create("Camera_Eye", &cam_obj);
    auto& cam = eye.add<eng::Camera>();
    cam.fov = 60;
    cam.clear_color = {0.55f, 0.75f, 0.95f, 1};
    eye.add<Camera_Shake>();

    // The flyer's hand: where the line starts; its box is where other kites cut in.
    eng::Object& hand = s.create("LinePoint1", &cam_obj);
    hand.set_local_position({0.44f, -0.36f, 1.3f});
    hand.add<eng::BoxCollider>().set_trigger(true);

    eng::Object& spool = build_spool(s, cam_obj);
    pc.Firki_Obj = &spool;
    return {pc, hand, spool};
}
