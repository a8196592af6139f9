// Reading the tournament records from JSON that comes from outside the game. Two
// guards come before any record is touched: a size limit and a nesting limit, the
// latter checked by a streaming pass that stops at the first level too deep, so a
// hostile file can neither exhaust memory nor the stack. Record fields are then read
// leniently (missing or null keeps the default, unknown keys are ignored) but with
// their types checked, and a misfit names its path ("data.daily_winners[3].user_score").
#pragma once

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace record_json {

// Largest text taken: a season of boards is a few kilobytes.
inline constexpr size_t kMaxBytes = 1024 * 1024;
// Deepest nesting taken: the records go five levels deep; the margin is for wrappers.
inline constexpr int kMaxDepth = 16;

// A field that does not fit its record: where it is and what is wrong with it.
class Record_Error : public std::runtime_error {
  public:
    // `path` of keys and indices (may be empty: the value itself), `problem` in words.
    Record_Error(std::string path, std::string problem);
    // The same error seen from one level up: `step` is a key or "[i]".
    Record_Error within(const std::string& step) const;
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

  private:
    std::string path_, problem_;
};

// Parses `text` into *out when it is at most `max_bytes` long, valid JSON and nested
// at most `max_depth` containers deep; otherwise false with the reason in *error
// (and *out untouched). Never throws.
bool Parse_Limited(std::string_view text, nlohmann::json* out, std::string* error,
                   size_t max_bytes = kMaxBytes, int max_depth = kMaxDepth);

// The JSON type of `v` in words ("a string", "an array", ...), for messages.
std::string type_words(const nlohmann::json& v);

// --- leaf readers: the value must have the field's type ---
// A whole number within 32 bits, however JSON spells it (12, 1.2e1, 12.0).
void read_value(const nlohmann::json& v, int& out);
void read_value(const nlohmann::json& v, bool& out);
void read_value(const nlohmann::json& v, std::string& out);

// A record: the value must be an object; its own from_json reads the fields.
template <class T>
void read_value(const nlohmann::json& v, T& out) {
    if (!v.is_object()) throw Record_Error("", "expected an object, got " + type_words(v));
    from_json(v, out);
}

// An array of records or values, read element by element so a misfit names its index.
template <class T>
void read_value(const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) throw Record_Error("", "expected an array, got " + type_words(v));
    std::vector<T> items;
    items.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        T item{};
        try {
            read_value(v[i], item);
        } catch (const Record_Error& e) {
            throw e.within("[" + std::to_string(i) + "]");
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

// Reads obj[key] into `out`; a missing key or a null leaves `out` as it is.
template <class T>
void field(const nlohmann::json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return;
    try {
        read_value(*it, out);
    } catch (const Record_Error& e) {
        throw e.within(key);
    }
}

// Writes each visited field into a JSON object under its name.
struct Writer {
    nlohmann::json& j;
    template <class T>
    void operator()(const char* key, const T& value) {
        j[key] = value;
    }
};

// Reads each visited field from a JSON object (see field()).
struct Reader {
    const nlohmann::json& j;
    template <class T>
    void operator()(const char* key, T& value) {
        field(j, key, value);
    }
};

// Whether R is the record T, const or not (for the field lists of the records).
template <class R, class T>
concept Record_Of = std::same_as<std::remove_const_t<R>, T>;

}  // namespace record_json

// Defines to_json and from_json of a record from its field list `fields(f, record)`,
// so that writing and reading follow the same list in the same order.
#define RECORD_JSON_FUNCTIONS(Type)                    \
    void to_json(nlohmann::json& j, const Type& v) {   \
        j = nlohmann::json::object();                  \
        record_json::Writer w{j};                      \
        fields(w, v);                                  \
    }                                                  \
    void from_json(const nlohmann::json& j, Type& v) { \
        record_json::Reader r{j};                      \
        fields(r, v);                                  \
    }
