// Shakes the view while the device vibrates: on a desktop there is no motor, so the
// camera's eye (a child of the player's camera, so the line and the flight model
// never see the shake) trembles for the length of the vibration.
#pragma once

#include "platform/core/component.h"

class Camera_Shake : public eng::Behaviour {
  public:
    // Largest turn of the eye at the start of a vibration, degrees.
    float Strength = 1.2f;

    void on_late_frame() override;
};
