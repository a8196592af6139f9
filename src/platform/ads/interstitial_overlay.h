// What an interstitial looks like on screen: the advertiser's moving picture on
// the left, its pitch and call to action on the right, the "Ad" mark, and in the
// top corner a countdown that turns into the close button. Covers the screen and
// takes every touch until it is closed; counts real time.
#pragma once

#include <functional>

#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/sequence.h"

namespace eng {

class Image;
class Object;
class Text;

class InterstitialOverlay : public AdOverlay {
  public:
    // What the player does with it.
    struct Handlers {
        std::function<void()> clicked;  // the call to action was pressed
        std::function<void()> closed;   // the close button was pressed
    };

    // Builds the overlay "Ad_Interstitial" on `layer` (a canvas); the close button
    // appears `close_after` real seconds later.
    static InterstitialOverlay& open(Object& layer, const AdCreative& creative, double close_after,
                                     bool test_ad, Handlers handlers);

    // Whether the close button is there.
    bool can_close() const { return can_close_; }
    // Real seconds until it is.
    double seconds_left() const;
    // The close button: runs the closed handler and takes the overlay away.
    void close();

    // Redraws the countdown's number and ring.
    void on_frame() override;

  private:
    // Shows the close button once the countdown has run (real time).
    Task wait_for_close_button();
    // The call to action: marks it pressed and reports the click.
    void click_action();

    Handlers handlers_;
    double close_after_ = 5;
    double opened_at_ = 0;  // real clock when the countdown began
    bool can_close_ = false;
    Object* countdown_ = nullptr;
    Object* close_button_ = nullptr;
    Text* countdown_text_ = nullptr;
    Image* countdown_ring_ = nullptr;
    Text* action_text_ = nullptr;
};

}  // namespace eng
