/*
 * Turns one JSON text into the tournament records and back, and holds one shared set of them for
 * the scene. A file's text is read under the size limit, then parsed under the nesting limit,
 * checked for unknown top-level keys and read field by field with types checked. Each stage that
 * fails returns false with a sentence, which the file loader prefixes with the path.
 */
#include "social/Tournament_Records.h"

#include "platform/core/settings_file.h"
#include "social/CallingScript.h"

namespace {

using json = nlohmann::json;

// The top-level keys of a records file, in the order they are written.
constexpr const char* kUserKey = "user";
constexpr const char* kEventsKey = "events";
constexpr const char* kWinnersKey = "winners";

}  // namespace

// Built on the first call; later callers get the same object by reference, so what one writes the
// next one reads.
Tournament_Records& Scene_Tournament_Records() {
    static Tournament_Records records;
    return records;
}

bool Parse_Tournament_Records(std::string_view text, Tournament_Records* out, std::string* error) {
    std::string sink;
    std::string& why = error ? *error : sink;
    *out = Tournament_Records{};
    json doc;
    if (!record_json::Parse_Limited(text, &doc, &why)) return false;
    if (!doc.is_object()) {
        why = "expected an object with \"events\" and \"winners\", got " +
              record_json::type_words(doc);
        return false;
    }
    // A misspelt key would otherwise leave a board silently empty.
    for (const auto& item : doc.items()) {
        const std::string& k = item.key();
        if (k != kUserKey && k != kEventsKey && k != kWinnersKey) {
            why = "unknown key \"" + k +
                  "\" (a records file has \"events\", \"winners\" and \"user\")";
            return false;
        }
    }
    // Filled aside and moved to *out only when all three keys were read: a misfit in "winners"
    // would otherwise leave "user" and "events" behind in a failed result.
    Tournament_Records read;
    try {
        record_json::field(doc, kUserKey, read.user);
        record_json::field(doc, kEventsKey, read.evnt);
        record_json::field(doc, kWinnersKey, read.winner);
    } catch (const record_json::Record_Error& e) {
        // Carries the full path, for example "winners.data.daily_winners[3].user_score: expected a
        // whole number, got a string".
        why = e.what();
        return false;
    }
    *out = std::move(read);
    return true;
}

bool Load_Tournament_Records(const std::string& path, Tournament_Records* out, std::string* error) {
    std::string sink;
    std::string& why = error ? *error : sink;
    *out = Tournament_Records{};
    std::string text, problem;
    // Refused before more than the limit is read, so a huge file, a device or a FIFO
    // costs nothing.
    if (!eng::read_settings_file(path, record_json::kMaxBytes, &text, &problem)) {
        why = path + ": cannot read the file: " + problem;
        return false;
    }
    if (!Parse_Tournament_Records(text, out, &why)) {
        why = path + ": " + why;
        return false;
    }
    return true;
}

bool Load_Tournament_Records(const std::string& path, CallingScript& into, std::string* error) {
    Tournament_Records r;
    bool ok = Load_Tournament_Records(path, &r, error);
    // Moved whatever ok says: after a failure r holds only defaults, so the holder does not keep
    // earlier records.
    into.user = std::move(r.user);
    into.evnt = std::move(r.evnt);
    into.winner = std::move(r.winner);
    return ok;
}

std::string Tournament_Records_To_Json(const Tournament_Records& r) {
    json doc = json::object();
    // nlohmann::json sorts object keys, so the text lists events, user, winners whatever the order
    // of these lines.
    doc[kEventsKey] = r.evnt;
    doc[kWinnersKey] = r.winner;
    doc[kUserKey] = r.user;
    return doc.dump(2);
}
