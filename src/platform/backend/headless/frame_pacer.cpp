#include "platform/backend/headless/frame_pacer.h"

#include <thread>

namespace eng {

FramePacer::FramePacer(Pacing pacing, Now now, SleepUntil sleep_until)
    : pacing_(std::move(pacing)), now_(std::move(now)), sleep_until_(std::move(sleep_until)) {
    if (!now_) now_ = [] { return Clock::now(); };
    if (!sleep_until_) sleep_until_ = [](Clock::time_point t) { std::this_thread::sleep_until(t); };
}

void FramePacer::frame_end(Engine&) {
    if (!pacing_ || !pacing_()) {
        paced_ = false;
        return;
    }
    const Clock::time_point now = now_();
    // The first paced frame counts from its own end; later ones from the last deadline.
    deadline_ = paced_ ? deadline_ + kFrame : now + kFrame;
    if (now - deadline_ > kMostBehind) deadline_ = now;
    paced_ = true;
    if (deadline_ > now) sleep_until_(deadline_);
}

}  // namespace eng
