#include "platform/ads/ad_overlay.h"

#include "platform/core/engine.h"

namespace eng {

void AdOverlay::dismiss(const std::function<void()>& closed) {
    if (dismissed_) return;
    dismissed_ = true;
    if (closed) closed();
    if (Engine* e = Engine::current()) e->destroy(object());
}

void AdOverlay::on_destroyed() {
    // Taken first: the owner's handler may drop the last reference to whoever set it.
    auto gone = std::move(on_gone);
    on_gone = nullptr;
    if (gone) gone();
}

}  // namespace eng
