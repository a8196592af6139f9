// The three free-reward cool-downs (shop coins, level-select coins, free spin).
// It rides on the persistent "SOUND" object, so the timers keep running in every
// scene; time spent in the background or with the app closed is taken off in
// whole seconds on the first frame after the return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/device/wall_clock.h"

class Counter : public eng::Behaviour {
  public:
    // The surviving timer keeper (the one on the first "SOUND" object), or nullptr.
    static Counter* instance;
    // The keeper on the object "SOUND", or nullptr when there is none.
    static Counter* Find();

    // In-memory copies of the three timers, taken at start, pause and quit.
    float timeLeft_BT_1 = 0.0f;
    float timeLeft_BT_2 = 0.0f;
    float timeLeft_BT_3 = 0.0f;
    // The local time read when away time was last applied.
    eng::LocalDateTime CurrentDate;

    // One-hour cool-down of the shop's free-coin button.
    void FreeCoin_Disable();
    // One-hour cool-down of the level select's free-coin button.
    void FreeCoin_Disable_2();
    // One-hour cool-down of the free-spin button.
    void FreeCoin_Disable_3();

    // The stored form of a local moment: ticks with the local-kind flag on top.
    static std::string Encode_Exit_Time(int64_t ticks);
    // Ticks of a stored moment; nothing when the text is not one.
    static std::optional<int64_t> Decode_Exit_Time(const std::string& text);

    void on_created() override;
    // First-run setup of the timers, then the copies.
    void on_start() override;
    // Applies pending away time once, then runs the three timers down.
    void on_frame() override;
    // Copies the timers and remembers when the app went away.
    void on_app_paused() override;
    // Refreshes the copies only.
    void on_app_resumed() override;
    // Copies the timers and remembers when the app closed.
    void on_app_quit() override;
    void on_destroyed() override;

  private:
    // The three stored timers into the in-memory copies.
    void Copy_Timers();
    // "EXIT_TIME" = now, unless a moment is already waiting to be applied.
    void Record_Exit_Time();
    // Takes the whole seconds since "EXIT_TIME" off the timers, once per return.
    void Apply_Away_Time();
};
