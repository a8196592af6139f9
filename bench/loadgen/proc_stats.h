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

// The machine's UDP counters: on loopback every datagram is counted once out and once
// in, so a window's difference shows how many datagrams the run cost and whether any
// were dropped for a full socket buffer.
struct UdpSample {
    bool ok = false;
    double in = 0, out = 0, rcvbuf_errors = 0;
};

// The UDP counters now (ok is false when they cannot be read).
UdpSample sample_udp();

}  // namespace loadgen
