/*
 * Turns a window placement into a few lines of text and back. Loading starts from the struct's
 * defaults and lets a line that parses replace its field, passing over unknown keys. Saving builds
 * the whole text in memory first, then writes it to a neighbouring file that takes the target's
 * name.
 */
#include "platform/backend/sdl/window_placement.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Carriage returns count as blanks, so a file with Windows line endings reads the same.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool parse_int(const std::string& s, int lo, int hi, int* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // Trailing text fails the whole value ("640px" stops at the p). A number too long for strtol
    // saturates at the limits of long, which the ranges used here refuse. *out is untouched on
    // failure, so the caller's default stays.
    if (!end || *end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

bool parse_flag(const std::string& s, bool* out) {
    // The comma stores the flag first, then returns true.
    if (s == "1" || s == "on" || s == "true" || s == "yes") return *out = true, true;
    if (s == "0" || s == "off" || s == "false" || s == "no") return *out = false, true;
    return false;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    WindowPlacement p;
    int x = 0, y = 0;
    bool have_x = false, have_y = false;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        if (key == "width") parse_int(value, kMinWidth, kMaxSide, &p.width);
        if (key == "height") parse_int(value, kMinHeight, kMaxSide, &p.height);
        // Unlike the sizes, a later bad x line also cancels an earlier good one.
        if (key == "x") have_x = parse_int(value, -kMaxSide, kMaxSide, &x);
        if (key == "y") have_y = parse_int(value, -kMaxSide, kMaxSide, &y);
        if (key == "fullscreen") parse_flag(value, &p.fullscreen);
        if (key == "maximized") parse_flag(value, &p.maximized);
    }
    // One coordinate alone is no position: with x but no y, has_position stays false.
    if (have_x && have_y) {
        p.has_position = true;
        p.x = x;
        p.y = y;
    }
    return p;
}

bool WindowPlacement::save(const std::string& path) const {
    std::ostringstream text;
    text << "# The game window as it was last closed (F11 switches fullscreen).\n"
         << "width = " << width << "\nheight = " << height << "\n";
    if (has_position) text << "x = " << x << "\ny = " << y << "\n";
    text << "fullscreen = " << (fullscreen ? "on" : "off") << "\n"
         << "maximized = " << (maximized ? "on" : "off") << "\n";
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        // Flushing inside the test brings out a write error, such as a full disk, before the old
        // file is replaced.
        if (!(out << text.str()) || !out.flush()) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace eng
