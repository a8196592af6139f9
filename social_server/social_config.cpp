/*
 * Turns command-line words into a SocialConfig by way of one table of options. A row holds an
 * option's name, its help and a function that checks a value and stores it. The parser looks names
 * up in that table and the usage text is printed from it, so both follow when a row is added.
 * Parsing fills a local copy of the defaults, which reaches the result only after the last
 * argument was accepted; help or the first error returns without a config.
 */
#include "social_server/social_config.h"

#include <cstdlib>
#include <functional>
#include <sstream>

#include "server/server_config.h"

namespace social_server {

namespace {

struct Flag {
    std::string name;
    std::string value_name;  // empty: a switch without a value
    std::string help;
    std::function<bool(SocialConfig&, const std::string&)> set;
};

// Reads a whole string as a number between lo and hi, both included; the request rate uses it too.
// *out is left alone on failure.
bool parse_seconds(const std::string& s, double lo, double hi, double* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "30s" fails by its end pointer.
    // Written as !(v >= lo && v <= hi), the range test also refuses NaN, for which each comparison
    // is false.
    if (end != s.c_str() + s.size() || !(v >= lo && v <= hi)) return false;
    *out = v;
    return true;
}

const std::vector<Flag>& flags() {
    // Built at the first call and kept until exit, so pointers to its rows stay valid.
    static const std::vector<Flag> all = {
        {"bind", "ADDRESS", "address to listen on (default 127.0.0.1)",
         [](SocialConfig& c, const std::string& v) {
             if (v.empty()) return false;
             c.bind = v;
             return true;
         }},
        {"port", "PORT",
         "port to listen on (default " + std::to_string(srv::ServerConfig{}.port + 1) +
             ", next to the room service; 0: any)",
         [](SocialConfig& c, const std::string& v) {
             long p = 0;
             // The bounds are those of uint16_t, which the cast below needs.
             if (!srv::parse_whole(v, 0, 65535, &p)) return false;
             c.port = static_cast<uint16_t>(p);
             return true;
         }},
        {"db", "FILE", "the SQLite database (default kite-social.db; :memory: keeps nothing)",
         [](SocialConfig& c, const std::string& v) {
             if (v.empty()) return false;
             c.db = v;
             return true;
         }},
        {"hash-cost", "interactive|moderate|minimum",
         "work of one password hash (default interactive; minimum is for tests only)",
         [](SocialConfig& c, const std::string& v) {
             if (v == "interactive") {
                 c.hash_cost = HashCost::Interactive;
             } else if (v == "moderate") {
                 c.hash_cost = HashCost::Moderate;
             } else if (v == "minimum") {
                 c.hash_cost = HashCost::Minimum;
             } else {
                 return false;
             }
             return true;
         }},
        {"token-lifetime", "SECONDS", "how long an access token lives (default 30 days)",
         [](SocialConfig& c, const std::string& v) {
             // From one second to 366 days, which is 31622400 seconds.
             return parse_seconds(v, 1, 366 * 24 * 3600.0, &c.token_lifetime);
         }},
        {"request-rate", "N", "requests a second per address (default 30; burst 4x)",
         [](SocialConfig& c, const std::string& v) {
             if (!parse_seconds(v, 0.01, 1e6, &c.request_rate)) return false;
             // The burst follows the rate, so 0.5 a second allows a burst of 2. It is set only
             // when this option is given; otherwise both keep the defaults of SocialConfig.
             c.request_burst = 4 * c.request_rate;
             return true;
         }},
        {"threads", "N",
         "threads answering requests (default 64); each waiting presence poll holds one, so "
         "give more than the players online at once",
         [](SocialConfig& c, const std::string& v) {
             long n = 0;
             if (!srv::parse_whole(v, 2, 4096, &n)) return false;
             c.threads = static_cast<int>(n);
             return true;
         }},
        {"log-level", "error|warn|info|debug", "how much the log says (default info)",
         [](SocialConfig& c, const std::string& v) {
             return srv::parse_log_level(v, &c.log_level);
         }},
    };
    return all;
}

}  // namespace

SocialConfig default_social_config() {
    SocialConfig c;
    // Tied to the room service's own default, so a change there moves this one. The help of "port"
    // does the same sum separately; keep the two alike.
    c.port = static_cast<uint16_t>(srv::ServerConfig{}.port + 1);
    return c;
}

SocialConfigResult parse_social_args(const std::vector<std::string>& args) {
    SocialConfigResult result;
    SocialConfig config = default_social_config();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once: a bad argument before it is still reported, one after it is
        // never looked at.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        std::string name = arg;
        std::string value;
        bool has_value = false;
        // With position 0, rfind only tests whether the name starts with "--".
        if (name.rfind("--", 0) != 0) {
            result.error = "unexpected argument '" + arg + "'";
            return result;
        }
        name = name.substr(2);
        // Only the first '=' splits, so a value may hold more of them. "--db=" counts as having an
        // empty value and does not take the next word.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            has_value = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (f.name == name) flag = &f;
        if (!flag) {
            result.error = "unknown option '--" + name + "'";
            return result;
        }
        if (!has_value) {
            if (i + 1 >= args.size()) {
                result.error = "--" + name + " needs a value";
                return result;
            }
            // The next word is taken as it stands, even with leading dashes: "--db --help" names a
            // database "--help" and shows no help.
            value = args[++i];
        }
        // An option given twice is set twice and the last one wins. main relies on this when it
        // puts the config file's settings ahead of the command line's.
        if (!flag->set(config, value)) {
            result.error = "bad value '" + value + "' for --" + name;
            return result;
        }
    }
    result.config = config;
    return result;
}

std::string social_usage() {
    std::ostringstream out;
    out << "Usage: kite-social [options]\n"
           "The game's own social service: accounts, friends, pictures, presence.\n\n";
    for (const Flag& f : flags()) {
        std::string left = "  --" + f.name + " " + f.value_name;
        out << left;
        // Help starts at column 36. "  --port PORT" is 13 characters and gets 23 spaces; the
        // hash-cost entry is 42, so its help moves to the next line.
        if (left.size() < 36)
            out << std::string(36 - left.size(), ' ');
        else
            out << "\n" << std::string(36, ' ');
        out << f.help << "\n";
    }
    out << "  --help                            this text\n"
           "\nSIGINT or SIGTERM ends waiting requests, closes the database and exits.\n";
    return out.str();
}

}  // namespace social_server
