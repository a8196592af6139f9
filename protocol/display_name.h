// Whether a name may be shown to other players: a nickname or a room name as the
// lobby lists it. The wire format only asks for UTF-8 without control characters;
// a name others read must also show something, must not turn the text around it
// (direction overrides and isolates), and must not carry markup: the game's labels
// read rich-text tags, so '<' and '>' never pass.
#pragma once

#include <cstddef>
#include <string_view>

namespace eng::wire {

bool valid_display_name(std::string_view s, size_t max_bytes);

}  // namespace eng::wire
