// The one random source of the engine; a run seeds it (--seed) so headless runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Whole number in [min, max_exclusive); min when the range is empty.
    int range(int min, int max_exclusive);
    // Real number in [min, max] (inclusive, as game tables expect).
    float range(float min, float max);
    // Real number in [0, 1].
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 gen_;
};

// The current engine's source (a process-wide fallback when no engine runs).
Random& random();

}  // namespace eng
