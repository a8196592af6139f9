// The AI room "PlayArea_OfflineRoom": the play scene in its AI-room kind, with the room's
// controller, the two sides where the computer kite stands, the live score lines, the hint
// arrows, the emoji picker and the end score board.
#pragma once

namespace eng {
class Scene;
}

// Name of the AI room's computer-kite template (its pulls are tilted).
inline constexpr const char* kRoomAIKiteTemplate = "AI_Kite_OfflineRoom";

void build_offline_room(eng::Scene& scene);
