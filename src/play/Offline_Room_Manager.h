// The controller of the AI room ("PlayArea_OfflineRoom"), where the player fights a
// computer kite that the game presents as another player. The fields the computer kites and
// their spawner read (the sides where the computer kite is placed, the opponent's looks and the
// hint arrows) are those of AiRoomState.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "state/ai_room_state.h"

class Offline_Room_Manager : public eng::Behaviour, public AiRoomState {
  public:
    // The scene's room controller, set when it is created.
    static Offline_Room_Manager* instance;
    // Seconds the hint arrow points at the computer kite's side.
    static constexpr double kHintSeconds = 5;

    // Points at the computer kite's side for 5 s of scaled time.
    void Show_AI_Hint_Arrow() override;

    void on_created() override;
    void on_destroyed() override;

  private:
    void hide_arrows();
    eng::Task Wait_Hide_Hint();
};
