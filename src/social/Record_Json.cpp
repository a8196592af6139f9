#include "social/Record_Json.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace record_json {

namespace {

using json = nlohmann::json;

// A streaming pass that only counts nesting: it stops the parse at the first
// container deeper than the limit, before anything deep is built, and keeps the
// parser's own message when the text is not JSON at all.
class Depth_Guard : public nlohmann::json_sax<json> {
  public:
    explicit Depth_Guard(int limit) : limit_(limit) {}
    bool too_deep = false;
    std::string syntax_error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        syntax_error = ex.what();
        return false;
    }

  private:
    bool enter() {
        if (++depth_ > limit_) {
            too_deep = true;
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int limit_;
    int depth_ = 0;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without
// the library's tag, which means nothing to a player or a service author.
std::string plain(const std::string& what) {
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

Record_Error::Record_Error(std::string path, std::string problem)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

Record_Error Record_Error::within(const std::string& step) const {
    std::string p = step;
    if (!path_.empty()) p += (path_.front() == '[' ? "" : ".") + path_;
    return Record_Error(p, problem_);
}

bool Parse_Limited(std::string_view text, json* out, std::string* error, size_t max_bytes,
                   int max_depth) {
    std::string sink;
    std::string& why = error ? *error : sink;
    if (text.size() > max_bytes) {
        why = "the text is larger than " + std::to_string(max_bytes / 1024) + " KB";
        return false;
    }
    Depth_Guard guard(max_depth);
    bool ok = json::sax_parse(text.begin(), text.end(), &guard);
    if (guard.too_deep) {
        why = "the text is nested more than " + std::to_string(max_depth) + " levels deep";
        return false;
    }
    if (!ok) {
        why = guard.syntax_error.empty() ? "the text is not valid JSON"
                                         : "not valid JSON: " + plain(guard.syntax_error);
        return false;
    }
    // The guard has seen the whole text: this parse cannot fail or go deep.
    *out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    return !out->is_discarded();
}

std::string type_words(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a fractional number";
        default:
            return "a value of another kind";
    }
}

// JSON has one kind of number: 100, 1e2 and 100.0 are the same value, and a writer may
// spell a count any of these ways. A field of whole numbers therefore takes any whole
// value in range, however written; a value beyond 64 bits arrives as a double, and is
// out of range, not fractional.
void read_value(const json& v, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    auto out_of_range = [&] {
        return Record_Error("", "the number " + v.dump() + " is out of range (" +
                                    std::to_string(lo) + " to " + std::to_string(hi) + ")");
    };
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) != d)
            throw Record_Error("", "expected a whole number, got a fractional number");
        if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            throw out_of_range();
        out = static_cast<int>(d);
        return;
    }
    if (!v.is_number_integer())
        throw Record_Error("", "expected a whole number, got " + type_words(v));
    if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(hi)
                               : (v.get<int64_t>() < lo || v.get<int64_t>() > hi))
        throw out_of_range();
    out = static_cast<int>(v.get<int64_t>());
}

void read_value(const json& v, bool& out) {
    if (!v.is_boolean()) throw Record_Error("", "expected true or false, got " + type_words(v));
    out = v.get<bool>();
}

void read_value(const json& v, std::string& out) {
    if (!v.is_string()) throw Record_Error("", "expected a string, got " + type_words(v));
    out = v.get<std::string>();
}

}  // namespace record_json
