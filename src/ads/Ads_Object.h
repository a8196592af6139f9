// Putting the ad layer into a run: the local ad network, and the run-long object
// "ADS" carrying AdNetworkController, ADS_Manager and SecondAdsManager with the
// placements of the settings.
#pragma once

#include <functional>

#include "ads/Ad_Settings.h"

namespace eng {
class Engine;
class Object;
class Scene;
}  // namespace eng

// Builds "ADS" in `scene` (a scene builder's scene, or a live one); its behaviours
// survive scene loads and a second "ADS" of a later scene removes itself.
// `internet_reachable` is the device's reachability (unset: always reachable).
eng::Object& Build_Ads_Object(eng::Scene& scene, const Ad_Settings& settings,
                              std::function<bool()> internet_reachable);

// Installs the whole ad layer in `engine` at start-up: the local network with the
// settings' network part and `internet_reachable` as its connection check, then
// "ADS" in the persistent scene, which starts loading ads at once.
eng::Object& Install_Ad_Layer(eng::Engine& engine, const Ad_Settings& settings,
                              std::function<bool()> internet_reachable);
