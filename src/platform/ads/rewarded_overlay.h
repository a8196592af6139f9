// What a rewarded video looks like on screen: the advertiser's moving picture over
// the whole screen, "Reward in N s" and a progress bar that run on the real clock,
// the advertiser's card with its call to action, and a close button that asks
// first while the video runs (closing early earns nothing) and closes at once
// after the end card has said "Reward earned!". Takes every touch while open.
#pragma once

#include <functional>

#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_overlay.h"

namespace eng {

class AdIllustration;
class Image;
class Object;
class Text;

class RewardedOverlay : public AdOverlay {
  public:
    // What the video reports.
    struct Handlers {
        std::function<void()> earned;   // watched to the end (once)
        std::function<void()> clicked;  // a call to action was pressed
        std::function<void()> closed;   // the overlay was closed, early or after the end
    };

    // Builds the overlay "Ad_Rewarded" on `layer` (a canvas) for a video of `seconds`.
    static RewardedOverlay& open(Object& layer, const AdCreative& creative, double seconds,
                                 bool test_ad, Handlers handlers);

    // Real seconds of the video seen so far (it stands still while the close is asked).
    double watched() const { return watched_; }
    double length() const { return length_; }
    // Whether the video ran to its end.
    bool finished() const { return finished_; }
    // Whether the "close this video?" question is open.
    bool confirming() const;

    // The close button: asks while the video runs, closes after its end.
    void request_close();
    // The question's answer "Keep watching": the video goes on.
    void keep_watching();
    // The question's answer "Close video" (and the close after the end): closes now.
    void close_now();

    // Plays the video on the real clock.
    void on_frame() override;

  private:
    // The video reached its end: the end card and the reward.
    void finish();
    // A call to action: marks `caption` pressed and reports the click.
    void click_action(Text* caption);
    // Brings the countdown text and the progress bar in line with the time watched.
    void show_progress();

    Handlers handlers_;
    double length_ = 15;
    double watched_ = 0;
    bool finished_ = false;
    AdIllustration* video_ = nullptr;
    Text* countdown_text_ = nullptr;
    Image* progress_ = nullptr;
    Object* confirm_ = nullptr;
    Object* end_card_ = nullptr;
};

}  // namespace eng
