// Estimates the service's clock from ping round trips. Each sample gives the
// server's time and the local send and receive times; the estimate trusts the
// sample with the shortest round trip among the recent ones, since its answer
// spent the least time waiting in queues on either side.
#pragma once

#include <cstddef>
#include <deque>

namespace eng {

class ClockSync {
  public:
    // Samples kept; older ones fall out so the estimate follows clock drift.
    static constexpr size_t kWindow = 16;

    // A ping sent at local time `sent` was answered with `server_time` and received at
    // local time `received` (seconds). Samples with a negative round trip are ignored.
    void add_sample(double sent, double server_time, double received);
    bool has_estimate() const { return !samples_.empty(); }
    // Server clock minus local clock, seconds (0 without samples).
    double offset() const;
    // Round trip of the sample the estimate uses, seconds.
    double round_trip() const;
    // The server's clock at local time `local_now`.
    double server_time(double local_now) const { return local_now + offset(); }
    void reset() { samples_.clear(); }

  private:
    struct Sample {
        double round_trip;
        double offset;
    };
    const Sample* best() const;
    std::deque<Sample> samples_;
};

}  // namespace eng
