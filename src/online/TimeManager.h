// Publishes when the online match scene started on the master client (the room property
// "RoomTime", network time) and keeps its own reckoning of the time left.
#pragma once

#include "platform/core/component.h"

class TimeManager : public eng::Behaviour {
  public:
    // The room's "currentRoomTime", minutes.
    int RoundDuration = 0;
    // Network time at scene start on the master client.
    float m_Refrence = 0;
    // Time left by this reckoning (0 once it is 0.001 or less).
    float currentTime = 0;

    // RoundDuration - (now - m_Refrence), as this behaviour reckons it each step.
    static float Time_Left(int round_duration, float reference, double now);

    void on_created() override;
    void on_step() override;

  private:
    // The whole second last written to the log (once a second is enough to read).
    int logged_ = -1;
};
