// The tournament records as one JSON file: the service's answers side by side,
//   {"events": <EventDataTest>, "winners": <GetWinnerTest>, "user": <UserDataFinal>}
// (each key optional; see README.md and docs/tournament-records.example.json). The
// app reads the file of --tournament-records at start-up into the scene records,
// which the home scene hands to its CallingScript when it is built.
#pragma once

#include <string>
#include <string_view>

#include "social/PostData.h"

class CallingScript;

// What a CallingScript holds from the service.
struct Tournament_Records {
    PostData::UserDataFinal user;
    PostData::EventDataTest evnt;
    PostData::GetWinnerTest winner;
};

// The records the home scene gives its CallingScript when built (empty as shipped).
Tournament_Records& Scene_Tournament_Records();

// Reads records from JSON text. On malformed, too large or too deeply nested text, an
// unknown top-level key or a field of the wrong type: false, *out emptied, and the
// problem in *error (with the field's path where one is at fault). Never throws.
bool Parse_Tournament_Records(std::string_view text, Tournament_Records* out, std::string* error);
// Reads the file at `path` the same way; *error starts with the path. A missing,
// unreadable or oversized file fails without being read whole.
bool Load_Tournament_Records(const std::string& path, Tournament_Records* out, std::string* error);
// Fills the holder's evnt, winner and user from the file (all emptied on failure).
bool Load_Tournament_Records(const std::string& path, CallingScript& into, std::string* error);
// The records as the JSON text the loader reads (two-space indented).
std::string Tournament_Records_To_Json(const Tournament_Records& r);
