// The online room "PlayArea_IND_Online", built in code like the play scene: sky and city (the
// city by the player's "Environ_id"), the launch points on three roofs, the player's camera and
// flight HUD waiting for his networked kite, the match controller with its clock on the room's
// networked object, and the room's boards, overlays and end panels.
#pragma once

namespace eng {
class Scene;
}

// The networked object's view id: the room's first scene view, the same on every client.
inline constexpr int kMatchViewId = 1;

void build_play_area_online(eng::Scene& scene);
