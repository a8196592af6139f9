// The ad layer installed as the game installs it, on a run with a store in memory
// and the UI routing touches. Loads are certain and quick unless a test says
// otherwise; the device's connection is the test's `online`.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/ADS_Manager.h"
#include "ads/AdNetworkController.h"
#include "ads/Ad_Settings.h"
#include "ads/Ads_Object.h"
#include "ads/SecondAdsManager.h"
#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/progress_dialog.h"
#include "platform/device/toast.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

class AdsGameTest : public testing::Test {
  protected:
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    eng::Input& input = engine.add_system<eng::Input>();
    eng::UiSystem& ui = engine.add_system<eng::UiSystem>();
    Ad_Settings settings;
    bool online = true;
    eng::AdNetwork* net = nullptr;
    AdNetworkController* controller = nullptr;

    AdsGameTest() {
        settings.network.failure_rate = 0;
        settings.network.init_seconds = 0.25;
        settings.network.load_seconds = 0.5;
        settings.network.interstitial_close_after = 5;
        settings.network.rewarded_seconds = 15;
    }

    // Installs the layer as main does; `settle` plays on until the first loads answered.
    void install(bool settle = true) {
        Install_Ad_Layer(engine, settings, [this] { return online; });
        net = eng::AdNetwork::current();
        controller = AdNetworkController::instance;
        if (settle) play(0.6);
    }

    void play(double seconds) { engine.frames(static_cast<int>(std::lround(seconds * 60))); }
    bool shown(const std::string& name) { return engine.find(name) != nullptr; }
    std::string press(const std::string& name) {
        eng::Object* o = engine.find(name);
        return o ? eng::press_button(*o) : name + " is not on the screen";
    }
    // The toast on screen now, or "" when there is none.
    std::string toast() {
        eng::Toast* t = eng::Toast::current();
        return t && t->showing() ? t->message() : "";
    }
    bool loading_dialog() {
        eng::ProgressDialog* d = eng::ProgressDialog::current();
        return d && d->showing();
    }
    bool banner_visible() { return controller->bannerView && controller->bannerView->visible(); }
    int loads(eng::AdFormat f) { return net->loads_requested(f); }

    // Shows the rewarded video and watches it to its end card.
    void watch_video_to_end() {
        ADS_Manager::instance->ShowRewardedVideo();
        play(15.1);
    }
};
