// The game values a test script can read with "expect value NAME OP NUMBER".
// docs/script.md lists them; keep the two in step.
#pragma once

namespace eng {
class ValueRegistry;
}

// Registers the shared play state, the flight values and the player's kite pose.
void Register_Game_Values(eng::ValueRegistry& values);
