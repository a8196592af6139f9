// The "fields" parameter of a graph request: "name", "picture.width(200).height(200)",
// "id,name,picture.width(100).height(100)". Each field may carry modifiers written as
// ".modifier(number)"; the only ones read are a picture's width and height.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace social_server {

// Sides a picture may be asked for, pixels.
inline constexpr int kMinPictureSide = 1;
inline constexpr int kMaxPictureSide = 1024;

struct GraphField {
    std::string name;  // "id", "name" or "picture"
    int width = 0;     // 0: not given
    int height = 0;
};

// The fields in the order given; nullopt with the reason in *error for an unknown field or
// modifier, a side out of range or anything that does not read as above.
std::optional<std::vector<GraphField>> parse_graph_fields(std::string_view text,
                                                          std::string* error);

// A picture side from a query value ("92"); nullopt unless a whole number in range.
std::optional<int> parse_picture_side(std::string_view text);

}  // namespace social_server
