// The first play's lesson in fighting, on the real scene: three short cards, each
// pointing at what the scene shows while the player does it. 1: find the marked kite;
// 2: match its depth (the hint at the kite names DHIL or KHECH); 3: cross its line
// and tap faster than the figure on the right of the patch bar. A card moves on when
// its step is done or NEXT is pressed. It starts after the how-to-fly card of a first
// play closes, and again from the pause menu.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

class Fight_Tutorial : public eng::Behaviour {
  public:
    // Steps of the lesson.
    static constexpr int kSteps = 3;

    // --- scene references (UI) ---
    eng::Object* Card = nullptr;        // the card, shown while a step runs
    eng::Text* Step_TXT = nullptr;      // "1/3  FIND THE MARKED KITE"
    eng::Text* Line_TXT = nullptr;      // what to do
    eng::Text* Next_Caption = nullptr;  // "NEXT", or "GOT IT" on the last step

    // The step shown now, 1 to 3; 0 while no card shows.
    int step = 0;

    // Shows the first card.
    void Begin();
    // The card's button: the next step, or the end after the last.
    void BT_Next_Step();
    // The words of step `n` (1 to 3): title and line.
    static const char* Title_For(int n);
    static const char* Line_For(int n);

    void on_frame() override;

  private:
    void show_step(int n);
    bool step_done() const;

    bool checked_first_play_ = false;
    bool waiting_for_play_ = false;
    bool fought_ = false;
};
