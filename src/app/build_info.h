// What build of the game this is, for --version, the log's first line and crash reports.
#pragma once

#include <string>

// The release version ("1.0.0").
std::string kite_version();
// The linker's build id of the running program, in hex: it names exactly this binary, so
// a crash report can be matched with its debug symbols. "unknown" when it has none.
std::string kite_build_id();
