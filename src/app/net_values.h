// The game values that show where the multiplayer client stands, for scripts that
// wait on a real service ("wait until value net_state == 2 within 10").
// docs/script.md lists them; keep the two in step.
#pragma once

namespace eng {
class ValueRegistry;
}

// The client's state, its lobby and its current room, read from the client of this run.
void register_net_values(eng::ValueRegistry& values);
