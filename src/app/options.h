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
    std::string scene = "HomeScreen";  // first scene
    int frames = 0;                    // headless without a script: frames to run (0: 600)
    std::string screenshot;            // headless without a script: PNG of the last frame
    bool offline = false;              // report no network, whatever the device has
    std::string ad_settings;           // JSON file overriding the ad placements; empty: defaults
    std::string tournament_records;    // JSON file filling the tournament boards; empty: none
    std::string server;                // room service HOST:PORT; empty: the default address
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and says why in `error`.
std::optional<Options> Parse_Options(const std::vector<std::string>& args, std::string* error);
// The text of `kite --help`.
std::string Options_Usage();
// The save folder: the option, else $XDG_DATA_HOME/kite-fight, else ~/.local/share/kite-fight.
std::string Profile_Folder(const Options& o);
