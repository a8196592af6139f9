// Scrolls its picture upward with game time (a slowly moving background).
#pragma once

#include "flight/Texture_Scroller.h"

class NewBehaviourScript : public Texture_Scroller {
  public:
    NewBehaviourScript() : Texture_Scroller({0, 1}, 0.01f) {}
};
