// Pictures of the ads as a player sees them, over the real play scene: the banner,
// an interstitial counting down, a rewarded video playing and its end card, the
// loading dialog and a toast. They go to build/screens/; every creative is also
// drawn once in each full-screen format into the test output, to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ads/ADS_Manager.h"
#include "ads/AdNetworkController.h"
#include "ads/Ads_Object.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/interstitial_overlay.h"
#include "platform/ads/rewarded_overlay.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/progress_dialog.h"
#include "platform/device/toast.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

constexpr int kW = 1280, kH = 720;

std::string screens_dir() {
    std::string d = std::string(KITE_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(d);
    return d;
}

class AdScreens : public ::testing::Test {
  protected:
    MemoryPrefStore store;
    ServicesScope services{{.prefs = &store}};
    Engine engine;
    Input& input = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    // Drawn only for a picture, as headless runs do: frames in between stay cheap.
    RenderSystem render;

    void SetUp() override {
        engine.add_system<PhysicsWorld>();
        store.set_int("MODE_SELECT", 1);  // a quick game: the HUD without the objective dialog
        register_scenes(engine);
        engine.load_scene_now("PlayArea");
        play(1);
        // Installed once the scene has started, so the scene's own ad calls at its
        // start do not race the pictures below.
        Ad_Settings s;
        s.network.failure_rate = 0;
        s.testDeviceIds = {"KITE-TEST-PHONE-01"};  // ads as a player sees them, unmarked
        Install_Ad_Layer(engine, s, [] { return true; });
        play(1.5);
    }
    void play(double seconds) { engine.frames(static_cast<int>(std::lround(seconds * 60))); }

    // The frame as the last frame left it: the 3D pass, then the UI on top.
    const DrawList& draw() {
        render.layout_and_draw(engine);
        ui.set_draw_list(&render.draw_list());
        ui.layout_and_draw(engine);
        ui.set_draw_list(nullptr);
        return render.draw_list();
    }
    // Saves the current frame as `path` and reads it back.
    eng::testing::Image save(const std::string& path) {
        std::string err;
        EXPECT_TRUE(save_png(draw(), kW, kH, path, &err)) << err;
        return load_png(path);
    }
    eng::testing::Image shot(const std::string& name) { return save(screens_dir() + "/" + name); }
    std::string press(const std::string& name) {
        Object* o = engine.find(name);
        return o ? press_button(*o) : name + " is not on the screen";
    }
};

TEST_F(AdScreens, TheBannerSitsAlongTheBottomOfThePlayScreen) {
    ADS_Manager::instance->Show_Banner_ADS();
    play(0.5);
    eng::testing::Image img = shot("ads_banner.png");
    ASSERT_EQ(img.w, kW);
    // The bar is near-white across the whole width just above the bottom edge, and the
    // game shows above it.
    int y = kH - 12;
    for (int x : {8, kW / 2 + 60, kW - 360}) EXPECT_GT(img.at(x, y).g, 200) << x;
    EXPECT_GT(img.count_not({252, 252, 250}, 0, 0, kW, kH - 80), kW * (kH - 80) / 2);
}

TEST_F(AdScreens, AnInterstitialCoversTheGameAndCountsDownToItsCloseButton) {
    ADS_Manager::instance->ShowInterstitial();
    play(0.5);
    shot("ads_loading_dialog.png");
    play(1.2 + 2);  // the ad came after 1.5 s; two seconds of its countdown
    eng::testing::Image img = shot("ads_interstitial.png");
    ASSERT_EQ(img.w, kW);
    EXPECT_TRUE(img.at(kW - 200, kH / 2).near({252, 250, 245}, 6)) << "the pitch's paper";
    // The countdown's dark disc in the top corner, beside its white number.
    Pixel disc = img.at(kW - 19 - 29 - 16, 19 + 29 + 14);
    EXPECT_LT(disc.r + disc.g + disc.b, 3 * 120);
    play(3.1);
    EXPECT_EQ(press("Ad_Interstitial_Close"), "");
    play(0.1);
    eng::testing::Image after = shot("ads_after_interstitial.png");
    EXPECT_FALSE(after.at(kW - 200, kH / 2).near({252, 250, 245}, 6)) << "the game is back";
}

TEST_F(AdScreens, ARewardedVideoPlaysWithItsCountdownAndEndsOnItsRewardCard) {
    ADS_Manager::instance->ShowRewardedVideo();
    play(6);
    eng::testing::Image img = shot("ads_rewarded_video.png");
    ASSERT_EQ(img.w, kW);
    // The progress bar along the bottom edge: yellow for the part watched, dark after it.
    Pixel watched = img.at(kW / 10, kH - 2), ahead = img.at(kW * 9 / 10, kH - 2);
    EXPECT_GT(watched.r, 200);
    EXPECT_GT(watched.g, 150);
    EXPECT_LT(watched.b, 90);
    EXPECT_LT(ahead.r + ahead.g + ahead.b, watched.r + watched.g + watched.b - 150);

    press("Ad_Rewarded_Close");
    play(0.2);
    shot("ads_rewarded_confirm.png");
    press("Ad_Rewarded_Keep_Watching");
    play(9.5);
    shot("ads_rewarded_end.png");
    press("Ad_Rewarded_Close");
    Toast::show("Video Ad Not Available");
    play(0.5);
    shot("ads_toast.png");
}

// Each advertiser drawn once in each full-screen format, for the eye; each picture
// must have colour and structure, not one flat fill.
TEST_F(AdScreens, EveryCreativeDrawsInBothFullScreenFormats) {
    std::string dir = out_dir() + "/ads";
    std::filesystem::create_directories(dir);
    AdNetwork* net = AdNetwork::current();
    ASSERT_NE(net, nullptr);
    for (size_t i = 0; i < ad_creatives().size(); ++i) {
        for (int kind = 0; kind < 2; ++kind) {
            Component* ov = nullptr;
            if (kind == 0)
                ov = &InterstitialOverlay::open(*net->full_screen_layer(), ad_creatives()[i], 5,
                                                false, {});
            else
                ov = &RewardedOverlay::open(*net->full_screen_layer(), ad_creatives()[i], 15, false,
                                            {});
            play(0.5);
            std::string path =
                dir + "/" + (kind ? "rewarded_" : "interstitial_") + std::to_string(i) + ".png";
            eng::testing::Image img = save(path);
            SDL_Rect busy = img.bounds_not(img.at(kW / 2, 4), 30);
            EXPECT_GT(busy.w, kW / 2) << path;
            EXPECT_GT(busy.h, kH / 2) << path;
            engine.destroy(ov->object());
            play(0.05);
        }
    }
}

}  // namespace
