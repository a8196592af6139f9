// Reads a fight for the player. While the lines are locked, the patch bar shows both
// strengths side by side: the player's tap strength (the larger of Dhil and Khech, as
// the cut rule compares it) against the computer kite's, so the player sees who is
// winning while tapping. When the fight ends, one line says why it was won or lost
// and what to do next time, for a few seconds.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class Object;
class Text;
class Image;
}  // namespace eng
class AI_FlyingKite;

class Patch_Read : public eng::Behaviour {
  public:
    // Seconds of game time the "why" line stays up.
    static constexpr double kWhySeconds = 5;

    // --- scene references (UI) ---
    eng::Text* Patch_You_TXT = nullptr;   // "YOU DHIL 22"
    eng::Text* Patch_Them_TXT = nullptr;  // "17 KHECH"
    eng::Image* Strength_Fill = nullptr;  // the player's share of the two strengths
    eng::Object* Why_Obj = nullptr;       // the panel of the "why" line
    eng::Text* Why_TXT = nullptr;         // "Cut! Your DHIL 34 beat 22"
    eng::Text* Why_Next_TXT = nullptr;    // what to do next time

    // The words of a fight's end. `won`: the player cut the other kite; `long_line`: the
    // player's line was too long to win with.
    static std::string Why_Text(bool won, bool long_line, const std::string& your_word, int yours,
                                const std::string& their_word, int theirs);
    static std::string Next_Text(bool won, bool long_line, int theirs);
    // "DHIL" or "KHECH": the control whose strength counts (Dhil on a tie).
    static const char* Word_For(float dhil, float khech);

    void on_late_frame() override;

  private:
    void end_fight(bool won);

    AI_FlyingKite* fighting_ = nullptr;
    int cuts_at_start_ = 0;
    int yours_ = 0, theirs_ = 0;
    std::string your_word_, their_word_;
    double why_until_ = -1;
};
