// The leaderboard and achievement buttons of a games service the game never signed
// in to: both do nothing the player can see.
#pragma once

#include "platform/core/component.h"

class LeaderBoad_Achievement_Manage : public eng::Behaviour {
  public:
    // Does nothing.
    void Showleaderbord();
    // Reads the quick-mode best and the levels completed, and does nothing with them.
    void ShowAchievement();
};
