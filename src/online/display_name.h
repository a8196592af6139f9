// Names a player types that other players' screens show (nicknames, room names): cleaned
// before they leave this device, so no name is blank, invisible, reversed or styled.
#pragma once

#include <string>

// Longest nickname and room name, in characters.
inline constexpr int kMaxNameChars = 20;

// `typed` without control, zero-width and direction-override characters and without the
// angle brackets of rich-text tags, trimmed of spaces and cut to `max_chars` characters.
// Empty when nothing visible is left.
std::string clean_display_name(const std::string& typed, int max_chars = kMaxNameChars);
