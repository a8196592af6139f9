/*
 * Runs the ad network's side of loading and showing: delayed answers, canvases, counts and the
 * stopping of the game's clock. A load waits in real time, is then judged, and either reports an
 * error or takes the next creative in its format's rotation. Full-screen ads must report opening
 * and closing in pairs, because a counter decides when the clock is stopped and given back.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/ui/canvas.h"

namespace eng {

namespace {
AdNetwork* g_network = nullptr;
}  // namespace

AdNetwork* AdNetwork::current() {
    return g_network;
}

AdNetwork& AdNetwork::install(Engine& engine, Settings settings) {
    if (g_network) return *g_network;
    Object& o = engine.persistent_scene().create("AdNetwork");
    return o.add<AdNetwork>(std::move(settings));
}

void AdNetwork::on_created() {
    // A second network leaves before it builds any canvas, so its layers stay null.
    if (g_network && g_network != this) {
        if (Engine* e = Engine::current()) e->destroy(object());
        return;
    }
    g_network = this;
    if (Engine* e = Engine::current()) e->keep_on_load(object().root());
    Scene& s = *object().scene();
    banner_layer_ = &s.create("Ad_Banner_Can", &object());
    banner_layer_->add<Canvas>(kBannerSortOrder);
    full_screen_layer_ = &s.create("Ad_FullScreen_Can", &object());
    full_screen_layer_->add<Canvas>(kFullScreenSortOrder);
}

void AdNetwork::on_destroyed() {
    // The check keeps a duplicate that removes itself from unregistering the real network.
    if (g_network == this) g_network = nullptr;
}

bool AdNetwork::test_device() const {
    const auto& ids = config_.test_device_ids;
    return std::find(ids.begin(), ids.end(), settings_.device_id) != ids.end();
}

// Both parameters are taken by value so that the suspended coroutine owns them; references could
// dangle by the time it resumes.
Task AdNetwork::wait_then(double seconds, std::function<void()> fn) {
    // Real time: an ad that is loading keeps loading while the game's clock is stopped.
    co_await wait_real(seconds);
    fn();
}

Task AdNetwork::next_frame_then(std::function<void()> fn) {
    co_await next_frame();
    fn();
}

void AdNetwork::initialize(std::function<void()> on_complete) {
    start_sequence(*this, wait_then(settings_.init_seconds, [this, done = std::move(on_complete)] {
        // Set before the callback, which can therefore already see the network as initialized.
        initialized_ = true;
        if (done) done();
    }));
}

void AdNetwork::run_on_main_thread(std::function<void()> fn) {
    start_sequence(*this, next_frame_then(std::move(fn)));
}

std::optional<AdError> AdNetwork::verdict(const std::string& unit_id) {
    // The order decides which error is reported: a missing id wins over a lost connection, and
    // neither uses up a random draw.
    if (unit_id.empty()) return AdError{AdError::InvalidRequest, "The ad unit id is missing."};
    if (!connected()) return AdError{AdError::NetworkError, "No internet connection."};
    float rate = settings_.failure_rate;
    // Draw only for a real chance, so that rates of 0 and 1 leave the game's random
    // sequence as it would be without ads.
    bool no_fill = rate >= 1 || (rate > 0 && random().value() < rate);
    if (no_fill)
        return AdError{AdError::NoFill, "No fill: the network has no ad for this request."};
    return std::nullopt;
}

void AdNetwork::load(AdFormat format, std::string unit_id, AdRequest request, LoadAnswer answer) {
    ++counts_[index(format)].requested;
    auto finish = [this, format, unit_id = std::move(unit_id), request = std::move(request),
                   answer = std::move(answer)] {
        // Judged after the wait, so a connection lost during loading fails the load and one
        // regained in time lets it fill.
        std::optional<AdError> error = verdict(unit_id);
        if (error) {
            ++counts_[index(format)].failed;
            if (answer) answer(nullptr, error);
            return;
        }
        // The serial advances only on a fill, so a failed load doesn't skip an advertiser. The
        // creative lives in the static catalogue, and the pointer handed out outlasts this call.
        const AdCreative& c = pick_creative(served_[index(format)]++, request);
        if (answer) answer(&c, std::nullopt);
    };
    start_sequence(*this, wait_then(settings_.load_seconds, std::move(finish)));
}

void AdNetwork::full_screen_opened(AdFormat format) {
    ++counts_[index(format)].shown;
    // The counter goes up even when pausing is off, and only the first of several overlapping ads
    // saves the time scale. A second one would save 0 and leave the game frozen.
    if (full_screen_open_++ > 0 || !pause_app_) return;
    if (Engine* e = Engine::current()) {
        scale_before_ad_ = e->time().time_scale();
        e->time().set_time_scale(0);
        clock_stopped_ = true;
    }
}

void AdNetwork::full_screen_closed() {
    if (full_screen_open_ == 0) return;
    // Tests whether the clock was stopped, not the option, so switching the option off during an
    // ad still gives the clock back.
    if (--full_screen_open_ > 0 || !clock_stopped_) return;
    clock_stopped_ = false;
    // Give the clock back only if nobody else changed it while the ad was up.
    if (Engine* e = Engine::current(); e && e->time().time_scale() == 0)
        e->time().set_time_scale(scale_before_ad_);
}

AdValue AdNetwork::impression_value(AdFormat format) const {
    // Millionths of the currency an impression earns, by format.
    static constexpr int64_t kMicros[3] = {350, 4200, 9800};
    // The table is indexed by the format's numeric value; 4200 millionths are 0.0042 of one
    // currency unit.
    return {settings_.currency_code, kMicros[index(format)]};
}

}  // namespace eng
