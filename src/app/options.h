// Command-line options of `kite`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string profile;           // save folder; empty: the default under XDG_DATA_HOME
    std::optional<uint64_t> seed;  // seed of the random source; none: from the clock
    bool headless = false;         // no window: deterministic frames
    std::string script;            // test script to play (implies nothing else)
    int width = 1280, height = 720;
    bool window_given = false;  // --window given: it wins over the size remembered from last time
    std::string scene = "HomeScreen";  // first scene
    int frames =
        0;  // frames to run, then quit (0: a window runs on; headless without a script: 600)
    std::string screenshot;          // headless without a script: PNG of the last frame
    bool offline = false;            // report no network, whatever the device has
    std::string ad_settings;         // JSON file overriding the ad placements; empty: defaults
    std::string tournament_records;  // JSON file filling the tournament boards; empty: none
    std::string server;              // room service HOST:PORT; empty: the default address
    std::string social;              // social service HOST:PORT; empty: the default address
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nullopt and says why in `error`.
std::optional<Options> Parse_Options(const std::vector<std::string>& args, std::string* error);
// The text of `kite --help`.
std::string Options_Usage();
// The save folder: the option, else $XDG_DATA_HOME/kite-fight, else ~/.local/share/kite-fight.
std::string Profile_Folder(const Options& o);
// The game's log in that folder (rotated beside it as kite.log.1 and kite.log.2), and the
// report a crash leaves next to it.
std::string Log_File_Path(const Options& o);
std::string Crash_Report_Path(const Options& o);
