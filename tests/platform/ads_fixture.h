// A run with the local ad network installed and the UI routing touches, for the
// tests of the ad platform. Frames are 1/60 s of real time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

class AdsPlatformTest : public testing::Test {
  protected:
    eng::Engine engine;
    eng::Input& input = engine.add_system<eng::Input>();
    eng::UiSystem& ui = engine.add_system<eng::UiSystem>();
    eng::AdNetwork* net = nullptr;
    bool online = true;

    // Quick, certain loads unless a test says otherwise.
    static eng::AdNetworkSettings quick() {
        eng::AdNetworkSettings s;
        s.failure_rate = 0;
        s.init_seconds = 0.25;
        s.load_seconds = 0.5;
        s.interstitial_close_after = 5;
        s.rewarded_seconds = 15;
        return s;
    }

    void SetUp() override { install(quick()); }

    void install(eng::AdNetworkSettings s) {
        net = &eng::AdNetwork::install(engine, std::move(s));
        net->set_connection_check([this] { return online; });
    }

    // Plays round(seconds × 60) frames.
    void play(double seconds) { engine.frames(static_cast<int>(std::lround(seconds * 60))); }

    // The active object of that name, or nullptr.
    eng::Object* find(const std::string& name) { return engine.find(name); }
    bool shown(const std::string& name) { return find(name) != nullptr; }

    // Clicks the button on the named object; "" when it was clicked.
    std::string press(const std::string& name) {
        eng::Object* o = find(name);
        if (!o) return name + " is not on the screen";
        return eng::press_button(*o);
    }

    std::string text_of(const std::string& name) {
        eng::Object* o = find(name);
        auto* t = o ? o->get<eng::Text>() : nullptr;
        return t ? t->text() : "<no text " + name + ">";
    }
};
