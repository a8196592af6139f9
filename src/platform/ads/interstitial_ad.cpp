/*
 * Turns a network answer into a shared interstitial and puts it on screen once. Loading wraps the
 * creative in an ad object; showing opens the overlay, connects its handlers to the ad and then
 * reports it as opened.
 */
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/ad_network.h"
#include "platform/ads/interstitial_overlay.h"

namespace eng {

void InterstitialAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_from_network(
        AdFormat::Interstitial, unit_id, request,
        [unit_id, done = std::move(done)](const AdCreative* c, std::optional<AdError> error) {
            if (!done) return;
            if (!c) return done(nullptr, error);
            // A shared_ptr is required here: the relays and report_opened() get their pointers
            // from it.
            done(std::make_shared<InterstitialAd>(unit_id, *c), std::nullopt);
        });
}

void InterstitialAd::show() {
    AdNetwork* net = begin_show();
    if (!net) return;
    InterstitialOverlay::Handlers h{relay_clicked(), relay_closed()};
    InterstitialOverlay& ov =
        InterstitialOverlay::open(*net->full_screen_layer(), creative(),
                                  net->settings().interstitial_close_after, net->test_device(), h);
    // Hooked up before report_opened(), whose handlers run outside code, so a teardown from then
    // on reaches the ad.
    ov.on_gone = relay_gone();
    report_opened(*net);
}

}  // namespace eng
