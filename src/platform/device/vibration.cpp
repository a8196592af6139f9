/*
 * Keeps one process-wide record of the latest vibration request and computes the shake from it on
 * demand, so nothing has to be updated per frame.
 */
#include "platform/device/vibration.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace eng {

namespace {

struct Buzz {
    double start = 0;
    double end = 0;
    int count = 0;
};

Buzz& buzz() {
    static Buzz b;
    return b;
}

// Real time, so a paused game (time scale 0) still shakes.
double real_now() {
    Engine* e = Engine::current();
    return e ? e->time().real_time() : 0;
}

}  // namespace

void vibrate(double seconds) {
    Buzz& b = buzz();
    b.start = real_now();
    b.end = b.start + (seconds > 0 ? seconds : 0);
    ++b.count;
    std::fprintf(stderr, "vibrate: %d ms\n", static_cast<int>(seconds * 1000 + 0.5));
}

float vibration_shake() {
    const Buzz& b = buzz();
    const double now = real_now();
    // A zero-length request has start equal to end, so it returns here and the division below
    // never sees a zero length.
    if (now < b.start || now >= b.end) return 0;
    return static_cast<float>((b.end - now) / (b.end - b.start));
}

int vibration_count() {
    return buzz().count;
}

}  // namespace eng
