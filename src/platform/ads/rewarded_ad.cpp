/*
 * Turns a network's answer into a rewarded ad and later plays that ad through an overlay. load()
 * asks the network for a creative and builds the ad from it, together with the reward in the
 * network's settings. show() wires the overlay's events back to the ad and to the caller's
 * callback.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/ad_network.h"
#include "platform/ads/rewarded_overlay.h"

namespace eng {

void RewardedAd::load(const std::string& unit_id, const AdRequest& request, LoadCallback done) {
    load_from_network(
        AdFormat::Rewarded, unit_id, request,
        [unit_id, done = std::move(done)](const AdCreative* c, std::optional<AdError> error) {
            if (!done) return;
            if (!c) return done(nullptr, error);
            // The network is looked up here because the answer may come after load() has returned;
            // with none installed the ad gets a default Reward.
            AdNetwork* net = AdNetwork::current();
            Reward r = net ? net->settings().reward : Reward{};
            done(std::make_shared<RewardedAd>(unit_id, *c, r), std::nullopt);
        });
}

void RewardedAd::show(EarnedCallback earned) {
    AdNetwork* net = begin_show();
    if (!net) return;
    RewardedOverlay::Handlers h;
    // The reward is the one event a destroyed ad still delivers: the player watched it.
    h.earned = [me = weak_from_this(), earned = std::move(earned)] {
        auto ad = std::static_pointer_cast<RewardedAd>(me.lock());
        if (ad && earned) earned(ad->reward_);
    };
    h.clicked = relay_clicked();
    h.closed = relay_closed();
    RewardedOverlay& ov =
        RewardedOverlay::open(*net->full_screen_layer(), creative(),
                              net->settings().rewarded_seconds, net->test_device(), h);
    ov.on_gone = relay_gone();
    report_opened(*net);
}

}  // namespace eng
