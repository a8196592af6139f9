/*
 * Builds the full-screen interstitial and guards its closing with a countdown in real time. open()
 * creates all parts while the root is inactive, activates it, notes the clock and starts a
 * coroutine that waits for the delay. That coroutine alone sets can_close_, while on_frame()
 * merely draws the remaining time. The close button and the back key both go through close(),
 * which does nothing until the flag is set.
 */
#include "platform/ads/interstitial_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/ad_art.h"
#include "platform/ads/ad_illustration.h"
#include "platform/ads/ad_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/closable_panel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {
const Color kBackdrop{0.04f, 0.04f, 0.06f, 1};
const Color kPaper{0.99f, 0.98f, 0.96f, 1};
const Color kInk{0.12f, 0.12f, 0.15f, 1};
const Color kGrey{0.38f, 0.38f, 0.42f, 1};
constexpr float kCorner = 88;  // the countdown's and the close button's size
}  // namespace

InterstitialOverlay& InterstitialOverlay::open(Object& layer, const AdCreative& c,
                                               double close_after, bool test_ad,
                                               Handlers handlers) {
    Scene& s = *layer.scene();
    using namespace ad_ui;
    Object& root = ui::spanning(s, layer, "Ad_Interstitial", {0, 0}, {1, 1});
    root.set_active(false);  // hooks wait until the overlay is complete
    // The backdrop takes every touch: nothing under the ad can be pressed.
    root.add<Image>(kBackdrop);
    InterstitialOverlay& ov = root.add<InterstitialOverlay>();
    ov.handlers_ = std::move(handlers);
    // A negative delay counts as zero, so the remaining time never starts below zero.
    ov.close_after_ = std::max(0.0, close_after);
    // The back key acts as the close button, and only once that is shown; until then
    // it does nothing, not even to what lies under the ad.
    root.add<ClosablePanel>([&ov] { ov.close(); });

    // The picture takes the left 58 percent of the width, and the panel below starts at the same
    // 0.58, so the two meet without a gap or overlap.
    AdIllustration::build(ui::spanning(s, root, "Ad_Interstitial_Art", {0, 0}, {0.58f, 1}), c);

    Object& panel = ui::spanning(s, root, "Ad_Interstitial_Panel", {0.58f, 0}, {1, 1});
    ui::paint(panel, kPaper);
    brand_icon(panel, {0, 1}, {0, 1}, {70, -150}, 130, c);
    ui::label(
        s, panel, "Ad_Advertiser", c.advertiser, {0, 1}, {225, -160}, {560, 60},
        {.font = 40, .color = kInk, .align = TextAlign::MiddleLeft, .bold = true, .wrap = false},
        {0, 1});
    ui::label(s, panel, "Ad_Sponsored", "Sponsored \xC2\xB7 near your roof", {0, 1}, {225, -220},
              {560, 44},
              {.font = 28, .color = kGrey, .align = TextAlign::MiddleLeft, .wrap = false}, {0, 1});
    ui::label(s, panel, "Ad_Headline", c.headline, {0, 1}, {70, -330}, {680, 200},
              {.font = 64, .color = kInk, .align = TextAlign::UpperLeft, .bold = true}, {0, 1});
    ui::label(s, panel, "Ad_Body", c.body, {0, 1}, {70, -560}, {680, 200},
              {.font = 36, .color = kGrey, .align = TextAlign::UpperLeft}, {0, 1});
    Button& action =
        pill_button(panel, "Ad_Interstitial_Action", {0.5f, 0}, {0.5f, 0}, {0, 110}, {660, 118},
                    c.button, c.call_to_action, 46, [&ov] { ov.click_action(); });
    // Kept so that click_action() can change the caption; if the child is not found, the click is
    // still reported.
    if (Object* t = action.object().find_child("Ad_Interstitial_Action_TXT"))
        ov.action_text_ = t->get<Text>();

    ad_badge(root, {0, 1}, {0, 1}, {28, -28}, test_ad);

    // Has the same corner, offset and size as the close button below, so the button appears
    // exactly where the countdown was.
    Object& count = ui::placed(s, root, "Ad_Interstitial_Countdown", {1, 1}, {-28, -28},
                               {kCorner, kCorner}, {1, 1});
    ui::paint(count, {0.05f, 0.05f, 0.07f, 0.7f}, ad_art::disc());
    Object& ring = ui::spanning(s, count, "Ad_Interstitial_Countdown_Ring", {0, 0}, {1, 1}, 4);
    ov.countdown_ring_ = &ui::paint(ring, {1, 1, 1, 0.95f}, ad_art::ring(0.12f));
    // With a radial fill, fill_amount sets how much of the ring is drawn, which on_frame() uses to
    // let it run down.
    ov.countdown_ring_->fill_method = Image::FillMethod::Radial360;
    ov.countdown_text_ = &ui::write(
        ui::spanning(s, count, "Ad_Interstitial_Countdown_TXT", {0, 0}, {1, 1}), "",
        {.font = 38, .color = {1, 1, 1, 1}, .align = TextAlign::MiddleCenter, .bold = true});
    ov.countdown_ = &count;

    Button& close = icon_button(root, "Ad_Interstitial_Close", {1, 1}, {1, 1}, {-28, -28}, kCorner,
                                ad_art::cross(), [&ov] { ov.close(); });
    ov.close_button_ = &close.object();
    // Stays off until wait_for_close_button() swaps it with the countdown.
    close.object().set_active(false);

    root.set_active(true);
    Engine* e = Engine::current();
    // Read after the parts are built, so building them does not use up the countdown. Without an
    // engine it is 0, and seconds_left() then reports the whole delay.
    ov.opened_at_ = e ? e->time().real_time() : 0;
    start_sequence(ov, ov.wait_for_close_button());
    // The number was created empty; drawing once here fills it in before open() returns.
    ov.on_frame();
    return ov;
}

Task InterstitialOverlay::wait_for_close_button() {
    // Real time: the countdown must end while the game's clock is stopped.
    co_await wait_real(close_after_);
    // Set first, so from here on close() works, seconds_left() gives 0 and on_frame() leaves the
    // countdown alone.
    can_close_ = true;
    if (countdown_) countdown_->set_active(false);
    if (close_button_) close_button_->set_active(true);
}

double InterstitialOverlay::seconds_left() const {
    if (can_close_) return 0;
    Engine* e = Engine::current();
    // Without an engine the opening time stands in for now, so no time seems to have passed.
    double now = e ? e->time().real_time() : opened_at_;
    return std::max(0.0, close_after_ - (now - opened_at_));
}

void InterstitialOverlay::on_frame() {
    if (can_close_ || !countdown_text_) return;
    double left = seconds_left();
    // Rounds up, so 4.2 seconds left shows 5. The tiny subtraction absorbs clock noise: 4.0000005
    // shows 4 and not 5. The lower limit of 1 keeps a 0 from appearing while the close button is
    // still missing.
    countdown_text_->set_text(
        std::to_string(std::max(1, static_cast<int>(std::ceil(left - 1e-6)))));
    // A delay of zero would divide by zero. Otherwise the ring shows the share left: 2 of 5
    // seconds gives 0.4.
    if (countdown_ring_ && close_after_ > 0)
        countdown_ring_->fill_amount = static_cast<float>(left / close_after_);
}

// The overlay stays open after a click, and repeated presses report again; leaving still takes
// close().
void InterstitialOverlay::click_action() {
    if (action_text_) action_text_->set_text("Saved!");
    if (handlers_.clicked) handlers_.clicked();
}

void InterstitialOverlay::close() {
    // The closed handler is handed to dismiss() and not called here, so taking the overlay away
    // and telling the ad go through one call.
    if (can_close_) dismiss(handlers_.closed);
}

}  // namespace eng
