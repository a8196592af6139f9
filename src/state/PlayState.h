// The process-wide play state shared by the behaviours of a play scene lives in the
// static fields of PlayFlags, KiteStats, FlightValues and AiKiteLimits (which Playarea,
// Player_Camera, FlyingKite and AI_FlyingKite derive from). This puts every one of them
// back to its value at process start: tests call it between cases, since statics outlive
// scenes.
#pragma once

void Reset_Shared_Play_State();
