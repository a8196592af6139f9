// The widgets the ad overlays share, made with the UI kit in the ads' own look:
// pill and icon buttons, the "Ad" mark and the advertiser's logo. Every object is
// made under `parent` in the parent's scene; images do not catch touches unless
// they belong to a button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_creative.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace eng {

class Button;
class Object;
class Texture;

namespace ad_ui {

// A rounded button with a caption "NAME_TXT"; `on_click` (if set) runs on every click.
Button& pill_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    Vec2 size, Color fill, const std::string& caption, float font,
                    std::function<void()> on_click);
// A round button showing an icon (a mask texture) on a dark disc.
Button& icon_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    float size, std::shared_ptr<const Texture> icon,
                    std::function<void()> on_click);
// The yellow "Ad" mark every ad carries ("Test Ad" on a test device).
Object& ad_badge(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, bool test_ad);
// The advertiser's logo: its motif in white on a rounded square of its colour.
Object& brand_icon(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, float size,
                   const AdCreative& creative);
// `c` darkened towards black by `amount` (0..1).
Color darker(Color c, float amount);

}  // namespace ad_ui
}  // namespace eng
