// A kite circling on a menu: it turns about its own y axis.
#pragma once

#include "flight/Spin_Animator.h"

class Rotate_Kite_Circle : public Spin_Animator {
  public:
    Rotate_Kite_Circle() : Spin_Animator({0, 1, 0}) {}
};
