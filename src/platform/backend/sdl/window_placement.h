// Where the window was and how big, kept in a small text file beside the save so that the
// next run opens where the player left it. Free of SDL: the window fills it in and reads it.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct WindowPlacement {
    // The windowed size in window points (kept while fullscreen or maximised, so that
    // leaving either returns to it).
    int width = 1280;
    int height = 720;
    // The windowed top-left corner, when known; a window manager that never says where it
    // put the window leaves it unknown, and the next run is centred.
    bool has_position = false;
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool maximized = false;

    // Reads `path` ("key = value" lines). Nothing when the file is missing; a file with
    // damaged or out-of-range lines gives the defaults for those lines.
    static std::optional<WindowPlacement> load(const std::string& path);
    // Writes `path` through a temporary file renamed over it, so a crash mid-write leaves
    // the old placement. False when the folder cannot be written.
    bool save(const std::string& path) const;

    // Sizes the window may take: smaller cannot show the canvas, larger is a damaged file.
    static constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;

    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace eng
