// The game values of an online match, for scripts that play one ("wait until value
// match_players == 2 within 10"). docs/script.md lists them; keep the two in step.
#pragma once

namespace eng {
class ValueRegistry;
}

// The room's kites, scores, clock and the local and opponent kites' fight state.
void register_match_values(eng::ValueRegistry& values);
