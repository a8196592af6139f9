// Widgets the settings dialog and the first-run login panels share: the name input
// and the row of avatar buttons with their highlight markers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace eng {
class InputField;
class Object;
class Scene;
}  // namespace eng
class Selected_Avtar_IMG;

namespace profile_parts {

// Most characters a player name may have (it must fit the top bar and a player card).
inline constexpr int kNameLimit = 14;

// A name entry named `name`: a light rounded field with a Text and a placeholder.
eng::InputField& name_input(eng::Scene& s, eng::Object& parent, const std::string& name,
                            eng::Vec2 pos, eng::Vec2 size, const std::string& placeholder);

// A row of every avatar, centred at `pos`, buttons `button_prefix` + id calling the
// lobby's BT_Avtar_Index_SET(id) when clicked; each button's first child is its
// marker `marker_prefix` + id (hidden, a gold ring with a pulse). Returns the markers,
// element i for avatar i + 1. The top bar's `portrait`, when given, follows the choice.
std::vector<eng::Object*> avatar_row(eng::Scene& s, eng::Object& parent,
                                     const std::string& button_prefix,
                                     const std::string& marker_prefix, eng::Vec2 pos, float size,
                                     float pitch, Selected_Avtar_IMG* portrait);

}  // namespace profile_parts
