/*
 * Runs late each frame as a small state machine around `fighting_`. While a computer kite is
 * locked in a patch, each late frame copies both strengths and words into members and redraws the
 * bar; the first frame without such a kite uses those stored copies to build the closing text. The
 * outcome is not passed in: it is inferred from the game-over flag and from whether the cut count
 * rose since the fight began. A timer in game time then hides the panel.
 */
#include "flight/Patch_Read.h"

#include <cmath>

#include "flight/AI_FlyingKite.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "flight/kite_cut_detection.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/play_flags.h"

namespace {

const eng::Color kWinning{1, 0.85f, 0.3f, 1};
const eng::Color kLosing{1, 1, 1, 0.8f};

double game_now() {
    return eng::Engine::current()->time().now();
}

AI_FlyingKite* patched_kite() {
    for (AI_FlyingKite* k : AI_FlyingKite::Live())
        if (k->AI_Patch == 1) return k;
    return nullptr;
}

}  // namespace

const char* Patch_Read::Word_For(float dhil, float khech) {
    return khech > dhil ? "KHECH" : "DHIL";
}

std::string Patch_Read::Why_Text(bool won, bool long_line, const std::string& your_word, int yours,
                                 const std::string& their_word, int theirs) {
    if (won)
        return "Cut! Your " + your_word + " " + std::to_string(yours) + " beat " +
               std::to_string(theirs);
    if (long_line) return "Cut: no line of 1500 M or more wins a patch";
    return "Cut by " + their_word + " " + std::to_string(theirs) + " against your " +
           std::to_string(yours);
}

std::string Patch_Read::Next_Text(bool won, bool long_line, int theirs) {
    if (won) return "Next time: the same, keep tapping until the bar runs out";
    if (long_line) return "Next time: KHECH your line in before you cross";
    return "Next time: tap faster, past " + std::to_string(theirs) + ", until the bar runs out";
}

void Patch_Read::end_fight(bool won) {
    // The length only explains a loss, so a win skips the test; distance is in scene units of five
    // metres, so 300 units make 1500 metres.
    const bool long_line =
        !won && Player_Camera::distance * 5 >= kite_cut_detection::kLongestFightMetres;
    if (Why_TXT)
        Why_TXT->set_text(Why_Text(won, long_line, your_word_, yours_, their_word_, theirs_));
    if (Why_Next_TXT) Why_Next_TXT->set_text(Next_Text(won, long_line, theirs_));
    if (Why_Obj) Why_Obj->set_active(true);
    why_until_ = game_now() + kWhySeconds;
    fighting_ = nullptr;
}

void Patch_Read::on_late_frame() {
    AI_FlyingKite* now = FlyingKite::KitePatch == 1 ? patched_kite() : nullptr;
    if (now) {
        // Sampled after the fight's sequence has run this frame: the values the
        // resolution compares, up to its last frame.
        if (!fighting_) cuts_at_start_ = Player_Camera::TotalKite_Cutting;
        fighting_ = now;
        const float you = std::max(FlyingKite::Val_Dhil, FlyingKite::Val_Khech);
        yours_ = static_cast<int>(std::lround(you));
        your_word_ = Word_For(FlyingKite::Val_Dhil, FlyingKite::Val_Khech);
        theirs_ = static_cast<int>(std::lround(now->AI_DhilKhech_Speed));
        their_word_ = now->Bool_Khech ? "KHECH" : "DHIL";
        // Compared before rounding: 21.6 against 22.4 prints 22 on both sides, yet the player is
        // shown as losing.
        const bool ahead = you >= now->AI_DhilKhech_Speed;
        if (Patch_You_TXT) {
            Patch_You_TXT->set_text("YOU " + your_word_ + " " + std::to_string(yours_));
            Patch_You_TXT->color = ahead ? kWinning : kLosing;
        }
        if (Patch_Them_TXT) {
            Patch_Them_TXT->set_text(std::to_string(theirs_) + " " + their_word_);
            Patch_Them_TXT->color = ahead ? kLosing : kWinning;
        }
        // Strengths of 34 and 22 fill 34 / 56, about 0.61 of the bar.
        if (Strength_Fill) Strength_Fill->fill_amount = you / (you + now->AI_DhilKhech_Speed);
        if (Why_Obj) Why_Obj->set_active(false);
        return;
    }
    // Game over is tested first, so a frame with both signs counts as a loss. With neither sign
    // the fight is dropped and no closing line appears.
    if (fighting_) {
        // The fight has been resolved this frame (or its kite went).
        if (PlayFlags::CHK_GameOver == 1)
            end_fight(false);
        else if (Player_Camera::TotalKite_Cutting > cuts_at_start_)
            end_fight(true);
        else
            fighting_ = nullptr;
    }
    // -1 means no timer is running. end_fight sets the limit five seconds ahead, so a panel opened
    // just above survives this check.
    if (why_until_ >= 0 && game_now() >= why_until_) {
        why_until_ = -1;
        if (Why_Obj) Why_Obj->set_active(false);
    }
}
