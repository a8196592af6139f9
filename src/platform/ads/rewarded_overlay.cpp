/*
 * Builds the screen of a rewarded video and runs its countdown. open() assembles the whole tree
 * while the root is inactive; after that on_frame() adds real time to watched_ until it reaches
 * length_, and finish() shows the end card and reports the reward. finished_ and the visibility of
 * the confirm dialog decide what a frame or a close request does. Buttons and the back key lead
 * into the same few methods, and reports go out through handlers_.
 */
#include "platform/ads/rewarded_overlay.h"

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
const Color kCard{0.99f, 0.98f, 0.96f, 0.97f};
const Color kInk{0.12f, 0.12f, 0.15f, 1};
const Color kGrey{0.38f, 0.38f, 0.42f, 1};
const Color kShade{0, 0, 0, 0.6f};
const Color kBar{1.0f, 0.8f, 0.16f, 1};
const Color kEarned{0.18f, 0.66f, 0.33f, 1};

// The caption child a pill button was built with.
Text* caption_of(Button& b) {
    // Relies on the child being named after the button with _TXT added; when no such child exists
    // the result is null, which click_action() accepts.
    Object& o = b.object();
    Object* t = o.find_child(o.name() + "_TXT");
    return t ? t->get<Text>() : nullptr;
}

// A dimmed layer over the video with a white box in the middle.
Object& dialog(Object& root, const std::string& name, Vec2 box_size, Object** box) {
    Scene& s = *root.scene();
    using namespace ad_ui;
    // The layer spans the root and carries the dimming. The caller fills the box it gets through
    // `box`, and shows or hides everything by switching the returned layer.
    Object& layer = ui::spanning(s, root, name, {0, 0}, {1, 1});
    layer.add<Image>(kShade);  // takes the touches meant for the video below
    *box = &ui::placed(s, layer, name + "_Box", {0.5f, 0.5f}, {0, 0}, box_size, {0.5f, 0.5f});
    ui::paint(**box, kCard, nullptr, 28);
    return layer;
}

}  // namespace

RewardedOverlay& RewardedOverlay::open(Object& layer, const AdCreative& c, double seconds,
                                       bool test_ad, Handlers handlers) {
    Scene& s = *layer.scene();
    using namespace ad_ui;
    Object& root = ui::spanning(s, layer, "Ad_Rewarded", {0, 0}, {1, 1});
    root.set_active(false);              // hooks wait until the overlay is complete
    root.add<Image>(Color{0, 0, 0, 1});  // takes every touch: nothing under the ad can be pressed
    RewardedOverlay& ov = root.add<RewardedOverlay>();
    ov.handlers_ = std::move(handlers);
    // A negative length becomes 0: show_progress() then fills the bar at once instead of dividing,
    // and the first frame finishes the video.
    ov.length_ = std::max(0.0, seconds);
    // The back key acts as the close button: it asks while the video runs.
    root.add<ClosablePanel>([&ov] { ov.request_close(); });

    ov.video_ =
        &AdIllustration::build(ui::spanning(s, root, "Ad_Rewarded_Video", {0, 0}, {1, 1}), c);

    // Shade under the top row so that its texts read over any sky.
    Object& shade =
        ui::placed(s, root, "Ad_Rewarded_Shade", {0.5f, 1}, {0, 0}, {1920, 170}, {0.5f, 1});
    ui::paint(shade, {1, 1, 1, 1}, ad_art::gradient({0, 0, 0, 0.5f}, {0, 0, 0, 0}));
    ad_badge(root, {0, 1}, {0, 1}, {28, -28}, test_ad);
    Object& timer = ui::placed(s, root, "Ad_Rewarded_Timer", {0, 1},
                               {test_ad ? 196.0f : 116.0f, -24}, {380, 52}, {0, 1});
    ui::paint(timer, {0, 0, 0, 0.55f}, nullptr, 26);
    ov.countdown_text_ = &ui::write(
        ui::spanning(s, timer, "Ad_Rewarded_Countdown_TXT", {0, 0}, {1, 1}), "",
        {.font = 32, .color = {1, 1, 1, 1}, .align = TextAlign::MiddleCenter, .bold = true});
    ov.countdown_text_->wrap = false;

    Object& card =
        ui::placed(s, root, "Ad_Rewarded_Card", {0.5f, 0}, {0, 44}, {1500, 170}, {0.5f, 0});
    ui::paint(card, kCard, nullptr, 26);
    brand_icon(card, {0, 0.5f}, {0, 0.5f}, {26, 0}, 120, c);
    ui::label(
        s, card, "Ad_Advertiser", c.advertiser, {0, 0.5f}, {170, 28}, {800, 56},
        {.font = 40, .color = kInk, .align = TextAlign::MiddleLeft, .bold = true, .wrap = false},
        {0, 0.5f});
    ui::label(s, card, "Ad_Headline", c.headline, {0, 0.5f}, {170, -30}, {800, 50},
              {.font = 32, .color = kGrey, .align = TextAlign::MiddleLeft, .wrap = false},
              {0, 0.5f});
    // Built without a click handler because the handler needs the caption, which exists only once
    // the button does; it is added right after.
    Button& action = pill_button(card, "Ad_Rewarded_Action", {1, 0.5f}, {1, 0.5f}, {-30, 0},
                                 {420, 100}, c.button, c.call_to_action, 40, nullptr);
    action.add_on_click([&ov, caption = caption_of(action)] { ov.click_action(caption); });

    Object& track =
        ui::placed(s, root, "Ad_Rewarded_Progress_Track", {0.5f, 0}, {0, 0}, {1920, 12}, {0.5f, 0});
    ui::paint(track, {0, 0, 0, 0.45f});
    Object& bar = ui::spanning(s, track, "Ad_Rewarded_Progress", {0, 0}, {1, 1});
    ov.progress_ = &ui::paint(bar, kBar);
    ov.progress_->fill_method = Image::FillMethod::Horizontal;

    // The end card, then the close button over it, then the question over both.
    Object* box = nullptr;
    // `box` is set here and overwritten by the next dialog() call, so everything on the end card
    // has to be built before the confirm dialog is created.
    ov.end_card_ = &dialog(root, "Ad_Rewarded_End", {980, 620}, &box);
    Object& tick =
        ui::placed(s, *box, "Ad_Rewarded_Tick", {0.5f, 1}, {0, -110}, {140, 140}, {0.5f, 0.5f});
    ui::paint(tick, kEarned, ad_art::disc());
    ui::paint(ui::spanning(s, tick, "Ad_Rewarded_Tick_Mark", {0, 0}, {1, 1}, 18), {1, 1, 1, 1},
              ad_art::tick());
    ui::label(s, *box, "Ad_Rewarded_Earned_TXT", "Reward earned!", {0.5f, 1}, {0, -240}, {900, 80},
              {.font = 60, .color = kInk, .align = TextAlign::MiddleCenter, .bold = true});
    ui::label(s, *box, "Ad_Rewarded_End_Pitch", c.advertiser + ": " + c.headline, {0.5f, 1},
              {0, -330}, {880, 100},
              {.font = 34, .color = kGrey, .align = TextAlign::MiddleCenter});
    Button& again = pill_button(*box, "Ad_Rewarded_End_Action", {0.5f, 0}, {0.5f, 0}, {0, 60},
                                {560, 110}, c.button, c.call_to_action, 44, nullptr);
    again.add_on_click([&ov, caption = caption_of(again)] { ov.click_action(caption); });
    ov.end_card_->set_active(false);

    icon_button(root, "Ad_Rewarded_Close", {1, 1}, {1, 1}, {-28, -28}, 88, ad_art::cross(),
                [&ov] { ov.request_close(); });

    ov.confirm_ = &dialog(root, "Ad_Rewarded_Confirm", {980, 440}, &box);
    ui::label(s, *box, "Ad_Rewarded_Confirm_Title", "Close this video?", {0.5f, 1}, {0, -90},
              {900, 80},
              {.font = 54, .color = kInk, .align = TextAlign::MiddleCenter, .bold = true});
    ui::label(s, *box, "Ad_Rewarded_Confirm_TXT", "You will lose your reward.", {0.5f, 1},
              {0, -175}, {900, 60}, {.font = 38, .color = kGrey, .align = TextAlign::MiddleCenter});
    pill_button(*box, "Ad_Rewarded_Close_Video", {0.5f, 0}, {1, 0}, {-20, 56}, {400, 104},
                {0.55f, 0.55f, 0.6f, 1}, "Close video", 38, [&ov] { ov.close_now(); });
    pill_button(*box, "Ad_Rewarded_Keep_Watching", {0.5f, 0}, {0, 0}, {20, 56}, {400, 104},
                c.button, "Keep watching", 38, [&ov] { ov.keep_watching(); });
    // Over the question the back key is its "Keep watching": a question is dismissed, not
    // answered with the reward's loss.
    ov.confirm_->add<ClosablePanel>([&ov] { ov.keep_watching(); });
    ov.confirm_->set_active(false);

    // Everything the hooks and on_frame() reach through ov is set by now. The first
    // show_progress() replaces the empty countdown text without waiting for a frame.
    root.set_active(true);
    ov.show_progress();
    return ov;
}

bool RewardedOverlay::confirming() const {
    return confirm_ && confirm_->active_self();
}

void RewardedOverlay::on_frame() {
    // Time stands still while the question is open, so the video cannot reach its end and grant
    // the reward behind the dialog.
    if (finished_ || confirming()) return;
    // Real time: the video plays on while the game's clock is stopped.
    if (Engine* e = Engine::current()) watched_ += e->time().real_delta();
    // The tolerance lets a sum of frame times that lands a hair under the length count as the end;
    // watched_ is then set to exactly length_, so the bar reads full.
    if (watched_ >= length_ - GameTime::kTolerance) {
        watched_ = length_;
        finish();
    }
    show_progress();
}

void RewardedOverlay::show_progress() {
    if (progress_)
        progress_->fill_amount = length_ > 0 ? static_cast<float>(watched_ / length_) : 1;
    if (!countdown_text_) return;
    if (finished_) {
        countdown_text_->set_text("Reward earned");
        return;
    }
    // Rounds up so that a started second still counts: with length 15, 0.5 s watched leaves 14.5
    // and shows 15, and 14.2 s watched shows 1. Taking off 1e-6 keeps a remainder like 10.0000001
    // from showing as 11, and the minimum of 1 avoids "0 s" before the reward is granted.
    int left = std::max(1, static_cast<int>(std::ceil(length_ - watched_ - 1e-6)));
    countdown_text_->set_text("Reward in " + std::to_string(left) + " s");
}

void RewardedOverlay::finish() {
    // finished_ is set before anything else happens, so the reward is reported once even if
    // finish() is entered again. The handler runs last, when the end card and the texts already
    // show the finished state.
    if (finished_) return;
    finished_ = true;
    if (video_) video_->paused = true;
    if (end_card_) end_card_->set_active(true);
    show_progress();
    if (handlers_.earned) handlers_.earned();
}

void RewardedOverlay::request_close() {
    if (finished_) {
        close_now();
        return;
    }
    // The reward is still at stake, so this only opens the question and pauses the picture;
    // on_frame() stops counting by itself through confirming().
    if (confirm_) confirm_->set_active(true);
    if (video_) video_->paused = true;
}

void RewardedOverlay::keep_watching() {
    // Reverses both steps of request_close(); counting resumes with the next frame from the same
    // watched_.
    if (confirm_) confirm_->set_active(false);
    if (video_) video_->paused = false;
}

void RewardedOverlay::close_now() {
    dismiss(handlers_.closed);
}

// Each press reports a click, on the card or on the end card; only the caption of the pressed
// button changes.
void RewardedOverlay::click_action(Text* caption) {
    if (caption) caption->set_text("Saved!");
    if (handlers_.clicked) handlers_.clicked();
}

}  // namespace eng
