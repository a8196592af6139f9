// Keyboard keys as the game and the script driver name them. The backend maps
// its own key codes onto these; scripts use key_from_name.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The keys the game reads. Letters and digits are named by their character.
// clang-format off
enum class Key {
    Up, Down, Left, Right,  // arrows (plain Up/Down are the game's own keys)
    Escape,                 // the back key
    Space, Return, Backspace, Tab,
    LeftShift, RightShift,  // with the arrows, steer the touch controls
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Count  // number of keys; not a key
};
// clang-format on

// Number of real keys (the size of a table indexed by Key).
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The key a script names ("Escape", "Up", "Space", "W", "7"); case does not matter.
std::optional<Key> key_from_name(std::string_view name);
// The script name of a key ("LeftShift", "W", "7").
std::string_view key_name(Key k);

}  // namespace eng
