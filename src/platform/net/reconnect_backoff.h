// When to try again after a lost connection: the waits double from `first` up to
// `longest`, for at most `attempts` tries, so a dead server is not hammered and a
// brief outage is bridged quickly.
#pragma once

namespace eng {

class ReconnectBackoff {
  public:
    ReconnectBackoff(double first = 0.5, double longest = 8, int attempts = 8)
        : first_(first), longest_(longest), attempts_(attempts) {}

    // Seconds to wait before the next attempt; negative once the attempts are used up.
    double next();
    // Tries made since the last reset.
    int tries() const { return tries_; }
    // A connection succeeded: the next loss starts from the first wait again.
    void reset() { tries_ = 0; }

  private:
    double first_, longest_;
    int attempts_;
    int tries_ = 0;
};

}  // namespace eng
