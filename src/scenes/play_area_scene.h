// The play scene "PlayArea", built in code: sky, city, the player's roof with the
// camera at the flyer's eyes, the kite on its line, the spool and the HUD.
#pragma once

namespace eng {
class Scene;
}

// Position of the player's camera (the flyer's eyes) and of its roof top.
inline constexpr float kFlyerEyeZ = -8;
inline constexpr float kOwnRoofTop = -1.7f;

void build_play_area(eng::Scene& scene);

struct PlayBuild;
// The play scene every kind of game shares, built into `b.scene` as `b` asks; `b` then holds
// what was made.
void build_play_scene(PlayBuild& b);
