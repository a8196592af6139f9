#include "scenes/play_hud.h"

#include <string>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/ui/virtual_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_dialogs_ui.h"

namespace {

const eng::Color kPanel{0.05f, 0.07f, 0.12f, 0.62f};
const eng::Color kLabel{0.85f, 0.9f, 1.0f, 0.9f};
const eng::Color kDhil{0.97f, 0.55f, 0.1f, 1};
const eng::Color kKhech{0.1f, 0.68f, 0.72f, 1};

// The HUD's argument order (pivot before position) over the dialogs' placing helper.
eng::RectTransform& rect(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 pos,
                         eng::Vec2 size) {
    return dialog_ui::place(o, anchor, pos, size, pivot);
}

eng::Object& panel(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                   eng::Vec2 pivot, eng::Vec2 pos, eng::Vec2 size, eng::Color c, float radius) {
    eng::Object& o = s.create(name, &parent);
    rect(o, anchor, pivot, pos, size);
    auto& img = o.add<eng::Image>(c);
    img.corner_radius = radius;
    img.raycast_target = false;
    return o;
}

eng::Text& label(eng::Scene& s, eng::Object& parent, const std::string& name,
                 const std::string& text, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                 float font, eng::Color c, eng::TextAlign align = eng::TextAlign::MiddleCenter,
                 bool bold = false) {
    eng::Object& o = s.create(name, &parent);
    rect(o, anchor, {0.5f, 0.5f}, pos, size);
    auto& t = o.add<eng::Text>(text);
    t.font_size = font;
    t.color = c;
    t.align = align;
    t.bold = bold;
    t.shadow = true;
    t.wrap = false;
    return t;
}

// A round button with a caption and an arrow, calling `on_click`.
eng::Button& round_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                          const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, float size,
                          eng::Color c, float arrow_turn, std::function<void()> on_click) {
    eng::Object& o = s.create(name, &parent);
    rect(o, anchor, {0.5f, 0.5f}, pos, {size, size});
    auto& img = o.add<eng::Image>(c);
    img.texture = art::disc_texture();
    auto& b = o.add<eng::Button>();
    b.add_on_click(std::move(on_click));
    eng::Object& rim = s.create(name + "_Rim", &o);
    rect(rim, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto& ri = rim.add<eng::Image>(eng::Color{1, 1, 1, 0.75f});
    ri.texture = art::ring_texture(0.08f);
    ri.raycast_target = false;
    eng::Object& arrow = s.create(name + "_Arrow", &o);
    rect(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, size * 0.18f}, {size * 0.32f, size * 0.32f});
    arrow.set_local_euler({0, 0, arrow_turn});
    auto& ai = arrow.add<eng::Image>(eng::Color{1, 1, 1, 0.95f});
    ai.texture = art::arrow_texture();
    ai.raycast_target = false;
    eng::Text& t = label(s, o, name + "_Label", caption, {0.5f, 0.5f}, {0, -size * 0.14f},
                         {size, 60}, size * 0.2f, {1, 1, 1, 1}, eng::TextAlign::MiddleCenter, true);
    (void)t;
    return b;
}

}  // namespace

void Build_Play_Hud(eng::Scene& s, Player_Camera& cam, FlyingKite& kite) {
    eng::Object& hud = s.create("HUD");
    hud.add<eng::Canvas>(0);

    // Line length, top left.
    eng::Object& dist =
        panel(s, hud, "Distance_Panel", {0, 1}, {0, 1}, {32, -28}, {380, 120}, kPanel, 24);
    label(s, dist, "Distance_Label", "LINE OUT", {0.5f, 1}, {0, -24}, {340, 36}, 26, kLabel,
          eng::TextAlign::MiddleLeft);
    cam.Distance_TXT =
        &label(s, dist, "Distance_TXT", "0<size=40> MTR</size>", {0.5f, 0.5f}, {0, -14}, {340, 80},
               64, {1, 1, 1, 1}, eng::TextAlign::MiddleLeft, true);

    // Speed figures and the state indicators under it.
    eng::Object& speed =
        panel(s, hud, "Speed_Panel", {0, 1}, {0, 1}, {32, -162}, {380, 150}, kPanel, 24);
    label(s, speed, "Dhil_Speed_Label", "DHIL", {0, 1}, {70, -40}, {120, 40}, 28, kDhil,
          eng::TextAlign::MiddleLeft, true);
    cam.SwipeUP_Speed_TXT = &label(s, speed, "SwipeUP_Speed_TXT", "0", {0, 1}, {160, -40}, {80, 44},
                                   40, {1, 1, 1, 1}, eng::TextAlign::MiddleRight, true);
    label(s, speed, "Khech_Speed_Label", "KHECH", {0, 1}, {70, -106}, {120, 40}, 28, kKhech,
          eng::TextAlign::MiddleLeft, true);
    cam.SwipeDown_Speed_TXT = &label(s, speed, "SwipeDown_Speed_TXT", "0", {0, 1}, {160, -106},
                                     {80, 44}, 40, {1, 1, 1, 1}, eng::TextAlign::MiddleRight, true);
    const char* states[3] = {"LETTING OUT", "PULLING IN", "STEADY"};
    const eng::Color state_colours[3] = {kDhil, kKhech, {0.55f, 0.85f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        eng::Object& badge = panel(s, speed, "Kite_Speed_Obj_" + std::to_string(i), {1, 1}, {1, 1},
                                   {-14, -29}, {150, 92}, state_colours[i].with_alpha(0.85f), 18);
        label(s, badge, "Kite_Speed_Label_" + std::to_string(i), states[i], {0.5f, 0.5f}, {0, 0},
              {144, 80}, 21, {1, 1, 1, 1}, eng::TextAlign::MiddleCenter, true);
        badge.set_active(i == 2);
        cam.Kite_Speed_Obj[i] = &badge;
    }

    // Cuts, top centre.
    eng::Object& cut =
        panel(s, hud, "Cut_Panel", {0.5f, 1}, {0.5f, 1}, {0, -28}, {300, 120}, kPanel, 24);
    label(s, cut, "Cut_Label", "KITES CUT", {0.5f, 1}, {0, -24}, {280, 36}, 26, kLabel);
    cam.Total_Cut_Value_TXT =
        &label(s, cut, "Total_Cut_Value_TXT", "0/3", {0.5f, 0.5f}, {0, -14}, {280, 80}, 60,
               {1, 0.92f, 0.5f, 1}, eng::TextAlign::MiddleCenter, true);

    // The patch bar, under the cut counter; shown only while a fight lasts.
    eng::Object& bar =
        panel(s, hud, "HealthBar_Obj", {0.5f, 1}, {0.5f, 1}, {0, -170}, {560, 70}, kPanel, 20);
    label(s, bar, "HealthBar_Label", "PATCH!", {0, 0.5f}, {70, 0}, {120, 50}, 30,
          {1, 0.8f, 0.3f, 1}, eng::TextAlign::MiddleCenter, true);
    eng::Object& track = panel(s, bar, "HealthBar_Track", {0, 0.5f}, {0, 0.5f}, {140, 0}, {400, 30},
                               {0, 0, 0, 0.5f}, 12);
    eng::Object& fill = s.create("HealthFillBar", &track);
    fill.add<eng::RectTransform>().stretch(3);
    auto& fill_img = fill.add<eng::Image>(eng::Color{0.95f, 0.3f, 0.2f, 1});
    fill_img.fill_method = eng::Image::FillMethod::Horizontal;
    fill_img.raycast_target = false;
    cam.HealthBar_Obj = &bar;
    cam.HealthFillBar = &fill_img;
    bar.set_active(false);

    // The sparks of a fight are drawn at the kite itself (the play scene builds them).

    // Reset, top right.
    eng::Object& reset = panel(s, hud, "BT_RESET_Button", {1, 1}, {1, 1}, {-32, -28}, {200, 90},
                               {0.85f, 0.2f, 0.25f, 0.9f}, 45);
    reset.get<eng::Image>()->raycast_target = true;
    reset.add<eng::Button>().add_on_click([&cam] { cam.BT_RESET_Button(); });
    label(s, reset, "Reset_Label", "RESET", {0.5f, 0.5f}, {0, 0}, {190, 80}, 34, {1, 1, 1, 1},
          eng::TextAlign::MiddleCenter, true);

    // Dhil and Khech, bottom right, under the thumb.
    round_button(s, hud, "BT_TAP_Dhil", "DHIL", {1, 0}, {-200, 430}, 230, kDhil, 0,
                 [&kite] { kite.BT_TAP_Dhil(); });
    round_button(s, hud, "BT_TAP_Khech", "KHECH", {1, 0}, {-200, 170}, 200, kKhech, 180,
                 [&kite] { kite.BT_TAP_Khech(); });

    // The movable joystick; its zone is the lower-left part of the screen.
    eng::Object& zone = s.create("M_Joystic", &hud);
    auto& zrt = zone.add<eng::RectTransform>();
    zrt.set_anchors({0, 0}, {0.36f, 0.62f});
    zrt.set_offsets({0, 0}, {0, 0});
    auto& stick = zone.add<eng::VirtualJoystick>();
    eng::Object& base = s.create("Joystick_Base", &zone);
    rect(base, {0, 0}, {0.5f, 0.5f}, {260, 250}, {260, 260});
    auto& bimg = base.add<eng::Image>(eng::Color{1, 1, 1, 0.35f});
    bimg.texture = art::ring_texture(0.12f);
    bimg.raycast_target = false;
    eng::Object& ind = s.create("joystick", &base);
    rect(ind, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 260});
    eng::Object& tip = s.create("Joystick_Arrow", &ind);
    rect(tip, {0.5f, 1}, {0.5f, 0.5f}, {0, 6}, {56, 56});
    auto& timg = tip.add<eng::Image>(eng::Color{1, 0.85f, 0.3f, 0.95f});
    timg.texture = art::arrow_texture();
    timg.raycast_target = false;
    eng::Object& knob = s.create("Joystick_Knob", &base);
    rect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto& kimg = knob.add<eng::Image>(eng::Color{1, 1, 1, 0.8f});
    kimg.texture = art::disc_texture();
    kimg.raycast_target = false;
    stick.base = &base;
    stick.knob = &knob;
    stick.indicator = &ind;
    stick.radius = 100;
    cam.joystick = &ind;
    cam.M_Joystic = &zone;

    label(s, hud, "Controls_Hint", "Swipe up: DHIL   Swipe down: KHECH   Joystick: steer",
          {0.5f, 0}, {0, 36}, {1100, 44}, 28, {1, 1, 1, 0.8f});
}
