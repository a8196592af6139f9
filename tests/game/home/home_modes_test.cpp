// The mode buttons: what each writes for the router, the sound status it leaves,
// where it goes, and what an online button does without a network.
#include "game/home/home_fixture.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

constexpr int kUnchanged = -1;
// Values no button writes, so that a key left alone shows.
constexpr int kOldOnline = 7, kOldMode = 9, kOldRoom = 5;

enum class Then { Loading, LevelSelect, Lobby };

struct Mode_Case {
    const char* button;
    bool needs_connection;
    int online, mode, room;
    Sound_Manager::Status status;
    Then then;
};

std::ostream& operator<<(std::ostream& os, const Mode_Case& c) {
    return os << c.button;
}

class ModeButtons : public HomeTest, public testing::WithParamInterface<Mode_Case> {
  protected:
    void open_mode_select() {
        start();
        store.set_int(keys::ONLINE_MODE, kOldOnline);
        store.set_int(keys::MODE_SELECT, kOldMode);
        store.set_int(keys::OFFLINE_ROOM_JOIN, kOldRoom);
        // The status a button must change, whichever way.
        Sound_Manager::Find()->currentStatus = GetParam().status == Sound_Manager::Status::online
                                                   ? Sound_Manager::Status::Offline
                                                   : Sound_Manager::Status::online;
        ASSERT_EQ(press("BT_HomeScreen_Play"), "");
        ASSERT_TRUE(shown("ModeSelect_Can"));
    }
    // A tap on the row's card; the friends card is greyed without an account, so its
    // handler, which the account's login calls, is run as that login would.
    std::string tap(const Mode_Case& c) {
        if (std::string(c.button) != "BT_M_Mode_FB_Login") return press(c.button);
        eng::Object* card = engine->find(c.button);
        if (!card) return "no friends card";
        if (card->get<eng::Button>()->interactable()) return "the friends card is not greyed";
        HomeScreen::instance->BT_M_Mode_FB_Login();
        return "";
    }
};

TEST_P(ModeButtons, WriteTheirRowAndGoOn) {
    const Mode_Case c = GetParam();
    open_mode_select();
    ASSERT_EQ(tap(c), "");
    // Every key is written before the scene load or the lobby call.
    EXPECT_EQ(store.get_int(keys::ONLINE_MODE), c.online);
    EXPECT_EQ(store.get_int(keys::MODE_SELECT), c.mode == kUnchanged ? kOldMode : c.mode);
    EXPECT_EQ(store.get_int(keys::OFFLINE_ROOM_JOIN), c.room);
    EXPECT_EQ(Sound_Manager::Find()->currentStatus, c.status);
    EXPECT_FALSE(shown("No_Internet_Can"));
    engine->frames(1);
    EXPECT_EQ(went_to_loading(), c.then == Then::Loading);
    if (c.then == Then::LevelSelect) {
        EXPECT_TRUE(shown("LevelSelect_Can"));
        EXPECT_FALSE(shown("ModeSelect_Can"));
    }
    if (c.then == Then::Lobby) {
        EXPECT_FALSE(shown("LevelSelect_Can"));
    }
}

TEST_P(ModeButtons, WithoutANetworkOnlineButtonsWriteNothingAndSaySo) {
    const Mode_Case c = GetParam();
    net = eng::Reachability::NotReachable;
    open_mode_select();
    const Sound_Manager::Status before = Sound_Manager::Find()->currentStatus;
    ASSERT_EQ(tap(c), "");
    if (!c.needs_connection) {
        // The offline rows do not ask for a network.
        EXPECT_EQ(store.get_int(keys::ONLINE_MODE), c.online);
        EXPECT_FALSE(shown("No_Internet_Can"));
        return;
    }
    EXPECT_EQ(store.get_int(keys::ONLINE_MODE), kOldOnline);
    EXPECT_EQ(store.get_int(keys::MODE_SELECT), kOldMode);
    EXPECT_EQ(store.get_int(keys::OFFLINE_ROOM_JOIN), kOldRoom);
    EXPECT_EQ(Sound_Manager::Find()->currentStatus, before);
    EXPECT_TRUE(shown("No_Internet_Can"));
    EXPECT_TRUE(shown("ModeSelect_Can")) << "the player stays where he was";
    EXPECT_FALSE(went_to_loading());
    EXPECT_EQ(press("BT_No_Internet_OK"), "");
    EXPECT_FALSE(shown("No_Internet_Can"));
}

using S = Sound_Manager::Status;
INSTANTIATE_TEST_SUITE_P(
    Table, ModeButtons,
    testing::Values(Mode_Case{"BT_Classic_Mode", false, 0, 1, 0, S::Offline, Then::Loading},
                    Mode_Case{"BT_Tournament_Mode", false, 0, 2, 0, S::Offline, Then::LevelSelect},
                    Mode_Case{"BT_M_Mode_Offline", false, 0, kUnchanged, 0, S::Offline,
                              Then::Loading},
                    Mode_Case{"BT_M_Mode_Online", true, 1, 1, 0, S::online, Then::Lobby},
                    Mode_Case{"BT_M_Mode_PrivateRoom", true, 1, 1, 0, S::online, Then::Lobby},
                    Mode_Case{"BT_M_Mode_FB_Login", true, 1, 1, 0, S::online, Then::Lobby}));

}  // namespace
