// Scrolls its picture sideways with game time (moving arrows on a button).
#pragma once

#include "flight/Texture_Scroller.h"

class ArrowOffSet : public Texture_Scroller {
  public:
    ArrowOffSet() : Texture_Scroller({1, 0}, 0.5f) {}
};
