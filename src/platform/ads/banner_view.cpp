/*
 * Connects a banner's public calls to the ad network and to the bar on screen. A load asks the
 * network for a creative, attach() turns the answer into a BannerOverlay, and the first time that
 * ad is visible its impression is reported. Load answers and bar callbacks can arrive after the
 * view is gone, so they go through a shared State, held weakly, instead of through the view
 * itself.
 */
#include "platform/ads/banner_view.h"

#include "platform/ads/ad_network.h"
#include "platform/ads/banner_overlay.h"

namespace eng {

// Lives apart from the view so that late callbacks have something to check. They lock a weak
// pointer to it and then test the owner, which destroy() clears even while the view object still
// exists.
struct BannerView::State {
    BannerView* owner = nullptr;   // null once the view is destroyed
    BannerOverlay* bar = nullptr;  // the bar on screen, null when none
    bool hidden = false;
    bool impression_reported = false;
};

BannerView::BannerView(std::string unit_id, AdSize size, AdPosition position)
    : unit_id_(std::move(unit_id)),
      size_(size),
      position_(position),
      state_(std::make_shared<State>()) {
    state_->owner = this;
}

BannerView::~BannerView() {
    destroy();
}

void BannerView::load_ad(const AdRequest& request) {
    if (destroyed()) return;
    AdNetwork* net = AdNetwork::current();
    if (!net) {
        if (on_failed_to_load)
            on_failed_to_load(AdError{AdError::Internal, "The ad network is not installed."});
        return;
    }
    std::weak_ptr<State> weak = state_;
    net->load(AdFormat::Banner, unit_id_, request,
              [weak](const AdCreative* c, std::optional<AdError> error) {
                  auto s = weak.lock();
                  if (!s || !s->owner) return;  // destroyed while loading
                  BannerView& view = *s->owner;
                  if (!c) {
                      // The error is read without a test, so the network must pass one whenever it
                      // passes no creative.
                      if (view.on_failed_to_load) view.on_failed_to_load(*error);
                      return;
                  }
                  // Attaching comes before on_loaded, so for a banner that is not hidden the
                  // impression and paid events arrive ahead of on_loaded.
                  view.attach(*c);
                  if (view.on_loaded) view.on_loaded();
              });
}

void BannerView::attach(const AdCreative& c) {
    AdNetwork* net = AdNetwork::current();
    if (!net || !net->banner_layer()) return;
    if (state_->bar) state_->bar->close();
    std::weak_ptr<State> weak = state_;
    auto clicked = [weak] {
        auto s = weak.lock();
        if (s && s->owner && s->owner->events.clicked) s->owner->events.clicked();
    };
    BannerOverlay& bar =
        BannerOverlay::open(*net->banner_layer(), c, size_, position_, net->test_device(), clicked);
    // The old bar may report that it is gone after a new one has taken its place. Comparing
    // addresses keeps that late call from clearing the pointer to the new bar.
    bar.on_gone = [weak, &bar] {
        if (auto s = weak.lock(); s && s->bar == &bar) s->bar = nullptr;
    };
    state_->bar = &bar;
    state_->impression_reported = false;
    // A hidden banner keeps the new ad for its next show; a shown one shows it at once.
    bar.set_visible(!state_->hidden);
    if (!state_->hidden) report_impression();
}

void BannerView::report_impression() {
    if (state_->impression_reported) return;
    // Set before the handlers run, so a handler that calls show() does not count the same ad
    // twice. Hiding and showing again does not count it anew either; only attach() resets the
    // flag.
    state_->impression_reported = true;
    AdNetwork* net = AdNetwork::current();
    if (net) net->banner_shown();
    if (events.impression) events.impression();
    if (net && events.paid) events.paid(net->impression_value(AdFormat::Banner));
}

void BannerView::show() {
    if (destroyed()) return;
    // Cleared even when there is no bar yet, because attach() reads it to decide whether the next
    // ad appears on arrival.
    state_->hidden = false;
    if (!state_->bar) return;
    state_->bar->set_visible(true);
    report_impression();
}

void BannerView::hide() {
    if (destroyed()) return;
    state_->hidden = true;
    if (state_->bar) state_->bar->set_visible(false);
}

void BannerView::destroy() {
    // Makes a second call harmless to the state, as when the destructor runs after an explicit
    // destroy().
    if (!state_->owner) return;
    state_->owner = nullptr;
    if (state_->bar) {
        // The hook is removed before closing because the pointer is cleared right here.
        state_->bar->on_gone = nullptr;
        state_->bar->close();
        state_->bar = nullptr;
    }
}

bool BannerView::loaded() const {
    return state_->bar != nullptr;
}
bool BannerView::visible() const {
    // Not the opposite of hidden(): before an ad arrives both are false.
    return state_->bar && state_->bar->visible();
}
bool BannerView::hidden() const {
    return state_->hidden;
}
bool BannerView::destroyed() const {
    return !state_->owner;
}

}  // namespace eng
