/*
 * Describes each event record once, as a list of JSON names paired with members; the visitor `f`
 * decides what is done with each pair.
 */
#include "social/JSON_Records.h"

namespace {

using record_json::Record_Of;

// The field lists, each in declaration order with its JSON name.

template <class F, Record_Of<JSON::eventDetail> R>
void fields(F& f, R& v) {
    f("event_id", v.event_id);
    f("heading", v.heading);
    f("body_text", v.body_text);
    f("status", v.status);
}

template <class F, Record_Of<JSON::EventDescription> R>
void fields(F& f, R& v) {
    f("weekly", v.weekly);
    f("daily", v.daily);
}

template <class F, Record_Of<JSON::EventData> R>
void fields(F& f, R& v) {
    f("error", v.error);
    f("message", v.message);
    f("data", v.data);
}

}  // namespace

// The field lists above have internal linkage, so they can only be used from this file.
RECORD_JSON_FUNCTIONS(JSON::eventDetail)
RECORD_JSON_FUNCTIONS(JSON::EventDescription)
RECORD_JSON_FUNCTIONS(JSON::EventData)
