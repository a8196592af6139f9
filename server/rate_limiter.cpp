#include "server/rate_limiter.h"

#include <algorithm>

namespace srv {

void RateLimiter::refill(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        return;
    }
    // A clock that steps back must not mint tokens.
    if (now > last_) {
        tokens_ = std::min(burst_, tokens_ + (now - last_) * rate_);
        last_ = now;
    }
}

bool RateLimiter::take(double now, double cost) {
    refill(now);
    if (tokens_ < cost) return false;
    tokens_ -= cost;
    return true;
}

double RateLimiter::available(double now) {
    refill(now);
    return tokens_;
}

}  // namespace srv
