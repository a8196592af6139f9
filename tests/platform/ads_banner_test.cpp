// Banners: shown when they arrive, hidden and shown again without a new load, gone
// for good when destroyed.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/ads/banner_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using namespace eng;

namespace {

// The counters are filled by the banner's callbacks, so a test can tell an event that came twice
// from one that came once. The banner is built before SetUp installs the network, and as a member
// of the derived class it is destroyed before the engine in the base.
class BannerTest : public AdsPlatformTest {
  protected:
    BannerView banner{"unit", AdSize::SmartBanner, AdPosition::Bottom};
    int loaded = 0, failed = 0, impressions = 0, clicks = 0;

    void SetUp() override {
        AdsPlatformTest::SetUp();
        banner.on_loaded = [this] { ++loaded; };
        banner.on_failed_to_load = [this](const AdError&) { ++failed; };
        banner.events.impression = [this] { ++impressions; };
        banner.events.clicked = [this] { ++clicks; };
    }

    // How many banner bars exist, shown or not.
    int bars() {
        int n = 0;
        // Visits the scene instead of calling find(), which sees active objects only: a hidden
        // bar, or a replaced one left behind, has to be counted too.
        engine.persistent_scene().visit([&n](Object& o) { n += o.name() == "Ad_Banner"; });
        return n;
    }
};

TEST_F(BannerTest, ALoadedBannerAppearsAcrossTheBottomEdge) {
    banner.load_ad({});
    EXPECT_FALSE(banner.visible());
    // 0.6 s is 36 frames, past the 0.5 s (30 frames) that quick() gives a load.
    play(0.6);
    EXPECT_EQ(loaded, 1);
    ASSERT_TRUE(banner.visible());
    Rect r = find("Ad_Banner")->get<RectTransform>()->world_rect();
    // y grows upwards: the bottom edge is 0, and a banner at the top ends at kCanvasHeight.
    EXPECT_FLOAT_EQ(r.min.y, 0);
    EXPECT_FLOAT_EQ(r.min.x, 0);
    EXPECT_FLOAT_EQ(r.max.x, kCanvasWidth);
    EXPECT_GT(r.max.y, 60);
    EXPECT_LT(r.max.y, 140) << "a banner is a strip, not a screen";
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(net->ads_shown(AdFormat::Banner), 1);
}

TEST_F(BannerTest, HidingKeepsTheAdAndShowingBringsItBackWithoutAnotherLoad) {
    banner.load_ad({});
    play(0.6);
    banner.hide();
    EXPECT_FALSE(banner.visible());
    EXPECT_TRUE(banner.loaded());
    EXPECT_FALSE(shown("Ad_Banner"));
    banner.show();
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(net->loads_requested(AdFormat::Banner), 1);
    EXPECT_EQ(impressions, 1) << "the same ad shown again is not a new impression";
}

TEST_F(BannerTest, ABannerHiddenWhileLoadingStaysHiddenUntilShown) {
    banner.load_ad({});
    // Hidden before the answer comes: the load still completes, but the impression waits for
    // show().
    banner.hide();
    play(0.6);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.loaded());
    EXPECT_FALSE(banner.visible());
    EXPECT_EQ(impressions, 0);
    banner.show();
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(impressions, 1);
}

TEST_F(BannerTest, AFailedLoadReportsAndShowsNothing) {
    // The connection check reads this flag through the fixture, so changing it is enough; nothing
    // has to be installed again.
    online = false;
    banner.load_ad({});
    play(0.6);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(loaded, 0);
    banner.show();
    EXPECT_FALSE(banner.visible());
    EXPECT_EQ(bars(), 0);
}

TEST_F(BannerTest, LoadingAgainReplacesTheAdOnScreen) {
    banner.load_ad({});
    play(0.6);
    banner.load_ad({});
    play(0.6);
    EXPECT_EQ(loaded, 2);
    // Hidden bars count here, so the first ad's bar must be removed, not just covered or switched
    // off.
    EXPECT_EQ(bars(), 1);
    EXPECT_TRUE(banner.visible());
}

TEST_F(BannerTest, DestroyingTakesItAwayAndSilencesALoadUnderWay) {
    banner.load_ad({});
    play(0.6);
    // The second load is still waiting when destroy() comes in the same frame, so the one answer
    // counted below is the first load's.
    banner.load_ad({});
    banner.destroy();
    play(0.6);
    EXPECT_EQ(loaded, 1) << "the second load answered nobody";
    EXPECT_EQ(bars(), 0);
    banner.show();
    EXPECT_FALSE(banner.visible());
}

TEST_F(BannerTest, ItsCallToActionIsAClick) {
    banner.load_ad({});
    play(0.6);
    EXPECT_EQ(press("Ad_Banner_Action"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(text_of("Ad_Banner_Action_TXT"), "Saved!");
}

TEST_F(BannerTest, ABannerOutlivedByItsViewIsGoneWithTheNetwork) {
    auto view = std::make_unique<BannerView>("unit", AdSize::Standard, AdPosition::Top);
    view->load_ad({});
    play(0.6);
    ASSERT_TRUE(view->visible());
    Rect r = find("Ad_Banner")->get<RectTransform>()->world_rect();
    EXPECT_FLOAT_EQ(r.max.y, kCanvasHeight);
    // A Standard banner keeps its own width, where a SmartBanner spans the canvas.
    EXPECT_LT(r.max.x - r.min.x, kCanvasWidth);
    // The network goes first and the view outlives it: the view must then report no ad, and its
    // destructor must cope with a bar that no longer exists.
    engine.destroy(net->object());
    play(0.1);
    EXPECT_FALSE(view->loaded());
    view.reset();  // no bar left to touch
}

}  // namespace
