// Microsecond latencies counted in fixed buckets (1 µs wide up to 20 ms, one
// overflow bucket), so percentiles cost no allocation while the server runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace srv {

class LatencyHistogram {
  public:
    static constexpr int kBuckets = 20000;

    // Counts one latency, in microseconds.
    void add(double micros);
    // Adds every count of `other`.
    void merge(const LatencyHistogram& other);
    void clear();
    uint64_t count() const { return count_; }
    // The latency below which `fraction` (0..1) of the samples lie, in microseconds
    // (0 without samples; kBuckets for samples in the overflow bucket).
    double percentile(double fraction) const;
    double max() const { return max_; }
    double mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0; }

  private:
    std::array<uint32_t, kBuckets + 1> buckets_{};
    uint64_t count_ = 0;
    double sum_ = 0;
    double max_ = 0;
};

// A percentile in microseconds as text; samples past the last bucket read ">20000".
std::string percentile_text(const LatencyHistogram& h, double fraction);

}  // namespace srv
