// A crash (a bad memory access, an abort, a bus error, a bad instruction or arithmetic
// fault) leaves a short report beside the log: which signal, what build, and the last
// lines of the log. The process then dies of the same signal through whatever handled it
// before (the default, or a sanitizer's report), so a core dump and the exit status are
// what they would have been.
#pragma once

#include <string>

class LogFile;

class CrashReport {
  public:
    // Installs the handlers. `report_path` is written on a crash; `build` (a few lines:
    // version, build id) goes into it as given; `log` (may be null) gives the last lines.
    // The strings are copied now: the handler allocates nothing.
    static void install(const std::string& report_path, const std::string& build,
                        const LogFile* log);
    // Puts the default handlers back.
    static void uninstall();

    // Log lines a report quotes at most.
    static constexpr int kLastLines = 20;
};
