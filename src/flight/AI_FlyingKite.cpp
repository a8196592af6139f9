/*
 * Flies a computer-controlled kite on a line. Two timed sequences hand over to each other in turn;
 * they set the rotation and the flags for letting out, pulling in and spinning, and on_step turns
 * those flags into movement at each physics step. Once KiteCut is set, on_step makes the kite fall
 * instead of fly. The kite is replaced when it passes the out-of-sight depth or, in the AI room,
 * after a delay: the spawner is asked for a new one and the whole instance is destroyed.
 */
#include "flight/AI_FlyingKite.h"

#include <algorithm>
#include <cstdio>

#include "flight/Flyer_Animator.h"
#include "flight/Kite_Line.h"
#include "flight/Kite_Spawner.h"
#include "flight/kite_cut_detection.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/line_renderer.h"
#include "state/PrefKeys.h"
#include "state/ai_room_state.h"
#include "state/play_flags.h"

namespace {

// Line colours by index 1..11, 8-bit RGB.
constexpr int kLineColours[11][3] = {
    {197, 197, 197}, {198, 16, 91},  {65, 166, 81},  {184, 102, 44}, {71, 161, 161}, {192, 19, 201},
    {48, 124, 184},  {164, 18, 224}, {205, 170, 25}, {89, 56, 182},  {226, 26, 30},
};

// A static inside the function exists before the first kite registers itself, whatever the order
// of static initialisation. The pointers are not owned; the constructor adds them and the
// destructor removes them.
std::vector<AI_FlyingKite*>& live_kites() {
    static std::vector<AI_FlyingKite*> all;
    return all;
}

bool in_ai_room() {
    return eng::prefs().get_int(keys::OFFLINE_ROOM_JOIN) == 1;
}

// A wait of a whole number of seconds drawn uniformly from a to b inclusive.
eng::WaitAwaiter wait_between(int a, int b) {
    // The upper end of range is excluded, hence the + 1: wait_between(3, 5) draws 3, 4 or 5.
    return eng::wait(eng::random().range(a, b + 1));
}

}  // namespace

AI_FlyingKite::AI_FlyingKite() {
    live_kites().push_back(this);
}

AI_FlyingKite::~AI_FlyingKite() {
    // Both the list and the cut detection have to drop this pointer, or they would go on using a
    // destroyed kite.
    std::erase(live_kites(), this);
    kite_cut_detection::Forget(this);
}

const std::vector<AI_FlyingKite*>& AI_FlyingKite::Live() {
    return live_kites();
}

// Indices count from 1, so 1 reads row 0 and 11 reads row 10. Outside that range the output is
// left untouched.
bool AI_FlyingKite::Line_Colour(int index, eng::Color* out) {
    if (index < 1 || index > 11) return false;
    const int* c = kLineColours[index - 1];
    *out = eng::Color::rgb8(c[0], c[1], c[2]);
    return true;
}

// ---- small helpers ----

void AI_FlyingKite::stop_body() {
    if (auto* rb = object().get<eng::RigidBody>()) rb->stop();
}

// Left has to be cleared as well, because on_step tests it first and it would win if both were
// set.
void AI_FlyingKite::spin_right() {
    LFT_Thumka = false;
    RIT_Thumka = true;
}

void AI_FlyingKite::clear_spin() {
    LFT_Thumka = RIT_Thumka = false;
}

void AI_FlyingKite::set_rotation(eng::Vec3 euler) {
    object().set_euler(euler);
}

// The kite's parent, where there is one, is what gets destroyed, so that the objects beside the
// kite go with it.
eng::Object& AI_FlyingKite::instance_root() {
    return object().parent() ? *object().parent() : object();
}

void AI_FlyingKite::collapse_line() {
    // A cut line can no longer be touched.
    if (LinePoint2) Kite_Line::Collapse(line, LinePoint1, *LinePoint2);
}

void AI_FlyingKite::play_character(std::string_view clip) {
    if (!AI_Character) return;
    if (auto* anim = AI_Character->get_in_children<Flyer_Animator>()) anim->Play(clip);
}

// ---- buttons ----

void AI_FlyingKite::BT_LeftThumka() {
    stop_body();
    LFT_Thumka = true;
    RIT_Thumka = false;
}

void AI_FlyingKite::BT_RightThumka() {
    stop_body();
    spin_right();
}

void AI_FlyingKite::BT_Sthir() {
    stop_body();
    clear_spin();
}

void AI_FlyingKite::Reset_Kite() {
    auto* rb = object().get<eng::RigidBody>();
    // The body is kinematic during the jump to the origin and is given back to the physics once
    // position and rotation are set.
    if (rb) rb->set_kinematic(true);
    object().set_position({0, 0, 0});
    object().set_euler({0, 0, 0});
    if (rb) rb->set_kinematic(false);
    clear_spin();
}

// ---- start ----

void AI_FlyingKite::Check_Selected_Item() {
    // Draws 1 to 11. In the AI room the room's own index replaces the draw, and an index without a
    // colour leaves the line at its starting colour.
    int index = eng::random().range(1, 12);
    if (in_ai_room() && AiRoomState::current) index = AiRoomState::current->AI_Dori_INDEX;
    eng::Color c;
    if (line && Line_Colour(index, &c)) line->start_color = line->end_color = c;
}

void AI_FlyingKite::on_start() {
    eng::Random& rng = eng::random();
    // The position step_flying returns the kite to when its line is out, so it needs a real value
    // before the first step.
    tempPosition = object().position();

    // Created before Check_Selected_Item runs, which would otherwise find no line to colour.
    line = &object().add<eng::LineRenderer>();
    line->start_width = line->end_width = kLineWidth;
    line->set_position_count(2);
    line->start_color = line->end_color = kStartColour;

    // The kite starts out spinning left, until the first sequence clears the spin after 3 to 5 s.
    LFT_Thumka = true;
    KiteCut = false;

    eng::start_sequence(*this, Delay_AI_Dhil_Khech());
    Check_Selected_Item();

    // The flyer: in the AI room always the first character, holding the room's spool.
    if (in_ai_room()) {
        AI_Character = ALL_Character_Obj.empty() ? nullptr : ALL_Character_Obj.front();
        if (AI_Firki_Obj) AI_Firki_Obj->set_active(true);
    } else if (!ALL_Character_Obj.empty()) {
        AI_Character = ALL_Character_Obj[rng.range(0, static_cast<int>(ALL_Character_Obj.size()))];
    }
    if (AI_Character) {
        AI_Character->set_active(true);
        play_character(Flyer_Animator::kHoldingFirki);
        // 0 or 1: decides whether the flyer dances or stands idle after the cut.
        CH_ID = rng.range(0, 2);
    }

    AI_Patch = 0;
    // Both speeds come out as 8 or 9, since 10 is excluded. They are units per second, multiplied
    // by the step time where they are used.
    Val_Dhil = static_cast<float>(rng.range(8, 10));
    Val_Khech = static_cast<float>(rng.range(8, 10));

    if (eng::prefs().get_int(keys::MODE_SELECT) == 2 && eng::prefs().get_int(keys::LVL_NO) == 1) {
        AI_DhilKhech_Speed = 11;
        std::fprintf(stderr, "LVL - 1... LVL MODE\n");
    } else {
        AI_DhilKhech_Speed = static_cast<float>(rng.range(17, 30));
    }
}

// ---- the physics step ----

void AI_FlyingKite::on_step() {
    const float dt = static_cast<float>(eng::Engine::current()->time().delta());
    eng::Object& self = object();
    eng::Engine& engine = *eng::Engine::current();

    // Out of sight: the replacement is asked for once, whatever the number of steps
    // left in this frame before the destruction is carried out.
    eng::Object& root = instance_root();
    if (self.position().z > kOutOfSightZ && !root.destroy_requested()) {
        if (AI_Character) engine.destroy(*AI_Character);
        if (Re_Generate_POS) Re_Generate_POS->Re_instantiate_Kite();
        engine.destroy(root);
    }

    // A pause stops all movement from here on, but the out-of-sight check above still runs.
    if (PlayFlags::CHK_PauseALERT_OPEN != 0) return;

    if (KiteCut) {
        step_cut(dt);
    } else {
        step_flying(dt);
    }

    // A non-zero AI_Patch stops the spin, as it stops most of the movement in step_flying. The
    // turn is a fixed angle per step, not scaled by the step time.
    if (AI_Patch == 0) {
        if (LFT_Thumka) {
            self.rotate_local({0, 0, kTurnPerStep});
        } else if (RIT_Thumka) {
            self.rotate_local({0, 0, -kTurnPerStep});
        }
    }
}

// Runs at every step after the cut. The left spin is set again each time because the timed
// sequence is not stopped and may still change the spin flags.
void AI_FlyingKite::step_cut(float dt) {
    eng::Object& self = object();
    collapse_line();
    LFT_Thumka = true;
    RIT_Thumka = false;
    self.translate_local({0, 0, kFallSpeed * Val_Dhil * dt});
    tempPosition = self.position();
    if (auto* rb = self.get<eng::RigidBody>()) rb->set_use_gravity(true);
    if (AI_Character) {
        play_character(CH_ID == 0 ? Flyer_Animator::kDancing : Flyer_Animator::kIdleStanding);
        if (AI_Firki_Obj) AI_Firki_Obj->set_active(false);
    }
    // Cleared before the sequence starts, since this code is reached at each step and would
    // otherwise start one replacement after another.
    if (AI_Respawn && in_ai_room()) {
        AI_Respawn = false;
        eng::start_sequence(*this, Delay_AI_Respan_Offline_Room());
    }
}

// Three states: letting out, which wins if both flags are set, pulling in, and resting when
// neither is. tempPosition follows the kite while it may move.
void AI_FlyingKite::step_flying(float dt) {
    eng::Object& self = object();
    if (LinePoint1 && LinePoint2) {
        // The box follows the length measured in the previous step.
        Kite_Line::Stretch(line, *LinePoint1, *LinePoint2, distance, kLineBoxSide);
        distance = eng::distance(LinePoint1->position(), LinePoint2->position());
    }

    if (Bool_Dhil) {
        if (distance < distance_Limit) {
            if (AI_Patch == 0) self.translate_local({0, 0, Val_Dhil * dt});
            tempPosition = self.position();
        } else {
            // The line is at its limit, so letting out ends early and the next step rests or pulls
            // in.
            Bool_Dhil = false;
        }
    } else if (!Bool_Khech) {
        if (distance < kRestLineLimit) {
            // A resting kite climbs at half its pulling speed: with Val_Khech at 8, 4 units per
            // second along its own y axis.
            if (AI_Patch == 0) self.translate_local({0, 0.5f * Val_Khech * dt, 0});
            // The outward drift goes on even while the lines are locked.
            self.translate_local({0, 0, Val_Dhil * dt});
            tempPosition = self.position();
        } else {
            // Too far out to rest: the kite stops spinning and is put back at its last allowed
            // position at each step, which also undoes any push from the physics.
            clear_spin();
            self.set_position(tempPosition);
        }
    } else {
        if (distance > kShortestLine) {
            if (AI_Patch == 0) {
                // Past half the line limit the kite comes back twice as fast.
                const float back = distance > distance_Limit * 0.5f ? 2 * Val_Khech : Val_Khech;
                self.translate_local({0, 0, -back * dt});
                // Along the kite's own y axis, so the rotation decides the direction: after the
                // second sequence's half turn about z, the same pull moves the kite the opposite
                // way.
                self.translate_local({0, Val_Khech * dt, 0});
            }
            tempPosition = self.position();
            const float h = self.position().y;
            // Near height 0 the kite loses its velocity and its turn about y and z. One that was
            // pulled down upside down is upright again from here, so further pulling makes it
            // climb.
            if (h >= -kLevelBand && h <= kLevelBand) {
                stop_body();
                set_rotation({self.euler().x, 0, 0});
            }
        } else {
            // The line is fully in; the sequence clears the same flag later, which then changes
            // nothing.
            Bool_Khech = false;
        }
    }
}

// ---- the behaviour sequences ----

eng::Task AI_FlyingKite::Delay_AI_Dhil_Khech() {
    // Seven waits, counting the one in Let_Out_And_Level, make a round last 21 to 40 s.
    co_await wait_between(3, 5);
    clear_spin();
    set_rotation({0, 0, 0});
    co_await wait_between(3, 6);
    spin_right();
    Bool_Dhil = true;
    co_await wait_between(3, 6);
    clear_spin();
    Bool_Dhil = false;
    set_rotation({0, 0, 0});
    co_await wait_between(3, 7);
    stop_body();
    // The tilt applies only in the AI room with Offline_Room_AI set; the second sequence tilts to
    // the other side.
    set_rotation({0, 0, in_ai_room() && Offline_Room_AI ? 70.0f : 0.0f});
    Bool_Khech = true;
    co_await wait_between(3, 4);
    Bool_Khech = false;
    co_await wait_between(3, 6);
    co_await Let_Out_And_Level();
    // Started rather than awaited, so this coroutine can end instead of nesting one level deeper
    // with each round.
    eng::start_sequence(*this, Delay_AI_Dhil_Khech_2());
}

// The shorter half of the cycle: four waits, 12 to 23 s in all. It pulls in with the kite turned
// by 180 degrees, then rests and lets out again.
eng::Task AI_FlyingKite::Delay_AI_Dhil_Khech_2() {
    co_await wait_between(3, 5);
    stop_body();
    set_rotation({0, 0, 180});
    Bool_Khech = true;
    co_await wait_between(3, 6);
    Bool_Khech = false;
    set_rotation({0, 0, in_ai_room() && Offline_Room_AI ? -70.0f : 0.0f});
    co_await wait_between(3, 6);
    co_await Let_Out_And_Level();
    eng::start_sequence(*this, Delay_AI_Dhil_Khech());
}

// The end of both sequences: let out spinning for 3-6 s, then level the kite.
eng::Task AI_FlyingKite::Let_Out_And_Level() {
    spin_right();
    Bool_Dhil = true;
    co_await wait_between(3, 6);
    Bool_Dhil = false;
    set_rotation({0, 0, 0});
}

// Started once by step_cut. It follows the same order as the out-of-sight case: flyer, spawner,
// then the kite's own instance last, because the first two are reached through this object.
eng::Task AI_FlyingKite::Delay_AI_Respan_Offline_Room() {
    co_await eng::wait(kRoomRespawnDelay);
    eng::Engine& engine = *eng::Engine::current();
    if (AI_Character) engine.destroy(*AI_Character);
    if (Re_Generate_POS) Re_Generate_POS->Re_instantiate_Kite_Offline_Room();
    engine.destroy(instance_root());
}
