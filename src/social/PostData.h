// The tournament records in the shapes the tournament service answers with: running
// events, leaderboards and winners, the player's account, our other games. Only
// EventDataTest and GetWinnerTest (and what they hold) are read by the tournament
// screen; the rest belong to the same family of answers and are kept for the day a
// service fills them. Field names are the JSON names, exactly.
//
// Reading is lenient where a service would be (a missing key or a null keeps the
// field's default, unknown keys are ignored) and strict about types: a value of the
// wrong type throws record_json::Record_Error naming the field.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "social/Record_Json.h"

class PostData {
  public:
    // One running or finished tournament event.
    struct EventData {
        std::string id;
        std::string event_id;
        std::string heading;
        std::string body_text;
        int status = 0;  // 1 = the event is running
        std::string start_date;
        std::string end_date;
        int event_type = 0;
        std::string server_time;
        std::string winner_json;
    };

    // The events by kind.
    struct EventDescription1 {
        std::vector<EventData> weekly;
        std::vector<EventData> daily;
        std::vector<EventData> last_week_winner;
    };

    // The service's answer listing the events.
    struct EventDataTest {
        bool error = false;
        std::string message;
        EventDescription1 data;
    };

    // One player's line on a leaderboard (or a winner's record).
    struct WinnersData {
        int id = 0;
        std::string user_id;
        std::string user_fname;
        std::string user_lname;
        std::string user_name;
        std::string user_email_id;
        std::string user_mobile_no;
        std::string user_password;
        std::string user_location;
        std::string user_verification_status;
        std::string user_profile_img;
        std::string user_creation_time;
        std::string user_updated_time;
        std::string user_time_stamp;
        std::string data_user_id;
        int user_score = 0;  // kites cut
        int user_rank = 0;   // 1-based; 0 = not ranked
    };

    // The leaderboards, the last winners and the player's own ranks.
    struct GetWinner {
        std::vector<WinnersData> weekly_winners;
        std::vector<WinnersData> daily_winners;
        std::vector<WinnersData> yesterday_winner;
        std::vector<WinnersData> last_week_winner;
        WinnersData user_weekly_rank;
        WinnersData user_daily_rank;
    };

    // The service's answer with the leaderboards.
    struct GetWinnerTest {
        bool error = false;
        std::string message;
        GetWinner data;
    };

    // The player's account at the service.
    struct UserData {
        std::string id;
        std::string user_id;
        std::string user_fname;
        std::string user_lname;
        std::string user_name;
        std::string user_email_id;
        std::string user_mobile_no;
        std::string user_password;
        std::string user_location;
        std::string user_verification_status;
        std::string user_profile_img;
        std::string user_creation_time;
        std::string user_updated_time;
        std::string user_time_stamp;
    };

    // The service's answer after sign-up.
    struct UserDataFinal {
        UserData user_data;
    };

    // One of our other games, for a more-games list.
    struct OurGameData {
        std::string id;
        std::string game_icon_link;
        std::string game_link;
    };

    // The list of our other games.
    struct Get_OurGame_Data {
        std::vector<OurGameData> ourdata;
    };

    // A probe record of the service.
    struct TestClass {
        std::string name;
        // The name.
        const std::string& Name() const { return name; }
        // Sets the name.
        void Name(std::string v) { name = std::move(v); }
    };

    // Reads bare JSON arrays, which the record reader cannot take at the top level,
    // by wrapping them: {"array": [...]}.
    struct JsonHelperTest {
        // The wrapper with the single field `array`.
        template <class T>
        struct JsonArrayWrapper {
            std::vector<T> array;
        };
        // The array of a JSON object {"array": [...]}; empty when the text is not
        // such an object (malformed, too deep, too large or of other types).
        template <class T>
        static std::vector<T> getJsonArray(const std::string& json);
    };
};

// --- JSON of each record, in field order; from_json throws Record_Error ---
void to_json(nlohmann::json& j, const PostData::EventData& v);
void from_json(const nlohmann::json& j, PostData::EventData& v);
void to_json(nlohmann::json& j, const PostData::EventDescription1& v);
void from_json(const nlohmann::json& j, PostData::EventDescription1& v);
void to_json(nlohmann::json& j, const PostData::EventDataTest& v);
void from_json(const nlohmann::json& j, PostData::EventDataTest& v);
void to_json(nlohmann::json& j, const PostData::WinnersData& v);
void from_json(const nlohmann::json& j, PostData::WinnersData& v);
void to_json(nlohmann::json& j, const PostData::GetWinner& v);
void from_json(const nlohmann::json& j, PostData::GetWinner& v);
void to_json(nlohmann::json& j, const PostData::GetWinnerTest& v);
void from_json(const nlohmann::json& j, PostData::GetWinnerTest& v);
void to_json(nlohmann::json& j, const PostData::UserData& v);
void from_json(const nlohmann::json& j, PostData::UserData& v);
void to_json(nlohmann::json& j, const PostData::UserDataFinal& v);
void from_json(const nlohmann::json& j, PostData::UserDataFinal& v);
void to_json(nlohmann::json& j, const PostData::OurGameData& v);
void from_json(const nlohmann::json& j, PostData::OurGameData& v);
void to_json(nlohmann::json& j, const PostData::Get_OurGame_Data& v);
void from_json(const nlohmann::json& j, PostData::Get_OurGame_Data& v);
void to_json(nlohmann::json& j, const PostData::TestClass& v);
void from_json(const nlohmann::json& j, PostData::TestClass& v);

template <class T>
std::vector<T> PostData::JsonHelperTest::getJsonArray(const std::string& json) {
    nlohmann::json doc;
    std::string why;
    if (!record_json::Parse_Limited(json, &doc, &why) || !doc.is_object()) return {};
    JsonArrayWrapper<T> wrapper;
    try {
        record_json::field(doc, "array", wrapper.array);
    } catch (const record_json::Record_Error&) {
        return {};
    }
    return wrapper.array;
}
