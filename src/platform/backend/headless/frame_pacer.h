// Holds headless frames to the wall clock while the run talks to a real service:
// network time, timeouts and the other players are real, so a frame of 1/60 s of game
// time must take at least 1/60 s. Offline runs go as fast as the machine allows.
#pragma once

#include <chrono>
#include <functional>

#include "platform/core/engine.h"

namespace eng {

class FramePacer : public System {
  public:
    using Clock = std::chrono::steady_clock;
    // Whether this frame must keep pace (e.g. a real client is connecting or connected).
    using Pacing = std::function<bool()>;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // The clock and the sleep default to the real ones; tests hand in their own.
    explicit FramePacer(Pacing pacing, Now now = {}, SleepUntil sleep_until = {});

    // Sleeps to the frame's deadline, one frame after the last one's.
    void frame_end(Engine&) override;

    // One frame of game time.
    static constexpr Clock::duration kFrame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // A run this far behind (a slow frame, a stall) starts counting again from now
    // instead of racing through frames to catch up.
    static constexpr Clock::duration kMostBehind = std::chrono::milliseconds(100);

  private:
    Pacing pacing_;
    Now now_;
    SleepUntil sleep_until_;
    bool paced_ = false;  // the last frame kept pace, so deadline_ is its deadline
    Clock::time_point deadline_{};
};

}  // namespace eng
