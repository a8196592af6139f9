// The holder of the tournament records: the service's addresses (settings, not
// used), the player's account, the running events and the leaderboards. No step of
// the game fetches these; they hold what the scene gives them (at start-up, the
// file of --tournament-records, see Tournament_Records.h), and as shipped nothing.
// The first one created becomes Instance; the tournament screen reads it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "social/PostData.h"

class CallingScript : public eng::Behaviour {
  public:
    // The first holder created; callers test it before use.
    static CallingScript* Instance;

    // The player's id at the service and its endpoint addresses (scene settings).
    std::string userId;
    std::string signUpLink;
    std::string eventDataLink;
    std::string winnerLink;
    std::string SendDataLink;
    // The player's account.
    PostData::UserDataFinal user;
    // The running events.
    PostData::EventDataTest evnt;
    // The leaderboards and winners.
    PostData::GetWinnerTest winner;
    // A probe record.
    PostData::TestClass tc;

    // A button hook of the service's test screen; does nothing.
    void ButtonCalling(int value);

    // Becomes Instance unless one is set already.
    void on_created() override;
    // Stops being Instance.
    void on_destroyed() override;
};
