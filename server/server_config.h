// Everything an operator can set, from flags and from a `key = value` file (the keys
// are the flag names without their dashes). Flags win over the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/server_log.h"

namespace srv {

struct ServerConfig {
    // Where to listen. Loopback by default: serving a LAN is a decision, not an accident.
    std::string bind = "127.0.0.1";
    uint16_t port = 7777;  // 0: any free port (tests)
    // Worker loops running the rooms, each on its own thread and on port + i (i = 1..N),
    // beside a lobby loop on `port`; 0: one loop runs the lobby and the rooms.
    int workers = 0;
    // The host name clients are sent to for a worker's port ("": the address they
    // already use).
    std::string public_host;
    // Names this process's loops in a shared room directory ("": a random one per start).
    std::string server_id;
    // Connection slots (ENet allows at most 4095 peers on one host). Every pass of the
    // loop walks all of them, used or not, so they are not set higher than needed.
    int max_clients = 2048;
    // The only game version served; "" serves every version, each in its own rooms.
    std::string app_version;
    LogLevel log_level = LogLevel::Info;
    // Seconds between traffic summaries in the log (0: none).
    double stats_interval = 0;
    // A silent client is dropped after this long.
    int peer_timeout_ms = 5000;
    // Least time between two passes of a busy event loop, microseconds (0: a pass per
    // wake-up). Each pass walks every connection slot, so under load spacing them out
    // trades a fraction of a millisecond of latency for much less CPU; a quiet server
    // answers at once.
    int pass_interval_us = 500;

    // Per client: messages and bytes a second, with the burst each may save up.
    double message_rate = 120;
    double message_burst = 240;
    double byte_rate = 48 * 1024;
    double byte_burst = 96 * 1024;
    // Per client: joins by room name (codes) a second and in a burst.
    double join_rate = 0.25;
    double join_burst = 5;
    // Failed joins by name (guessing private codes, see guess_guard.h): per address and
    // per client identity, failures forgiven a second and failures free of any wait;
    // past them each failure doubles the wait before the next try, up to the ceiling.
    double join_fail_rate = 1.0 / 600;
    double join_fail_burst = 10;
    double join_wait_max = 600;
    // Failures the whole server allows a second and in a burst; past them private
    // rooms let in nobody who failed within the suspect window (seconds).
    double server_fail_rate = 1.0 / 60;
    double server_fail_burst = 30;
    double suspect_seconds = 3600;
    // Per client: lobby joins a second and in a burst (each one sends the whole list).
    double lobby_join_rate = 0.5;
    double lobby_join_burst = 3;
    // Least seconds between two rounds of room-list changes sent to the lobby.
    double lobby_interval = 0.25;
    // A connection that has not finished its handshake after this many seconds is closed.
    double hello_timeout = 5;
    // Seconds a player whose connection dropped keeps its place in its room (its actor
    // number, properties and objects) for coming back; the others see it inactive
    // meanwhile, and only then is it gone. 0: it leaves at once.
    double reconnect_grace = 15;
    // Dropped messages within ten seconds after which a client is cut off.
    int flood_limit = 2000;

    // Connections one address may hold, and (past two) handshakes it may leave hanging
    // (0: any number of either, for load tests from one machine). Once all but the
    // reserved share of the slots are taken, only addresses holding fewer than
    // `few_per_address` connections get one, and in its last half only addresses
    // holding none.
    int max_per_address = 16;
    int reserved_percent = 12;
    int few_per_address = 2;
    // What the server keeps queued for one client before closing it as not reading:
    // bytes and messages waiting to go out or to be acknowledged.
    size_t max_queue_bytes = 2 * 1024 * 1024;
    size_t max_queue_messages = 8192;
    // Bytes of received, not yet whole messages the server holds for one client and
    // for all of them together.
    size_t max_waiting_bytes = 32 * 1024;
    size_t max_total_waiting_bytes = 16 * 1024 * 1024;

    // Bytes of buffered calls and instantiations a room may keep for late joiners.
    size_t max_buffered_bytes = 128 * 1024;
    // Rooms the server keeps at once.
    int max_rooms = 20000;
    // Whether full rooms stay in the lobby's list (by default a room leaves the list
    // when it fills, closes, hides or empties).
    bool list_full_rooms = false;

    // The Redis that holds the room directory shared with other servers
    // (redis://[[user]:password@]host[:port][/db]); empty: the directory in memory.
    std::string redis;
};

// The outcome of reading the command line.
struct ConfigResult {
    std::optional<ServerConfig> config;  // empty on error or help
    bool help = false;
    std::string error;
};

// A setting kept outside ServerConfig by whoever runs the server (kite-server's own
// speed-ups), read from the same flags and file and listed in the same help.
struct ExtraOption {
    std::string name;  // the flag without its dashes, and the file's key
    bool takes_value = true;
    std::string help;
    std::function<bool(const std::string& value)> set;  // false: a bad value
};
using ExtraOptions = std::vector<ExtraOption>;

// Reads flags (and the file named by --config); an unknown flag or key is an error.
// `defaults` is where settings neither flags nor the file name stay.
ConfigResult parse_server_args(const std::vector<std::string>& args, const ExtraOptions& extra = {},
                               const ServerConfig& defaults = {});
// Applies the lines of a config file to `config`; false with `error` at the first bad line.
bool apply_config_text(const std::string& text, ServerConfig& config, std::string* error,
                       const ExtraOptions& extra = {});
// The readings of a value shared by every option: a whole number within [lo, hi], and
// a switch (on/off, true/false, yes/no, 1/0).
bool parse_whole(const std::string& s, long lo, long hi, long* out);
bool parse_switch(const std::string& s, bool* out);
// The --help text.
std::string server_usage(const ExtraOptions& extra = {});

}  // namespace srv
