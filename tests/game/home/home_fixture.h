// The home screen as the menu scene builds it (its own panels, the real "SOUND"
// object, a lobby with its message dialog), plus the few widgets other builders make
// that the home screen drives: two shop tabs with their clips and the settings
// widgets. The device's network is the test's `net`; "Loading" is a stand-in that
// only shows the router was asked for.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "home/HomeScreen.h"
#include "home/Kite_Buy_Select.h"
#include "online/LobbyManager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/reachability.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/home_build.h"
#include "scenes/sound_object.h"
#include "state/Store_Procedures.h"

class HomeTest : public testing::Test {
  protected:
    using Picture = HomeScreen::Picture;

    eng::MemoryPrefStore store;
    eng::Reachability net = eng::Reachability::ViaLocalNetwork;
    eng::ServicesScope services{{.prefs = &store, .reachability_probe = [this] { return net; }}};
    std::unique_ptr<eng::Engine> engine;
    HomeScreen* home = nullptr;
    Kite_Buy_Select* shop = nullptr;
    LobbyManager* lobby = nullptr;
    // One distinct picture per look, so a test can tell which one shows.
    Picture on = make_picture(), off = make_picture(), tab_plain = make_picture(),
            tab_selected = make_picture();

    static Picture make_picture() { return std::make_shared<eng::Texture>(1, 1); }

    void SetUp() override {
        // As the app's start-up does: a test's stored values are not a first run's.
        First_Run_Defaults(store);
        Second_Defaults(store);
        eng::set_listener_volume(1);
        engine = std::make_unique<eng::Engine>();
        engine->add_system<eng::Input>();
        engine->add_system<eng::UiSystem>();
        engine->register_scene("Loading", [](eng::Scene& s) { s.create("Router_Stand_In"); });
        engine->register_scene("Home", [this](eng::Scene& s) { build(s); });
    }

    void TearDown() override {
        engine.reset();
        eng::set_listener_volume(1);
    }

    // Opens the scene and runs its first frame (the start steps).
    void start() {
        engine->load_scene_now("Home");
        engine->frames(1);
    }
    void play(double seconds) { engine->frames(static_cast<int>(std::lround(seconds * 60))); }
    eng::Object* find(const std::string& name) { return engine->active_scene().find_any(name); }
    bool shown(const std::string& name) {
        eng::Object* o = find(name);
        return o && o->active_in_hierarchy();
    }
    std::string press(const std::string& name) {
        eng::Object* o = engine->find(name);
        if (!o) return name + " is not on the screen";
        std::string r = eng::press_button(*o);
        engine->frames(1);
        return r;
    }
    // Whether the router was asked for (the scene changed to the stand-in).
    bool went_to_loading() { return engine->active_scene().name() == "Loading"; }

  private:
    static eng::Object& ui(eng::Scene& s, eng::Object* parent, const std::string& name) {
        eng::Object& o = s.create(name, parent);
        o.add<eng::RectTransform>();
        return o;
    }

    static eng::AnimationClip scale_clip(float from, float to) {
        eng::AnimationClip c;
        eng::AnimationKey a, b;
        a.scale = {from, from, 1};
        b.time = 0.3f;
        b.scale = {to, to, 1};
        c.keys = {a, b};
        return c;
    }

    eng::Slider* slider(eng::Scene& s, eng::Object& parent, const std::string& name) {
        return &ui(s, &parent, name).add<eng::Slider>();
    }

    eng::Image* image(eng::Scene& s, eng::Object& parent, const std::string& name) {
        return &ui(s, &parent, name).add<eng::Image>();
    }

    void build(eng::Scene& s) {
        build_sound_object(s);
        eng::Object& cam = s.create("Main Camera");
        home = &cam.add<HomeScreen>();
        shop = &cam.add<Kite_Buy_Select>();
        eng::Object& canvas = s.create("Home_UI");
        canvas.add<eng::Canvas>(0);
        HomeBuild b{s, cam, canvas};
        b.home = home;
        b.shop = shop;
        build_home_panels(b);

        // The shop with the reel tab in front, as a player left it.
        eng::Object& can = ui(s, &canvas, "KiteSelect_Can");
        can.set_active(false);
        home->KiteSelect_Can = &can;
        for (bool kites : {true, false}) {
            eng::Object& panel = ui(s, &can, kites ? "KitePanel" : "ReelPanel");
            auto& pa = panel.add<eng::Animation>();
            pa.add_clip("Go", scale_clip(1, 0));
            pa.add_clip("Come", scale_clip(0, 1));
            panel.set_local_scale(kites ? eng::Vec3{0, 0, 1} : eng::Vec3{1, 1, 1});
            eng::Object& tab = ui(s, &can, kites ? "KiteBtn" : "ReelBtn");
            tab.add<eng::Image>();
            auto& bt = tab.add<eng::Button>();
            auto& ta = tab.add<eng::Animation>();
            ta.add_clip("Increase-Btn", scale_clip(0.8f, 1));
            ta.add_clip("Decrease-Btn", scale_clip(1, 0.8f));
            tab.add<eng::ShineEffect>().set_enabled(!kites);
            tab.set_local_scale(kites ? eng::Vec3{0.8f, 0.8f, 1} : eng::Vec3{1, 1, 1});
            (kites ? home->KitePanel : home->ReelPanel) = &panel;
            (kites ? home->KiteBtn : home->ReelBtn) = &bt;
        }
        home->KiteBtn_Selected = home->ReelBtn_Selected = {tab_plain, tab_selected};

        // The settings widgets.
        eng::Object& set = ui(s, &canvas, "Settings_Widgets");
        home->Sound = image(s, set, "Sound");
        home->Music = image(s, set, "Music");
        home->Vibrate = image(s, set, "Vibrate");
        home->Sound_ON = home->Music_ON = home->Vibrate_ON = home->Button_ON_img = on;
        home->Sound_OFF = home->Music_OFF = home->Vibrate_OFF = home->Button_OFF_img = off;
        home->BG_Music_BT = image(s, set, "BG_Music_BT");
        home->Tap_Sound_BT = image(s, set, "Tap_Sound_BT");
        home->GameplaySound_BT = image(s, set, "GameplaySound_BT");
        home->Music_Slider = slider(s, set, "Music_Slider");
        home->TapSound_Slider = slider(s, set, "TapSound_Slider");
        home->Game_Sound_Slider = slider(s, set, "Game_Sound_Slider");

        // The lobby, for its message dialog.
        eng::Object& lob = s.create("Lobby");
        lobby = &lob.add<LobbyManager>();
        eng::Object& dialog = ui(s, &canvas, "Valid_Info_Dialog");
        lobby->Valid_info_TXT = &ui(s, &dialog, "Valid_info_TXT").add<eng::Text>();
        dialog.set_active(false);
        lobby->Valid_Info_Dialog = &dialog;
    }
};
