/*
 * Assembles the banner bar in one pass and afterwards only switches it on or off. The bar is built
 * inactive, its parts and the click handler are attached, and activating it comes last. BannerView
 * owns the decision when it is seen and gets clicks back through the callback it passed to open().
 */
#include "platform/ads/banner_overlay.h"

#include "platform/ads/ad_art.h"
#include "platform/ads/ad_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {
const Color kBar{0.99f, 0.99f, 0.98f, 1};
const Color kInk{0.12f, 0.12f, 0.15f, 1};
const Color kGrey{0.4f, 0.4f, 0.44f, 1};
}  // namespace

BannerOverlay& BannerOverlay::open(Object& layer, const AdCreative& c, AdSize size,
                                   AdPosition position, bool test_ad,
                                   std::function<void()> clicked) {
    Scene& s = *layer.scene();
    using namespace ad_ui;
    bool bottom = position == AdPosition::Bottom;
    float width = size == AdSize::SmartBanner ? kCanvasWidth : kStandardWidth;
    // Anchor and pivot use the same height, 0 for the bottom and 1 for the top, so the bar lies
    // flush inside its edge of the layer.
    Object& root = ui::placed(s, layer, "Ad_Banner", {0.5f, bottom ? 0.0f : 1.0f}, {0, 0},
                              {width, kHeight}, {0.5f, bottom ? 0.0f : 1.0f});
    root.set_active(false);  // hooks wait until the bar is complete
    root.add<Image>(kBar);   // a banner takes the touches that land on it
    BannerOverlay& ov = root.add<BannerOverlay>();
    ov.clicked_ = std::move(clicked);

    // A line of the advertiser's colour along the edge that faces the game.
    Object& edge = ui::placed(s, root, "Ad_Banner_Edge", {0.5f, bottom ? 1.0f : 0.0f}, {0, 0},
                              {width, 5}, {0.5f, bottom ? 1.0f : 0.0f});
    ui::paint(edge, c.primary);
    brand_icon(root, {0, 0.5f}, {0, 0.5f}, {20, -2}, 74, c);
    // Keeps the two text lines between logo and button: 130 units are left out for the logo's side
    // and 320 for the button's. At the standard width of 880 this gives 430, so the text runs from
    // 112 to 542, and the button starts at 880 - 24 - 280 = 576.
    float text_width = width - 130 - 320;
    ui::label(
        s, root, "Ad_Advertiser", c.advertiser, {0, 0.5f}, {112, 17}, {text_width, 42},
        {.font = 32, .color = kInk, .align = TextAlign::MiddleLeft, .bold = true, .wrap = false},
        {0, 0.5f});
    ui::label(s, root, "Ad_Headline", c.headline, {0, 0.5f}, {112, -21}, {text_width, 36},
              {.font = 26, .color = kGrey, .align = TextAlign::MiddleLeft, .wrap = false},
              {0, 0.5f});
    Button& action = pill_button(root, "Ad_Banner_Action", {1, 0.5f}, {1, 0.5f}, {-24, -2},
                                 {280, 70}, c.button, c.call_to_action, 30, nullptr);
    if (Object* t = action.object().find_child("Ad_Banner_Action_TXT"))
        ov.action_text_ = t->get<Text>();
    // The caption changes first and the callback comes last, so this handler does not touch the
    // bar again after the callback, which may have closed it. Further presses report again.
    action.add_on_click([&ov] {
        if (ov.action_text_) ov.action_text_->set_text("Saved!");
        if (ov.clicked_) ov.clicked_();
    });
    // The pivot is the top left corner, so the smaller scale keeps the mark in that corner: 70 by
    // 44 becomes 49 by 30.8.
    ad_badge(root, {0, 1}, {0, 1}, {0, 0}, test_ad).set_local_scale({0.7f, 0.7f, 1});

    root.set_active(true);
    return ov;
}

// Only the object's active flag changes; the ad and its handlers stay, so the bar can return
// without another load.
void BannerOverlay::set_visible(bool on) {
    object().set_active(on);
}

bool BannerOverlay::visible() const {
    return object().active_self();
}

}  // namespace eng
