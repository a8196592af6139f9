/*
 * Carries the configured speed-ups through the life of one ENet host: put on when it opens, kept
 * up pass by pass, taken off before it closes. Socket work is guarded by batch_ and not by the
 * config, because attaching may give null even with batching on.
 */
#include "server/speed/speed_tuning.h"

#include <enet/enet.h>

#include <cstdio>

#include "server/server_log.h"

namespace srv {

SpeedTuning::~SpeedTuning() {
    BatchedSocket::detach(batch_);
}

void SpeedTuning::host_opened(ENetHost& host) {
    if (config_.fit_slots) slots_.attach(host);
    if (config_.batch_io) batch_ = BatchedSocket::attach(host.socket, config_.ack_delay_us);
}

void SpeedTuning::pass_flushed(ENetHost&) {
    if (!batch_) return;
    batch_->flush();
    batch_->clear_arrivals();
}

void SpeedTuning::pass_ended(ENetHost& host, double now) {
    if (config_.fit_slots) slots_.fit_if_due(host, now);
}

void SpeedTuning::host_closing(ENetHost& host) {
    BatchedSocket::detach(batch_);
    // Cleared so that the destructor does not detach the same socket again, and so that later
    // calls take their unbatched paths.
    batch_ = nullptr;
    if (config_.fit_slots) slots_.restore(host);
}

int64_t SpeedTuning::arrival_ns(const ENetAddress& from) const {
    return batch_ ? batch_->arrival_ns(from.host, from.port) : 0;
}

// Rates are the growth since the last report over `span` seconds: 5000 datagrams in now against
// 2000 then, over 10 seconds, prints 300/s. The refused count is the running total instead.
void SpeedTuning::report(ServerLog& log, double span) {
    if (!batch_) return;
    const BatchStats& b = batch_->stats();
    char line[512];
    std::snprintf(line, sizeof line,
                  "stats: datagrams in %.0f/s in %.0f calls/s, out %.0f/s in %.0f calls/s; "
                  "%.0f/s merged into another to the same client; %llu refused by the kernel",
                  static_cast<double>(b.datagrams_in - reported_.datagrams_in) / span,
                  static_cast<double>(b.receive_calls - reported_.receive_calls) / span,
                  static_cast<double>(b.datagrams_out - reported_.datagrams_out) / span,
                  static_cast<double>(b.send_calls - reported_.send_calls) / span,
                  static_cast<double>(b.merged - reported_.merged) / span,
                  static_cast<unsigned long long>(b.dropped_out));
    log.info(line);
    reported_ = b;
}

}  // namespace srv
