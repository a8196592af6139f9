/*
 * Turns the command line and the text of a config file into a ServerConfig. One table maps a
 * setting's name to its setter and help text, so an entry added there works at once as a flag, as
 * a file key and in the help. parse_server_args starts from the defaults, applies the file through
 * apply_config_text, then the flags, and the last write wins. Setters may store a value before
 * refusing it, so parse_server_args works on a local copy and returns it only on success.
 */
#include "server/server_config.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace srv {

namespace {

// std::stod throws when the text does not start with a number or the number overflows a double;
// the catch turns both into false. *out can change even when the result is false.
bool to_double(const std::string& s, double* out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        *out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // stod stops at the first character it cannot use: "5s" gives 5 with used = 1 of 2, which is
    // refused. Infinity fails the upper bound, and NaN fails both comparisons.
    return used == s.size() && *out >= 0 && *out < 1e12;
}

using Setter = std::function<bool(ServerConfig&, const std::string&)>;

// help is a bare pointer. For the built-in settings it points to literals, for extras into the
// caller's ExtraOption, so a table with extras must not outlive them. With takes_value false, the
// name alone stands for "true".
struct Option {
    Setter set;
    bool takes_value = true;
    const char* help;
};

// Setters of whole-number and decimal settings, range-checked.
template <class T>
Setter whole(T ServerConfig::*field, long lo, long hi) {
    // Captures by value, as the setter lives on in the table after whole has returned. The bounds
    // must fit T: 65535 is the most a uint16_t port holds, and a higher bound would let the cast
    // change the number. A refused value leaves the field as it was.
    return [=](ServerConfig& c, const std::string& v) {
        long n;
        if (!parse_whole(v, lo, hi, &n)) return false;
        c.*field = static_cast<T>(n);
        return true;
    };
}
Setter decimal(double ServerConfig::*field) {
    // Hands the field itself to to_double, so "-1" is refused but has already replaced the old
    // value.
    return [=](ServerConfig& c, const std::string& v) { return to_double(v, &(c.*field)); };
}

const std::map<std::string, Option>& options() {
    using C = ServerConfig;
    // Built on the first call and shared from then on. The map sorts by name, which also sets the
    // order of the help.
    static const std::map<std::string, Option> table = {
        {"port",
         {whole(&C::port, 0, 65535), true,
          "UDP port to listen on (default 7777; 0 picks a free one)"}},
        {"bind",
         {[](C& c, const std::string& v) {
              c.bind = v;
              return !v.empty();
          },
          true, "address to listen on (default 127.0.0.1; 0.0.0.0 serves the LAN)"}},
        {"workers",
         {whole(&C::workers, 0, 256), true,
          "worker loops running the rooms on ports port+1..port+N beside the lobby on port "
          "(default: the number of cores; 0: one loop runs the lobby and the rooms)"}},
        {"public-host",
         {[](C& c, const std::string& v) {
              c.public_host = v;
              return v.size() <= 253;
          },
          true,
          "host name clients use to reach the workers (default: the address they already "
          "use)"}},
        {"server-id",
         {[](C& c, const std::string& v) {
              c.server_id = v;
              // ServerProcess appends "/lobby" or "/1" to this id to name its loops, so a slash of
              // its own is kept out. Empty is refused here; the random id comes from leaving the
              // setting out.
              return !v.empty() && v.size() <= 64 && v.find('/') == std::string::npos;
          },
          true, "names this process's loops in the room directory (default: random per start)"}},
        {"max-clients",
         {whole(&C::max_clients, 1, 4095), true, "connection slots, 1..4095 (default 2048)"}},
        {"app-version",
         {[](C& c, const std::string& v) {
              c.app_version = v;
              return v.size() <= 32;
          },
          true, "serve only this game version (default: every version, kept apart)"}},
        {"log-level",
         {[](C& c, const std::string& v) { return parse_log_level(v, &c.log_level); }, true,
          "error, warn, info or debug (default info)"}},
        {"stats-interval",
         {decimal(&C::stats_interval), true,
          "seconds between traffic summaries in the log (default 0: none)"}},
        {"peer-timeout-ms",
         {whole(&C::peer_timeout_ms, 200, 120000), true,
          "drop a silent client after this many ms (default 5000)"}},
        {"pass-interval-us",
         {whole(&C::pass_interval_us, 0, 20000), true,
          "least microseconds between busy loop passes (default 500; 0: none)"}},
        {"message-rate",
         {decimal(&C::message_rate), true, "messages a second per client (default 120)"}},
        {"message-burst",
         {decimal(&C::message_burst), true, "messages a client may send at once (default 240)"}},
        {"byte-rate", {decimal(&C::byte_rate), true, "bytes a second per client (default 49152)"}},
        {"byte-burst",
         {decimal(&C::byte_burst), true, "bytes a client may send at once (default 98304)"}},
        {"join-rate",
         {decimal(&C::join_rate), true, "joins by room name a second per client (default 0.25)"}},
        {"join-burst",
         {decimal(&C::join_burst), true,
          "joins by room name a client may make at once (default 5)"}},
        {"join-fail-rate",
         {decimal(&C::join_fail_rate), true,
          "failed joins by name forgiven a second per address and per name (default 1/600)"}},
        {"join-fail-burst",
         {decimal(&C::join_fail_burst), true,
          "failed joins by name an address or name makes before it must wait (default 10)"}},
        {"join-wait-max",
         {decimal(&C::join_wait_max), true,
          "longest wait in seconds after failed joins by name (default 600)"}},
        {"server-fail-rate",
         {decimal(&C::server_fail_rate), true,
          "failed joins by name the whole server allows a second (default 1/60)"}},
        {"server-fail-burst",
         {decimal(&C::server_fail_burst), true,
          "failed joins by name the whole server allows at once (default 30)"}},
        {"suspect-seconds",
         {decimal(&C::suspect_seconds), true,
          "while guessed, private rooms refuse who failed this recently (default 3600)"}},
        {"lobby-join-rate",
         {decimal(&C::lobby_join_rate), true, "lobby joins a second per client (default 0.5)"}},
        {"lobby-join-burst",
         {decimal(&C::lobby_join_burst), true,
          "lobby joins a client may make at once (default 3)"}},
        {"lobby-interval",
         {decimal(&C::lobby_interval), true,
          "least seconds between room-list changes sent to the lobby (default 0.25)"}},
        {"hello-timeout",
         {decimal(&C::hello_timeout), true,
          "seconds a connection has to finish its handshake (default 5)"}},
        {"reconnect-grace",
         {decimal(&C::reconnect_grace), true,
          "seconds a dropped player's place is kept for its return (default 15; 0: none)"}},
        {"max-per-address",
         {whole(&C::max_per_address, 0, 4095), true,
          "connections one address may hold (default 16; 0: any number)"}},
        {"reserved-percent",
         {whole(&C::reserved_percent, 0, 90), true,
          "share of slots kept for addresses with few connections (default 12)"}},
        {"few-per-address",
         {whole(&C::few_per_address, 1, 4095), true,
          "connections of an address that may still take a reserved slot, less one "
          "(default 2)"}},
        {"max-queue-bytes",
         {whole(&C::max_queue_bytes, 65536, 1L << 30), true,
          "bytes queued for one client before it is closed as not reading (default 2097152)"}},
        {"max-queue-messages",
         {whole(&C::max_queue_messages, 64, 1L << 24), true,
          "messages queued for one client before it is closed (default 8192)"}},
        {"max-waiting-bytes",
         {whole(&C::max_waiting_bytes, 8192, 1L << 30), true,
          "bytes of unfinished messages held for one client (default 32768)"}},
        {"max-total-waiting-bytes",
         {whole(&C::max_total_waiting_bytes, 65536, 1L << 34), true,
          "bytes of unfinished messages held for all clients (default 16777216)"}},
        {"flood-limit",
         {whole(&C::flood_limit, 1, 100000000), true,
          "dropped messages in 10 s that cut a client off (default 2000)"}},
        {"max-buffered-bytes",
         {whole(&C::max_buffered_bytes, 0, 64L * 1024 * 1024), true,
          "bytes of buffered calls a room keeps for late joiners (default 131072)"}},
        {"max-rooms",
         {whole(&C::max_rooms, 1, 1000000), true, "rooms kept at once (default 20000)"}},
        {"list-full-rooms",
         {[](C& c, const std::string& v) { return parse_switch(v, &c.list_full_rooms); }, false,
          "keep full rooms in the lobby's list"}},
        {"redis",
         {[](C& c, const std::string& v) {
              c.redis = v;
              // rfind from position 0 can match only at the start, which makes this a prefix test;
              // what follows the scheme is not looked at here.
              return v.rfind("redis://", 0) == 0;
          },
          true,
          "share the room directory through Redis at URL (redis://[:password@]host:port[/db])"}},
    };
    return table;
}

using OptionTable = std::map<std::string, Option>;

// The server's own options and the caller's extras, in one table.
OptionTable options_with(const ExtraOptions& extra) {
    OptionTable table = options();
    for (const ExtraOption& e : extra) {
        // The lambda keeps its own copy of the function, while help still points into extra. An
        // extra named like a built-in setting replaces it. The ServerConfig is ignored: an extra
        // stores its value elsewhere and at once, so a later error does not take it back.
        auto set = e.set;
        table[e.name] = {[set](ServerConfig&, const std::string& v) { return set(v); },
                         e.takes_value, e.help.c_str()};
    }
    return table;
}

// \r counts as blank so that files with CRLF line ends read the same. For "  a b \r" b is 2 and e
// is 4, which gives the 3 characters "a b"; text of blanks alone gives "".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

// from_chars takes no leading blank or plus sign and reports empty text as an error. "12x" parses
// as 12 but stops before the end, so it is refused. A number outside [lo, hi] is already in *out
// when false comes back; testing r.ec first keeps *out from being read when nothing was stored.
bool parse_whole(const std::string& s, long lo, long hi, long* out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && *out >= lo && *out <= hi;
}

bool parse_switch(const std::string& s, bool* out) {
    if (s == "true" || s == "1" || s == "yes" || s == "on") {
        *out = true;
    } else if (s == "false" || s == "0" || s == "no" || s == "off") {
        *out = false;
    } else {
        return false;
    }
    return true;
}

// Settings from lines before the bad one stay in config, so a caller should discard it on false.
// error must not be null. A key given twice keeps its last value.
bool apply_config_text(const std::string& text, ServerConfig& config, std::string* error,
                       const ExtraOptions& extra) {
    const OptionTable table = options_with(extra);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A # starts a comment wherever it stands, so a value in the file cannot contain one; a
        // flag's value can.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string key = trim(eq == std::string::npos ? line : line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        auto it = table.find(key);
        if (it == table.end()) {
            *error = "line " + std::to_string(number) + ": unknown setting '" + key + "'";
            return false;
        }
        // A switch named alone means true, but "list-full-rooms =" has an empty value, which
        // parse_switch refuses. A setting that takes a value and is named alone gets "", which its
        // setter judges: port refuses it, public-host accepts it.
        const std::string v = (!it->second.takes_value && eq == std::string::npos) ? "true" : value;
        if (!it->second.set(config, v)) {
            *error = "line " + std::to_string(number) + ": bad value for " + key + ": '" + v + "'";
            return false;
        }
    }
    return true;
}

ConfigResult parse_server_args(const std::vector<std::string>& args, const ExtraOptions& extra,
                               const ServerConfig& defaults) {
    const OptionTable table = options_with(extra);
    ConfigResult result;
    // The file first, so that flags override it wherever they stand.
    std::string file;
    // The first pass looks only for help and the file. Unknown flags are not checked yet, so
    // --help wins over a bad flag even when it comes after it.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            result.help = true;
            return result;
        }
        if (args[i] == "--config") {
            if (i + 1 >= args.size()) {
                result.error = "--config needs a file";
                return result;
            }
            // The last --config wins. Moving i past the name keeps a file called --help from being
            // taken for the flag.
            file = args[++i];
        }
    }
    ServerConfig config = defaults;
    if (!file.empty()) {
        std::ifstream in(file);
        if (!in) {
            result.error = "cannot read config file " + file;
            return result;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::string why;
        if (!apply_config_text(ss.str(), config, &why, extra)) {
            result.error = file + ": " + why;
            return result;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Handled in the first pass; its file name is skipped too, or it would count as an
        // unexpected argument.
        if (a == "--config") {
            ++i;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            result.error = "unexpected argument '" + a + "'";
            return result;
        }
        std::string key = a.substr(2);
        std::string value;
        bool inline_value = false;
        // --port=7000 gives key "port" and value "7000". The value is copied out before key is
        // cut. inline_value tells "--public-host=", a given but empty value, from no value at all,
        // which would take the next argument.
        if (auto eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key.resize(eq);
            inline_value = true;
        }
        auto it = table.find(key);
        if (it == table.end()) {
            result.error = "unknown option " + a;
            return result;
        }
        if (!inline_value) {
            if (it->second.takes_value) {
                if (i + 1 >= args.size()) {
                    result.error = a + " needs a value";
                    return result;
                }
                value = args[++i];
            } else {
                value = "true";
            }
        }
        if (!it->second.set(config, value)) {
            result.error = "bad value for --" + key + ": '" + value + "'";
            return result;
        }
    }
    result.config = config;
    return result;
}

std::string server_usage(const ExtraOptions& extra) {
    std::string out =
        "kite-server: the realtime room service of the kite game.\n\n"
        "usage: kite-server [--config FILE] [options]\n\n"
        "  --help                    this text\n"
        "  --config FILE             read settings from FILE (lines 'key = value', '#' comments;\n"
        "                            the keys are the option names below); options override it\n";
    // The merged table is a temporary that the range-for keeps alive to its end; the help pointers
    // in it stay good because extra outlives this call. Extras appear sorted among the built-in
    // names.
    for (const auto& [name, opt] : options_with(extra)) {
        std::string flag = "  --" + name + (opt.takes_value ? " V" : "");
        if (flag.size() < 28) flag.resize(28, ' ');
        out += flag + opt.help + "\n";
    }
    out += "\nSIGINT or SIGTERM stops the server cleanly: clients are told, then it exits.\n";
    return out;
}

}  // namespace srv
