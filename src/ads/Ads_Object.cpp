/*
 * Assembles the ad layer in the order its start-up needs: Install_Ad_Layer installs the local
 * network, then Build_Ads_Object creates the object whose controller looks that network up when
 * enabled.
 */
#include "ads/Ads_Object.h"

#include "ads/ADS_Manager.h"
#include "ads/AdNetworkController.h"
#include "ads/SecondAdsManager.h"
#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"

eng::Object& Build_Ads_Object(eng::Scene& scene, const Ad_Settings& settings,
                              std::function<bool()> internet_reachable) {
    eng::Object& ads = scene.create("ADS");
    // Held inactive while it is put together, so the controller starts with its
    // placements already set, also in a live scene.
    ads.set_active(false);
    auto& controller = ads.add<AdNetworkController>();
    controller.Apply_Settings(settings);
    controller.Internet_Reachable = std::move(internet_reachable);
    ads.add<ADS_Manager>();
    ads.add<SecondAdsManager>().Apply_Settings(settings);
    ads.set_active(true);
    return ads;
}

eng::Object& Install_Ad_Layer(eng::Engine& engine, const Ad_Settings& settings,
                              std::function<bool()> internet_reachable) {
    // Must come before Build_Ads_Object: a controller enabled without a network logs that ads stay
    // off and does not repeat its start-up.
    eng::AdNetwork& net = eng::AdNetwork::install(engine, settings.network);
    // Not moved here, because the next line still needs the function for the controller's own
    // check before a video.
    net.set_connection_check(internet_reachable);
    return Build_Ads_Object(engine.persistent_scene(), settings, std::move(internet_reachable));
}
