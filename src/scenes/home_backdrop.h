// The menu scene's backdrop behind every main panel: the dusk rooftops as "Home_BG",
// and over them the kites of the sky, "Home_Sky_Kite_1" and on, each swaying on its
// line out of step with the others, so the menus never look frozen.
#pragma once

namespace eng {
class Object;
class Scene;
}  // namespace eng

// Builds "Home_BG" with its kites under `canvas` (the "Home_UI" canvas).
eng::Object& build_home_backdrop(eng::Scene& s, eng::Object& canvas);
