/*
 * Turns command-line text into a caller's SpeedConfig and the switches back into a line for the
 * log. The options hold pointers and references to the fields, not values, so parsing one changes
 * the config directly and the summary shows whatever has been parsed by the time it is called.
 */
#include "server/speed/speed_config.h"

namespace srv {

namespace {

ExtraOption on_off(const char* name, bool* field, const char* help) {
    return {name, true, help, [field](const std::string& v) { return parse_switch(v, field); }};
}

const char* on_off_text(bool on) {
    return on ? "on" : "off";
}

}  // namespace

ExtraOptions speed_options(SpeedConfig& config) {
    return {
        on_off("batch-io", &config.batch_io,
               "on or off: batched datagram reads and writes (default on)"),
        {"ack-delay-us", true,
         "longest wait of an acknowledgement for other traffic to its client (default 0)",
         [&config](const std::string& v) {
             long n;
             // Refused text leaves the delay as it was. The ceiling of 100000 microseconds, a
             // tenth of a second, also keeps the cast to int lossless.
             if (!parse_whole(v, 0, 100000, &n)) return false;
             config.ack_delay_us = static_cast<int>(n);
             return true;
         }},
        on_off("block-pool", &config.block_pool,
               "on or off: recycled blocks for the network layer's memory (default on)"),
        on_off("fit-slots", &config.fit_slots,
               "on or off: the network layer walks only the slots in use (default on)"),
    };
}

std::string speed_summary(const SpeedConfig& config) {
    return std::string("speed-ups: batch-io ") + on_off_text(config.batch_io) + ", block-pool " +
           on_off_text(config.block_pool) + ", fit-slots " + on_off_text(config.fit_slots);
}

}  // namespace srv
