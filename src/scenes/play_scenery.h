// The parts of the play scene that every play scene shares: the turning sky, the cities (one
// switched on at start), the sparks at a kite, the birds and the wind read-out.
// build_play_area puts them together; the online room reuses them.
#pragma once

#include <cstdint>

namespace eng {
class Object;
class Random;
class Scene;
}  // namespace eng
class Random_Environment;

// A seed for a behaviour's own draw (never 0, which means the engine's source).
uint64_t dice_seed(eng::Random& rng);
// The sky: one of several, turning slowly.
void build_skies(eng::Scene& s, eng::Random& rng);
// The cities: every environment is built switched off; one is switched on at start.
Random_Environment& build_environments(eng::Scene& s, eng::Random& rng);
// Sparks at the player's kite while its line rubs against another.
eng::Object& build_spark(eng::Scene& s, eng::Object& kite);
// Birds crossing the sky, and two hovering over the far roofs.
void build_birds(eng::Scene& s, eng::Random& rng);
// The wind read-out under the reset button: an arrow and the speed.
void build_wind(eng::Scene& s, eng::Object& hud);
