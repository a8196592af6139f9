// Every custom property the online rooms carry, with its type and what a reader gets
// when it is absent. Both clients of a match and the lobby read and write through these
// names only, so a misspelt key cannot start a second, silent property.
#pragma once

#include <array>
#include <string_view>

#include "online/property_key.h"

// Written once by the client that creates the room; "RoomTime" by the master's match clock.
namespace room_props {

// The creator's "Selected_Kite_MODE_1"; nobody reads it.
inline constexpr PropertyKey<int> selectedKite_1{"selectedKite_1", 0};
// The creator's "Selected_Kite_MODE_2"; nobody reads it.
inline constexpr PropertyKey<int> selectedKite_2{"selectedKite_2", 0};
// Match length in minutes. A room without it plays the standard two minutes: a zero would
// end the match the moment the clock starts.
inline constexpr PropertyKey<int> currentRoomTime{"currentRoomTime", 2};
// Ping shown in the room list, milliseconds; the standard room's 500 when absent.
inline constexpr PropertyKey<int> MaxPingKey{"MaxPingKey", 500};
// The creator's "Selected_Avtar_ID"; nobody reads it.
inline constexpr PropertyKey<int> Avtar{"Avtar", 0};
// Network time, seconds, when the match scene started on the master client.
inline constexpr PropertyKey<float> RoomTime{"RoomTime", 0.0f};

// The names the lobby's room list is asked to carry, in this order. The two kite names
// differ from the keys above, so the kites stay inside the room.
inline constexpr std::array<const char*, 5> lobby_names{
    "Selected_Kite_MODE_1", "Selected_Kite_MODE_2", "currentRoomTime", "MaxPingKey", "Avtar"};

}  // namespace room_props

// Each client writes its own, except "Environ_id" (the lobby writes it for every player it
// lists) and "score" (every client resets it to 0 for every player when the match starts).
namespace player_props {

// Kites this player has cut in the current match.
inline constexpr PropertyKey<int> score{"score", 0};
// 1 = India, 2 = Pakistan.
inline constexpr PropertyKey<int> Country{"Country", 0};
// Avatar number, 1-based.
inline constexpr PropertyKey<int> Avtar{"Avtar", 0};
// Spawn point the player's kite took: 0 for the master client, 1 or 2 for the other.
inline constexpr PropertyKey<int> Position{"Position", 0};
// The Facebook id; a guest publishes "". Never published reads "0".
inline constexpr StringPropertyKey fb_id{"fb_id", "0"};
// Scenery variant 0..2.
inline constexpr PropertyKey<int> Environ_id{"Environ_id", 0};
// Ready to start; a player who never said so is not ready.
inline constexpr PropertyKey<bool> IsPlayerReady{"IsPlayerReady", false};
// Always published as 3; nobody reads it, so absence reads as that same 3.
inline constexpr PropertyKey<int> PlayerLives{"PlayerLives", 3};
// Always published as false on joining; nobody reads it.
inline constexpr PropertyKey<bool> PlayerLoadedLevel{"PlayerLoadedLevel", false};

// The player's last five match results, oldest first, one digit each (0 none, 1 won or tied,
// 2 lost): what the other player's card shows. A player who never published reads as none.
inline constexpr StringPropertyKey MatchResults{"MatchResults", ""};

}  // namespace player_props

// Whether an "fb_id" value names a Facebook account. A guest's "" and the "0" of a player
// who never published one both mean none: asking the social network for the picture of
// account "0" would fetch a stranger's or nothing.
bool is_social_id(std::string_view fb_id);
