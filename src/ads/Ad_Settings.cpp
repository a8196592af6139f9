/*
 * Turns JSON text into an Ad_Settings using tables that map each key to a reader for one member.
 * Parse_Ad_Settings checks size and nesting, parses the text and gives the document to
 * read_section with the top table; a nested object goes through read_section again with its own
 * table and a name prefix. The first refusal ends the walk, and its reason is passed back up
 * through the string pointers. Load_Ad_Settings adds the file reading and puts the path before the
 * reason.
 */
#include "ads/Ad_Settings.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/settings_file.h"

namespace {

using json = nlohmann::json;

// A settings file is small and flat; anything larger or deeper is not one of ours
// (and deep nesting would exhaust the parser's stack).
constexpr size_t kMaxBytes = 64 * 1024;
// Valid settings reach depth 2: the outer object, then a section or the list of test devices.
constexpr int kMaxDepth = 4;

// Counts open brackets without parsing, so it can run before the JSON parser sees the text.
// Mismatched brackets are not detected here; the parser refuses those.
bool nesting_within(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false, escaped = false;
    for (char ch : text) {
        // Brackets inside strings do not count, so a keyword of "[[[[[" adds no depth. A backslash
        // makes the next character plain, which keeps an escaped quote from ending the string
        // early.
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                in_string = false;
            continue;
        }
        if (ch == '"')
            in_string = true;
        else if (ch == '{' || ch == '[') {
            // With a limit of 4, "[[[[" passes and the fifth open bracket stops the scan.
            if (++depth > limit) return false;
        } else if (ch == '}' || ch == ']') {
            --depth;
        }
    }
    return true;
}

// Reads one field from `v` into its place; false with a reason when it does not fit.
using Reader = std::function<bool(const json& v, Ad_Settings& s, std::string* why)>;

// One key of a JSON object: how to read it, and whether it is itself an object of
// settings (whose errors already name the setting).
struct Field {
    Reader read;
    bool section = false;
};

// Returns false so that a reader can store the reason and fail in one return statement.
bool refuse(std::string* why, std::string reason) {
    *why = std::move(reason);
    return false;
}

// Builds a reader bound to one string member through a pointer to member, so the tables below need
// no separate function for each key.
Field text(std::string Ad_Settings::*field) {
    return Field{[field](const json& v, Ad_Settings& s, std::string* why) {
        if (!v.is_string()) return refuse(why, "must be a string");
        s.*field = v.get<std::string>();
        return true;
    }};
}

Field text_list(std::vector<std::string> Ad_Settings::*field) {
    return Field{[field](const json& v, Ad_Settings& s, std::string* why) {
        if (!v.is_array()) return refuse(why, "must be a list of strings");
        // Collected in a local list first, so the member is replaced only once every element has
        // proved to be a string. The new list replaces the old one; it is not appended to it.
        std::vector<std::string> out;
        for (const json& e : v) {
            if (!e.is_string()) return refuse(why, "must be a list of strings");
            out.push_back(e.get<std::string>());
        }
        s.*field = std::move(out);
        return true;
    }};
}

template <class T>
Field network_number(T eng::AdNetworkSettings::*field, double min, double max) {
    return Field{[field, min, max](const json& v, Ad_Settings& s, std::string* why) {
        if (!v.is_number()) return refuse(why, "must be a number");
        double d = v.get<double>();
        // Both bounds are allowed: a failureRate of 1 is accepted, while 1.5 is refused with "must
        // be from 0 to 1".
        if (d < min || d > max) {
            std::ostringstream o;
            o << "must be from " << min << " to " << max;
            return refuse(why, o.str());
        }
        s.network.*field = static_cast<T>(d);
        return true;
    }};
}

Field network_text(std::string eng::AdNetworkSettings::*field) {
    return Field{[field](const json& v, Ad_Settings& s, std::string* why) {
        if (!v.is_string()) return refuse(why, "must be a string");
        s.network.*field = v.get<std::string>();
        return true;
    }};
}

// The fields of one JSON object, by key.
using Section = std::map<std::string, Field, std::less<>>;

const Section& network_section() {
    // Built on the first call and shared afterwards. A key missing from this table is refused as
    // unknown, so a new network setting needs an entry here.
    static const Section s{
        {"initSeconds", network_number(&eng::AdNetworkSettings::init_seconds, 0, 60)},
        {"loadSeconds", network_number(&eng::AdNetworkSettings::load_seconds, 0, 60)},
        {"failureRate", network_number(&eng::AdNetworkSettings::failure_rate, 0, 1)},
        {"interstitialCloseAfter",
         network_number(&eng::AdNetworkSettings::interstitial_close_after, 0, 60)},
        {"rewardedSeconds", network_number(&eng::AdNetworkSettings::rewarded_seconds, 0, 120)},
        {"deviceId", network_text(&eng::AdNetworkSettings::device_id)},
        {"currencyCode", network_text(&eng::AdNetworkSettings::currency_code)},
    };
    return s;
}

const Section& second_network_section() {
    static const Section s{
        {"bannerID", text(&Ad_Settings::bannerID)},
        {"interstitialID", text(&Ad_Settings::interstitialID)},
        {"videoID", text(&Ad_Settings::videoID)},
        {"nativeBannerID_1", text(&Ad_Settings::nativeBannerID_1)},
        {"nativeBannerID_2", text(&Ad_Settings::nativeBannerID_2)},
        {"nativeBannerID_3", text(&Ad_Settings::nativeBannerID_3)},
        {"nativeBannerID_4", text(&Ad_Settings::nativeBannerID_4)},
    };
    return s;
}

// Declared ahead because the two refer to each other: top_section's nested readers call
// read_section, which runs the readers.
bool read_section(const json& obj, const Section& section, const std::string& where, Ad_Settings& s,
                  std::string* error);

const Section& top_section() {
    // Wraps a whole table as the reader of one key. The name plus a dot becomes the prefix for
    // errors inside it, and the true marks the field as a section, so read_section does not name
    // the setting a second time.
    auto nested = [](const Section& (*sub)(), const char* name) {
        Reader r = [sub, name](const json& v, Ad_Settings& s, std::string* why) {
            return read_section(v, sub(), std::string(name) + ".", s, why);
        };
        return Field{r, true};
    };
    static const Section s{
        {"adUnitId_Banner", text(&Ad_Settings::adUnitId_Banner)},
        {"adUnitId_INS", text(&Ad_Settings::adUnitId_INS)},
        {"adUnitId_VIDEO", text(&Ad_Settings::adUnitId_VIDEO)},
        {"testDeviceIds", text_list(&Ad_Settings::testDeviceIds)},
        {"keyword", text(&Ad_Settings::keyword)},
        {"secondNetwork", nested(&second_network_section, "secondNetwork")},
        {"network", nested(&network_section, "network")},
    };
    return s;
}

bool read_section(const json& obj, const Section& section, const std::string& where, Ad_Settings& s,
                  std::string* error) {
    // The prefix ends in a dot, which is cut off here: a "network." prefix gives "network" must be
    // an object. An empty prefix means the outermost value.
    if (!obj.is_object()) {
        std::string what =
            where.empty() ? "the settings" : "\"" + where.substr(0, where.size() - 1) + "\"";
        return refuse(error, what + " must be an object");
    }
    // The walk follows the keys present in the document, not the table, so absent settings keep
    // the values already in s and unknown ones are noticed.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        auto r = section.find(it.key());
        if (r == section.end()) {
            *error = "unknown setting \"" + where + it.key() + "\"";
            return false;
        }
        std::string why;
        // A plain field's reason lacks its name, so it is added here; a section's reason is passed
        // on as it is. For a loadSeconds of 90 the inner call writes "network.loadSeconds" must be
        // from 0 to 60, and the outer call leaves that unchanged.
        if (!r->second.read(it.value(), s, &why)) {
            *error = r->second.section ? why : "\"" + where + it.key() + "\" " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Ad_Settings> Parse_Ad_Settings(std::string_view text_in, const Ad_Settings& base,
                                             std::string* error) {
    // A caller may pass a null error pointer; the reasons then go into this local string, so the
    // code below can write without checking.
    std::string sink;
    std::string* err = error ? error : &sink;
    const char* refused = nullptr;
    if (text_in.size() > kMaxBytes)
        refused = "the settings are larger than 64 KB";
    else if (!nesting_within(text_in, kMaxDepth))
        refused = "the settings are nested too deeply";
    json doc;
    if (!refused) {
        // With exceptions off, malformed text, an empty text included, yields a discarded value
        // instead of a throw.
        doc = json::parse(text_in.begin(), text_in.end(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) refused = "the settings are not valid JSON";
    }
    if (refused) {
        *err = refused;
        return std::nullopt;
    }
    // Readers write into this copy, so a refusal halfway through loses only the copy. The document
    // {} returns base unchanged.
    Ad_Settings out = base;
    if (!read_section(doc, top_section(), "", out, err)) return std::nullopt;
    return out;
}

std::optional<Ad_Settings> Load_Ad_Settings(const std::string& path, const Ad_Settings& base,
                                            std::string* error) {
    std::string sink;
    std::string* err = error ? error : &sink;
    std::string text, why;
    // Never more than the limit in memory, and never a FIFO or device read from.
    if (!eng::read_settings_file(path, kMaxBytes, &text, &why)) {
        *err = path + ": cannot read the file: " + why;
        return std::nullopt;
    }
    auto s = Parse_Ad_Settings(text, base, err);
    // Parse_Ad_Settings has already written its reason to err, so the path is put in front of it,
    // as in: ads.json: the settings are not valid JSON.
    if (!s) *err = path + ": " + *err;
    return s;
}
