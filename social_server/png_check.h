// A profile picture is accepted only as a PNG that decodes, within a size in bytes and in
// pixels checked from its header before any pixel is decoded (a small file may promise a
// huge image). What is stored is the decoded picture written out again, so whatever else
// the upload carried (text chunks, trailing bytes) never reaches another player.
#pragma once

#include <string>
#include <string_view>

namespace social_server {

struct PngCheck {
    bool ok = false;
    std::string problem;  // why not, when !ok
    std::string png;      // the picture re-encoded, when ok
    int width = 0;
    int height = 0;
};

// Reads the width and height from the PNG signature and header chunk; false when `data`
// does not start as a PNG does.
bool read_png_size(std::string_view data, int* width, int* height);

// Checks and re-encodes an upload: at most `max_bytes` long, at most `max_side` pixels
// wide and high.
PngCheck check_png(std::string_view data, size_t max_bytes, int max_side);

}  // namespace social_server
