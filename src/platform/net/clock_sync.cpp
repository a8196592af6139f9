#include "platform/net/clock_sync.h"

namespace eng {

void ClockSync::add_sample(double sent, double server_time, double received) {
    const double rtt = received - sent;
    if (rtt < 0) return;
    // The server read its clock somewhere in the round trip; the middle is the best guess.
    samples_.push_back({rtt, server_time - (sent + received) / 2});
    while (samples_.size() > kWindow) samples_.pop_front();
}

const ClockSync::Sample* ClockSync::best() const {
    const Sample* b = nullptr;
    for (const Sample& s : samples_)
        if (!b || s.round_trip < b->round_trip) b = &s;
    return b;
}

double ClockSync::offset() const {
    const Sample* b = best();
    return b ? b->offset : 0;
}

double ClockSync::round_trip() const {
    const Sample* b = best();
    return b ? b->round_trip : 0;
}

}  // namespace eng
