/*
 * Flies the player's kite: taps raise one of two strengths, and the physics step turns them into
 * movement along the kite's own axes. Taps and buttons only change strengths, headings and flags;
 * on_step reads them, moves the kite, lets old strengths decay and calls Set_Limit to keep it in
 * the play space. Taps and turns share the timer reset_TIME, and tempPosition keeps the last flown
 * position for a resting kite. Player_Camera supplies the line length and receives the spool
 * flags. Online, only the owner's copy flies this way and sends its strengths to the others.
 */
#include "flight/FlyingKite.h"

#include "flight/Camera_Follow.h"
#include "flight/Player_Camera.h"
#include "flight/Rotation_Kite_Loop.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/input/virtual_buttons.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"
#include "state/online_match_state.h"
#include "state/play_flags.h"

namespace {
// The eight direction buttons of the touch controls, in the order steering tests them.
const char* const kSteerButtons[] = {"moveUp",         "moveDown",       "moveLeft",
                                     "moveRight",      "moveTopLeft",    "moveTopRight",
                                     "moveBottomLeft", "moveBottomRight"};
}  // namespace

bool FlyingKite::online_room() const {
    return eng::prefs().get_int(keys::ONLINE_MODE) == 1;
}

float FlyingKite::now() const {
    return static_cast<float>(eng::Engine::current()->time().now());
}

// With ONLINE_MODE 0 the kite belongs to this device; any other value needs a network view on the
// root that is the player's own, and a missing view counts as not controlled.
bool FlyingKite::Is_Locally_Controlled() const {
    if (eng::prefs().get_int(keys::ONLINE_MODE) == 0) return true;
    eng::NetworkView* v = object().root().get<eng::NetworkView>();
    return v && v->is_mine();
}

void FlyingKite::stop_body() {
    if (auto* rb = object().get<eng::RigidBody>()) rb->stop();
}

// ---- start and frame ----

void FlyingKite::on_created() {
    // The views are numbered before any hook runs, so the kite's own view is known here, and
    // a copy whose flight is switched off at once still answers its messages.
    if (auto* v = object().get<eng::NetworkView>()) {
        view = v;
        register_messages();
    }
}

void FlyingKite::on_start() {
    country = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT);
    const bool online = online_room();
    if (online && view) {
        owner = view->owner();
        if (MatchState* m = MatchState::current) m->SetCounty(owner, country);
    }
    tempPosition = object().position();
    eng::prefs().set_int(keys::Selected_Control, 1);
    KitePatch = 0;
    if (online) {
        if (auto* v = object().get<eng::NetworkView>()) view = v;
        if (Is_Locally_Controlled()) send_current_kite();
        // Every copy, local or not, takes the online maximum.
        MAX_Limit_Dhil_Khech = 70;
        if (CAM)
            if (auto* flyer = CAM->get<Camera_Follow>()) flyer->Check_Selected_Item(1);
    }
}

void FlyingKite::on_frame() {
    if (!Is_Locally_Controlled()) return;
    if (eng::input().key_down(eng::Key::Up)) BT_TAP_Dhil();
    if (eng::input().key_down(eng::Key::Down)) BT_TAP_Khech();
    Main_onDhil = Val_Dhil;
    Main_onKhech = Val_Khech;
    // Online, IS_KITE_PATCH is the source of the fight state and overwrites KitePatch every frame,
    // so a change made to KitePatch alone does not last.
    if (online_room()) KitePatch = IS_KITE_PATCH;
}

// ---- taps ----

void FlyingKite::BT_TAP_Dhil() {
    if (!Is_Locally_Controlled()) return;
    reset_TIME = now();
    // A tap of one strength always cancels the other.
    Val_Khech = MIN_Limit_Dhil_Khech;
    TEMP_Val_Khech = 0;
    // Taken while below the maximum, so the value can end up to one step above it.
    if (Val_Dhil < MAX_Limit_Dhil_Khech) Val_Dhil += kTapStep;
    if (online_room()) {
        if (KitePatch == 1 && !IS_Patch_Start_Dhil) {
            // The first tap of a patch starts the count from the minimum.
            Val_Dhil = MIN_Limit_Dhil_Khech;
            TEMP_Val_Dhil = 0;
            // Stays set so that later taps of the patch add up; Reset_Kite clears it online.
            IS_Patch_Start_Dhil = true;
        }
        // Both strengths go out, since this tap also put the other one back to its minimum.
        send_strengths();
    }
}

void FlyingKite::BT_TAP_Khech() {
    if (!Is_Locally_Controlled()) return;
    reset_TIME = now();
    Val_Dhil = MIN_Limit_Dhil_Khech;
    TEMP_Val_Dhil = 0;
    if (Val_Khech < MAX_Limit_Dhil_Khech) Val_Khech += kTapStep;
    if (online_room()) {
        if (KitePatch == 1 && !IS_Patch_Start_Khech) {
            Val_Khech = MIN_Limit_Dhil_Khech;
            TEMP_Val_Khech = 0;
            IS_Patch_Start_Khech = true;
        }
        send_strengths();
    }
}

void FlyingKite::send_strength(float value, const char* key) {
    if (!view) return;
    eng::multiplayer().rpc(*view, "SendKhech_Dhil_Data", eng::RpcTarget::Others,
                           {eng::RpcArg::of(value), eng::RpcArg::of(std::string(key))});
}

void FlyingKite::send_strengths() {
    // Peers apply them in this order: Dhil first, then Khech.
    send_strength(Val_Dhil, "Dhil");
    send_strength(Val_Khech, "Khech");
}

void FlyingKite::decay_dhil() {
    // The strength drops to the minimum in one go once kDecayDelay has passed since reset_TIME,
    // which taps and fresh turns move forward. After the drop the first test fails, so a decay is
    // sent to the peers once.
    if (Val_Dhil > MIN_Limit_Dhil_Khech && now() > reset_TIME + kDecayDelay) {
        Val_Dhil = MIN_Limit_Dhil_Khech;
        TEMP_Val_Dhil = 0;
        if (online_room()) send_strength(Val_Dhil, "Dhil");
    }
}

void FlyingKite::decay_khech() {
    if (Val_Khech > MIN_Limit_Dhil_Khech && now() > reset_TIME + kDecayDelay) {
        Val_Khech = MIN_Limit_Dhil_Khech;
        TEMP_Val_Khech = 0;
        if (online_room()) send_strength(Val_Khech, "Khech");
    }
}

// ---- steering ----

void FlyingKite::Apply_Thumka(float degree) {
    if (KitePatch != 0) return;
    // While limit is set, the heading forced at the edge of the play space wins over the stick.
    if (!limit) {
        eng::Vec3 e = object().euler();
        object().set_euler({e.x, e.y, degree});
    }
    // A turn already running is not restarted here; on_step ends it after kDecayDelay, and a stick
    // still held then starts the next one.
    if (Thumka) return;
    stop_body();
    reset_TIME = now();
    Thumka = true;
}

void FlyingKite::BT_LeftThumka() {
    // The flag makes a repeated press do nothing until the right turn, BT_Sthir or Reset_Kite
    // clears it.
    if (LFT_Thumka) return;
    stop_body();
    object().set_euler({0, 0, -90});
    reset_TIME = now();
    LFT_Thumka = true;
    RIT_Thumka = false;
}

void FlyingKite::BT_RightThumka() {
    if (RIT_Thumka) return;
    stop_body();
    LFT_Thumka = false;
    RIT_Thumka = true;
    reset_TIME = now();
    object().set_euler({0, 0, 90});
}

void FlyingKite::BT_Up_Thumka() {
    if (Up_Thumka) return;
    stop_body();
    Up_Thumka = true;
    Down_Thumka = false;
    reset_TIME = now();
    object().set_euler({0, 0, 0});
}

void FlyingKite::BT_Down_Thumka() {
    if (Down_Thumka) return;
    stop_body();
    Up_Thumka = false;
    Down_Thumka = true;
    reset_TIME = now();
    object().set_euler({0, 0, 180});
}

void FlyingKite::BT_Sthir() {
    stop_body();
    LFT_Thumka = false;
    RIT_Thumka = false;
    object().set_euler({0, 0, 0});
}

void FlyingKite::show_speed_indicator(int index) {
    Player_Camera* cam = Player_Camera::instance;
    if (!cam) return;
    for (int i = 0; i < 3; ++i)
        if (eng::Object* o = cam->Kite_Speed_Obj[i]) o->set_active(i == index);
}

// ---- the flight model ----

void FlyingKite::on_step() {
    if (eng::prefs().get_int(keys::ONLINE_MODE) != 0 && !Is_Locally_Controlled()) return;
    const float dt = static_cast<float>(eng::Engine::current()->time().delta());
    const bool online = online_room();
    eng::Object& self = object();
    auto& buttons = eng::virtual_buttons();

    // Steering; still applied while paused (the pause test comes later).
    if (KitePatch == 0) {
        // A held button only tells that the stick is in use; the heading comes from the joystick's
        // own angle, so the first one found is enough.
        for (const char* name : kSteerButtons) {
            if (!buttons.held(name)) continue;
            Player_Camera* cam = Player_Camera::instance;
            if (cam && cam->joystick) Apply_Thumka(cam->joystick->local_euler().z);
            break;
        }
        // A fresh press gives steering back after force_heading took it away.
        if (buttons.down_this_step("JoyPress")) limit = false;
    }

    // Fall check; without a sound manager the kite never falls.
    if (Sound_Manager* sm = Sound_Manager::instance) {
        bool down =
            PlayFlags::CHK_GameOver == 1 ||
            (sm->currentStatus == Sound_Manager::Status::Offline && Player_Camera::Health <= 0) ||
            (sm->currentStatus == Sound_Manager::Status::online && isDeath);
        if (down) {
            // The fall returns before the pause test, so the kite keeps falling while paused.
            // Gravity switched on here is switched off again by Reset_Kite.
            self.translate_local({0, 0, kFallSpeed * Val_Dhil * dt});
            self.rotate_local({0, 0, -kTurnPerStep});
            if (auto* rb = self.get<eng::RigidBody>()) rb->set_use_gravity(true);
            return;
        }
    }

    if (PlayFlags::CHK_PauseALERT_OPEN != 0 || PlayFlags::CHK_ALERT_OPEN != 0) return;

    if (Val_Dhil > MIN_Limit_Dhil_Khech) {
        // Keeps the peak of this run of taps until a decay, an opposite tap or the start of a
        // patch zeroes it.
        if (Val_Dhil > TEMP_Val_Dhil) TEMP_Val_Dhil = Val_Dhil;
        show_speed_indicator(0);
        if (Player_Camera::distance < Player_Camera::distance_Limit) {
            if (KitePatch == 0) {
                // The climb follows the current heading and the roll then changes it, so repeated
                // steps make the kite circle. In a fight both are skipped and only the line runs
                // out.
                self.translate_local(
                    {0, Val_Dhil * (online ? kClimbWhileDhilOnline : kClimbWhileDhil) * dt, 0});
                self.rotate_local({0, 0, kTurnPerStep});
            }
            // Rolling about z leaves the z axis where it was, so the turn above does not bend this
            // move away from the flyer.
            self.translate_local({0, 0, Val_Dhil * Dhil_Khech_Divide * dt});
            tempPosition = self.position();
            Player_Camera::Firki_Dhil = true;
            decay_dhil();
            Set_Limit();
        } else {
            // Line fully out: the spool stops, the strength still decays.
            Player_Camera::Firki_Dhil = false;
            decay_dhil();
        }
    } else if (Val_Khech > MIN_Limit_Dhil_Khech) {
        if (Val_Khech > TEMP_Val_Khech) TEMP_Val_Khech = Val_Khech;
        show_speed_indicator(1);
        if (Player_Camera::distance > kShortestLine) {
            // There is no roll here, unlike letting out: a pulled kite flies straight along its
            // heading while it comes nearer.
            self.translate_local({0, 0, -Val_Khech * Dhil_Khech_Divide * dt});
            if (KitePatch == 0) self.translate_local({0, Val_Khech * dt, 0});
            tempPosition = self.position();
            Player_Camera::Firki_Khech = true;
            decay_khech();
            Set_Limit();
        } else {
            Player_Camera::Firki_Khech = false;
            decay_khech();
        }
    } else {
        if (Player_Camera::distance < kRestDriftLimit) {
            self.translate_local(
                {0, Val_Khech * (online ? kClimbAtRestOnline : kClimbAtRest) * dt, 0});
            // The full strength, not the divided share: a resting kite drifts out fast.
            self.translate_local({0, 0, Val_Dhil * dt});
            tempPosition = self.position();
        } else {
            // Puts the kite back where it last flew, undoing any push from the physics body.
            self.set_position(tempPosition);
        }
        show_speed_indicator(2);
        Player_Camera::Firki_Dhil = false;
        Player_Camera::Firki_Khech = false;
    }

    // The push of a turn comes on top of whichever branch ran. tempPosition must be recorded
    // again, or a kite resting on a long line would snap back on the next step.
    if (KitePatch == 0 && Thumka) {
        self.translate_local({0, Val_Khech * dt, 0});
        tempPosition = self.position();
        Set_Limit();
        if (now() > reset_TIME + kDecayDelay) Thumka = false;
    }
}

// ---- the play space ----

void FlyingKite::drop_joystick_grip() {
    Player_Camera* cam = Player_Camera::instance;
    if (!cam || !cam->M_Joystic) return;
    // Deactivating the joystick makes the player let go of it.
    cam->M_Joystic->set_active(false);
    cam->M_Joystic->set_active(true);
}

void FlyingKite::force_heading(float z) {
    eng::Vec3 e = object().euler();
    // Only the roll is forced; pitch and yaw remain. The grip is dropped just on the step that
    // sets limit, so further steps at the edge renew the heading without toggling the joystick
    // again.
    object().set_euler({e.x, e.y, z});
    if (!limit) {
        drop_joystick_grip();
        limit = true;
    }
}

void FlyingKite::Set_Limit() {
    struct Rules {
        float right_min, right_max;  // yaw range forcing heading 90
        float left_min, left_max;    // yaw range forcing heading -90
        float low_height;            // below this world height: heading 0
        bool use_kite_angles;
    };
    // The ranges depend on the mode: at yaw 67 an online kite is turned to heading 90, since its
    // range starts at 65, while the plain offline range starts at 70 and does not apply yet.
    const int online_mode = eng::prefs().get_int(keys::ONLINE_MODE);
    const int room = eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN);
    Rules r;
    if (online_mode == 0 && room == 0) {
        r = {70, 90, 279, 290, -4, false};
    } else if (online_mode == 1) {
        r = {65, 90, 279, 295, -1, true};
    } else {
        r = {60, 90, 279, 300, -1, false};
    }
    eng::Vec3 angles;
    if (r.use_kite_angles) {
        // Camera_Follow gives the local online kite the pitch and yaw of the direction from its
        // flyer, so the kite's own angles tell where it stands in the sky.
        angles = object().euler();
    } else if (Player_Camera::instance) {
        angles = Player_Camera::instance->object().euler();
    } else {
        angles = object().euler();
    }
    const float yaw = angles.y, pitch = angles.x;
    // The first match wins, sides before top and top before height: at yaw 80 a kite below
    // low_height gets heading 90, not 0.
    if (yaw >= r.right_min && yaw <= r.right_max) {
        force_heading(90);
    } else if (yaw >= r.left_min && yaw <= r.left_max) {
        force_heading(-90);
    } else if (pitch >= 300 && pitch <= 310) {
        // A pitch of 300 to 310 equals -60 to -50, a steep look upward, so the kite is headed
        // down.
        force_heading(180);
    } else if (object().position().y < r.low_height) {
        force_heading(0);
    } else {
        limit = false;
    }
}

void FlyingKite::on_collision_enter(const eng::Collision& c) {
    if (!c.other || c.other->tag() != "Ground" || PlayFlags::CHK_GameOver != 0) return;
    force_heading(0);
}

// ---- reset and score ----

void FlyingKite::Reset_Kite() {
    if (KitePatch != 0 || !Is_Locally_Controlled()) return;
    // Zeroed at once so that the next step does not act on the old line length.
    Player_Camera::distance = 0;
    // Back at the launch point of the player's slot; outside a match, into the flyer's hands
    // at the kite's own origin.
    eng::Object* launch = nullptr;
    if (MatchState* m = MatchState::current) launch = m->Launch_Point(m->GetPosition(Owner()));
    object().set_position(launch ? launch->position() : eng::Vec3{0, 0, 0});
    object().set_rotation(launch ? launch->rotation() : eng::Quat::identity());
    if (auto* rb = object().get<eng::RigidBody>()) rb->set_use_gravity(false);
    LFT_Thumka = RIT_Thumka = Thumka = false;
    rest_strengths();
    stop_body();
    if (online_room()) {
        if (view) eng::multiplayer().rpc(*view, "ResetDoori", eng::RpcTarget::Others, {});
        // With the patch flags cleared, the first tap of the next fight counts from the minimum
        // again.
        isDeath = IS_Patch_Start_Dhil = IS_Patch_Start_Khech = false;
        Health = 100;
        IS_KITE_PATCH = 0;
        // The swinging visual back at its rest (our kite model faces the flyer unturned).
        if (auto* swing = object().get_in_children<Rotation_Kite_Loop>())
            swing->object().set_local_euler({0, 0, 0});
        object().set_rotation(launch ? launch->rotation() : eng::Quat::identity());
    }
}

void FlyingKite::CutScoreAdd(int score) {
    // The flag stays false for two seconds, until ResetScoreAdd raises it; the score is passed on
    // only when a match exists.
    oneTimeScoreAdd = false;
    if (MatchState* m = MatchState::current) m->SetScore(Owner(), score);
    eng::start_sequence(*this, ResetScoreAdd());
}

eng::Task FlyingKite::ResetScoreAdd() {
    co_await eng::wait(2.0);
    oneTimeScoreAdd = true;
}
