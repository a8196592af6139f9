// CPU time and resident memory of another process, read from /proc, so the load
// generator can report what the server spent while it was under load.
#pragma once

#include <sys/types.h>

namespace loadgen {

struct ProcSample {
    bool ok = false;
    double cpu_seconds = 0;     // user + system
    double system_seconds = 0;  // in the kernel (sockets)
    double rss_kb = 0;
};

// A sample of process `pid` now (ok is false when it cannot be read).
ProcSample sample_process(pid_t pid);

}  // namespace loadgen
