/*
 * Paces a loop against a schedule of due times, one period apart.
 */
#include "app/frame_cap.h"

#include <algorithm>
#include <thread>

FrameCap::FrameCap(int fps)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, fps)))) {}

FrameCap::Clock::duration FrameCap::delay(Clock::time_point now) {
    // With a 20 ms period: a first call at 0 returns 0 and sets due 20; at 5 it returns 15, due
    // 40; at 45 it returns 0, due 60; at 90, past 60 + 20, it restarts with due 110.
    if (!started_ || now > due_ + period_) {
        started_ = true;
        due_ = now + period_;
        return Clock::duration::zero();
    }
    Clock::duration d = now < due_ ? due_ - now : Clock::duration::zero();
    // Stepping from due_ rather than from now keeps small delays from adding up.
    due_ += period_;
    return d;
}

void FrameCap::wait() {
    Clock::duration d = delay(Clock::now());
    if (d > Clock::duration::zero()) std::this_thread::sleep_for(d);
}
