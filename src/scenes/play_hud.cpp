/*
 * Builds the flight HUD on one canvas and shares it through pointers: the camera gets the texts,
 * badges, patch bar and joystick objects it works with, and PlayBuild gets the parts other
 * builders need. Two short overloads decide where Dhil and Khech taps go, straight to a given kite
 * or through the camera, and both end in the third, which does the building. The figures shown at
 * first are placeholders. Run it before build_fight_read, which relies on the pointers stored
 * here.
 */
#include "scenes/play_hud.h"

#include <string>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "platform/ui/virtual_joystick.h"
#include "scenes/art/ui_art.h"
#include "scenes/play_build.h"

namespace {

namespace ui = eng::ui;

// kPanel, kLabel and kDhil hold the same values as kHudPanel, kLabel and kOrange in dialog_ui. The
// strength row under the patch bar is painted with those, so change both sets together or the two
// will no longer match.
const eng::Color kPanel{0.05f, 0.07f, 0.12f, 0.62f};
const eng::Color kLabel{0.85f, 0.9f, 1.0f, 0.9f};
const eng::Color kDhil{0.97f, 0.55f, 0.1f, 1};
const eng::Color kKhech{0.1f, 0.68f, 0.72f, 1};

// The HUD's labels: a drop shadow over the sky, one line each.
eng::ui::TextStyle hud_text(float font, eng::Color c,
                            eng::TextAlign align = eng::TextAlign::MiddleCenter,
                            bool bold = false) {
    return {.font = font, .color = c, .align = align, .bold = bold, .shadow = true, .wrap = false};
}

// A round button with a caption and an arrow, calling `on_click`.
eng::Button& round_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                          const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, float size,
                          eng::Color c, float arrow_turn, std::function<void()> on_click) {
    eng::Button& b =
        ui::button(s, parent, name, anchor, pos, {size, size}, c, 0, std::move(on_click));
    eng::Object& o = b.object();
    // The disc gives the round shape, hence the radius of 0 above.
    o.get<eng::Image>()->texture = art::disc_texture();
    ui::image(s, o, name + "_Rim", art::ring_texture(0.08f), ui::kMiddle, {0, 0}, {size, size},
              {1, 1, 1, 0.75f});
    // Arrow and caption share the disc, one above the centre and one below. At size 200 the arrow
    // is 64 wide and centred 36 up, and the caption is centred 28 down in font 40. `arrow_turn` is
    // in degrees: 0 for Dhil, 180 to point the same arrow the other way for Khech.
    ui::image(s, o, name + "_Arrow", art::arrow_texture(), ui::kMiddle, {0, size * 0.18f},
              {size * 0.32f, size * 0.32f}, {1, 1, 1, 0.95f})
        .object()
        .set_local_euler({0, 0, arrow_turn});
    ui::label(s, o, name + "_Label", caption, ui::kMiddle, {0, -size * 0.14f}, {size, 60},
              hud_text(size * 0.2f, {1, 1, 1, 1}, eng::TextAlign::MiddleCenter, true));
    return b;
}

}  // namespace

// The kite is captured by reference, so it must live as long as the buttons can be tapped. Where
// the kite is spawned later or replaced, use the overload without one.
void build_play_hud(PlayBuild& b, Player_Camera& cam, FlyingKite& kite) {
    build_play_hud(
        b, cam, [&kite] { kite.BT_TAP_Dhil(); }, [&kite] { kite.BT_TAP_Khech(); });
}

void build_play_hud(PlayBuild& b, Player_Camera& cam) {
    // The kite arrives later (spawned for the room): the taps go through the camera's kite.
    build_play_hud(
        b, cam, [&cam] { cam.BT_DHIL_Button(); }, [&cam] { cam.BT_KHECH_Button(); });
}

// The panels along the top pass their anchor again as pivot, so a position is the gap between two
// matching corners or edges. The distance panel starts 28 below the top and is 120 high, ending at
// 148; the speed panel at 162 leaves a gap of 14. The reset button captures `cam` by reference, so
// the camera must outlive the HUD.
void build_play_hud(PlayBuild& b, Player_Camera& cam, std::function<void()> on_dhil,
                    std::function<void()> on_khech) {
    eng::Scene& s = b.scene;
    const eng::Color white{1, 1, 1, 1};
    const eng::Vec2 top_left{0, 1}, top{0.5f, 1}, top_right{1, 1};
    // Order 0 puts the HUD beneath canvases with a higher order, such as the one for the "why"
    // line at 48.
    eng::Object& hud = ui::canvas(s, "HUD", 0);

    // Line length, top left.
    eng::Object& dist =
        ui::panel(s, hud, "Distance_Panel", top_left, {32, -28}, {380, 120}, kPanel, 24, top_left);
    ui::label(s, dist, "Distance_Label", "LINE OUT", top, {0, -24}, {340, 36},
              hud_text(26, kLabel, eng::TextAlign::MiddleLeft));
    cam.Distance_TXT =
        &ui::label(s, dist, "Distance_TXT", "0<size=40> MTR</size>", ui::kMiddle, {0, -14},
                   {340, 80}, hud_text(64, white, eng::TextAlign::MiddleLeft, true));

    // Speed figures and the state indicators under it.
    eng::Object& speed =
        ui::panel(s, hud, "Speed_Panel", top_left, {32, -162}, {380, 150}, kPanel, 24, top_left);
    // Names and figures fill the left of the panel, up to 200 units in. The badges, 150 wide and
    // 14 from the right edge of 380, begin at 216 and so stay clear of them.
    ui::label(s, speed, "Dhil_Speed_Label", "DHIL", top_left, {70, -40}, {120, 40},
              hud_text(28, kDhil, eng::TextAlign::MiddleLeft, true));
    cam.SwipeUP_Speed_TXT =
        &ui::label(s, speed, "SwipeUP_Speed_TXT", "0", top_left, {160, -40}, {80, 44},
                   hud_text(40, white, eng::TextAlign::MiddleRight, true));
    ui::label(s, speed, "Khech_Speed_Label", "KHECH", top_left, {70, -106}, {120, 40},
              hud_text(28, kKhech, eng::TextAlign::MiddleLeft, true));
    cam.SwipeDown_Speed_TXT =
        &ui::label(s, speed, "SwipeDown_Speed_TXT", "0", top_left, {160, -106}, {80, 44},
                   hud_text(40, white, eng::TextAlign::MiddleRight, true));
    // The index is the meaning: 0 letting out, 1 pulling in, 2 steady. It also picks the colour
    // and the slot in the camera's Kite_Speed_Obj, so a new order here has to be matched wherever
    // those slots are used.
    const char* states[3] = {"LETTING OUT", "PULLING IN", "STEADY"};
    const eng::Color state_colours[3] = {kDhil, kKhech, {0.55f, 0.85f, 0.45f, 1}};
    for (int i = 0; i < 3; ++i) {
        eng::Object& badge =
            ui::panel(s, speed, "Kite_Speed_Obj_" + std::to_string(i), top_right, {-14, -29},
                      {150, 92}, state_colours[i].with_alpha(0.85f), 18, top_right);
        ui::label(s, badge, "Kite_Speed_Label_" + std::to_string(i), states[i], ui::kMiddle, {0, 0},
                  {144, 80}, hud_text(21, white, eng::TextAlign::MiddleCenter, true));
        // The three badges lie on the same spot, so one at a time should be active. A new HUD
        // starts with "STEADY".
        badge.set_active(i == 2);
        cam.Kite_Speed_Obj[i] = &badge;
    }

    // Cuts, top centre.
    eng::Object& cut = ui::panel(s, hud, "Cut_Panel", top, {0, -28}, {300, 120}, kPanel, 24, top);
    ui::label(s, cut, "Cut_Label", "KITES CUT", top, {0, -24}, {280, 36}, hud_text(26, kLabel));
    cam.Total_Cut_Value_TXT =
        &ui::label(s, cut, "Total_Cut_Value_TXT", "0/3", ui::kMiddle, {0, -14}, {280, 80},
                   hud_text(60, {1, 0.92f, 0.5f, 1}, eng::TextAlign::MiddleCenter, true));

    // The patch bar, under the cut counter; shown only while a fight lasts.
    eng::Object& bar =
        ui::panel(s, hud, "HealthBar_Obj", top, {0, -170}, {560, 70}, kPanel, 20, top);
    ui::label(s, bar, "HealthBar_Label", "PATCH!", {0, 0.5f}, {70, 0}, {120, 50},
              hud_text(30, {1, 0.8f, 0.3f, 1}, eng::TextAlign::MiddleCenter, true));
    // Pivoted on its left end, the track runs from 140 to 540 of the bar's 560. The "PATCH!" label
    // before it ends at 130.
    eng::Object& track = ui::panel(s, bar, "HealthBar_Track", {0, 0.5f}, {140, 0}, {400, 30},
                                   {0, 0, 0, 0.5f}, 12, {0, 0.5f});
    auto& fill_img = ui::paint(ui::spanning(s, track, "HealthFillBar", {0, 0}, {1, 1}, 3),
                               {0.95f, 0.3f, 0.2f, 1});
    // Lets the bar drain through fill_amount, with no change to its rect.
    fill_img.fill_method = eng::Image::FillMethod::Horizontal;
    cam.HealthBar_Obj = &bar;
    cam.HealthFillBar = &fill_img;
    // Hidden after its pointers are stored, so the camera can bring it back. Whatever is later
    // hung on the bar, such as the strength row, appears and disappears with it.
    bar.set_active(false);

    // The sparks of a fight are drawn at the kite itself (the play scene builds them).

    // Reset, top right.
    eng::Object& reset =
        ui::button(
            s, hud, "BT_RESET_Button", top_right, {-32, -28}, {200, 90}, {0.85f, 0.2f, 0.25f, 0.9f},
            45, [&cam] { cam.BT_RESET_Button(); }, top_right)
            .object();
    ui::label(s, reset, "Reset_Label", "RESET", ui::kMiddle, {0, 0}, {190, 80},
              hud_text(34, white, eng::TextAlign::MiddleCenter, true));

    // Dhil and Khech, bottom right, under the thumb.
    // Khech stands on the controls' floor, Dhil above it.
    constexpr float kKhechSize = 200, kDhilSize = 230;
    constexpr float kKhechY = kControlsFloor + kKhechSize / 2;
    // Positions are the buttons' centres, hence the half sizes. Khech's centre is 100 above the
    // floor and Dhil's 100 + 100 + 30 + 115 = 345 above it, so Khech covers 0 to 200 and Dhil 230
    // to 460, with 30 between them.
    constexpr float kDhilY = kKhechY + kKhechSize / 2 + 30 + kDhilSize / 2;
    eng::Button& dhil = round_button(s, hud, "BT_TAP_Dhil", "DHIL", {1, 0}, {-200, kDhilY},
                                     kDhilSize, kDhil, 0, std::move(on_dhil));
    eng::Button& khech = round_button(s, hud, "BT_TAP_Khech", "KHECH", {1, 0}, {-200, kKhechY},
                                      kKhechSize, kKhech, 180, std::move(on_khech));

    // The movable joystick; its zone is the lower-left part of the screen.
    eng::Object& zone = ui::spanning(s, hud, "M_Joystic", {0, 0}, {0.36f, 0.62f});
    // The component sits on the zone, not on the visible ring, so the area it works with is 36% of
    // the screen's width and 62% of its height.
    auto& stick = zone.add<eng::VirtualJoystick>();
    eng::Object& base = ui::image(s, zone, "Joystick_Base", art::ring_texture(0.12f), {0, 0},
                                  {260, 250}, {260, 260}, {1, 1, 1, 0.35f})
                            .object();
    // As large as the base and centred on it, with the arrow at its top edge, so turning this
    // object swings the arrow round the ring.
    eng::Object& ind = ui::placed(s, base, "joystick", ui::kMiddle, {0, 0}, {260, 260});
    ui::image(s, ind, "Joystick_Arrow", art::arrow_texture(), top, {0, 6}, {56, 56},
              {1, 0.85f, 0.3f, 0.95f});
    eng::Object& knob = ui::image(s, base, "Joystick_Knob", art::disc_texture(), ui::kMiddle,
                                  {0, 0}, {120, 120}, {1, 1, 1, 0.8f})
                            .object();
    stick.base = &base;
    stick.knob = &knob;
    stick.indicator = &ind;
    stick.radius = 100;
    // The same object as the stick's indicator, so the camera sees whatever turn the joystick
    // gives it.
    cam.joystick = &ind;
    cam.M_Joystic = &zone;

    ui::label(s, hud, "Controls_Hint", "Swipe up: DHIL   Swipe down: KHECH   Joystick: steer",
              {0.5f, 0}, {0, 36}, {1100, 44}, hud_text(28, {1, 1, 1, 0.8f}));

    b.hud = &hud;
    // This is the whole touch zone, the same object as the camera's M_Joystic. The camera's own
    // field called `joystick` holds the indicator instead, so the two are not interchangeable.
    b.joystick = &zone;
    b.dhil = &dhil.object();
    b.khech = &khech.object();
    b.cut_panel = &cut;
    b.reset = &reset;
}
