// Keeps its object (a name tag, a sign) turned toward the player's kite.
#pragma once

#include "platform/core/component.h"

class CanvasLookAt : public eng::Behaviour {
  public:
    void on_frame() override;
};
