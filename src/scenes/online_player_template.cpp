#include "scenes/online_player_template.h"

#include <vector>

#include "flight/Camera_Follow.h"
#include "flight/Camera_Shake.h"
#include "flight/Flyer_Animator.h"
#include "flight/FlyingKite.h"
#include "flight/bl_DrawName.h"
#include "flight/kite_cut_detection_Online.h"
#include "platform/core/scene.h"
#include "platform/net/network_transform_view.h"
#include "platform/net/network_view.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "scenes/art/flyer_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/kite_template.h"

namespace {

// Flyers on other roofs are drawn a little larger than life, like the computer kites' flyers.
constexpr float kFlyerScale = 1.3f;
// A kite's poses farther apart than this are a reset or a respawn, not a flight.
constexpr float kKiteJump = 12;

void add_buttons(eng::Object& o, std::vector<eng::Object*>& out) {
    if (o.get<eng::Button>()) {
        out.push_back(&o);
        return;
    }
    for (const auto& child : o.children()) add_buttons(*child, out);
}

// What a name tag stays off: the buttons of the room's flight HUD and touch controls, and
// the joystick's ring. A player is made in the room, after its HUD.
std::vector<eng::Object*> hud_controls(eng::Scene& s) {
    std::vector<eng::Object*> out;
    for (const char* canvas : {"HUD", "Joystic_Can"})
        if (eng::Object* o = s.find_any(canvas)) add_buttons(*o, out);
    if (eng::Object* ring = s.find_any("Joystick_Base")) out.push_back(ring);
    return out;
}

// The name tag: a small canvas of its own, moved over the flyer's head each frame, off the
// HUD's controls.
bl_DrawName& build_name_tag(eng::Scene& s, eng::Object& root, eng::Camera& cam) {
    namespace ui = eng::ui;
    eng::Object& tag = s.create("Name_Tag", &root);
    tag.add<eng::Canvas>(3);
    auto& draw = tag.add<bl_DrawName>();
    draw.main = &cam;
    draw.Keep_Clear_Of = hud_controls(s);
    eng::Text& name = ui::label(s, tag, "Name_TXT", "", {0, 0}, {0, 0}, {300, 60},
                                {.font = 34,
                                 .color = {1, 1, 1, 1},
                                 .align = eng::TextAlign::UpperLeft,
                                 .bold = true,
                                 .shadow = true,
                                 .wrap = false},
                                {0, 1});
    draw.m_Skin = &name;
    // The icon stands at the tag's corner as the name does; its disc is drawn just left of
    // the corner, so that it never covers the name's first letter.
    eng::Object& icon = ui::placed(s, tag, "Name_Icon", {0, 0}, {0, 0}, {1, 44}, {0, 1});
    ui::image(s, icon, "Name_Icon_Disc", art::disc_texture(), {0, 0.5f}, {-6, 0}, {40, 40},
              {1, 0.85f, 0.3f, 0.9f}, {1, 0.5f});
    draw.m_HideTexture = &icon;
    return draw;
}

}  // namespace

eng::Object& build_online_player(eng::Scene& s, eng::Object* parent) {
    eng::Object& root = s.create("Online_Player", parent);
    root.set_tag("Player");
    // The player's own view comes first: the kite's view is numbered after it.
    root.add<eng::NetworkView>();

    // 0: the flyer's eyes, where his camera and his line start.
    eng::Object& cam_obj = s.create("CAM", &root);
    cam_obj.set_local_position({0, 0, -kOnlineEyeBack});
    auto& follow = cam_obj.add<Camera_Follow>();
    eng::Object& eye = s.create("Camera_Eye", &cam_obj);
    auto& cam = eye.add<eng::Camera>();
    cam.fov = 60;
    cam.depth = 1;  // over the scene's waiting view once the player is here
    cam.clear_color = {0.55f, 0.75f, 0.95f, 1};
    eye.add<Camera_Shake>();
    eng::Object& hand = s.create("LinePoint1", &cam_obj);
    hand.set_local_position({0.44f, -0.36f, 1.3f});
    hand.add<eng::BoxCollider>().set_trigger(true);
    hand.add<kite_cut_detection_Online>();
    eng::Object& spool = s.create("Firki_Obj", &cam_obj);
    spool.set_local_position({0.5f, -0.4f, 1.3f});
    spool.set_local_scale({0.6f, 0.6f, 0.6f});
    spool.add<eng::MeshRenderer>(spool_looks()[0].mesh, eng::Material{});
    follow.LinePoint1 = &hand;
    follow.Firki_Obj = &spool;

    // 1: the name tag over his head.
    bl_DrawName& tag = build_name_tag(s, root, cam);

    // 2: the kite, with its own view; copies move by its owner's poses.
    eng::Object& kite = build_player_kite(s, &root, art::KiteDesign{});
    kite.add<eng::NetworkView>();
    auto& poses = kite.add<eng::NetworkTransformView>();
    poses.teleport_distance = kKiteJump;
    auto& fk = *kite.get<FlyingKite>();
    fk.CAM = &cam_obj;
    follow.LookObj = &kite;
    follow.LinePoint2 = kite.find_child("LinePoint2");

    // 3: the flyer as the other player sees him; the tag follows his head.
    const auto& looks = art::flyer_looks();
    art::FlyerParts p = art::build_flyer(s, &root, looks[1], "Character_Obj");
    p.root->set_local_position({0, -kOnlineEyeHeight, -kOnlineEyeBack});
    p.root->set_local_scale(p.root->local_scale() * kFlyerScale);
    auto& anim = p.root->add<Flyer_Animator>();
    anim.Body = p.body;
    anim.Head = p.head;
    anim.Arm_L = p.arm_l;
    anim.Arm_R = p.arm_r;
    anim.Leg_L = p.leg_l;
    anim.Leg_R = p.leg_r;
    eng::Object& held = s.create("AI_Firki_Obj", p.root);
    held.set_local_position(art::kSpoolHand);
    held.set_local_scale({1.6f / kFlyerScale, 1.6f / kFlyerScale, 1.6f / kFlyerScale});
    held.add<eng::MeshRenderer>(spool_looks(true)[0].mesh, eng::Material{});
    p.root->set_active(false);
    follow.Character_Obj = p.root;
    follow.AI_Firki_Obj = &held;

    tag.m_Target = p.head;

    return root;
}
