// The menu scene "HomeScreen": "Main Camera" with the home screen's controller, the
// "Home_UI" canvas over the dusk rooftop backdrop, and the panels of every builder
// of home_build.h, called in their order.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace eng {
class Button;
class Object;
class Scene;
}  // namespace eng

class HomeScreen;
struct HomeBuild;

// Builds "HomeScreen".
void build_home_screen(eng::Scene& s);

// The parts build_home_panels is made of (home_panels*.cpp).
namespace home_panels {

// A full-screen main panel under the "Home_UI" canvas, shown or not.
eng::Object& main_panel(eng::Scene& s, eng::Object& canvas, const std::string& name, bool shown);
// A main panel reached from the home panel, hidden at first: the backdrop dimmed by
// `dim`, its title under the top bar, and a round back button at its left calling `back`.
eng::Object& sub_panel(eng::Scene& s, eng::Object& canvas, const std::string& name,
                       const std::string& title, float dim, const std::string& back_name,
                       std::function<void()> back);
// A big rounded menu button: an icon beside (or above, when `stacked`) its caption.
eng::Button& menu_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                         const std::string& caption, std::shared_ptr<const eng::Texture> icon,
                         eng::Vec2 pos, eng::Vec2 size, eng::Color c, float font, bool stacked,
                         std::function<void()> on_click);
// Gives a button the country's face (and re-applies it after a country change).
void country_face(HomeScreen& home, eng::Object& button);
// The activation of a panel another builder made, found by name when clicked.
void open_by_name(eng::Scene& s, const std::string& name);

// The home panel with its big PLAY button, shop, wheel, tournament, free coins,
// settings and the best-score badge.
void build_home_panel(HomeBuild& b);
// The game modes.
void build_mode_select(HomeBuild& b);
// The strip of fifteen levels with locks and highlight frames, and the level video.
void build_level_select(HomeBuild& b);
// The exit, rate, no-connection and first-time country dialogs.
void build_home_dialogs(HomeBuild& b);
// The coins and "+100" thrown over every panel when a reward is paid.
void build_reward_effects(HomeBuild& b);

}  // namespace home_panels
