// The scene "Loading": the router with its progress bar over a dusk sky of kites
// above the roofs, the game's name and a tip for the next game.
#pragma once

namespace eng {
class Scene;
}

// Builds "Loading".
void build_loading(eng::Scene& s);
