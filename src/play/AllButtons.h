// The control layout manager: it captures the scene's places of the movable
// controls once per installation, resets them, and copies the places of the layout
// editor's copies onto the real controls of the play HUD.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace eng {
class Object;
}

class AllButtons : public eng::Behaviour {
  public:
    // The first layout manager created; later ones do not replace it while it lives.
    static AllButtons* Instance;

    // The editor copies, each with an ItemDrag.
    std::vector<eng::Object*> allBt;
    // The real controls of the play HUD, in the same order and number as allBt.
    std::vector<eng::Object*> Gameplay_allBt;

    // Puts every control back to its captured default and stores that as its place.
    void ResetPosition();
    // Moves each real control to where its copy is (positions only, not scale).
    void CheckGameplayBT_POSITION();

    void on_created() override;
    // The first time: captures the defaults once per installation, then lays the HUD out.
    void on_enabled() override;
    void on_destroyed() override;

  private:
    bool enabled_once_ = false;
};
