/*
 * Takes snapshots of kernel counters by parsing text under /proc: one process's CPU time and
 * memory, or the machine's UDP totals. No state is kept between calls, so the cost of a window is
 * the difference of two samples. A sample starts with ok false and gains it only when the wanted
 * line turns up.
 */
#include "proc_stats.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace loadgen {

ProcSample sample_process(pid_t pid) {
    ProcSample s;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return s;
    // The command name may hold spaces; the fields after it are fixed.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return s;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    // Counting starts at 3 because the pid and the name are already cut off.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    // At 100 ticks a second, utime 200 and stime 50 give 2.5 s.
    s.cpu_seconds = static_cast<double>(utime + stime) / tick;
    s.system_seconds = static_cast<double>(stime) / tick;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            s.rss_kb = std::stod(line.substr(6));
            // A process without a VmRSS line keeps ok false, even though its CPU times are filled
            // in.
            s.ok = true;
        }
    }
    return s;
}

UdpSample sample_udp() {
    UdpSample s;
    std::ifstream snmp("/proc/net/snmp");
    std::string names, values;
    // Two lines per protocol: the field names, then the values.
    while (std::getline(snmp, names) && std::getline(snmp, values)) {
        // The colon keeps UdpLite's lines out.
        if (names.rfind("Udp:", 0) != 0) continue;
        std::istringstream n(names.substr(4)), v(values.substr(4));
        std::string name;
        double value = 0;
        while (n >> name && v >> value) {
            if (name == "InDatagrams") s.in = value;
            if (name == "OutDatagrams") s.out = value;
            if (name == "RcvbufErrors") s.rcvbuf_errors = value;
        }
        s.ok = true;
        break;
    }
    return s;
}

}  // namespace loadgen
