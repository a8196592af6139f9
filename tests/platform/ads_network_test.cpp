// The local ad network: when loads answer, how often they fail, and what needs no luck.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "ads_fixture.h"
#include "platform/ads/banner_view.h"
#include "platform/core/random.h"

using namespace eng;

namespace {

// Talks to the network directly, with no ad object between. The answer is due at 0.5 s: 24 frames
// are too few, 33 are enough, and a further second shows that it does not come twice.
TEST_F(AdsPlatformTest, ALoadAnswersAfterItsDelayInRealTimeEvenWithTheClockStopped) {
    engine.time().set_time_scale(0);
    int answers = 0;
    net->load(AdFormat::Interstitial, "unit", {},
              [&](const AdCreative* c, std::optional<AdError> e) {
                  ++answers;
                  EXPECT_NE(c, nullptr);
                  EXPECT_FALSE(e);
              });
    play(0.4);
    EXPECT_EQ(answers, 0);
    play(0.15);
    EXPECT_EQ(answers, 1);
    play(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(net->loads_requested(AdFormat::Interstitial), 1);
    EXPECT_EQ(net->loads_failed(AdFormat::Interstitial), 0);
}

// The bounds leave room for chance around rate × 400. At 0.25 about 100 failures are expected with
// a standard deviation near 8.7, so 70 to 130 is over three deviations each way. Rates 0 and 1
// allow no spread at all.
struct RateCase {
    float rate;
    int min_failed, max_failed;  // of 400 loads
};

class FailureRate : public AdsPlatformTest, public testing::WithParamInterface<RateCase> {};

TEST_P(FailureRate, ShareOfFailedLoadsFollowsTheRate) {
    // settings() gives access to the network's own settings, so the new rate holds for the loads
    // that follow.
    net->settings().failure_rate = GetParam().rate;
    std::vector<bool> filled;
    // All the loads start in the same frame and run side by side: the 0.6 s below is enough for
    // 400 of them.
    for (int i = 0; i < 400; ++i)
        net->load(AdFormat::Rewarded, "unit", {},
                  [&filled](const AdCreative* c, std::optional<AdError> e) {
                      filled.push_back(c != nullptr);
                      // A failed load passes no creative, and only then is the error read.
                      if (!c) {
                          EXPECT_EQ(e->code, AdError::NoFill);
                      }
                  });
    play(0.6);
    ASSERT_EQ(filled.size(), 400u);
    int failed = static_cast<int>(std::count(filled.begin(), filled.end(), false));
    EXPECT_GE(failed, GetParam().min_failed);
    EXPECT_LE(failed, GetParam().max_failed);
    EXPECT_EQ(net->loads_failed(AdFormat::Rewarded), failed);
}

INSTANTIATE_TEST_SUITE_P(Rates, FailureRate,
                         testing::Values(RateCase{0, 0, 0}, RateCase{0.25f, 70, 130},
                                         RateCase{0.6f, 200, 280}, RateCase{1, 400, 400}));

TEST_F(AdsPlatformTest, TheSameSeedFailsTheSameLoads) {
    net->settings().failure_rate = 0.5f;
    // Seeds the engine's generator, then notes which of 64 loads were filled, in the order of
    // their answers. The vector is local and captured by reference, so every load has to answer
    // before the lambda returns.
    auto run = [this](uint64_t seed) {
        engine.rng().seed(seed);
        std::vector<bool> out;
        for (int i = 0; i < 64; ++i)
            net->load(AdFormat::Banner, "unit", {},
                      [&out](const AdCreative* c, std::optional<AdError>) {
                          out.push_back(c != nullptr);
                      });
        play(0.6);
        return out;
    };
    std::vector<bool> a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 64u);
    EXPECT_EQ(a, b);
    // With half the loads failing, two unrelated runs of 64 would agree only about once in 2^64,
    // so equal results would mean that the seed is ignored.
    EXPECT_NE(a, c);
}

TEST_F(AdsPlatformTest, CertainRatesAndMissingConnectionsLeaveTheRandomSequenceAlone) {
    engine.rng().seed(3);
    // A twin of the engine's generator with the same seed. If the loads below draw nothing, both
    // give the same number at the end; a single extra draw would put them out of step.
    Random expected(3);
    for (float rate : {0.0f, 1.0f}) {
        net->settings().failure_rate = rate;
        net->load(AdFormat::Banner, "unit", {}, {});
    }
    // A rate of one half would need a draw, but without a connection the load fails before luck is
    // asked.
    net->settings().failure_rate = 0.5f;
    online = false;
    net->load(AdFormat::Banner, "unit", {}, {});
    play(0.6);
    EXPECT_EQ(eng::random().range(0, 1000000), expected.range(0, 1000000));
}

TEST_F(AdsPlatformTest, WithoutAConnectionEveryLoadFailsWithANetworkError) {
    online = false;
    std::optional<AdError> error;
    const AdCreative* filled = nullptr;
    net->load(AdFormat::Rewarded, "unit", {}, [&](const AdCreative* c, std::optional<AdError> e) {
        filled = c;
        error = e;
    });
    play(0.6);
    EXPECT_EQ(filled, nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::NetworkError);

    online = true;  // the connection is asked at the end of each load, not remembered
    net->load(AdFormat::Rewarded, "unit", {}, [&](const AdCreative* c, std::optional<AdError> e) {
        filled = c;
        error = e;
    });
    play(0.6);
    // The callback overwrites both variables on each answer, so nothing is left over from the
    // failed load.
    EXPECT_NE(filled, nullptr);
    EXPECT_FALSE(error);
}

TEST_F(AdsPlatformTest, ALoadWithoutAnAdUnitIsAnInvalidRequest) {
    std::optional<AdError> error;
    // The connection is up and the failure rate is 0, so the empty ad unit is the only reason to
    // fail.
    net->load(AdFormat::Banner, "", {},
              [&](const AdCreative*, std::optional<AdError> e) { error = e; });
    play(0.6);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::InvalidRequest);
}

TEST_F(AdsPlatformTest, KeywordsPickMatchingCreativesAndTheRotationVariesThem) {
    std::vector<std::string> served;
    AdRequest chai{{"chai"}};
    AdRequest unknown{{"no-such-word"}};
    for (int i = 0; i < 3; ++i)
        net->load(AdFormat::Banner, "unit", chai, [&](const AdCreative* c, std::optional<AdError>) {
            // The creative is used unchecked because quick() sets the failure rate to 0, so these
            // loads are filled.
            served.push_back(c->advertiser);
        });
    play(0.6);
    ASSERT_EQ(served.size(), 3u);
    for (const std::string& s : served) EXPECT_EQ(s, "Terrace Tea Stall");

    served.clear();
    // A keyword that matches nothing does not fail the load but falls back to all the creatives.
    // As many loads as there are creatives make one full turn.
    for (size_t i = 0; i < ad_creatives().size(); ++i)
        net->load(
            AdFormat::Interstitial, "unit", unknown,
            [&](const AdCreative* c, std::optional<AdError>) { served.push_back(c->advertiser); });
    play(0.6);
    std::sort(served.begin(), served.end());
    // unique() finds only neighbouring duplicates, hence the sort before it; it returns the end
    // when there were none.
    EXPECT_EQ(std::unique(served.begin(), served.end()), served.end())
        << "every advertiser once in a full turn of the rotation";
}

TEST_F(AdsPlatformTest, InitialisationCompletesOnceAfterItsDelayAndMainLoopWorkWaitsAFrame) {
    int completed = 0, on_main = 0;
    net->initialize([&] {
        ++completed;
        // Queued from inside the completion callback, the hardest case: the work must still wait
        // and not run on the spot.
        net->run_on_main_thread([&] { ++on_main; });
        EXPECT_EQ(on_main, 0) << "main-loop work never runs inside the caller";
    });
    EXPECT_FALSE(net->initialized());
    // Initialisation takes 0.25 s, or 15 frames: 12 have run here and 18 after the next step.
    play(0.2);
    EXPECT_EQ(completed, 0);
    play(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(net->initialized());
    play(0.1);
    EXPECT_EQ(on_main, 1);
    play(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdsPlatformTest, ATestDeviceSeesItsAdsMarkedAsTestAds) {
    struct Case {
        std::vector<std::string> test_ids;
        const char* badge;
    };
    // The device of these runs goes by "SIMULATOR": listing it marks the ads, while a list with
    // only another device leaves the plain badge.
    for (const Case& c : {Case{{"SIMULATOR", "PHONE-1"}, "Test Ad"}, Case{{"PHONE-1"}, "Ad"}}) {
        RequestConfiguration config;
        config.test_device_ids = c.test_ids;
        net->set_request_configuration(config);
        BannerView banner("unit", AdSize::SmartBanner, AdPosition::Bottom);
        banner.load_ad({});
        play(0.6);
        ASSERT_TRUE(banner.visible());
        EXPECT_EQ(text_of("Ad_Banner/Ad_Badge/Ad_Badge_TXT"), c.badge);
        // The bar has to be gone before the next round, or text_of() could read the badge of the
        // old banner.
        banner.destroy();
        play(0.1);
    }
}

TEST_F(AdsPlatformTest, ASecondInstallKeepsTheFirstNetwork) {
    net->settings().load_seconds = 3;
    AdNetwork& again = AdNetwork::install(engine, quick());
    EXPECT_EQ(&again, net);
    // quick() asks for 0.5 s, so a value still at 3 shows that the second call's settings were
    // dropped.
    EXPECT_EQ(again.settings().load_seconds, 3);
    EXPECT_EQ(AdNetwork::current(), net);
}

TEST(AdNetworkLifetime, TheNetworkGoesWithItsEngineAndSurvivesSceneLoads) {
    {
        Engine engine;
        engine.register_scene("Next", [](Scene& s) { s.create("Thing"); });
        AdNetwork& net = AdNetwork::install(engine);
        EXPECT_EQ(AdNetwork::current(), &net);
        engine.load_scene_now("Next");
        engine.frames(2);
        EXPECT_EQ(AdNetwork::current(), &net);
        // The scene that was current at install time has been replaced, yet the network's object
        // is still found, so it does not belong to that scene.
        EXPECT_NE(engine.find("AdNetwork"), nullptr);
    }
    // The engine was destroyed at the end of the block above, and current() must not keep pointing
    // at a network that went with it.
    EXPECT_EQ(AdNetwork::current(), nullptr);
}

}  // namespace
