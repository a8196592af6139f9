// Our own local ad network: the platform behind the game's ad behaviours. It
// answers loads after a short real-time delay, fails a configurable share of them
// (drawn from the engine's random source) and every one without a connection, and
// shows what it serves: banners at the screen's edge and full-screen interstitials
// and rewarded videos, drawn with the UI on canvases of the persistent scene.
//
// It lives as a behaviour on the persistent object "AdNetwork" (see install()),
// counts real time so that ads keep playing while the game's clock is stopped, and
// calls back only on the main loop, from its timed sequences.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/ad_types.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {

class Engine;
class Object;

class AdNetwork : public Component {
  public:
    // How it behaves (delays, failure rate, ad lengths).
    using Settings = AdNetworkSettings;

    // Canvas orders: banners over every game canvas, full-screen ads over banners.
    static constexpr int kBannerSortOrder = 5000;
    static constexpr int kFullScreenSortOrder = 6000;

    // Creates the persistent "AdNetwork" object in `engine` with these settings, or
    // returns the network already installed there (its settings left as they are).
    static AdNetwork& install(Engine& engine, Settings settings = {});
    // The installed network, or nullptr (ads then fail to load with an internal error).
    static AdNetwork* current();

    // A network with these settings (install() makes the run's one).
    explicit AdNetwork(Settings settings = {}) : settings_(std::move(settings)) {}

    // Its settings; changes apply to later loads and shows.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // The device's connection state, asked at the end of every load; unset: connected.
    void set_connection_check(std::function<bool()> connected) {
        connected_ = std::move(connected);
    }
    // Whether the device is connected now.
    bool connected() const { return !connected_ || connected_(); }

    // Settings for every later request (test devices, child-directed treatment).
    void set_request_configuration(RequestConfiguration c) { config_ = std::move(c); }
    // The configuration set last.
    const RequestConfiguration& request_configuration() const { return config_; }
    // Whether this device is a test device: its ads are marked "Test Ad".
    bool test_device() const;

    // When on, the game's clock stops (time scale 0) while a full-screen ad covers the
    // screen, as a phone's player stops while the ad's own screen is in front.
    void set_pause_app_during_full_screen_ads(bool on) { pause_app_ = on; }
    // Whether that option is on.
    bool pause_app_during_full_screen_ads() const { return pause_app_; }

    // Starts the network; `on_complete` runs once, init_seconds later. Like any ad network's
    // callback it should be treated as arriving off the main loop: move work onto it
    // with run_on_main_thread().
    void initialize(std::function<void()> on_complete);
    // Whether initialisation has completed.
    bool initialized() const { return initialized_; }
    // Runs `fn` on the main loop in the next frame's sequence pass.
    void run_on_main_thread(std::function<void()> fn);

    // Answer of a load: the creative filled, or the reason there is none.
    using LoadAnswer = std::function<void(const AdCreative* filled, std::optional<AdError> error)>;
    // Starts a load of `format` for `unit_id`; `answer` runs load_seconds later.
    void load(AdFormat format, std::string unit_id, AdRequest request, LoadAnswer answer);

    // Loads asked for, by format (these counts serve tests and a debug display).
    int loads_requested(AdFormat f) const { return counts_[index(f)].requested; }
    // Loads that failed, by format.
    int loads_failed(AdFormat f) const { return counts_[index(f)].failed; }
    // Ads shown, by format.
    int ads_shown(AdFormat f) const { return counts_[index(f)].shown; }

    // --- used by the ad objects ---
    // The canvas banners are built on.
    Object* banner_layer() const { return banner_layer_; }
    // The canvas full-screen overlays are built on.
    Object* full_screen_layer() const { return full_screen_layer_; }
    // Whether a full-screen ad covers the screen now.
    bool full_screen_showing() const { return full_screen_open_ > 0; }
    // A full-screen ad of `format` came on screen (counts it, stops the clock if asked).
    void full_screen_opened(AdFormat format);
    // A full-screen ad left the screen (gives the clock back after the last one).
    void full_screen_closed();
    // A banner impression, for the counts.
    void banner_shown() { ++counts_[index(AdFormat::Banner)].shown; }
    // What one impression of `format` earns, for the paid events.
    AdValue impression_value(AdFormat format) const;

    // Becomes the run's network (a second one removes itself) and builds its two canvases.
    void on_created() override;
    // Stops being the run's network.
    void on_destroyed() override;

  private:
    struct Counts {
        int requested = 0, failed = 0, shown = 0;
    };
    static size_t index(AdFormat f) { return static_cast<size_t>(f); }
    // Why a load that has run its time fails, or nothing when it fills.
    std::optional<AdError> verdict(const std::string& unit_id);
    // Runs `fn` after `seconds` of real time / in the next frame (timed sequences of this).
    Task wait_then(double seconds, std::function<void()> fn);
    Task next_frame_then(std::function<void()> fn);

    Settings settings_;
    std::function<bool()> connected_;
    RequestConfiguration config_;
    bool pause_app_ = false;
    bool initialized_ = false;
    Object* banner_layer_ = nullptr;
    Object* full_screen_layer_ = nullptr;
    int full_screen_open_ = 0;
    bool clock_stopped_ = false;  // this network stopped the clock for the ad on screen
    double scale_before_ad_ = 1;  // time scale to give back when the last full-screen ad closes
    std::array<Counts, 3> counts_{};
    // Creatives served per format, for the rotation; each format starts elsewhere in the
    // catalogue, so the first banner, interstitial and video advertise different things.
    std::array<size_t, 3> served_{0, 1, 3};
};

}  // namespace eng
