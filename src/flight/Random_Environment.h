// Picks the city the game is played over: one of the environment objects is switched
// on at start, at random; an online match uses the environment of its controller.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class Object;
}

class Random_Environment : public eng::Behaviour {
  public:
    // The candidate environments, all switched off in the scene.
    std::vector<eng::Object*> All_Obj;
    // An online match: the match controller chooses.
    bool Online_Mode = false;
    // Seed of this behaviour's own draw; 0 draws from the engine's source.
    uint64_t Dice_Seed = 0;

    // Index of the environment switched on, or -1.
    int Chosen() const { return chosen_; }

    void on_start() override;

  private:
    int chosen_ = -1;
};
