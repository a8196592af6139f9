// The online match's clock: counts down from the room's match length on the room's network
// time, from a start time the master client publishes, so both players see the same time;
// shows it as " mm:ss" and announces the end. It sits on the match's networked object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace eng {
class NetworkView;
class Text;
}  // namespace eng

class CountdownTimer : public eng::Behaviour {
  public:
    using Listener = std::function<void()>;

    bool isTimerRunning = false;
    // Network time, seconds, when the count began.
    float startTime = 0;
    // The match length, seconds (5 until the clock is started).
    float Countdown = 5;
    // A start time arrived and game over was not announced yet.
    bool isTimeAssign = false;
    bool gameIsOver = false;
    eng::Text* Text = nullptr;
    eng::NetworkView* View = nullptr;

    // The events every clock raises; listeners are added and removed by id.
    static int Add_OnCountdownTimerHasExpired(Listener fn);
    static void Remove_OnCountdownTimerHasExpired(int id);
    static int Add_countdownGameOver(Listener fn);
    static void Remove_countdownGameOver(int id);

    // Starts counting from the room's "currentRoomTime"; the master publishes its start time.
    void StartTimer();
    // The master's start time (remote call, to all).
    void SendStartTime(float time);
    // "{0:00}:{1:00}" of whole minutes and seconds.
    static std::string GetTimeFormat(float m, float s);
    // The text the clock shows with `remaining` seconds left (" 01:59"); empty at the end.
    static std::string Clock_Text(float remaining);
    // Seconds left now, by network time.
    float Remaining() const;

    void on_created() override;
    void on_start() override;
    void on_frame() override;

  private:
    void tick(float remaining);
};
