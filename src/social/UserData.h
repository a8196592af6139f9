// An older shape of the tournament service's leaderboard answer, kept with the
// record family: winners with numeric user ids, and the player's own id. Nothing in
// the game reads it. Field names are the JSON names, exactly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "social/Record_Json.h"

class UserData {
  public:
    // One line of a leaderboard of the older answer.
    struct WinnerData {
        int id = 0;
        int user_id = 0;
        std::string user_fname;
        std::string user_lname;
        std::string user_password;
        int user_score = 0;  // kites cut
    };

    // The leaderboards.
    struct EventDescription {
        std::vector<WinnerData> weekly_winners;
        std::vector<WinnerData> daily_winners;
    };

    // The answer with the leaderboards.
    struct EventData {
        bool error = false;
        std::string message;
        EventDescription data;
    };

    // The player's id at the service.
    struct PersonalData {
        int id = 0;
    };
};

// --- JSON of each record, in field order; from_json throws record_json::Record_Error ---
void to_json(nlohmann::json& j, const UserData::WinnerData& v);
void from_json(const nlohmann::json& j, UserData::WinnerData& v);
void to_json(nlohmann::json& j, const UserData::EventDescription& v);
void from_json(const nlohmann::json& j, UserData::EventDescription& v);
void to_json(nlohmann::json& j, const UserData::EventData& v);
void from_json(const nlohmann::json& j, UserData::EventData& v);
void to_json(nlohmann::json& j, const UserData::PersonalData& v);
void from_json(const nlohmann::json& j, UserData::PersonalData& v);
