// What interstitials and rewarded videos share: a loaded ad for one unit, shown at
// most once, reporting its events until it is destroyed. Ads are held by
// shared_ptr; an ad on screen keeps itself alive until it is closed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_types.h"

namespace eng {

class AdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Handlers of its events; set them before showing.
    AdEvents events;

    // The ad unit it was loaded for.
    const std::string& unit_id() const { return unit_id_; }
    // Interstitial or rewarded.
    AdFormat format() const { return format_; }
    // What it advertises.
    const AdCreative& creative() const { return *creative_; }
    // Loaded, never shown and not destroyed.
    bool can_show_ad() const { return !shown_ && !destroyed_; }
    // Whether it covers the screen now.
    bool on_screen() const { return on_screen_; }
    // Releases the ad: no event is reported afterwards. An ad on screen stays there
    // until the player closes it.
    void destroy() { destroyed_ = true; }
    // Whether destroy() was called.
    bool destroyed() const { return destroyed_; }

  protected:
    // A loaded ad of `format` for `unit_id` advertising `creative` (from the catalogue).
    FullScreenAd(AdFormat format, std::string unit_id, const AdCreative& creative)
        : format_(format), unit_id_(std::move(unit_id)), creative_(&creative) {}

    // Answer of a load: the creative filled, or the reason there is none.
    using Filled = std::function<void(const AdCreative* creative, std::optional<AdError> error)>;
    // Loads `format` from the installed network; without one answers at once with an error.
    static void load_from_network(AdFormat format, const std::string& unit_id,
                                  const AdRequest& request, Filled answer);

    // The network to show on, or nullptr after reporting why the ad cannot be shown.
    AdNetwork* begin_show();
    // The ad came on screen: opened, impression and paid, in that order.
    void report_opened(AdNetwork& network);
    // Its call to action was pressed.
    void report_clicked();
    // It left the screen; `closed` says whether the player closed it (else it was torn down).
    void report_gone(bool closed);
    // Handlers for the overlay that reach this ad only while it is alive: the call to
    // action, the player's close, and the overlay's object going away.
    std::function<void()> relay_clicked();
    std::function<void()> relay_closed();
    std::function<void()> relay_gone();
    // Calls `handler` unless the ad was destroyed.
    template <class Fn, class... Args>
    void report(const Fn& handler, Args&&... args) {
        if (!destroyed_ && handler) handler(std::forward<Args>(args)...);
    }

    // Keeps the ad alive while it is on screen, whoever else lets go of it.
    std::shared_ptr<FullScreenAd> self_on_screen;

  private:
    AdFormat format_;
    std::string unit_id_;
    const AdCreative* creative_;
    bool shown_ = false;
    bool on_screen_ = false;
    bool destroyed_ = false;
};

}  // namespace eng
