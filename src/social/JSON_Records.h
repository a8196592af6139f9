// An older shape of the tournament service's event answer, kept with the record
// family: the events of a day and of a week with numeric event ids. Nothing in the
// game reads it. Field names are the JSON names, exactly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "social/Record_Json.h"

class JSON {
  public:
    // One event of the older answer.
    struct eventDetail {
        int event_id = 0;
        std::string heading;
        std::string body_text;
        int status = 0;  // 1 = running
    };

    // The events by kind.
    struct EventDescription {
        std::vector<eventDetail> weekly;
        std::vector<eventDetail> daily;
    };

    // The answer listing the events.
    struct EventData {
        bool error = false;
        std::string message;
        EventDescription data;
    };
};

// --- JSON of each record, in field order; from_json throws record_json::Record_Error ---
void to_json(nlohmann::json& j, const JSON::eventDetail& v);
void from_json(const nlohmann::json& j, JSON::eventDetail& v);
void to_json(nlohmann::json& j, const JSON::EventDescription& v);
void from_json(const nlohmann::json& j, JSON::EventDescription& v);
void to_json(nlohmann::json& j, const JSON::EventData& v);
void from_json(const nlohmann::json& j, JSON::EventData& v);
