// A touch filter for a UI element: a touch counts as a hit on it only while its
// object is active in the hierarchy. The engine's hit test already passes over
// inactive objects; this behaviour marks the elements whose screens rely on it and
// answers the question for code that asks before routing a touch itself.
#pragma once

#include "platform/core/component.h"

class IgnoreUiRaycastWhenInactive : public eng::Behaviour {
  public:
    // Whether a touch at this element may hit it now.
    bool IsRaycastLocationValid() const;
};
