// Shows the part of a panel that fits the game mode: the high score in quick mode
// and rooms ("MODE_SELECT" 1), the time in level mode.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
}

class LVL_ModeCheck : public eng::Behaviour {
  public:
    eng::Object* Highscore_Obj = nullptr;  // shown in quick mode and rooms
    eng::Object* Time_Obj = nullptr;       // shown in level mode

    // Decides once, the first time it is enabled.
    void on_enabled() override;

  private:
    bool checked_ = false;
};
