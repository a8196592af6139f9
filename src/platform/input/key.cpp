/*
 * Translates between Key values and script names through one table indexed by the enum's value, so
 * a key is looked up directly and a name by a scan.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

// Names in enum order; letters and digits are written as their character.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Up",  "Down",      "Left",       "Right", "Escape", "Space", "Return", "Backspace",
    "Tab", "LeftShift", "RightShift", "A",     "B",      "C",     "D",      "E",
    "F",   "G",         "H",          "I",     "J",      "K",     "L",      "M",
    "N",   "O",         "P",          "Q",     "R",      "S",     "T",      "U",
    "V",   "W",         "X",          "Y",     "Z",      "0",     "1",      "2",
    "3",   "4",         "5",          "6",     "7",      "8",     "9"};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal lengths let one index serve both views. The unsigned char cast matters because tolower
    // is undefined for negative values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    // The position in the table becomes the Key, so a change to the enum's order needs the same
    // change in the table.
    for (int i = 0; i < kKeyCount; ++i)
        if (same_ignoring_case(kNames[i], name)) return static_cast<Key>(i);
    // Common spellings a script author may reach for.
    if (same_ignoring_case(name, "Enter")) return Key::Return;
    if (same_ignoring_case(name, "Esc")) return Key::Escape;
    // The left key alone is enough for Input::shift(), which accepts either.
    if (same_ignoring_case(name, "Shift")) return Key::LeftShift;
    return std::nullopt;
}

std::string_view key_name(Key k) {
    int i = static_cast<int>(k);
    // Key::Count is not a key and gives an empty name.
    return i >= 0 && i < kKeyCount ? kNames[i] : std::string_view{};
}

}  // namespace eng
