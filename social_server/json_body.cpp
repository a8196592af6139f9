/*
 * Turns request text into a JSON object in two passes. The first runs nlohmann's SAX reader with a
 * handler that keeps no values, only the nesting depth and the place of a syntax error. The second
 * builds the value, and runs only when the first reached the end of the text. A small helper then
 * reads string members, treating a wrong type like an absent key.
 */
#include "social_server/json_body.h"

namespace social_server {

namespace {

using nlohmann::json;

// Counts open containers while nlohmann reads, and stops it past the limit before the
// recursive part of the parse (building the value) ever runs.
class DepthCheck : public nlohmann::json_sax<json> {
  public:
    explicit DepthCheck(int limit) : limit_(limit) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        error_at_ = position;
        return false;
    }

    bool too_deep() const { return too_deep_; }
    size_t error_at() const { return error_at_; }

  private:
    bool open() {
        // With a limit of 8 the eighth open container passes and the ninth makes depth_ 9.
        // Returning false from a handler ends sax_parse at once, which then returns false as well.
        if (++depth_ > limit_) {
            too_deep_ = true;
            return false;
        }
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
    bool too_deep_ = false;
    size_t error_at_ = 0;
};

}  // namespace

std::optional<json> parse_json_object(std::string_view text, std::string* error, int max_depth) {
    DepthCheck check(max_depth);
    if (!json::sax_parse(text.begin(), text.end(), &check)) {
        // Depth is asked first because a parse stopped by open() never reaches parse_error, so
        // error_at_ would still be 0.
        if (check.too_deep())
            *error = "the body nests more than " + std::to_string(max_depth) + " levels deep";
        else
            *error =
                "the body is not valid JSON (at byte " + std::to_string(check.error_at()) + ")";
        return std::nullopt;
    }
    // The false turns exceptions off: a failed parse comes back as a discarded value, which has to
    // be tested before use.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        *error = "the body is not valid JSON";
        return std::nullopt;
    }
    if (!value.is_object()) {
        *error = "the body must be a JSON object";
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> string_field(const json& object, const char* key) {
    // On a value that is not an object find gives end(), so that case also ends in nullopt.
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace social_server
