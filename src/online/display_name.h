// Names a player types that other players' screens show (nicknames, room names): cleaned
// before they leave this device, so no name is blank, invisible, reversed or styled.
#pragma once

#include <string>

#include "protocol/limits.h"

// Longest nickname and room name, in characters.
inline constexpr int kMaxNameChars = 20;

// `typed` without control, zero-width and direction-override characters and without the
// angle brackets of rich-text tags, trimmed of spaces and cut to `max_chars` characters
// and to `max_bytes` bytes (whole characters), the room service's own bound for a
// nickname by default. Empty when nothing the room service would show is left, so a name
// this returns is one the service accepts.
std::string clean_display_name(const std::string& typed, int max_chars = kMaxNameChars,
                               size_t max_bytes = eng::wire::kMaxNicknameBytes);
