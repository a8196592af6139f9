/*
 * Drives the flying view and its HUD from the player's kite, `LookObj`; without one the frame does
 * nothing. Each frame first turns swipes into taps on the kite, then updates the bar and reads the
 * line's end points, then aims the camera and turns the kite, and only after that stretches and
 * measures the line and writes the texts. Offline the bar and the flying test use process-wide
 * values and PlayFlags, online the local FlyingKite. The buttons forward to components found on
 * `LookObj`, or reload the scene. on_start must run before the line can be coloured.
 */
#include "flight/Player_Camera.h"

#include <cmath>
#include <string>

#include "flight/FlyingKite.h"
#include "flight/Kite_Line.h"
#include "flight/Rotation_Kite.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/input/virtual_buttons.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"
#include "state/play_flags.h"

Player_Camera* Player_Camera::instance = nullptr;

namespace {

// Line colours by reel, 8-bit RGB, for country 1 and country 2.
constexpr int kReelColours[15][2][3] = {
    {{136, 136, 136}, {4, 255, 199}},  {{4, 72, 157}, {203, 200, 208}},
    {{106, 81, 40}, {174, 38, 1}},     {{214, 37, 226}, {205, 1, 134}},
    {{173, 210, 70}, {78, 194, 225}},  {{35, 182, 235}, {6, 210, 217}},
    {{61, 210, 61}, {196, 196, 196}},  {{125, 25, 255}, {188, 188, 188}},
    {{139, 216, 54}, {241, 241, 241}}, {{207, 15, 255}, {66, 184, 237}},
    {{113, 108, 6}, {65, 2, 214}},     {{139, 104, 149}, {214, 74, 111}},
    {{0, 168, 92}, {253, 101, 201}},   {{108, 190, 0}, {236, 198, 79}},
    {{185, 202, 103}, {207, 169, 2}},
};

const char* const kMetreSuffix = "<size=40> MTR</size>";

bool online_room() {
    return eng::prefs().get_int(keys::ONLINE_MODE) == 1;
}

FlyingKite* kite_of(eng::Object* o) {
    return o ? o->get<FlyingKite>() : nullptr;
}

}  // namespace

// `out` is written only on success, so a caller can keep its present colour when the number lies
// outside 1 to 15; reel 1 maps to row 0.
bool Player_Camera::Reel_Colour(int reel, int country, eng::Color* out) {
    if (reel < 1 || reel > 15) return false;
    // Any country other than 1 uses the second set.
    const int* c = kReelColours[reel - 1][country == 1 ? 0 : 1];
    *out = eng::Color::rgb8(c[0], c[1], c[2]);
    return true;
}

// A length of 150 units gives 750; beyond 200 units the text stays at 1000.
std::string Player_Camera::Distance_Text(float d) {
    float metres = d * 5;
    if (metres > 1000) return std::string("1000") + kMetreSuffix;
    return std::to_string(std::lround(metres)) + kMetreSuffix;
}

void Player_Camera::on_created() {
    instance = this;
}

void Player_Camera::on_destroyed() {
    // Cleared only if it still points here, so a camera created later keeps its own registration
    // when this one goes.
    if (instance == this) instance = nullptr;
}

void Player_Camera::on_start() {
    line = &object().add<eng::LineRenderer>();
    line->start_width = line->end_width = 0.015f;
    line->start_color = line->end_color = kStartColour;
    line->set_position_count(2);
    // These counters are process-wide and outlast a scene, so each new play scene has to reset
    // them here.
    Offline_AI_score = 0;
    TotalKite_Cutting = 0;
    Kite_LVL_Target = 3;
    Health = 100;
    Check_Selected_Item();
}

// Returns early until on_start has made the line. A number outside the table, such as level 16,
// leaves the colour as it is.
void Player_Camera::Check_Selected_Item() {
    if (!line) return;
    const int country = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    int reel =
        eng::prefs().get_int(std::string(keys::Selected_Reel_MODE_) + std::to_string(country));
    // In level mode the line colour follows the level.
    if (eng::prefs().get_int(keys::MODE_SELECT) == 2) reel = eng::prefs().get_int(keys::LVL_NO);
    eng::Color c;
    if (Reel_Colour(reel, country, &c)) line->start_color = line->end_color = c;
}

// ---- buttons ----

void Player_Camera::BT_DHIL_Button() {
    if (FlyingKite* k = kite_of(LookObj)) k->BT_TAP_Dhil();
}
void Player_Camera::BT_KHECH_Button() {
    if (FlyingKite* k = kite_of(LookObj)) k->BT_TAP_Khech();
}
void Player_Camera::BT_RESET_Button() {
    if (FlyingKite* k = kite_of(LookObj)) k->Reset_Kite();
}
void Player_Camera::EVE_Rotate_Left() {
    if (LookObj)
        if (auto* r = LookObj->get<Rotation_Kite>()) r->Rotate_Left();
}
void Player_Camera::EVE_Rotate_Right() {
    if (LookObj)
        if (auto* r = LookObj->get<Rotation_Kite>()) r->Rotate_Right();
}
void Player_Camera::EVE_Rotate_Left_STOP() {
    if (LookObj)
        if (auto* r = LookObj->get<Rotation_Kite>()) r->Rotate_Left_STOP();
}
void Player_Camera::EVE_Rotate_Right_STOP() {
    if (LookObj)
        if (auto* r = LookObj->get<Rotation_Kite>()) r->Rotate_Right_STOP();
}

void Player_Camera::BT_Restart() {
    eng::Engine::current()->load_scene("PlayArea");
}

// Steps through 1 to 15: 14 becomes 15, and 15 becomes 1. The choice is stored before the reload
// so that the new scene can read it.
void Player_Camera::BT_Kite_Inc() {
    int k = eng::prefs().get_int(keys::Selected_Kite);
    k = k <= 14 ? k + 1 : 1;
    eng::prefs().set_int(keys::Selected_Kite, k);
    eng::Engine::current()->load_scene("PlayArea");
}

// Steps through 11 numbers: 10 becomes 11, then 11 returns to 1.
void Player_Camera::BT_Reel_Inc() {
    int r = eng::prefs().get_int(keys::Selected_Reel);
    r = r <= 10 ? r + 1 : 1;
    eng::prefs().set_int(keys::Selected_Reel, r);
    eng::Engine::current()->load_scene("PlayArea");
}

// ---- every frame ----

void Player_Camera::handle_swipes() {
    // The direction is judged only when the touch ends. A rise of 45 units taps Dhil, a fall of 45
    // taps Khech, and 20 either way does nothing. Clearing swipe_UP lets one touch give at most
    // one tap.
    auto& buttons = eng::virtual_buttons();
    for (const eng::Touch& t : eng::input().touches()) {
        if (t.phase == eng::Touch::Phase::Began) {
            fp = t.position;
            // A touch that starts on the joystick is no swipe.
            swipe_UP = !buttons.down_this_frame("JoyPress");
        } else if (t.phase == eng::Touch::Phase::Ended) {
            float dy = t.position.y - fp.y;  // canvas y grows upward
            if (swipe_UP && dy > kSwipeThreshold) {
                swipe_UP = false;
                BT_DHIL_Button();
            } else if (swipe_UP && dy < -kSwipeThreshold) {
                swipe_UP = false;
                BT_KHECH_Button();
            }
        }
    }
}

void Player_Camera::collapse_line() {
    // The line can no longer be touched.
    if (LinePoint2) Kite_Line::Collapse(line, LinePoint1, *LinePoint2);
}

bool Player_Camera::kite_flying() const {
    if (!online_room()) return PlayFlags::CHK_GameOver == 0;
    FlyingKite* k = kite_of(LookObj);
    return k && !k->isDeath;
}

void Player_Camera::on_frame() {
    if (!LookObj) return;
    const bool online = online_room();

    handle_swipes();

    // Patch strength bar.
    if (!online) {
        if (HealthBar_Obj) HealthBar_Obj->set_active(FlyingKite::KitePatch == 1);
        if (HealthFillBar) HealthFillBar->fill_amount = Health / 100.0f;
    } else if (FlyingKite* k = kite_of(LookObj)) {
        if (HealthBar_Obj) HealthBar_Obj->set_active(k->IS_KITE_PATCH == 1);
        if (HealthFillBar) HealthFillBar->fill_amount = k->Health / 100.0f;
        if (SparkParticle) SparkParticle->set_active(false);
    }

    if (Health <= 0 || PlayFlags::CHK_GameOver == 1) collapse_line();

    if (LinePoint1) startPos = LinePoint1->position();
    if (LinePoint2) endPos = LinePoint2->position();

    if (Firki_Obj && PlayFlags::CHK_GameOver == 0 && PlayFlags::CHK_ShowResult == 0) {
        // Dhil and Khech turn the object in opposite directions by a fixed step each frame; if
        // both are set, Dhil wins.
        if (Firki_Dhil) {
            Firki_Obj->rotate_local({-10, 0, 0});
        } else if (Firki_Khech) {
            Firki_Obj->rotate_local({10, 0, 0});
        }
    }

    // Camera on the kite, kite facing away from the camera with its own roll kept:
    // the flight model relies on the kite's +z pointing away from the player.
    eng::Vec3 kite_pos = LookObj->position();
    object().look_at(kite_pos);
    eng::Vec3 dir = kite_pos - object().position();
    // A kite at the camera's own position gives no direction to look along, so its rotation is
    // left alone.
    if (dir.length() > 1e-6f) {
        eng::Vec3 look = eng::Quat::look_rotation(dir).euler_angles();
        LookObj->set_euler({look.x, look.y, LookObj->euler().z});
    }

    // Excludes the cases that collapsed the line above, so a collapsed line is not stretched again
    // in the same frame.
    if (Health > 0 && PlayFlags::CHK_GameOver == 0 && LinePoint1 && LinePoint2)
        Kite_Line::Stretch(line, *LinePoint1, *LinePoint2, eng::distance(startPos, endPos),
                           kLineBoxSide);

    // Measured afresh because startPos and endPos were read before the kite was turned; this also
    // runs after the line has collapsed.
    if (LinePoint1 && LinePoint2)
        distance = eng::distance(LinePoint1->position(), LinePoint2->position());

    if (Distance_TXT) {
        // Once the kite is down the text keeps its last value, except beyond 200 units, where it
        // still shows the 1000 cap.
        if (distance * 5 > 1000 || kite_flying()) Distance_TXT->set_text(Distance_Text(distance));
    }
    if (SwipeUP_Speed_TXT)
        SwipeUP_Speed_TXT->set_text(std::to_string(std::lround(FlyingKite::TEMP_Val_Dhil)));
    if (SwipeDown_Speed_TXT)
        SwipeDown_Speed_TXT->set_text(std::to_string(std::lround(FlyingKite::TEMP_Val_Khech)));
    if (Total_Cut_Value_TXT) {
        if (eng::prefs().get_int(keys::MODE_SELECT) == 1) {
            Total_Cut_Value_TXT->set_text(std::to_string(TotalKite_Cutting));
        } else {
            Total_Cut_Value_TXT->set_text(std::to_string(TotalKite_Cutting) + "/" +
                                          std::to_string(Kite_LVL_Target));
        }
    }

    // In online rooms the flyers draw the visible lines; this one only measures.
    if (online) collapse_line();
}
