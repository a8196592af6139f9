// The fortune wheel as the home scene builds it: the spin's path, the stop, the
// prize of each stop angle and the payout timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "home/FortuneWheelManager.h"
#include "home/FreeCoin_Enable_Disable.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "scenes/art/shop_art.h"
#include "scenes/home_build.h"
#include "state/PrefKeys.h"

namespace {

// The index of each stop angle in the wheel's list of five.
enum Stop { k500 = 0, k100 = 1, kReel = 2, k200 = 3, kKite = 4 };

// Degrees folded into [0, 360).
float fold(float a) {
    // std::fmod keeps the sign of its first argument, so a negative angle stays negative here and
    // needs a full turn added: -3748 becomes -148 and then 212.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Smallest angle between two headings, degrees.
float gap(float a, float b) {
    float d = std::fabs(fold(a) - fold(b));
    // Two headings on either side of zero look far apart by plain subtraction. For 359.9 and 0.1
    // the difference is 359.8, while the shorter way round is 0.2.
    return std::min(d, 360.0f - d);
}

// Builds the wheel panel alone in a scene, on preferences kept in memory. The store is declared
// before the services scope that points at it, so it outlives that scope. The engine is held by
// pointer because it has to be made after the preferences are filled.
struct WheelTest : testing::Test {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    std::unique_ptr<eng::Engine> engine;
    FortuneWheelManager* wheel = nullptr;
    FreeCoin_Enable_Disable* freecoin = nullptr;

    // The preferences are written before the scene is built, so code that reads them while
    // starting finds country 1, 1000 coins and a single spin. Tests that need more spins raise the
    // count themselves.
    void SetUp() override {
        store.set_int(keys::IND_PAK_MODE_SELECT, 1);
        store.set_int(keys::TOTAL_COIN, 1000);
        store.set_int(keys::TOTAL_SPIN, 1);
        engine = std::make_unique<eng::Engine>();
        engine->register_scene("HomeScreen", [this](eng::Scene& s) {
            eng::Object& cam = s.create("Main Camera");
            eng::Object& ui = s.create("Home_UI");
            ui.add<eng::Canvas>(home_order::kMain);
            HomeBuild b{s, cam, ui};
            build_wheel_panel(b);
            // The build record is a local of this builder, so the pointer is copied to the fixture
            // before the record goes away.
            freecoin = b.freecoin;
        });
        engine->load_scene_now("HomeScreen");
        engine->frames(1);
        wheel = engine->find("FortuneWheelManager")->get<FortuneWheelManager>();
        ASSERT_NE(wheel, nullptr);
    }
    // The scene is torn down first, while the preference store and the services it runs on still
    // exist.
    void TearDown() override { engine.reset(); }

    // Seeds the engine so that the next spin picks stop `index`, then taps the wheel.
    void spin_to(int index) {
        // Tries seeds in turn on a separate generator, so the engine's own one is not advanced by
        // the search. This relies on TurnWheel making range(0, 5) its first draw after seeding;
        // another draw before it would land the wheel on a different stop. The index must be one
        // that range(0, 5) can give, or the loop never ends.
        for (uint64_t seed = 1;; ++seed) {
            eng::Random probe(seed);
            if (probe.range(0, 5) == index) {
                engine->rng().seed(seed);
                break;
            }
        }
        wheel->TurnWheel();
    }
    void frames(int n) { engine->frames(n); }
    float wheel_angle() const { return wheel->Circle->local_euler().z; }
    // The hierarchy check counts hidden parents too, so a label inside a closed panel is not shown
    // even when the label itself is active. A name that is not in the scene also gives false.
    bool shown(const char* name) const {
        eng::Object* o = engine->active_scene().find_any(name);
        return o && o->active_in_hierarchy();
    }
    void open_panel() { engine->active_scene().find_any("FortuneWheel_Can")->set_active(true); }
};

}  // namespace

// At t = 0.25 the terms are 0.005859375 - 0.05859375 + 0.15625 = 0.103515625. The curve is
// symmetric about its middle, so t = 0.75 gives one minus that value.
TEST(WheelEase, IsTheSmootherStepFromRestToRest) {
    struct Case {
        float t, s;
    };
    // 6t^5 - 15t^4 + 10t^3.
    for (Case c : {Case{0, 0}, {0.25f, 0.103515625f}, {0.5f, 0.5f}, {0.75f, 0.896484375f}, {1, 1}})
        EXPECT_FLOAT_EQ(FortuneWheelManager::Ease(c.t), c.s) << "t = " << c.t;
}

TEST(WheelPrizes, EachStopAngleNamesItsPrize) {
    using Kind = FortuneWheelManager::Prize::Kind;
    struct Case {
        int angle;
        Kind kind;
        int coins;
    };
    // Resting angles are negative because the wheel turns clockwise, and the 360 stop rests at 0.
    // The last two cases are no stops: -100 lies between two of them and 73 has the wrong sign.
    // Both must come out as a coin prize of nothing.
    for (Case c : {Case{-73, Kind::Coins, 500},
                   {-148, Kind::Coins, 100},
                   {-215, Kind::Reel, 0},
                   {-288, Kind::Coins, 200},
                   {0, Kind::Kite, 0},
                   {-100, Kind::Coins, 0},
                   {73, Kind::Coins, 0}}) {
        FortuneWheelManager::Prize p = FortuneWheelManager::Prize_Of(c.angle);
        EXPECT_EQ(p.kind, c.kind) << c.angle;
        EXPECT_EQ(p.coins, c.coins) << c.angle;
    }
}

TEST_F(WheelTest, ASpinMakesTenTurnsPlusTheStopAngleClockwise) {
    const float stops[] = {73, 148, 215, 288, 360};
    for (int i = 0; i < 5; ++i) {
        store.set_int(keys::TOTAL_SPIN, 1);
        // Cleared by hand because no frames run here to finish the previous spin. Otherwise the
        // flag left from the last round would satisfy the check after the tap.
        wheel->isStarted = false;
        spin_to(i);
        EXPECT_TRUE(wheel->isStarted);
        EXPECT_EQ(wheel->sectorsAngles, (std::vector<float>{73, 148, 215, 288, 360}));
        // Stop 73 gives -(73 + 3600) = -3673. The ten whole turns do not alter the heading, only
        // how far the wheel travels.
        EXPECT_FLOAT_EQ(wheel->finalAngle, -(stops[i] + 3600)) << i;
    }
}

TEST_F(WheelTest, EveryStopIsPickedAboutAFifthOfTheTime) {
    engine->rng().seed(7);
    std::map<float, int> seen;
    const int spins = 5000;
    // Exactly as many spins as taps, so the count must end at zero. No frames run in between: each
    // tap draws a new stop although the earlier spin has not finished.
    store.set_int(keys::TOTAL_SPIN, spins);
    for (int i = 0; i < spins; ++i) {
        wheel->TurnWheel();
        ++seen[wheel->finalAngle];
    }
    ASSERT_EQ(seen.size(), 5u);
    // Each stop is expected 1000 times, give or take 100. The standard deviation is about 28, so
    // the margin is wide, and the fixed seed makes every run draw the same sequence.
    for (auto [angle, n] : seen) EXPECT_NEAR(n, spins / 5, spins / 50) << angle;
    EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), 0);
}

TEST_F(WheelTest, TheWheelEasesOverSixSecondsAndRestsOnTheFinalAngle) {
    spin_to(k200);
    const float start = wheel->startAngle, end = wheel->finalAngle;
    EXPECT_EQ(start, 0.0f);
    frames(180);  // t = 0.5
    EXPECT_TRUE(wheel->isStarted);
    // The final angle is -3888, so halfway is -1944, a heading of 216. The comparison goes through
    // gap() because whole turns do not matter for where the wheel points.
    EXPECT_LT(gap(wheel_angle(), start + (end - start) * 0.5f), 0.05f);
    frames(179);
    EXPECT_TRUE(wheel->isStarted) << "still turning a frame before 6 s";
    frames(1);  // 6 s: t = 1
    EXPECT_FALSE(wheel->isStarted);
    EXPECT_FLOAT_EQ(wheel->currentLerpRotationTime, 6.0f);
    EXPECT_LT(gap(wheel_angle(), end), 0.05f);
    // The whole turns are dropped when the wheel stops: -3888 becomes -288. This is the angle the
    // prize table knows and the next spin starts from.
    EXPECT_FLOAT_EQ(wheel->startAngle, -288.0f);
    frames(30);
    EXPECT_LT(gap(wheel_angle(), end), 0.05f) << "the wheel stays where it stopped";
}

TEST_F(WheelTest, ASecondSpinStartsWhereTheFirstStopped) {
    store.set_int(keys::TOTAL_SPIN, 2);
    spin_to(k500);
    frames(360);
    ASSERT_FLOAT_EQ(wheel->startAngle, -73.0f);
    spin_to(k100);
    // The target does not depend on where the wheel stands: it is -(148 + 3600), not that amount
    // added to -73. The second spin therefore covers 3675 degrees.
    EXPECT_FLOAT_EQ(wheel->finalAngle, -3748.0f);
    frames(1);
    // After one frame t is 1/360 and the eased share about 0.0000002, less than a thousandth of a
    // degree of the 3675. A wheel that jumped back to zero first would be 73 degrees off.
    EXPECT_LT(gap(wheel_angle(), -73.0f), 0.05f) << "barely moved after one frame";
    frames(179);
    EXPECT_LT(gap(wheel_angle(), -73.0f + (-3748.0f + 73.0f) * 0.5f), 0.05f);
    frames(180);
    EXPECT_LT(gap(wheel_angle(), -3748.0f), 0.05f);
    EXPECT_FLOAT_EQ(wheel->startAngle, -148.0f);
}

TEST_F(WheelTest, WithoutSpinsTheWheelDoesNothing) {
    for (int spins : {0, -1}) {
        store.set_int(keys::TOTAL_SPIN, spins);
        // The button takes its state from the spin count during a frame, so one has to pass after
        // the preference changes.
        frames(1);
        EXPECT_FALSE(wheel->TurnButton->interactable());
        // Called directly, past the disabled button, to show that TurnWheel checks the count
        // itself. A count of -1 must stay as it is and not be lowered further.
        wheel->TurnWheel();
        EXPECT_FALSE(wheel->isStarted);
        EXPECT_EQ(wheel->finalAngle, 0.0f);
        EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), spins);
    }
}

TEST_F(WheelTest, ASpinCostsOneSpinAtOnceAndLocksBothButtonsWhileTurning) {
    store.set_int(keys::TOTAL_SPIN, 2);
    frames(1);
    EXPECT_TRUE(wheel->TurnButton->interactable());
    EXPECT_FLOAT_EQ(wheel->TurnButton->object().get<eng::Image>()->color.a, 1.0f);
    spin_to(k100);
    EXPECT_EQ(store.get_int(keys::TOTAL_SPIN), 1);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1000) << "a spin never costs coins";
    frames(1);
    EXPECT_FALSE(wheel->TurnButton->interactable());
    EXPECT_FALSE(wheel->close_BT->interactable());
    EXPECT_FLOAT_EQ(wheel->TurnButton->object().get<eng::Image>()->color.a, 0.5f);
    // With the frame above this makes 361, one past the stop at 360, when both buttons have been
    // released.
    frames(360);
    EXPECT_TRUE(wheel->TurnButton->interactable()) << "one spin left after the stop";
    EXPECT_TRUE(wheel->close_BT->interactable());
}

TEST_F(WheelTest, CoinsShowAtTheStopPopASecondLaterAndAreCreditedTwoSecondsAfterIt) {
    open_panel();
    spin_to(k500);
    // At 60 frames a second the stop falls on frame 360, the pop on 420 and the credit on 480. The
    // checks sit on the frames around these moments.
    frames(359);
    EXPECT_FALSE(shown("CoinsDeltaText"));
    frames(1);  // 6 s: the stop
    EXPECT_TRUE(shown("CoinsDeltaText"));
    EXPECT_EQ(wheel->CoinsDeltaText->text(), "+500");
    EXPECT_EQ(wheel->CurrentCoinsAmount, 500);
    frames(60);  // 7 s
    EXPECT_FALSE(shown("CoinsDeltaText"));
    EXPECT_TRUE(wheel->Get_REWARD_Anim->is_playing());
    EXPECT_EQ(wheel->Get_REWARD_Anim->object().get<eng::Text>()->text(), "+500");
    EXPECT_TRUE(wheel->Coin_Particle->playing());
    frames(59);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1000);
    frames(1);  // 8 s after the tap
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1500);
    frames(120);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1500) << "paid once";
}

TEST_F(WheelTest, ClosingThePanelRightAfterTheStopStillPays) {
    open_panel();
    spin_to(k200);
    // One frame past the stop the close button works again, while the credit is still almost two
    // seconds away. The 120 frames after the click pass frame 480, so the payout has to run on
    // with the panel hidden.
    frames(361);
    ASSERT_TRUE(wheel->close_BT->interactable());
    wheel->close_BT->click();
    EXPECT_FALSE(shown("FortuneWheel_Can"));
    frames(120);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1200);
}

// The country selects both the preference keys and the kite pictures. The kite flag has to agree
// with the stop, since the expected key, panel image and counter are chosen by it.
struct ItemCase {
    int country;
    int stop;
    bool kite;
};

struct WheelItemTest : WheelTest, testing::WithParamInterface<ItemCase> {};

TEST_P(WheelItemTest, TheLowestItemNotOwnedIsGrantedAndTheSelectionStays) {
    const ItemCase c = GetParam();
    store.set_int(keys::IND_PAK_MODE_SELECT, c.country);
    auto key = [&](int n) {
        return c.kite ? keys::KITE_BUY(n, c.country) : keys::REEL_BUY(n, c.country);
    };
    for (int n = 1; n <= 3; ++n) store.set_int(key(n), 1);
    // Owning 5 but not 4 leaves a gap that tells the rules apart: the lowest free item is 4, the
    // number owned plus one would be 5, and one past the highest would be 6.
    store.set_int(key(5), 1);
    store.set_int(keys::Selected_Kite_MODE(c.country), 2);
    store.set_int(keys::Selected_Reel_MODE(c.country), 3);
    open_panel();
    spin_to(c.stop);
    frames(360);
    EXPECT_EQ(store.get_int(key(4)), 1);
    for (int n = 6; n <= 15; ++n) EXPECT_EQ(store.get_int(key(n)), 0) << n;
    EXPECT_EQ(store.get_int(keys::Selected_Kite_MODE(c.country)), 2);
    EXPECT_EQ(store.get_int(keys::Selected_Reel_MODE(c.country)), 3);
    EXPECT_FALSE(wheel->TEMP_ENTER);
    EXPECT_TRUE(shown("Kite_Reel_Reward_Can"));
    EXPECT_EQ(shown("Kite_Img"), c.kite);
    EXPECT_EQ(shown("Reel_Img"), !c.kite);
    const auto& pictures = c.kite ? shop_art::kite_pictures(c.country) : shop_art::reel_pictures();
    eng::Object* img = c.kite ? wheel->Kite_Img : wheel->Reel_Img;
    // Pictures are counted from zero, so item 4 is at index 3. Kites have a set for each country,
    // while reels share one.
    EXPECT_EQ(img->get<eng::Image>()->texture, pictures[3]) << "the picture of item 4";
    // The wheel button's count saw the new item at once.
    EXPECT_EQ(c.kite ? freecoin->TEMP_Kite : freecoin->TEMP_Reel, 5);
    // An item pays no coins, whatever the last coin prize was.
    frames(180);
    // Frame 540 is well past frame 480, when a coin prize would have been credited.
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1000);
    EXPECT_FALSE(shown("CoinsDeltaText"));
}

INSTANTIATE_TEST_SUITE_P(Items, WheelItemTest,
                         testing::Values(ItemCase{1, kKite, true}, ItemCase{2, kKite, true},
                                         ItemCase{1, kReel, false}, ItemCase{2, kReel, false}));

TEST_F(WheelTest, ClosingTheItemPanelQuicklyDoesNotAlsoPayCoins) {
    store.set_int(keys::TOTAL_SPIN, 2);
    open_panel();
    spin_to(k100);  // a coin prize first, so an old amount is there to be paid
    frames(480);
    ASSERT_EQ(store.get_int(keys::TOTAL_COIN), 1100);
    spin_to(kKite);
    frames(360);
    ASSERT_TRUE(shown("Kite_Reel_Reward_Can"));
    engine->active_scene().find_any("Kite_Reel_Reward_Close")->get<eng::Button>()->click();
    EXPECT_FALSE(shown("Kite_Reel_Reward_Can"));
    // Three seconds from the stop, longer than the two a coin payout takes. The 100 from the first
    // spin must not be credited again.
    frames(180);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1100);
    EXPECT_EQ(store.get_int(keys::KITE_BUY(1, 1)), 1);
}

TEST_F(WheelTest, AnItemStopWithEveryItemOfThatKindOwnedPaysTwoHundredCoinsAndSaysWhy) {
    for (int n = 1; n <= 15; ++n) store.set_int(keys::KITE_BUY(n, 1), 1);
    open_panel();
    spin_to(kKite);
    // The fallback prize is shown at the stop and follows the usual coin timeline, so the 120
    // frames further down bring the credit.
    frames(360);
    EXPECT_FALSE(shown("Kite_Reel_Reward_Can"));
    EXPECT_FALSE(wheel->TEMP_ENTER);
    EXPECT_TRUE(shown("CoinsDeltaText"));
    EXPECT_EQ(wheel->CoinsDeltaText->text(), "+200");
    EXPECT_TRUE(shown("SoldOut_TXT"));
    EXPECT_EQ(wheel->SoldOut_TXT->text(), "ALL KITES OWNED!");
    // The kite stop must not hand out a reel in place of the missing kite.
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(store.get_int(keys::REEL_BUY(n, 1)), 0);
    frames(120);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 1200);
}

TEST_F(WheelTest, TheTopPrizeLabelShowsTheOpeningCoinAmount) {
    EXPECT_EQ(wheel->CurrentCoinsText->text(), std::to_string(wheel->CurrentCoinsAmount));
    EXPECT_EQ(wheel->PreviousCoinsAmount, wheel->CurrentCoinsAmount);
    EXPECT_EQ(wheel->TurnCost, 300);
}
