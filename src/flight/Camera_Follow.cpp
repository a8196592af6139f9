/*
 * Ties a networked player's flyer, kite line and view together. on_created makes the line before
 * it can be coloured or stretched, and on_start splits the setup by ownership, since the local
 * flyer feeds Player_Camera while another player's flyer becomes a passive copy. Each frame reads
 * the line's ends first, then turns the flyer to the kite, then on the local side passes those
 * angles to the kite and the player's camera, and last stretches or collapses the line.
 */
#include "flight/Camera_Follow.h"

#include <string>

#include "flight/Flyer_Animator.h"
#include "flight/FlyingKite.h"
#include "flight/Kite_Line.h"
#include "flight/Player_Camera.h"
#include "flight/kite_cut_detection_Online.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/device/vibration.h"
#include "platform/net/network_view.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"
#include "state/play_flags.h"

namespace {

bool online_room() {
    return eng::prefs().get_int(keys::ONLINE_MODE) == 1;
}

FlyingKite* kite_of(eng::Object* o) {
    return o ? o->get<FlyingKite>() : nullptr;
}

}  // namespace

// The network view is looked up on the root of the player object; without one the answer is false
// and the object is treated as not local.
bool Camera_Follow::Is_Local() const {
    const eng::NetworkView* v = object().root().get<eng::NetworkView>();
    return v && v->is_mine();
}

void Camera_Follow::on_created() {
    line = &object().add<eng::LineRenderer>();
    line->start_width = line->end_width = 0.015f;
    line->start_color = line->end_color = Player_Camera::kStartColour;
    line->set_position_count(2);
}

void Camera_Follow::on_start() {
    if (online_room()) {
        if (Is_Local()) {
            // The player's camera measures this line, and the player sees through this flyer.
            if (Player_Camera* cam = Player_Camera::instance) {
                cam->LinePoint1 = LinePoint1;
                cam->LinePoint2 = LinePoint2;
                cam->LookObj = LookObj;
            }
            if (Character_Obj) Character_Obj->set_active(false);
            if (Firki_Obj) Firki_Obj->set_active(false);
            if (LinePoint1)
                if (auto* cut = LinePoint1->get<kite_cut_detection_Online>())
                    cut->MainKite = kite_of(LookObj);
        } else {
            line->start_width = line->end_width = 0.03f;
            if (auto* cam = object().get_in_children<eng::Camera>()) cam->set_enabled(false);
            if (Firki_Obj) Firki_Obj->set_active(false);
            // A copy moves only through the pose of its owner and the kite messages.
            if (FlyingKite* k = kite_of(LookObj)) k->set_enabled(false);
            if (Character_Obj) {
                Character_Obj->set_active(true);
                if (auto* anim = Character_Obj->get<Flyer_Animator>())
                    anim->Play(Flyer_Animator::kHoldingFirki);
            }
            // Only the local player's line detects fights.
            if (LinePoint1)
                if (auto* cut = LinePoint1->get<kite_cut_detection_Online>())
                    eng::Engine::current()->destroy(*cut);
        }
    }
    if (nameOfPlayer && LookObj)
        if (auto* v = LookObj->get<eng::NetworkView>()) nameOfPlayer->set_text(v->owner().nickname);
}

void Camera_Follow::Check_Selected_Item(int reel) {
    const int country = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    // The local player's own line always wears his stored reel.
    if (Is_Local())
        reel =
            eng::prefs().get_int(std::string(keys::Selected_Reel_MODE_) + std::to_string(country));
    eng::Color c;
    // The colour changes only when Reel_Colour reports one for this reel and country; otherwise
    // the line keeps the colour it has.
    if (line && Player_Camera::Reel_Colour(reel, country, &c))
        line->start_color = line->end_color = c;
}

void Camera_Follow::Mobile_Vibrate() {
    // A stored 0 means vibration is on.
    if (eng::prefs().get_int(keys::VIBRATE) == 0) eng::vibrate();
}

void Camera_Follow::Delete_Dori() {
    if (LinePoint2) Kite_Line::Collapse(line, LinePoint1, *LinePoint2);
}

bool Camera_Follow::kite_down() const {
    FlyingKite* k = kite_of(LookObj);
    return k && k->isDeath;
}

void Camera_Follow::on_frame() {
    if (!LookObj || !LinePoint1 || !LinePoint2) return;
    const bool online = online_room();
    const bool local = Is_Local();
    // Another player's line leaves from his character's spool, wherever the figure moves it.
    if (online && !local && AI_Firki_Obj) LinePoint1->set_position(AI_Firki_Obj->position());
    startPos = LinePoint1->position();
    endPos = LinePoint2->position();
    if (online && !kite_down() && PlayFlags::CHK_ShowResult == 0 && Firki_Obj) {
        // The spool turns a fixed 10 degrees a frame, following the flags that FlyingKite::on_step
        // sets while line runs out or comes in.
        if (Player_Camera::Firki_Dhil) {
            Firki_Obj->rotate_local({-10, 0, 0});
        } else if (Player_Camera::Firki_Khech) {
            Firki_Obj->rotate_local({10, 0, 0});
        }
    }
    const eng::Vec3 kite_pos = LookObj->position();
    object().look_at(kite_pos);
    if (local) {
        // The kite faces away from its flyer with its own roll kept (the flight model's axes).
        const eng::Vec3 dir = kite_pos - object().position();
        // A kite exactly at the flyer gives no direction to look along, so it keeps its angles.
        if (dir.length() > 1e-6f) {
            const eng::Vec3 look = eng::Quat::look_rotation(dir).euler_angles();
            // Roll is the heading FlyingKite steers with, so only pitch and yaw are replaced: a
            // kite rolled to 90 stays at 90 while it swings round the flyer.
            LookObj->set_euler({look.x, look.y, LookObj->euler().z});
        }
        // The player's camera stands in this flyer's eyes, so it measures and turns alike.
        if (Player_Camera* cam = Player_Camera::instance) {
            cam->object().set_position(object().position());
            cam->object().set_rotation(object().rotation());
        }
    }
    // While the kite flies and the game runs, the line follows both ends; a downed kite collapses
    // it. After game over with the kite still up neither branch runs, and the line stays as last
    // drawn.
    if (!kite_down() && PlayFlags::CHK_GameOver == 0) {
        Kite_Line::Stretch(line, *LinePoint1, *LinePoint2, eng::distance(startPos, endPos),
                           kLineBoxSide);
    } else if (kite_down()) {
        Delete_Dori();
    }
}

void Camera_Follow::on_destroyed() {
    Player_Camera* cam = Player_Camera::instance;
    // Player_Camera is shared, so its references are cleared only while it still holds this
    // flyer's kite; those handed over by another flyer stay.
    if (!cam || cam->LookObj != LookObj) return;
    cam->LinePoint1 = cam->LinePoint2 = cam->LookObj = nullptr;
}
