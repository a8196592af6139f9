// What the play scene shows a player about the next fight: the target marker with its
// edge arrow, the depth hint at the kite with the coloured stretch of the target's
// line, the two strengths on the patch bar, and the "why" line after a fight.
#pragma once

struct PlayBuild;

// Builds them into `b.scene` over the flight HUD (`b.hud`), wired to `b.camera`.
void build_fight_read(PlayBuild& b);
