/*
 * Maps the service's account, event, winner and game records to their JSON names. Each record has
 * one `fields` template that hands every name and member to a visitor `f`, so the list itself does
 * not say whether values are read or written. Record_Of ties each overload to its record type,
 * which lets them all share one name. The lines at the end name each record once for the JSON
 * functions.
 */
#include "social/PostData.h"

namespace {

using record_json::Record_Of;

// The field lists, each in declaration order with its JSON name.

// The account fields a leaderboard line and the account record share, after their id.
template <class F, class R>
void account_fields(F& f, R& v) {
    // No Record_Of constraint here: the template accepts any record with these thirteen members,
    // and it has its own name so that it does not compete with the `fields` overloads.
    f("user_id", v.user_id);
    f("user_fname", v.user_fname);
    f("user_lname", v.user_lname);
    f("user_name", v.user_name);
    f("user_email_id", v.user_email_id);
    f("user_mobile_no", v.user_mobile_no);
    f("user_password", v.user_password);
    f("user_location", v.user_location);
    f("user_verification_status", v.user_verification_status);
    f("user_profile_img", v.user_profile_img);
    f("user_creation_time", v.user_creation_time);
    f("user_updated_time", v.user_updated_time);
    f("user_time_stamp", v.user_time_stamp);
}

// `id` and `event_id` are separate keys, and both are listed.
template <class F, Record_Of<PostData::EventData> R>
void fields(F& f, R& v) {
    f("id", v.id);
    f("event_id", v.event_id);
    f("heading", v.heading);
    f("body_text", v.body_text);
    f("status", v.status);
    f("start_date", v.start_date);
    f("end_date", v.end_date);
    f("event_type", v.event_type);
    f("server_time", v.server_time);
    f("winner_json", v.winner_json);
}

// A name passed to `f` is the JSON key, so renaming a member in the code must leave the string as
// it is.
template <class F, Record_Of<PostData::EventDescription1> R>
void fields(F& f, R& v) {
    f("weekly", v.weekly);
    f("daily", v.daily);
    f("last_week_winner", v.last_week_winner);
}

// The same error, message and data envelope as GetWinnerTest; only the record differs.
template <class F, Record_Of<PostData::EventDataTest> R>
void fields(F& f, R& v) {
    f("error", v.error);
    f("message", v.message);
    f("data", v.data);
}

template <class F, Record_Of<PostData::WinnersData> R>
void fields(F& f, R& v) {
    f("id", v.id);
    // The shared fields go between `id` and the ranking fields, which keeps the declaration order:
    // `id`, thirteen account fields, then three of its own.
    account_fields(f, v);
    f("data_user_id", v.data_user_id);
    f("user_score", v.user_score);
    f("user_rank", v.user_rank);
}

template <class F, Record_Of<PostData::GetWinner> R>
void fields(F& f, R& v) {
    f("weekly_winners", v.weekly_winners);
    f("daily_winners", v.daily_winners);
    f("yesterday_winner", v.yesterday_winner);
    f("last_week_winner", v.last_week_winner);
    f("user_weekly_rank", v.user_weekly_rank);
    f("user_daily_rank", v.user_daily_rank);
}

template <class F, Record_Of<PostData::GetWinnerTest> R>
void fields(F& f, R& v) {
    f("error", v.error);
    f("message", v.message);
    f("data", v.data);
}

template <class F, Record_Of<PostData::UserData> R>
void fields(F& f, R& v) {
    f("id", v.id);
    // With `id` this makes fourteen fields, the same fourteen that open WinnersData; a field added
    // to account_fields must therefore exist in both records.
    account_fields(f, v);
}

template <class F, Record_Of<PostData::UserDataFinal> R>
void fields(F& f, R& v) {
    f("user_data", v.user_data);
}

template <class F, Record_Of<PostData::OurGameData> R>
void fields(F& f, R& v) {
    f("id", v.id);
    f("game_icon_link", v.game_icon_link);
    f("game_link", v.game_link);
}

template <class F, Record_Of<PostData::Get_OurGame_Data> R>
void fields(F& f, R& v) {
    f("ourdata", v.ourdata);
}

template <class F, Record_Of<PostData::TestClass> R>
void fields(F& f, R& v) {
    f("name", v.name);
}

}  // namespace

// A new record needs both a `fields` overload above and a line here.
RECORD_JSON_FUNCTIONS(PostData::EventData)
RECORD_JSON_FUNCTIONS(PostData::EventDescription1)
RECORD_JSON_FUNCTIONS(PostData::EventDataTest)
RECORD_JSON_FUNCTIONS(PostData::WinnersData)
RECORD_JSON_FUNCTIONS(PostData::GetWinner)
RECORD_JSON_FUNCTIONS(PostData::GetWinnerTest)
RECORD_JSON_FUNCTIONS(PostData::UserData)
RECORD_JSON_FUNCTIONS(PostData::UserDataFinal)
RECORD_JSON_FUNCTIONS(PostData::OurGameData)
RECORD_JSON_FUNCTIONS(PostData::Get_OurGame_Data)
RECORD_JSON_FUNCTIONS(PostData::TestClass)
