/*
 * Gives the leaderboard records their JSON writing and reading. Each list takes its record const
 * or not, so the same list serves the Writer and the Reader that the macros pass to it.
 */
#include "social/UserData.h"

namespace {

using record_json::Record_Of;

// The field lists, each in declaration order with its JSON name.

template <class F, Record_Of<UserData::WinnerData> R>
void fields(F& f, R& v) {
    f("id", v.id);
    f("user_id", v.user_id);
    f("user_fname", v.user_fname);
    f("user_lname", v.user_lname);
    f("user_password", v.user_password);
    f("user_score", v.user_score);
}

template <class F, Record_Of<UserData::EventDescription> R>
void fields(F& f, R& v) {
    f("weekly_winners", v.weekly_winners);
    f("daily_winners", v.daily_winners);
}

template <class F, Record_Of<UserData::EventData> R>
void fields(F& f, R& v) {
    f("error", v.error);
    f("message", v.message);
    f("data", v.data);
}

template <class F, Record_Of<UserData::PersonalData> R>
void fields(F& f, R& v) {
    f("id", v.id);
}

}  // namespace

// Must follow the lists, which the generated bodies call, and stay outside the unnamed namespace
// to define the functions the header declares.
RECORD_JSON_FUNCTIONS(UserData::WinnerData)
RECORD_JSON_FUNCTIONS(UserData::EventDescription)
RECORD_JSON_FUNCTIONS(UserData::EventData)
RECORD_JSON_FUNCTIONS(UserData::PersonalData)
