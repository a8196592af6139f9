// Registers every scene and template of the game with the engine.
#pragma once

namespace eng {
class Engine;
}

void register_scenes(eng::Engine& engine);
