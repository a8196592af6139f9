// The building blocks of the play scene's dialogs, in the look of the flight HUD:
// dark rounded panels, bold white labels with a shadow, round-cornered coloured
// buttons. Positions are canvas units from the anchor; every object is named so
// that scripts and people can find it.
#pragma once

#include <functional>
#include <memory>
#include <string>

// The kit brings the maths, the draw list's types and the UI classes' declarations.
#include "platform/ui/ui_kit.h"

namespace eng {
class Slider;
}  // namespace eng

namespace dialog_ui {

using Picture = std::shared_ptr<const eng::Texture>;

// --- the palette ---
inline constexpr eng::Color kHudPanel{0.05f, 0.07f, 0.12f, 0.62f};  // HUD boxes over the sky
inline constexpr eng::Color kWindow{0.07f, 0.09f, 0.16f, 1};        // dialog bodies
inline constexpr eng::Color kWindowHeader{0.12f, 0.16f, 0.28f, 1};  // dialog title bands
inline constexpr eng::Color kInset{0.03f, 0.04f, 0.08f, 0.7f};      // boxes inside a dialog
inline constexpr eng::Color kLabel{0.85f, 0.9f, 1.0f, 0.9f};        // small captions
inline constexpr eng::Color kGold{1.0f, 0.84f, 0.3f, 1};            // coins, titles of success
inline constexpr eng::Color kOrange{0.97f, 0.55f, 0.1f, 1};  // the main action (the Dhil colour)
inline constexpr eng::Color kTeal{0.1f, 0.62f, 0.68f, 1};    // second actions (the Khech colour)
inline constexpr eng::Color kGreen{0.25f, 0.7f, 0.35f, 1};   // go on
inline constexpr eng::Color kRed{0.85f, 0.22f, 0.27f, 1};    // stop, leave
inline constexpr eng::Color kSlate{0.3f, 0.35f, 0.45f, 1};   // neutral buttons

// Gives `o` a rect: `pos` is the pivot's offset from the anchor point.
using eng::ui::place;
// A full-screen canvas drawn at `order` (higher on top), active or not.
using eng::ui::canvas;
// A full-screen veil that dims what is behind and catches every touch.
eng::Object& veil(eng::Scene& s, eng::Object& parent, float alpha);
// A dialog's canvas: closed at first, drawn at `order`, its veil dimming the game by `dim`.
eng::Object& modal(eng::Scene& s, const std::string& name, int order, float dim);
// A rounded flat panel; it lets touches through unless `catch_touches`.
eng::Object& panel(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                   eng::Vec2 pos, eng::Vec2 size, eng::Color c, float radius,
                   bool catch_touches = false);
// A dialog window: a rounded body with a title band; returns the body.
eng::Object& window(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& title, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color title_colour = {1, 1, 1, 1});
// A label.
eng::Text& text(eng::Scene& s, eng::Object& parent, const std::string& name, const std::string& str,
                eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font,
                eng::Color c = {1, 1, 1, 1}, eng::TextAlign align = eng::TextAlign::MiddleCenter,
                bool bold = true);
// A picture that does not catch touches.
eng::Image& picture(eng::Scene& s, eng::Object& parent, const std::string& name, Picture pic,
                    eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color tint = {1, 1, 1, 1});
// A rounded button with a caption, calling `on_click`.
eng::Button& button(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color c, std::function<void()> on_click, float font = 44);
// A round button showing an icon; the icon is its child `icon_name`. Returns the icon.
eng::Image& icon_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                        const std::string& icon_name, Picture icon, eng::Vec2 anchor, eng::Vec2 pos,
                        float size, eng::Color c, std::function<void()> on_click);
// A horizontal slider with a track, a fill and a round handle, calling `on_change`.
eng::Slider& slider(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                    eng::Vec2 pos, eng::Vec2 size, eng::Color fill,
                    std::function<void()> on_change);

}  // namespace dialog_ui
