// A turning picture (a sun ray, a wheel's glow): it turns about its own z axis.
#pragma once

#include "flight/Spin_Animator.h"

class Rotate_Image : public Spin_Animator {
  public:
    Rotate_Image() : Spin_Animator({0, 0, 1}) {}
};
