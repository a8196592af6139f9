// The two templates the lobby builds at run time: a row of the room browser and a player
// card of the inside-room panel.
#pragma once

namespace eng {
class Engine;
}  // namespace eng

inline constexpr const char* kRoomListEntryTemplate = "RoomListEntryPrefab";
inline constexpr const char* kPlayerListEntryTemplate = "PlayerListEntryPrefab";
inline constexpr const char* kFriendEntryTemplate = "friendPrefab";

// Size of a room row and of a player card, canvas units.
inline constexpr float kRoomRowWidth = 1380, kRoomRowHeight = 104;
inline constexpr float kCardWidth = 400, kCardHeight = 500;
// Size of a row of the friends panel.
inline constexpr float kFriendRowWidth = 1200, kFriendRowHeight = 110;

void register_lobby_templates(eng::Engine& engine);
