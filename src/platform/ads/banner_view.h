// A banner at the screen's edge. Loading fetches an ad and shows it as soon as it
// arrives (unless the banner was hidden meanwhile); hiding keeps the ad, showing
// brings it back; destroying takes it away for good. Loading again replaces the ad.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace eng {

struct AdCreative;

class BannerView {
  public:
    // A banner for `unit_id` of `size` at `position`; nothing is loaded yet.
    BannerView(std::string unit_id, AdSize size, AdPosition position);
    // Destroys the banner (see destroy()).
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Fetches an ad; on_loaded or on_failed_to_load follows on the main loop.
    void load_ad(const AdRequest& request);
    // Shows the loaded ad (or the next one to arrive).
    void show();
    // Hides the ad; it stays loaded.
    void hide();
    // Takes the banner off the screen for good; later calls do nothing.
    void destroy();

    // Whether an ad has arrived.
    bool loaded() const;
    // Whether the banner is on the screen now.
    bool visible() const;
    // Whether it is hidden by hide() (a banner that was never hidden is shown).
    bool hidden() const;
    // Whether destroy() was called.
    bool destroyed() const;
    // The ad unit it loads from.
    const std::string& unit_id() const { return unit_id_; }

    // An ad arrived.
    std::function<void()> on_loaded;
    // A load failed, and why.
    std::function<void(const AdError&)> on_failed_to_load;
    // Banner events: impression (each ad on its first showing), clicked, paid.
    AdEvents events;

  private:
    struct State;
    // Puts a newly arrived ad on screen (or keeps it hidden), replacing the last one.
    void attach(const AdCreative& creative);
    // Counts the ad on screen as seen, once per ad: impression and paid events.
    void report_impression();

    std::string unit_id_;
    AdSize size_;
    AdPosition position_;
    std::shared_ptr<State> state_;  // shared with loads under way and with the bar on screen
};

}  // namespace eng
