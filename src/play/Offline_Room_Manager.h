// The controller of the AI room ("PlayArea_OfflineRoom"), where the player fights a
// computer kite that the game presents as another player. Only the fields the
// computer kites and their spawner read are here so far: the sides where the
// computer kite is placed, the opponent's looks and the hint arrows.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
}

class Offline_Room_Manager : public eng::Behaviour {
  public:
    // The scene's room controller, set when it is created.
    static Offline_Room_Manager* instance;
    // Seconds the hint arrow points at the computer kite's side.
    static constexpr double kHintSeconds = 5;

    // Sides where the computer kite may be placed (the respawn uses the first two).
    std::vector<eng::Object*> AI_POS;
    // Index into AI_POS of the side where the computer kite is now.
    int AI_Spawn_ID = 0;
    // The opponent's kite design (1..15), flyer clothing (0..4) and line colour (1..11).
    int AI_KITE_INDEX = 1;
    int AI_Character_Cloth_INDEX = 1;
    int AI_Dori_INDEX = 1;
    // Arrows toward the computer kite: element 0 for side 0, element 1 for any other.
    std::array<eng::Object*, 2> AI_Hint_Arrow{};

    // Points at the computer kite's side for 5 s of scaled time.
    void Show_AI_Hint_Arrow();

    void on_created() override;
    void on_destroyed() override;

  private:
    void hide_arrows();
    eng::Task Wait_Hide_Hint();
};
