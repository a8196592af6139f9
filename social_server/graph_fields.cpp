/*
 * Reads the field list of a graph request in one pass from left to right. The text is cut at
 * commas, each item at its first dot into a name and its modifiers, and the number in each
 * modifier goes through the same side parser that can also be called on its own. The first problem
 * ends the parse with a message in *error, and the fields read before it are dropped.
 */
#include "social_server/graph_fields.h"

namespace social_server {

namespace {

bool known_field(std::string_view name) {
    return name == "id" || name == "name" || name == "picture";
}

}  // namespace

std::optional<int> parse_picture_side(std::string_view text) {
    // Four digits are enough for 1024 and hold v to 9999 at most, so the sum below cannot
    // overflow. Leading zeros pass within that length: "0092" reads as 92, while "00092" is
    // refused.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < kMinPictureSide || v > kMaxPictureSide) return std::nullopt;
    return v;
}

std::optional<std::vector<GraphField>> parse_graph_fields(std::string_view text,
                                                          std::string* error) {
    std::vector<GraphField> fields;
    if (text.empty()) {
        *error = "fields is empty";
        return std::nullopt;
    }
    size_t start = 0;
    // The test is <= so that a trailing comma counts: after "id," start is 3, the size of the
    // text, and the empty item found there is refused as an unknown field.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        size_t dot = item.find('.');
        GraphField field;
        field.name = std::string(item.substr(0, dot));
        if (!known_field(field.name)) {
            *error = "unknown field '" + field.name + "'";
            return std::nullopt;
        }
        // Modifiers: ".width(200).height(200)".
        while (dot != std::string_view::npos) {
            size_t open = item.find('(', dot);
            // Without a '(' close becomes npos too, so the one test below covers both missing
            // brackets.
            size_t close = open == std::string_view::npos ? open : item.find(')', open);
            if (close == std::string_view::npos) {
                *error = "a field modifier of '" + field.name + "' is not closed";
                return std::nullopt;
            }
            std::string_view modifier = item.substr(dot + 1, open - dot - 1);
            std::optional<int> side = parse_picture_side(item.substr(open + 1, close - open - 1));
            if (field.name != "picture" || (modifier != "width" && modifier != "height")) {
                *error = "unknown modifier '" + std::string(modifier) + "' of '" + field.name + "'";
                return std::nullopt;
            }
            if (!side) {
                *error = "the picture's " + std::string(modifier) +
                         " must be a whole number from " + std::to_string(kMinPictureSide) +
                         " to " + std::to_string(kMaxPictureSide);
                return std::nullopt;
            }
            (modifier == "width" ? field.width : field.height) = *side;
            // In "picture.width(200).height(100)" the first ')' is at 17, so next is 18, where the
            // dot of ".height" starts another round. A modifier given twice keeps its last number.
            size_t next = close + 1;
            if (next == item.size()) break;
            if (item[next] != '.') {
                *error = "unexpected text after a modifier of '" + field.name + "'";
                return std::nullopt;
            }
            dot = next;
        }
        fields.push_back(std::move(field));
        if (comma == text.size()) break;
    }
    return fields;
}

}  // namespace social_server
