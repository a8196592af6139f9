// The sky: one of several skies is chosen at start and turns slowly about the
// vertical axis with game time, so clouds drift across the view.
#pragma once

#include <cstdint>
#include <vector>

#include "flight/Surface_Look.h"
#include "platform/core/component.h"

namespace eng {
class MeshRenderer;
}

class RotateSky : public eng::Behaviour {
  public:
    // Degrees of turn per second of game time.
    float RotateSpeed = 1.2f;
    // The skies to choose from.
    std::vector<Surface_Look> All_skybox;
    // The scene's sky; its object turns.
    eng::MeshRenderer* Sky = nullptr;
    // Seed of this behaviour's own draw; 0 draws from the engine's source.
    uint64_t Dice_Seed = 0;

    // Index of the sky chosen at start, or -1.
    int Chosen() const { return chosen_; }

    void on_start() override;
    void on_frame() override;

  private:
    int chosen_ = -1;
};
