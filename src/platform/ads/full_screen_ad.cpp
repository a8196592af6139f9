/*
 * Runs the life of a full-screen ad that its kinds share: load, permission to show, events on
 * screen, and leaving. A subclass calls begin_show(), builds its overlay with the relay handlers
 * and then calls report_opened(); report_gone() ends the showing. Ads must be owned by a
 * shared_ptr, since both the relays and the self-reference depend on it.
 */
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/ad_network.h"

namespace eng {

void FullScreenAd::load_from_network(AdFormat format, const std::string& unit_id,
                                     const AdRequest& request, Filled answer) {
    AdNetwork* net = AdNetwork::current();
    if (!net) {
        if (answer) answer(nullptr, AdError{AdError::Internal, "The ad network is not installed."});
        return;
    }
    net->load(format, unit_id, request, std::move(answer));
}

AdNetwork* FullScreenAd::begin_show() {
    AdNetwork* net = AdNetwork::current();
    auto fail = [this](int code, const char* why) {
        report(events.failed_to_show, AdError{code, why});
        return nullptr;
    };
    // A destroyed ad fails silently, in line with report(), which drops its events.
    if (destroyed_) return nullptr;
    if (shown_) return fail(AdError::AlreadyShown, "The ad has already been shown.");
    if (!net || !net->full_screen_layer())
        return fail(AdError::Internal, "The ad network is not installed.");
    if (net->full_screen_showing())
        return fail(AdError::ScreenBusy, "Another full-screen ad is on the screen.");
    // Only reached when all the checks pass, so an ad refused because the screen was busy can be
    // shown later.
    shown_ = true;
    return net;
}

void FullScreenAd::report_opened(AdNetwork& network) {
    on_screen_ = true;
    // Taken before the handlers run, so one that drops the caller's last pointer does not delete
    // the ad halfway through these reports.
    self_on_screen = shared_from_this();
    network.full_screen_opened(format_);
    report(events.opened);
    report(events.impression);
    report(events.paid, network.impression_value(format_));
}

void FullScreenAd::report_clicked() {
    report(events.clicked);
}

void FullScreenAd::report_gone(bool closed) {
    // The player's close and the overlay's going away both lead here, and only the first to arrive
    // counts. The closed handler therefore has to run before on_gone, or the closed event would be
    // lost.
    if (!on_screen_) return;
    on_screen_ = false;
    // The network is told even if the ad was destroyed while on screen; only the events are
    // withheld then.
    if (AdNetwork* net = AdNetwork::current()) net->full_screen_closed();
    // The last handler may drop the last other owner; stay alive until it returns.
    auto keep = std::move(self_on_screen);
    if (closed) report(events.closed);
}

std::function<void()> FullScreenAd::relay_clicked() {
    return [me = weak_from_this()] {
        if (auto ad = me.lock()) ad->report_clicked();
    };
}

std::function<void()> FullScreenAd::relay_closed() {
    return [me = weak_from_this()] {
        if (auto ad = me.lock()) ad->report_gone(true);
    };
}

std::function<void()> FullScreenAd::relay_gone() {
    return [me = weak_from_this()] {
        if (auto ad = me.lock()) ad->report_gone(false);
    };
}

}  // namespace eng
