// Names of the stored keys, written once so that a typo cannot create a second key.
// Types and meanings: integer flags are 0/1, done-once markers are set to 100,
// indices of kites, reels, levels and avatars count from 1, and countries are
// 1 (India) and 2 (Pakistan) — "MODE_1" and "MODE_2" in key names mean the country.
#pragma once

#include <string>

namespace keys {

// --- economy and progress ---
inline constexpr const char* TOTAL_COIN = "TOTAL_COIN";        // int, coins
inline constexpr const char* TOTAL_SPIN = "TOTAL_SPIN";        // int, free wheel spins
inline constexpr const char* LVL_COMPLETED = "LVL_COMPLETED";  // int, highest level unlocked
inline constexpr const char* LVL_NO = "LVL_NO";                // int, level of the next level game
inline constexpr const char* Mode_1_HighScore = "Mode_1_HighScore";  // int, best quick-mode cuts
inline constexpr const char* DAILY_HighScore = "DAILY_HighScore";    // int, today's best
inline constexpr const char* WEEKLY_HighScore =
    "WEEKLY_HighScore";  // int, this week's sum of daily bests
inline constexpr const char* TEMP_WEEKLY_HighScore =
    "TEMP_WEEKLY_HighScore";  // int, weekly sum at the day's start

// --- game mode and scene routing ---
inline constexpr const char* MODE_SELECT = "MODE_SELECT";  // int, 1 quick/rooms, 2 level mode
inline constexpr const char* ONLINE_MODE = "ONLINE_MODE";  // flag, an online or AI room is next
inline constexpr const char* OFFLINE_ROOM_JOIN =
    "OFFLINE_ROOM_JOIN";  // flag, the room is the AI room
inline constexpr const char* IND_PAK_MODE_SELECT = "IND_PAK_MODE_SELECT";  // int, country 1 or 2
inline constexpr const char* CHK_HOME = "CHK_HOME";  // flag, the router goes home
inline constexpr const char* CHK_HOME_ModeSelect = "CHK_HOME_ModeSelect";
inline constexpr const char* CHK_HOME_LVL_SELECT_OPEN = "CHK_HOME_LVL_SELECT_OPEN";
inline constexpr const char* CHK_HOME_PlayerSearching = "CHK_HOME_PlayerSearching";

// --- inventory (see the families below) ---
inline constexpr const char* Selected_Control = "Selected_Control";
inline constexpr const char* Selected_Kite = "Selected_Kite";  // the test buttons' pair
inline constexpr const char* Selected_Reel = "Selected_Reel";
// Followed by the country number: "Selected_Kite_MODE_1".
inline constexpr const char* Selected_Kite_MODE_ = "Selected_Kite_MODE_";
inline constexpr const char* Selected_Reel_MODE_ = "Selected_Reel_MODE_";

// --- player identity ---
inline constexpr const char* MAIN_Player_NAME = "MAIN_Player_NAME";
inline constexpr const char* Selected_Avtar_ID = "Selected_Avtar_ID";
inline constexpr const char* LoggedType = "LoggedType";
inline constexpr const char* MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW =
    "MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW";
inline constexpr const char* Avtar_DEFAULT_VALUE_SET_ONETIME = "Avtar_DEFAULT_VALUE_SET_ONETIME";
inline constexpr const char* CURRENT_ROOM_CODE = "CURRENT_ROOM_CODE";
inline constexpr const char* User_Address_Store = "User_Address_Store";
inline constexpr const char* User_Mobile_Store = "User_Mobile_Store";

// --- settings: 0 = on, 1 = off; volumes 0..1 ---
inline constexpr const char* SOUND = "SOUND";
inline constexpr const char* MUSIC = "MUSIC";
inline constexpr const char* VIBRATE = "VIBRATE";
inline constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";
inline constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";
inline constexpr const char* TAP_SOUND_VOLUME = "TAP_SOUND_VOLUME";

// --- free coins ---
inline constexpr const char* FREECOIN_ENABLE_TIME = "FREECOIN_ENABLE_TIME";  // float seconds
inline constexpr const char* FREECOIN_ENABLE_TIME_2 = "FREECOIN_ENABLE_TIME_2";
inline constexpr const char* FREECOIN_ENABLE_TIME_3 = "FREECOIN_ENABLE_TIME_3";
inline constexpr const char* EXIT_TIME = "EXIT_TIME";  // string date-time
inline constexpr const char* FOUCUS_SSS = "FOUCUS_SSS";
inline constexpr const char* One_Time_SET = "One_Time_SET";

// --- rating and sharing ---
inline constexpr const char* RATE_ALERT_OPEN = "RATE_ALERT_OPEN";
inline constexpr const char* RATE_CLICK = "RATE_CLICK";
inline constexpr const char* RATE_REWARD_ONETIME = "RATE_REWARD_ONETIME";
inline constexpr const char* SHARE_REWARD_ONETIME = "SHARE_REWARD_ONETIME";

// --- home-screen bookkeeping ---
inline constexpr const char* ACCEPT_DAY =
    "ACCEPT_DAY";  // string, weekday name of the last roll-over
// String, local date ("2026-11-02") of the last roll-over: with it a return on the
// same weekday a week later, or a week that skipped its Monday, still rolls over.
inline constexpr const char* ACCEPT_DATE = "ACCEPT_DATE";
inline constexpr const char* CALL_ADS_AT_HOME = "CALL_ADS_AT_HOME";
inline constexpr const char* VIDEO_REWARD_CLICK = "VIDEO_REWARD_CLICK";
inline constexpr const char* KITE_SCREEN_CLICK = "KITE_SCREEN_CLICK";
inline constexpr const char* CURRENT_ACTION_ID = "CURRENT_ACTION_ID";
inline constexpr const char* ONETIME_GAME_OPEN_MOREGAME = "ONETIME_GAME_OPEN_MOREGAME";
inline constexpr const char* OneTIME_Value_SET = "OneTIME_Value_SET";
inline constexpr const char* NEW_UPDATE_OneTIME_Value_SET = "NEW_UPDATE_OneTIME_Value_SET";
inline constexpr const char* FIRST_TIME_SELECT_COUNTRY = "FIRST_TIME_SELECT_COUNTRY";
inline constexpr const char* MULTIPLAYER_NEW_Update =
    "MULTIPLAYER_NEW_Update";  // 0, 100 captured, 101 restored

// --- online match hand-over ---
inline constexpr const char* LeavingOtherPlayer = "LeavingOtherPlayer";
inline constexpr const char* LeavePlayerName = "LeavePlayerName";
inline constexpr const char* LeavingPlayerScore = "LeavingPlayerScore";
inline constexpr const char* LeavingPlayerCountry = "LeavingPlayerCountry";
inline constexpr const char* LeavingPlayerAvtar = "LeavingPlayerAvtar";
inline constexpr const char* Opponent_Player_Name_Save = "Opponent_Player_Name_Save";
inline constexpr const char* Connnected = "Connnected";
inline constexpr const char* ChangeMasterPosition = "ChangeMasterPosition";

// --- AI room ---
inline constexpr const char* OFFLINE_AI_NAME = "OFFLINE_AI_NAME";
inline constexpr const char* OFFLINE_AI_AVTAR_ID = "OFFLINE_AI_AVTAR_ID";
inline constexpr const char* M_AI_KITE_INDEX = "M_AI_KITE_INDEX";
inline constexpr const char* M_AI_Dori_INDEX = "M_AI_Dori_INDEX";
inline constexpr const char* M_AI_Character_Cloth_INDEX = "M_AI_Character_Cloth_INDEX";
inline constexpr const char* M_OFFLINE_PLAY_AGAIN = "M_OFFLINE_PLAY_AGAIN";
inline constexpr const char* PlayWithOthers = "PlayWithOthers";

// --- control layout, level play, tournament screen ---
inline constexpr const char* FirstTimeButton = "FirstTimeButton";
inline constexpr const char* FirstTime_Tutorial_Open = "FirstTime_Tutorial_Open";
inline constexpr const char* YesterDay_Winner_Name = "YesterDay_Winner_Name";
inline constexpr const char* LastWeek_Winner_Name = "LastWeek_Winner_Name";
inline constexpr const char* USER_ID_GET = "USER_ID_GET";
inline constexpr const char* User_Name = "User_Name";
inline constexpr const char* OneTimeLogin_Reward = "OneTimeLogin_Reward";

// --- the camera-view label's key ---
inline constexpr const char* SCENE_NO = "SCENE_NO";

// --- families built at run time ---
// Kites and reels per country (n = 1..15).
inline constexpr int kItemCount = 15;
// "KITE_" + n + "_MODE_" + m + "_BUY": 1 when kite n is owned in country m.
inline std::string KITE_BUY(int n, int m) {
    return "KITE_" + std::to_string(n) + "_MODE_" + std::to_string(m) + "_BUY";
}
// "REEL_" + n + "_MODE_" + m + "_BUY": 1 when reel n is owned in country m.
inline std::string REEL_BUY(int n, int m) {
    return "REEL_" + std::to_string(n) + "_MODE_" + std::to_string(m) + "_BUY";
}
// "Selected_Kite_MODE_" + m: the kite in use for country m.
inline std::string Selected_Kite_MODE(int m) {
    return Selected_Kite_MODE_ + std::to_string(m);
}
// "Selected_Reel_MODE_" + m: the reel in use for country m.
inline std::string Selected_Reel_MODE(int m) {
    return Selected_Reel_MODE_ + std::to_string(m);
}
// "MATCH_RESULT_" + k (k = 1..5, oldest first): 0 empty, 1 won or tied, 2 lost.
inline std::string MATCH_RESULT(int k) {
    return "MATCH_RESULT_" + std::to_string(k);
}

// --- home screen: keys nothing else reads ---
inline constexpr const char* CAR_SOUND = "CAR_SOUND";  // flag, follows "SOUND" (1 = off)
inline constexpr const char* RATE_Dialog_Setting =
    "RATE_Dialog_Setting";  // flag, the settings screen's rate button was pressed
// int, the level the badge strip glides to; written by nothing, so it reads 0.
inline constexpr const char* LEVEL_NO = "LEVEL_NO";

}  // namespace keys
