// A full-screen video the player chooses to watch for a reward: loaded for a unit,
// shown once, and it grants its reward only when watched to the end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace eng {

class RewardedAd : public FullScreenAd {
  public:
    // Answer of a load: the ad, or the error that kept it from loading.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;
    // Told when the video was watched to the end.
    using EarnedCallback = std::function<void(const Reward& reward)>;

    // Loads a rewarded video for `unit_id`; `done` runs on the main loop when the network
    // answers (at once, with an error, when no network is installed).
    static void load(const std::string& unit_id, const AdRequest& request, LoadCallback done);

    // Plays the video; `earned` runs once if it is watched to the end (before the player
    // closes the end card), never when it is closed early.
    void show(EarnedCallback earned);
    // What the video grants.
    const Reward& reward_item() const { return reward_; }

    // A loaded video granting `reward` (load() makes them).
    RewardedAd(std::string unit_id, const AdCreative& creative, Reward reward)
        : FullScreenAd(AdFormat::Rewarded, std::move(unit_id), creative),
          reward_(std::move(reward)) {}

  private:
    Reward reward_;
};

}  // namespace eng
