/*
 * Turns a repeating reachability check into connectivity events and listens to those same events
 * itself. CheckInternet raises through the handler, and the static events call back the listeners
 * that on_enabled subscribed.
 */
#include "state/InternetEvent.h"

#include "platform/core/engine.h"
#include "platform/device/reachability.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

void InternetEvent::on_created() {
    handler = std::make_unique<DelegateHandler>();
}

void InternetEvent::on_enabled() {
    DelegateHandler::onInternet.subscribe(this, [this] { checkInternetIsOn(); });
    DelegateHandler::offInternet.subscribe(this, [this] { checkInternetIsOff(); });
    // Never reset, so enabling again renews the subscriptions without adding a second timer.
    if (polling_) return;
    polling_ = true;
    if (eng::Engine* e = eng::Engine::current())
        e->scheduler().add_timer(
            *this, [this] { CheckInternet(); }, 1, 1);
}

void InternetEvent::on_disabled() {
    DelegateHandler::onInternet.unsubscribe(this);
    DelegateHandler::offInternet.unsubscribe(this);
}

void InternetEvent::CheckInternet() {
    if (!handler) return;
    if (eng::network_reachable())
        handler->on();
    else
        handler->off();
}

void InternetEvent::checkInternetIsOn() {}

void InternetEvent::checkInternetIsOff() {
    eng::PrefStore& p = eng::prefs();
    // Runs on every failed poll, so a panel closed meanwhile is shown again while either flag is
    // still 1.
    if ((p.get_int(keys::ONLINE_MODE) == 1 || p.get_int(keys::OFFLINE_ROOM_JOIN) == 1) &&
        NO_Internet_Can_Obj)
        NO_Internet_Can_Obj->set_active(true);
}
