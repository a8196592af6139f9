// The attacks, each a function that runs against a kite-server on loopback until its
// time is up and writes what it saw in notes. Every connection comes from the pool of
// loopback addresses (wire_client.h), never from beyond this machine.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostile {

struct AttackRun {
    uint16_t port = 0;
    double seconds = 20;
    std::vector<std::string> notes;  // "key: value" lines for the report
    // Set by the attack once its set-up is done and the attack proper runs.
    std::atomic<bool> attacking{false};
    // The time a code guess took, seconds (negative: not found).
    double code_found_after = -1;
};

struct Attack {
    const char* name;
    const char* what;
    std::function<void(AttackRun&)> run;
};

const std::vector<Attack>& attacks();

}  // namespace hostile
