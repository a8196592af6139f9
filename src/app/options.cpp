/*
 * Turns the command line into an Options value and works out where the profile files live.
 * Parse_Options walks the words once from left to right, stops at the first error, and leaves the
 * check that involves two options until all words are read. The log and crash paths are both built
 * on Profile_Folder, so they follow the same choice of option, environment and fallback. Paths are
 * only composed here; no folder is created and no file is opened.
 */
#include "app/options.h"

#include <cstdlib>

namespace {

// Accepts a string only if the number uses all of it: "12x" stops at the x and fails. A leading
// minus is refused beforehand because strtoull would accept it and wrap, turning "-1" into
// 18446744073709551615.
bool parse_uint(const std::string& s, uint64_t* out) {
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    *out = std::strtoull(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. The outputs are written only once both parts have passed, so a refused
// size leaves the defaults in place.
bool parse_size(const std::string& s, int* w, int* h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a, b;
    if (!parse_uint(s.substr(0, x), &a) || !parse_uint(s.substr(x + 1), &b)) return false;
    // The limits themselves are accepted, 320x180 as well as 16384x16384. The upper one also keeps
    // the casts to int below in range.
    if (a < 320 || b < 180 || a > 16384 || b > 16384) return false;
    *w = static_cast<int>(a);
    *h = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults quoted in this text are plain words, not derived from Options or Profile_Folder, so
// a change there has to be repeated here.
std::string Options_Usage() {
    return "Usage: kite [OPTIONS]\n"
           "Rooftop kite fighting: let line out (Dhil), pull it in (Khech), steer and cut.\n"
           "\n"
           "Options:\n"
           "  --profile DIR     keep the save data in DIR (default: $XDG_DATA_HOME/kite-fight,\n"
           "                    or ~/.local/share/kite-fight; --headless runs without it keep\n"
           "                    their data in memory only)\n"
           "  --offline         play as if the device had no network\n"
           "  --ad-settings FILE  ad placements (unit ids, test devices, keyword) from a JSON "
           "file\n"
           "  --tournament-records FILE  fill the tournament boards from a JSON file of events\n"
           "                    and winners (as shipped the boards are empty)\n"
           "  --server HOST:PORT  the room service for online play (default 127.0.0.1:7777;\n"
           "                    a local address nobody answers on gets a server in the game)\n"
           "  --social HOST:PORT  the account service (default 127.0.0.1:7778; a local\n"
           "                    address nobody answers on gets one in the game, its\n"
           "                    database social.db in the profile folder)\n"
           "  --seed N          seed the random source, so a run repeats exactly\n"
           "  --headless        run without a window, in frames of exactly 1/60 s\n"
           "  --script FILE     with --headless: play a test script (see docs/script.md);\n"
           "                    exits 0 when every line held, 1 naming the first that did not\n"
           "  --frames N        run N frames, then quit (with --headless and no script the\n"
           "                    default is 600)\n"
           "  --screenshot FILE with --headless and no script: save the last frame as a PNG\n"
           "  --scene NAME      start in scene NAME (default HomeScreen)\n"
           "  --window WxH      window size in pixels (default: as the window was last left,\n"
           "                    else 1280x720)\n"
           "  --help            show this text\n"
           "  --version         show the version and build id\n"
           "\n"
           "Keys: Up = Dhil, Down = Khech, W/A/S/D (or Shift+arrows) steer, Escape = back,\n"
           "F11 = fullscreen on and off.\n"
           "\n"
           "Files in the profile folder: the save, window.conf (the window's size, place and\n"
           "fullscreen), kite.log (the log; at 1 MB it moves to kite.log.1, and kite.log.2\n"
           "keeps the one before) and kite-crash.txt (what a crash left: signal, build id,\n"
           "the last log lines).\n";
}

// Expects the arguments without the program name, since the first word is already treated as an
// option. The error pointer is written without a check and must not be null. A repeated option
// simply overwrites its earlier value.
std::optional<Options> Parse_Options(const std::vector<std::string>& args, std::string* error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following word as the value and moves the loop index past it, so it is not
        // read again as an option. The word is taken whatever it looks like, even with leading
        // dashes.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        // Help and version only set a flag; parsing goes on, so a bad option later in the line
        // still ends in an error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--ad-settings") {
            if (!value(&o.ad_settings)) return std::nullopt;
        } else if (a == "--tournament-records") {
            if (!value(&o.tournament_records)) return std::nullopt;
        } else if (a == "--server") {
            if (!value(&o.server)) return std::nullopt;
        } else if (a == "--social") {
            if (!value(&o.social)) return std::nullopt;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--profile") {
            if (!value(&o.profile)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(&o.script)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(&o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(&o.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            uint64_t s;
            if (!value(&v)) return std::nullopt;
            if (!parse_uint(v, &s)) {
                *error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--frames") {
            uint64_t n;
            if (!value(&v)) return std::nullopt;
            // The cap keeps the count within int for the cast below: 10000000 passes, 10000001 is
            // refused.
            if (!parse_uint(v, &n) || n > 10'000'000) {
                *error = "--frames takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(&v)) return std::nullopt;
            if (!parse_size(v, &o.width, &o.height)) {
                *error = "--window takes WIDTHxHEIGHT, at least 320x180, not '" + v + "'";
                return std::nullopt;
            }
            // Kept apart from the size, because a given 1280x720 would otherwise look the same as
            // the default.
            o.window_given = true;
        } else {
            *error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!o.script.empty() && !o.headless) {
        *error = "--script needs --headless";
        return std::nullopt;
    }
    return o;
}

std::string Profile_Folder(const Options& o) {
    if (!o.profile.empty()) return o.profile;
    // A variable that is set but empty counts as not set, here and for HOME; otherwise the folder
    // would end up directly under the root, as "/kite-fight".
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/kite-fight";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/kite-fight";
    // With neither variable usable, the folder is relative to the current directory.
    return ".kite-fight";
}

std::string Log_File_Path(const Options& o) {
    return Profile_Folder(o) + "/kite.log";
}

std::string Crash_Report_Path(const Options& o) {
    return Profile_Folder(o) + "/kite-crash.txt";
}
