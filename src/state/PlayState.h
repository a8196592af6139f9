// The process-wide play state shared by the behaviours of a play scene lives in
// static fields of the classes that own them (Playarea, Player_Camera,
// AI_FlyingKite, FlyingKite). This puts every one of them back to its value at
// process start: tests call it between cases, since statics outlive scenes.
#pragma once

void Reset_Shared_Play_State();
