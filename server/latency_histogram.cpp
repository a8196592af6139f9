/*
 * Each latency raises one bucket's count along with the running total, sum and maximum.
 * Percentiles are then found by walking the buckets from the lowest, so they are precise to a
 * microsecond, while the mean and maximum stay exact.
 */
#include "server/latency_histogram.h"

#include <algorithm>
#include <cstdio>

namespace srv {

void LatencyHistogram::add(double micros) {
    if (micros < 0) micros = 0;
    // The range is tested before the cast, since converting a double too large for int is
    // undefined.
    const int b = micros >= kBuckets ? kBuckets : static_cast<int>(micros);
    ++buckets_[b];
    ++count_;
    sum_ += micros;
    max_ = std::max(max_, micros);
}

void LatencyHistogram::merge(const LatencyHistogram& other) {
    for (int i = 0; i <= kBuckets; ++i) buckets_[i] += other.buckets_[i];
    count_ += other.count_;
    sum_ += other.sum_;
    max_ = std::max(max_, other.max_);
}

void LatencyHistogram::clear() {
    buckets_.fill(0);
    count_ = 0;
    sum_ = 0;
    max_ = 0;
}

// For samples 5.2, 7.9 and 9.1, a fraction of 0.5 wants 1.5 samples; bucket 7 brings the count to
// 2, so the answer is 8.
double LatencyHistogram::percentile(double fraction) const {
    if (count_ == 0) return 0;
    const double want = fraction * static_cast<double>(count_);
    uint64_t seen = 0;
    for (int i = 0; i <= kBuckets; ++i) {
        seen += buckets_[i];
        // The bucket's upper edge: a conservative reading.
        if (static_cast<double>(seen) >= want && seen > 0) return i + 1.0;
    }
    return kBuckets;
}

std::string percentile_text(const LatencyHistogram& h, double fraction) {
    const double v = h.percentile(fraction);
    char text[24];
    if (v >= LatencyHistogram::kBuckets) {
        std::snprintf(text, sizeof text, ">%d", LatencyHistogram::kBuckets);
    } else {
        std::snprintf(text, sizeof text, "%.0f", v);
    }
    return text;
}

}  // namespace srv
