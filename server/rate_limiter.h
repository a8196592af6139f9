// A token bucket: `rate` tokens a second, at most `burst` saved up. Every message,
// every byte and every join-by-name attempt of a client draws from one.
#pragma once

namespace srv {

class RateLimiter {
  public:
    RateLimiter() = default;
    RateLimiter(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}

    // Takes `cost` tokens if there are enough at time `now` (seconds); false otherwise,
    // and then nothing is taken.
    bool take(double now, double cost = 1);
    // Tokens available at `now`.
    double available(double now);
    // Whether the bucket has refilled completely (nothing to remember any more).
    bool full(double now) { return available(now) >= burst_; }

  private:
    void refill(double now);

    double rate_ = 0;
    double burst_ = 0;
    double tokens_ = 0;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace srv
