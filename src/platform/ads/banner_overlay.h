// What a banner looks like on screen: a white bar at the bottom (or top) edge with
// the advertiser's logo, name and line, its call to action and the "Ad" mark. The
// smart size spans the screen's width; the standard one is a centred strip.
#pragma once

#include <functional>

#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_types.h"
#include "platform/ui/canvas.h"

namespace eng {

class Object;
class Text;

class BannerOverlay : public AdOverlay {
  public:
    // Height of a banner in canvas units.
    static constexpr float kHeight = kBannerStripHeight;
    // Width of the standard size.
    static constexpr float kStandardWidth = 880;

    // Builds the bar "Ad_Banner" on `layer` (a canvas), shown; `clicked` runs when its
    // call to action is pressed.
    static BannerOverlay& open(Object& layer, const AdCreative& creative, AdSize size,
                               AdPosition position, bool test_ad, std::function<void()> clicked);

    // Shows or hides the bar (it keeps its ad).
    void set_visible(bool on);
    // Whether it is shown.
    bool visible() const;
    // Takes the bar away for good.
    void close() { dismiss(); }

  private:
    std::function<void()> clicked_;
    Text* action_text_ = nullptr;
};

}  // namespace eng
