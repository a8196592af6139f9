// Creates computer kites from the computer-kite template: one when the scene
// starts, and a new one each time a kite it made has gone (out of sight, or in the
// AI room 4 s after its cut, at one of the room's two computer sides).
#pragma once

#include <string>

#include "platform/core/component.h"

class AI_FlyingKite;

class Kite_Spawner : public eng::Behaviour {
  public:
    // Name of the computer-kite template.
    std::string Kite_Prefeb = "AI_Kite";

    // A new computer kite at this spawner's own position and rotation.
    AI_FlyingKite* Re_instantiate_Kite();
    // AI room only: a new computer kite at a random one of the room's two sides.
    AI_FlyingKite* Re_instantiate_Kite_Offline_Room();

    void on_start() override;

  private:
    AI_FlyingKite* spawn_at(const eng::Object* place);
};
