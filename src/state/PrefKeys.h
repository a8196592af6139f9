// Names of the stored keys, written once so that a typo cannot create a second key.
#pragma once

namespace keys {

inline constexpr const char* ONLINE_MODE = "ONLINE_MODE";
inline constexpr const char* OFFLINE_ROOM_JOIN = "OFFLINE_ROOM_JOIN";
inline constexpr const char* MODE_SELECT = "MODE_SELECT";
inline constexpr const char* LVL_NO = "LVL_NO";
inline constexpr const char* IND_PAK_MODE_SELECT = "IND_PAK_MODE_SELECT";
inline constexpr const char* Selected_Control = "Selected_Control";
inline constexpr const char* Selected_Kite = "Selected_Kite";
inline constexpr const char* Selected_Reel = "Selected_Reel";
// Followed by the country number: "Selected_Kite_MODE_1".
inline constexpr const char* Selected_Kite_MODE_ = "Selected_Kite_MODE_";
inline constexpr const char* Selected_Reel_MODE_ = "Selected_Reel_MODE_";

}  // namespace keys
