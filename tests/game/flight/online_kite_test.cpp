// The rules of an online fight and of a respawn: who wins a patch, who goes on when two
// clients started the same one, and which launch slot a respawned player takes; and the kite
// messages a copy refuses.
#include <gtest/gtest.h>

#include <string>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "flight/kite_cut_detection_Online.h"
#include "flight_fixture.h"
#include "platform/net/network_view.h"

namespace {

TEST(OnlineCut, TiesGoToThePlayerWhoseLineWasEntered) {
    struct Case {
        float local, enemy;
        int patch_flag;
        bool wins;
    };
    const Case cases[] = {
        {10, 10, 1, true},  // nobody tapped: the line's owner keeps it
        {20.5f, 20.5f, 1, true}, {22, 20.5f, 1, true},
        {19, 20.5f, 1, false},   {10, 0, 1, true},  // the other never sent a strength
        {40, 10, 0, false},  // the flag was cleared by a message meanwhile: a loss
    };
    for (const Case& c : cases)
        EXPECT_EQ(kite_cut_detection_Online::Local_Player_Wins(c.local, c.enemy, c.patch_flag),
                  c.wins)
            << c.local << " vs " << c.enemy << " flag " << c.patch_flag;
}

// The argument says whether this client is the master. Both clients ask the same question with
// opposite answers, so exactly one of the two starts survives and the crossing is fought once.
TEST(OnlineCut, OfTwoClientsStartingOneCrossingOnlyTheMasterGoesOn) {
    EXPECT_TRUE(kite_cut_detection_Online::Keeps_Simultaneous_Start(true));
    EXPECT_FALSE(kite_cut_detection_Online::Keeps_Simultaneous_Start(false));
}

// l is the slot the player holds, o the slot of the other player and r the draw that decides
// between moving and staying. With slots 0 to 2 the free one is 3 - l - o, so holding 1 against 2
// moves the player to 0.
TEST(LaunchSlots, ARespawnedPlayerTakesTheSlotNeitherHoldsExceptOnAThree) {
    struct Case {
        int l, o;
        int slot, arrow, sent;      // r other than 3
        int kept_arrow, kept_sent;  // r = 3: the slot is kept
    };
    // In each row arrow and sent are opposites, and they follow the pair of slots after the
    // choice, not before it. The row {2, 1} moves to slot 0 against 1 and gets 0 and 1, just as
    // {0, 1} does when it keeps slot 0.
    const Case cases[] = {
        {0, 1, 2, 0, 1, 0, 1}, {0, 2, 1, 1, 0, 1, 0}, {1, 0, 2, 0, 1, 1, 0},
        {1, 2, 0, 1, 0, 1, 0}, {2, 0, 1, 1, 0, 0, 1}, {2, 1, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Draws on both sides of 3 are tried, so a rule such as "3 or more" would fail here.
        for (int r = 0; r <= 6; ++r) {
            const Player_Camera::Slot_Choice got = Player_Camera::Choose_Launch_Slot(c.l, c.o, r);
            EXPECT_TRUE(got.known);
            if (r == 3) {
                EXPECT_EQ(got.slot, c.l) << c.l << c.o;
                EXPECT_EQ(got.arrow_here, c.kept_arrow) << c.l << c.o;
                EXPECT_EQ(got.direction_sent, c.kept_sent) << c.l << c.o;
            } else {
                EXPECT_EQ(got.slot, c.slot) << c.l << c.o << " r " << r;
                EXPECT_EQ(got.arrow_here, c.arrow) << c.l << c.o;
                EXPECT_EQ(got.direction_sent, c.sent) << c.l << c.o;
            }
        }
    }
}

TEST(LaunchSlots, AnUnknownPairKeepsTheSlotAndSendsNoDirection) {
    // The pairs are two equal slots, then a slot above the range and one below it. The held slot
    // must come back unchanged even when it is itself out of range, as 3 and -1 are.
    for (auto [l, o] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 0}, std::pair{-1, 2}}) {
        const Player_Camera::Slot_Choice got = Player_Camera::Choose_Launch_Slot(l, o, 0);
        EXPECT_FALSE(got.known);
        EXPECT_EQ(got.slot, l);
    }
}

// A kite with a network view, as every copy in an online room has.
class KiteMessages : public FlightTest {
  protected:
    eng::Object* copy = nullptr;
    FlyingKite* k = nullptr;
    eng::NetworkView* view = nullptr;

    // The base set-up has to run first, as it makes the engine's systems and clears the shared
    // play state. Its own kite stays in the scene, so the copy is a second FlyingKite sharing the
    // same static strengths.
    void SetUp() override {
        FlightTest::SetUp();
        copy = &engine.create("Copy");
        view = &copy->add<eng::NetworkView>();
        view->view_id = 2001;
        k = &copy->add<FlyingKite>();
        step();
    }
    // The result tells only whether the method accepted the arguments. A message that its handler
    // then ignores still returns true, so the tests must look at the kite's fields as well.
    bool call(const std::string& method, std::vector<eng::RpcArg> args) {
        return view->invoke(method, args, eng::RpcInfo{});
    }
};

TEST_F(KiteMessages, TheLookOfAnotherViewChangesNothingHere) {
    ASSERT_TRUE(view->has_rpc("SendMyCurrentKite"));
    // The first argument names the view the message is about. 2002 is delivered but is not this
    // copy's 2001, so nothing may change.
    ASSERT_TRUE(call("SendDeadData", {eng::RpcArg::of(2002), eng::RpcArg::of(0.0f)}));
    EXPECT_FALSE(k->isDeath) << "another kite's death";
    ASSERT_TRUE(call("SendDeadData", {eng::RpcArg::of(2001), eng::RpcArg::of(0.0f)}));
    EXPECT_TRUE(k->isDeath);
    EXPECT_EQ(k->Health, 0);
}

TEST_F(KiteMessages, StrengthsOfAnUnknownKeyAreIgnored) {
    ASSERT_TRUE(call("SendKhech_Dhil_Data", {eng::RpcArg::of(25.0f), eng::RpcArg::of("Dhil")}));
    ASSERT_TRUE(call("SendKhech_Dhil_Data", {eng::RpcArg::of(31.0f), eng::RpcArg::of("Khech")}));
    // Keys are compared with their case: "dhil" is not "Dhil", so 99 must reach neither field and
    // 25 and 31 stay.
    ASSERT_TRUE(call("SendKhech_Dhil_Data", {eng::RpcArg::of(99.0f), eng::RpcArg::of("dhil")}));
    EXPECT_EQ(k->onDhil, 25.0f);
    EXPECT_EQ(k->onKhech, 31.0f);
}

TEST_F(KiteMessages, ACutCountsAtMostOnceInTwoSeconds) {
    Player_Camera::TotalKite_Cutting = 0;
    ASSERT_TRUE(call("UpdateScore", {}));
    ASSERT_TRUE(call("UpdateScore", {}));
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1) << "the same cut arriving twice";
    // 2.1 s is 105 steps of 0.02 s, just past the two seconds in which a repeat is dropped.
    seconds(2.1);
    ASSERT_TRUE(call("UpdateScore", {}));
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 2) << "a later cut counts";
}

// Val_Dhil and Val_Khech are static, so resetting one copy also puts the strengths of the local
// player's kite back to 10, besides clearing the copy's own death, patch flag and health.
TEST_F(KiteMessages, ACopyResetRestsTheProcessWideStrengths) {
    FlyingKite::Val_Dhil = 40;
    FlyingKite::Val_Khech = 25;
    k->isDeath = true;
    k->IS_KITE_PATCH = 1;
    k->Health = 0;
    ASSERT_TRUE(call("ResetDoori", {}));
    EXPECT_FALSE(k->isDeath);
    EXPECT_EQ(k->IS_KITE_PATCH, 0);
    EXPECT_EQ(k->Health, 100);
    EXPECT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_EQ(FlyingKite::Val_Khech, 10);
}

TEST_F(KiteMessages, APatchFlagArrivesForEveryClient) {
    ASSERT_TRUE(call("PatchData", {eng::RpcArg::of(1)}));
    EXPECT_EQ(k->IS_KITE_PATCH, 1);
    ASSERT_TRUE(call("PatchData", {eng::RpcArg::of(0)}));
    EXPECT_EQ(k->IS_KITE_PATCH, 0);
    // The flag is an int parameter and a float is not converted to it: invoke returns false.
    EXPECT_FALSE(call("PatchData", {eng::RpcArg::of(1.0f)})) << "a float is refused, not half-run";
}

}  // namespace
