// Reading a small settings file named on the command line (ad placements, tournament
// records) without trusting it: only a regular file is read, a FIFO or a device is
// refused at once instead of blocking or streaming forever, and no more than the
// limit (plus one byte, to know it is larger) ever reaches memory.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Reads the whole file at `path` into *text when it is a regular file of at most
// `max_bytes`; otherwise false with the reason in words in *why ("is not a regular
// file", "is larger than 64 KB", the system's reason it cannot be opened), *text
// left empty.
bool read_settings_file(const std::string& path, size_t max_bytes, std::string* text,
                        std::string* why);

}  // namespace eng
