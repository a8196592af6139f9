/*
 * Runs the lesson as a small state machine on step, where 0 means no card. on_frame polls the
 * depth hint and the flight flags and, once step_done holds, advances through BT_Next_Step, the
 * same path the button takes. Begin restarts at step 1 from any state. On a first play it is held
 * back until the how-to-fly card is closed and CHK_ALERT_OPEN is 0.
 */
#include "play/Fight_Tutorial.h"

#include <string>

#include "flight/FlyingKite.h"
#include "flight/Line_Depth_Hint.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "play/Playarea.h"
#include "state/play_flags.h"

namespace {

// The depth hint of the scene, if it has one.
const Line_Depth_Hint* depth_hint() {
    eng::Engine* e = eng::Engine::current();
    eng::Object* o = e ? e->find("Line_Depth_Hint") : nullptr;
    return o ? o->get<Line_Depth_Hint>() : nullptr;
}

}  // namespace

const char* Fight_Tutorial::Title_For(int n) {
    switch (n) {
        case 1:
            return "1/3  FIND THE MARKED KITE";
        case 2:
            return "2/3  MATCH ITS DEPTH";
        default:
            return "3/3  CROSS ITS LINE, TAP FASTER";
    }
}

const char* Fight_Tutorial::Line_For(int n) {
    switch (n) {
        case 1:
            return "Yellow ring: your target. Steer where the white arrow points";
        case 2:
            return "By its line the tag under your kite says DHIL or KHECH: tap it";
        default:
            return "Lines locked: tap until your figure beats the one on the right";
    }
}

void Fight_Tutorial::Begin() {
    waiting_for_play_ = false;
    fought_ = false;
    show_step(1);
}

void Fight_Tutorial::BT_Next_Step() {
    // A press on step 3, or one with no lesson running, closes the card; step 0 must not fall
    // through to 1 and start the lesson.
    if (step >= kSteps || step == 0) {
        show_step(0);
        return;
    }
    show_step(step + 1);
}

void Fight_Tutorial::show_step(int n) {
    step = n;
    if (Card) Card->set_active(n > 0);
    if (n == 0) return;
    if (Step_TXT) Step_TXT->set_text(Title_For(n));
    if (Line_TXT) Line_TXT->set_text(Line_For(n));
    if (Next_Caption) Next_Caption->set_text(n == kSteps ? "GOT IT" : "NEXT");
}

bool Fight_Tutorial::step_done() const {
    switch (step) {
        case 1: {
            const Line_Depth_Hint* h = depth_hint();
            // Any hint other than None or Steer counts as found; in a scene without the hint
            // object only NEXT leaves this step.
            return h && h->hint != Line_Depth_Hint::Hint::None &&
                   h->hint != Line_Depth_Hint::Hint::Steer;
        }
        case 2:
            return FlightValues::KitePatch == 1;
        default:
            // KitePatch can be 0 on arrival here, when NEXT skipped step 2, so fought_ must first
            // have seen it at 1.
            return fought_ && (FlightValues::KitePatch == 0 || PlayFlags::CHK_GameOver == 1);
    }
}

void Fight_Tutorial::on_frame() {
    // A first play shows the how-to-fly card at game start; the lesson follows it
    // once the scene plays (card and objective closed).
    if (!checked_first_play_) {
        // The card is looked for only once, on the first frame: one opened later does not start
        // the lesson.
        checked_first_play_ = true;
        Playarea* play = Playarea::Instance;
        waiting_for_play_ = play && play->Tutorial_Obj && play->Tutorial_Obj->active_self();
    }
    if (waiting_for_play_) {
        Playarea* play = Playarea::Instance;
        const bool card_open = play && play->Tutorial_Obj && play->Tutorial_Obj->active_self();
        if (!card_open && PlayFlags::CHK_ALERT_OPEN == 0) Begin();
        return;
    }
    if (step == 0) return;
    if (step == kSteps && FlightValues::KitePatch == 1) fought_ = true;
    if (step_done()) BT_Next_Step();
}
