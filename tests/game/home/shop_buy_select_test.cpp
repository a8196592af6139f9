// The kite and reel shop as the home scene builds it: badges, pictures, selection,
// buying, the dialogs and the scroll to the chosen card.
#include <gtest/gtest.h>

#include <cmath>

#include "home/Kite_Buy_Select.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_particle_burst.h"
#include "scenes/home_build.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

// Builds the real shop panel in a small scene over an in-memory preference store and drives it as
// a player would. Tests set coins, ownership or selection in the store, press buttons by object
// name or call the shop directly, and then compare the store with the badges, highlights, dialogs
// and scroll offsets. Item numbers in names and keys run from 1 to 15, while the shop's vectors
// are indexed from 0. The store is the shared state: ownership badges and pictures follow it when
// the shop runs its check, the highlight as frames run.
struct ShopTest : testing::Test {
    // The store is declared before the services that point to it and before the engine, so it is
    // destroyed last.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    Kite_Buy_Select* shop = nullptr;
    eng::Object* panel = nullptr;

    void SetUp() override {
        // The defaults have to be in the store before the scene loads, since the tests expect the
        // shop to come up with item 1 owned and selected.
        First_Run_Defaults(store);
        // The builder runs inside load_scene_now() and fills shop and panel; both point at objects
        // of that scene.
        engine.register_scene("Shop", [this](eng::Scene& s) {
            eng::Object& cam = s.create("Main Camera");
            eng::Object& ui = s.create("Home_UI");
            ui.add<eng::Canvas>(home_order::kMain);
            HomeBuild b{s, cam, ui};
            build_shop_panel(b);
            shop = b.shop;
            panel = ui.find_child("KiteSelect_Can");
        });
        engine.load_scene_now("Shop");
        // The shop opened, as the home screen's inventory button does.
        if (panel) panel->set_active(true);
        engine.frames(1);
    }

    int coins() const { return store.get_int(keys::TOTAL_COIN); }
    // Which badges of a tab are shown, as a string of 0/1 in item order.
    static std::string shown(const std::vector<eng::Object*>& objs) {
        std::string s;
        // This reads the object's own active flag, so a badge counts as shown whatever the state
        // of its parents.
        for (eng::Object* o : objs) s += o->active_self() ? '1' : '0';
        return s;
    }
    // Presses a button found by its object name, expects an empty result string from the press,
    // and runs one frame so that per-frame updates have followed before the caller looks. A failed
    // lookup ends only this helper, and the calling test goes on.
    void press(const std::string& name) {
        eng::Object* o = engine.find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(eng::press_button(*o), "") << name;
        engine.frames(1);
    }
    static bool dialog_open(eng::Object* can) { return can && can->active_self(); }
};

}  // namespace

TEST_F(ShopTest, FreshInstallOwnsAndSelectsTheFirstKiteAndReelOnly) {
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Kite_BTN_Obj.size(), 15u);
    ASSERT_EQ(shop->Reel_BTN_Obj.size(), 15u);
    // A buy badge marks an item that is not owned, so the one owned item gives the only 0. The
    // selection frames work the other way round.
    const std::string first_owned = "0" + std::string(14, '1');
    EXPECT_EQ(shown(shop->Kite_Buy_BTN), first_owned);
    EXPECT_EQ(shown(shop->Reel_Buy_BTN), first_owned);
    const std::string first_selected = "1" + std::string(14, '0');
    EXPECT_EQ(shown(shop->SelectedKite_Obj), first_selected);
    EXPECT_EQ(shown(shop->SelectedReel_Obj), first_selected);
    for (int i = 0; i < 15; ++i) {
        // The selected card stands out in two ways, a scale of 1.03 and an enabled shine; the
        // other cards rest at 1.0 with the shine off.
        const float want = i == 0 ? 1.03f : 1.0f;
        EXPECT_FLOAT_EQ(shop->Kite_BTN_Obj[i]->local_scale().x, want) << i;
        EXPECT_EQ(shop->Kite_BTN_Obj[i]->get<eng::ShineEffect>()->enabled(), i == 0) << i;
        EXPECT_FLOAT_EQ(shop->Reel_BTN_Obj[i]->local_scale().x, want) << i;
        EXPECT_EQ(shop->Kite_Buy_Value_TXT[i]->text(), std::to_string(shop->Kite_Buy_Value[i]));
        EXPECT_EQ(shop->Reel_Buy_Value_TXT[i]->text(), std::to_string(shop->Reel_Buy_Value[i]));
        EXPECT_EQ(shop->Kite_Img[i]->texture, shop->Kite_Texture_Img_India[i]) << i;
        EXPECT_EQ(shop->Reel_RawImg[i]->texture, shop->Reel_Texture_Img_India[i]) << i;
    }
    // The prices climb: every item dearer than the one before it.
    for (int i = 2; i < 15; ++i) {
        // The comparison starts at index 2, so the price of the first item, which is owned from
        // the start, is left out.
        EXPECT_GT(shop->Kite_Buy_Value[i], shop->Kite_Buy_Value[i - 1]);
        EXPECT_GT(shop->Reel_Buy_Value[i], shop->Reel_Buy_Value[i - 1]);
        EXPECT_LT(shop->Reel_Buy_Value[i], shop->Kite_Buy_Value[i]);
    }
}

TEST_F(ShopTest, ScrollTableBringsTheSelectionIntoView) {
    struct Case {
        int selection;
        float target;
    };
    // Selections outside 1 to 15 scroll to 0, as do the first two cards. From card 3 at -200 the
    // steps are 350 a card: 7 gives -1600 and 9 gives -2300 in the tests below. Card 13 would come
    // to -3700 by that step but already shares the end position, -3850, with 14 and 15.
    const Case cases[] = {{0, 0},      {1, 0},      {2, 0},      {3, -200},
                          {13, -3850}, {14, -3850}, {15, -3850}, {16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_FLOAT_EQ(Kite_Buy_Select::Scroll_Target(c.selection), c.target);
        // Start from the far side, so every case has a distance to travel.
        shop->Kite_Panel_Scroll->set_offsets({c.target < -1000 ? 0.0f : -3850.0f, 30},
                                             shop->Kite_Panel_Scroll->offset_max());
        store.set_int(keys::Selected_Kite_MODE(1), c.selection);
        // Index 1 scrolls the kite strip by the kite selection; index 2, used in the next test,
        // does the same for the reels.
        shop->Kite_reel_Scroll_Index = 1;
        shop->Selected_Kite_Reel_Animation();
        // The flag is true while the strip is travelling and has to drop by itself once it
        // arrives.
        EXPECT_TRUE(shop->isnextpress);
        EXPECT_FLOAT_EQ(shop->lft_riht, c.target);
        // Both strips get the right offset at once.
        EXPECT_FLOAT_EQ(shop->Kite_Panel_Scroll->offset_max().x, c.target + 3850);
        EXPECT_FLOAT_EQ(shop->Reel_Panel_Scroll->offset_max().x, c.target + 3850);
        engine.frames(90);
        EXPECT_FALSE(shop->isnextpress);
        EXPECT_NEAR(shop->Kite_Panel_Scroll->offset_min().x, c.target, 10);
        EXPECT_NEAR(shop->Kite_Panel_Scroll->offset_min().y, 0, 1);
        EXPECT_FLOAT_EQ(shop->Kite_Panel_Scroll->offset_max().x, c.target + 3850);
    }
}

TEST_F(ShopTest, ReelTabScrollsTheReelStripToTheChosenReel) {
    // The two selections differ on purpose: reading the kite key by mistake would give -200
    // instead of -2300.
    store.set_int(keys::Selected_Kite_MODE(1), 3);
    store.set_int(keys::Selected_Reel_MODE(1), 9);
    shop->Kite_reel_Scroll_Index = 2;
    shop->Selected_Kite_Reel_Animation();
    EXPECT_FLOAT_EQ(shop->lft_riht, -2300);
    // One frame covers a sixth of the way (frame time 1/60 s x 10).
    engine.frames(1);
    // A sixth of -2300 is about -383, and the kite strip has to stay at 0 meanwhile.
    EXPECT_NEAR(shop->Reel_Panel_Scroll->offset_min().x, -2300.0f / 6, 1);
    EXPECT_FLOAT_EQ(shop->Kite_Panel_Scroll->offset_min().x, 0);
    engine.frames(90);
    EXPECT_NEAR(shop->Reel_Panel_Scroll->offset_min().x, -2300, 10);
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesNothingAndSelects) {
    struct Case {
        bool kite;
        int n;
    };
    // One item of each kind, the reel being the last in its list. Both passes share one store, so
    // the coins are set again for each.
    for (const Case c : {Case{true, 2}, Case{false, 15}}) {
        SCOPED_TRACE(c.n);
        const int price = (c.kite ? shop->Kite_Buy_Value : shop->Reel_Buy_Value)[c.n - 1];
        // The balance equals the price, the edge at which a purchase must still go through.
        store.set_int(keys::TOTAL_COIN, price);
        press((c.kite ? "Kite_BTN_Obj_" : "Reel_BTN_Obj_") + std::to_string(c.n));
        ASSERT_TRUE(dialog_open(shop->Buy_Confirm_Can));
        EXPECT_FALSE(dialog_open(shop->Not_EnoughCoin_Can));
        // One yes button serves both kinds; the item bought is the one tapped last.
        press("BT_Kite_BUY_YES");
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(store.get_int(c.kite ? keys::KITE_BUY(c.n, 1) : keys::REEL_BUY(c.n, 1)), 1);
        EXPECT_EQ(store.get_int(c.kite ? keys::Selected_Kite_MODE(1) : keys::Selected_Reel_MODE(1)),
                  c.n);
        EXPECT_FALSE(dialog_open(shop->Buy_Confirm_Can));
        const auto& badges = c.kite ? shop->Kite_Buy_BTN : shop->Reel_Buy_BTN;
        // Buying hides the badge and moves the selection in the same step, so item 1 loses its
        // frame.
        EXPECT_FALSE(badges[c.n - 1]->active_self());
        const auto& frames = c.kite ? shop->SelectedKite_Obj : shop->SelectedReel_Obj;
        EXPECT_TRUE(frames[c.n - 1]->active_self());
        EXPECT_FALSE(frames[0]->active_self());
        // The burst throws the bought item's picture.
        const auto& pics = c.kite ? shop->Kite_Texture_Img_India : shop->Reel_Texture_Img_India;
        EXPECT_EQ(shop->Buy_Obj_Particle->texture, pics[c.n - 1]);
        EXPECT_TRUE(shop->Buy_Obj_Particle->playing());
    }
}

TEST_F(ShopTest, NotEnoughCoinsOpensTheNoticeAndChangesNothing) {
    struct Case {
        bool kite;
        int n;
    };
    for (const Case c : {Case{true, 2}, Case{true, 15}, Case{false, 4}}) {
        SCOPED_TRACE(c.n);
        const int price = (c.kite ? shop->Kite_Buy_Value : shop->Reel_Buy_Value)[c.n - 1];
        // One coin short is the closest refusal there is, and it fixes the number expected in the
        // message.
        store.set_int(keys::TOTAL_COIN, price - 1);
        press((c.kite ? "Kite_BTN_Obj_" : "Reel_BTN_Obj_") + std::to_string(c.n));
        EXPECT_TRUE(dialog_open(shop->Not_EnoughCoin_Can));
        EXPECT_FALSE(dialog_open(shop->Buy_Confirm_Can));
        // The notice names the shortfall.
        eng::Object* msg = engine.find("Not_EnoughCoin_Message_TXT");
        ASSERT_NE(msg, nullptr);
        EXPECT_NE(msg->get<eng::Text>()->text().find("need 1 more"), std::string::npos);
        // A yes from elsewhere buys nothing either.
        shop->BT_Kite_BUY_YES();
        EXPECT_EQ(coins(), price - 1);
        EXPECT_EQ(store.get_int(c.kite ? keys::KITE_BUY(c.n, 1) : keys::REEL_BUY(c.n, 1)), 0);
        // Both selections still hold the first-run value, 1.
        EXPECT_EQ(store.get_int(keys::Selected_Kite_MODE(1)), 1);
        EXPECT_EQ(store.get_int(keys::Selected_Reel_MODE(1)), 1);
        // Closing the notice also makes the next case prove that it opens again.
        press("Not_EnoughCoin_OK");
        EXPECT_FALSE(dialog_open(shop->Not_EnoughCoin_Can));
    }
}

TEST_F(ShopTest, LateOrRepeatedConfirmationChangesNothing) {
    // Index 4 is item 5. With three times the price in hand, one purchase leaves two prices; a
    // second charge would be affordable and would leave only one.
    const int price = shop->Kite_Buy_Value[4];
    // A second yes on an item just bought.
    store.set_int(keys::TOTAL_COIN, price * 3);
    press("Kite_BTN_Obj_5");
    press("BT_Kite_BUY_YES");
    ASSERT_EQ(coins(), price * 2);
    // The last tap still refers to item 5, which is owned by now, so this call must not charge for
    // it again.
    shop->BT_Kite_BUY_YES();
    EXPECT_EQ(coins(), price * 2);
    EXPECT_EQ(store.get_int(keys::KITE_BUY(5, 1)), 1);

    // Coins spent elsewhere while the confirmation was open: it stays open, nothing moves.
    press("Kite_BTN_Obj_6");
    ASSERT_TRUE(dialog_open(shop->Buy_Confirm_Can));
    // The balance was enough when the dialog opened and is one short at the yes, so it has to be
    // checked again at that moment.
    store.set_int(keys::TOTAL_COIN, shop->Kite_Buy_Value[5] - 1);
    press("BT_Kite_BUY_YES");
    EXPECT_TRUE(dialog_open(shop->Buy_Confirm_Can));
    EXPECT_EQ(coins(), shop->Kite_Buy_Value[5] - 1);
    EXPECT_EQ(store.get_int(keys::KITE_BUY(6, 1)), 0);
    // The selection stays at item 5 from the purchase above.
    EXPECT_EQ(store.get_int(keys::Selected_Kite_MODE(1)), 5);

    // A last tap of a kind the shop does not know buys nothing.
    store.set_int(keys::TOTAL_COIN, 100000);
    // The balance is set high so that a missing purchase is not put down to a lack of coins.
    shop->Click_Index = 3;
    shop->BT_Kite_BUY_YES();
    EXPECT_EQ(coins(), 100000);
}

TEST_F(ShopTest, TappingAnOwnedItemSelectsItWithoutADialog) {
    // Ownership goes straight into the store and no check is run, so the tap has to consult the
    // store and not the badge on screen.
    store.set_int(keys::KITE_BUY(7, 1), 1);
    press("Kite_BTN_Obj_7");
    EXPECT_EQ(store.get_int(keys::Selected_Kite_MODE(1)), 7);
    EXPECT_FALSE(dialog_open(shop->Buy_Confirm_Can));
    EXPECT_FALSE(dialog_open(shop->Not_EnoughCoin_Can));
    // A tap on an owned card also sets the scroll target: four cards past card 3, so -200 - 4 x
    // 350 = -1600.
    EXPECT_FLOAT_EQ(shop->lft_riht, -1600);
    EXPECT_TRUE(shop->SelectedKite_Obj[6]->active_self());
    EXPECT_FLOAT_EQ(shop->Kite_BTN_Obj[6]->local_scale().x, 1.03f);
    EXPECT_FLOAT_EQ(shop->Kite_BTN_Obj[0]->local_scale().x, 1.0f);
    EXPECT_FALSE(shop->Kite_BTN_Obj[0]->get<eng::ShineEffect>()->enabled());
}

TEST_F(ShopTest, AfterACountryChangeTheNextCheckShowsTheOtherInventory) {
    // This one balance pays for both purchases in the test, kite 3 here and reel 2 at the end.
    store.set_int(keys::TOTAL_COIN, 5000);
    press("Kite_BTN_Obj_3");
    press("BT_Kite_BUY_YES");
    ASSERT_FALSE(shop->Kite_Buy_BTN[2]->active_self());
    // Country 2 owns a different set.
    store.set_int(keys::IND_PAK_MODE_SELECT, 2);
    store.set_int(keys::KITE_BUY(9, 2), 1);
    store.set_int(keys::REEL_BUY(4, 2), 1);
    store.set_int(keys::Selected_Kite_MODE(2), 9);
    // Nothing follows until the next check.
    EXPECT_FALSE(shop->Kite_Buy_BTN[2]->active_self());
    shop->check_Buy_Or_Not();
    // The zeros are at items 1 and 9. Item 9 was set above; item 1 is owned in this country as
    // well without the test setting it. The reels likewise show 1 and 4.
    EXPECT_EQ(shown(shop->Kite_Buy_BTN), "011111110111111");
    EXPECT_EQ(shown(shop->Reel_Buy_BTN), "011011111111111");
    for (int i = 0; i < 15; ++i) {
        // Kites and reels take their second picture set from differently named lists, Pakistan for
        // kites and China for reels.
        EXPECT_EQ(shop->Kite_Img[i]->texture, shop->Kite_Texture_Img_Pakistan[i]) << i;
        EXPECT_EQ(shop->Reel_RawImg[i]->texture, shop->Reel_Texture_Img_China[i]) << i;
    }
    // The highlight is looked at only after a frame, whereas the badges and pictures above were
    // right as soon as the check returned.
    engine.frames(1);
    EXPECT_TRUE(shop->SelectedKite_Obj[8]->active_self());
    EXPECT_FALSE(shop->SelectedKite_Obj[2]->active_self());
    // A purchase runs the check too: back to country 1, buying there shows its own badges.
    store.set_int(keys::IND_PAK_MODE_SELECT, 1);
    press("Reel_BTN_Obj_2");
    press("BT_Kite_BUY_YES");
    // Zeros at items 1 and 3: the kite bought in country 1 at the beginning is still owned, and
    // kite 9 of country 2 no longer shows.
    EXPECT_EQ(shown(shop->Kite_Buy_BTN), "010111111111111");
    EXPECT_EQ(shown(shop->Reel_Buy_BTN), "001111111111111");
    EXPECT_EQ(shop->Buy_Obj_Particle->texture, shop->Reel_Texture_Img_India[1]);
    EXPECT_EQ(shop->Kite_Img[0]->texture, shop->Kite_Texture_Img_India[0]);
}

TEST_F(ShopTest, DamagedSelectionIsSkippedByTheHighlightAndScrollsHome) {
    // 0 and 16 lie just outside the valid range on either side, and -3 covers a negative value.
    for (int bad : {0, 16, -3}) {
        SCOPED_TRACE(bad);
        store.set_int(keys::Selected_Kite_MODE(1), bad);
        engine.frames(1);
        // The last good highlight stays; nothing is read past the strip.
        EXPECT_EQ(shown(shop->SelectedKite_Obj), "1" + std::string(14, '0'));
        shop->Selected_Kite_Reel_Animation();
        // An out-of-range selection has the target 0, as in the scroll table above.
        EXPECT_FLOAT_EQ(shop->lft_riht, 0);
    }
}

TEST_F(ShopTest, TheUnboundVideoOperationPaysFiveHundredAtOnce) {
    store.set_int(keys::TOTAL_COIN, 20);
    // The reward is added within the call itself, 20 + 500 = 520, with no frame run in between.
    shop->WatchVideo_TO_FreeCoin();
    EXPECT_EQ(coins(), 520);
    // The shop's video button asks the home screen for a real video instead.
    eng::Object* video = engine.find("BT_FreeCoin_1");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->find_child("FreeCoin_TIMER_TXT1"), nullptr);
    EXPECT_NE(video->find_child("FreeCoin_TIMER_TXT1")->get<eng::Text>(), nullptr);
}
