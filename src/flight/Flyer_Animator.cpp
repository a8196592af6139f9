/*
 * Poses a flyer's limbs from sine waves of the time since the clip began, so no pose builds on the
 * previous frame. Play stores the clip name and start time and sets the first pose at once;
 * on_frame then recomputes it. An unknown clip name only puts the body back at its rest position.
 */
#include "flight/Flyer_Animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace {

double game_now() {
    eng::Engine* e = eng::Engine::current();
    return e ? e->time().frame_time() : 0;
}

void turn(eng::Object* part, eng::Vec3 euler) {
    if (part) part->set_local_euler(euler);
}

}  // namespace

void Flyer_Animator::capture_rest() {
    // Taken once only: a later capture could catch the body in mid-hop and raise its rest height
    // for good.
    if (rest_captured_) return;
    if (Body) body_rest_ = Body->local_position();
    rest_captured_ = true;
}

void Flyer_Animator::on_created() {
    capture_rest();
}

void Flyer_Animator::Play(std::string_view clip) {
    if (clip == clip_) return;
    capture_rest();
    clip_ = std::string(clip);
    started_ = game_now();
    pose(0);
}

double Flyer_Animator::Clip_Time() const {
    return game_now() - started_;
}

void Flyer_Animator::on_frame() {
    if (!clip_.empty()) pose(Clip_Time());
}

// Limbs hang along -y at rest; the figure faces +z. A negative x turn swings a limb
// forward, a z turn lifts it sideways (negative for the left side).
void Flyer_Animator::pose(double t) {
    const float s = static_cast<float>(t);
    // Undoes a hop left over from dancing, because the other clips turn the body but do not move
    // it.
    if (Body) Body->set_local_position(body_rest_);
    if (clip_ == kHoldingFirki) {
        // The spool hand stays still by the hip; the line hand tugs in short pulls.
        const float tug = 12 * std::sin(s * 5.0f) + 6 * std::sin(s * 1.3f);
        turn(Body, {-4, 0, 0});
        turn(Head, {-28, 8 * std::sin(s * 0.7f), 0});
        turn(Arm_L, {-55, 0, -22});
        turn(Arm_R, {-135 + tug, 0, 12});
        turn(Leg_L, {0, 0, -4});
        turn(Leg_R, {0, 0, 4});
    } else if (clip_ == kDancing) {
        const float beat = s * 7.0f;
        if (Body)
            Body->set_local_position(body_rest_ +
                                     eng::Vec3{0, 0.07f * std::fabs(std::sin(beat)), 0});
        turn(Body, {0, 18 * std::sin(beat * 0.5f), 6 * std::sin(beat)});
        turn(Head, {-10, 0, -8 * std::sin(beat)});
        turn(Arm_L, {0, 0, -150 + 25 * std::sin(beat)});
        // Half a turn of phase mirrors the arms: at sin(beat) = 1 the left is at -125 and the
        // right at 125.
        turn(Arm_R, {0, 0, 150 + 25 * std::sin(beat + eng::kPi)});
        // Each max keeps one half of the wave, so the legs kick in turn.
        turn(Leg_L, {-30 * std::max(0.0f, std::sin(beat)), 0, -6});
        turn(Leg_R, {-30 * std::max(0.0f, -std::sin(beat)), 0, 6});
    } else if (clip_ == kIdleStanding) {
        const float breath = std::sin(s * 2.0f);
        turn(Body, {1.5f * breath, 0, 0});
        turn(Head, {0, 30 * std::sin(s * 0.6f), 0});
        turn(Arm_L, {3 * breath, 0, -7});
        turn(Arm_R, {3 * breath, 0, 7});
        turn(Leg_L, {0, 0, -3});
        turn(Leg_R, {0, 0, 3});
    }
}
