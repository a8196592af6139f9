// Keeps the window loop at or under a frame rate. With vsync the present already waits for
// the display and the cap never bites; without it (a software renderer, a driver that
// ignores the request) the loop would spin a core at thousands of frames a second.
#pragma once

#include <chrono>

class FrameCap {
  public:
    using Clock = std::chrono::steady_clock;

    // At most `fps` frames a second (at least 1).
    explicit FrameCap(int fps);

    // How long to sleep before starting the frame due after the one that started at
    // the previous call, measured at `now`; zero when that frame is late already. A loop
    // that fell behind by more than a frame starts a fresh schedule rather than running
    // the missed frames back to back.
    Clock::duration delay(Clock::time_point now);
    // Sleeps for delay(now).
    void wait();

    Clock::duration period() const { return period_; }

  private:
    Clock::duration period_;
    Clock::time_point due_{};
    bool started_ = false;
};
