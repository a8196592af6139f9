// The lobby's names, avatars, connection and the guarded online buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/LobbyManager.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

// Records what the lobby asks of the service; connected only when told.
class RecordingClient : public eng::OfflineClient {
  public:
    bool is_connected = false;
    int connects = 0;
    std::vector<eng::NetProperties> published;
    bool connected() const override { return is_connected; }
    // Reports success but leaves is_connected alone, so the lobby goes on seeing no connection
    // until the test sets the flag, and repeated attempts can be counted.
    bool connect() override {
        ++connects;
        return true;
    }
    int lobby_joins = 0;
    // Counting the request is enough to show that a search went ahead; the false answer means no
    // lobby is ever entered.
    bool join_lobby() override {
        ++lobby_joins;
        return false;
    }
    void set_player_properties(int, const eng::NetProperties& changes) override {
        // The player number is dropped, and each change set is kept whole in the order it was
        // sent, which lets last() look from the newest back.
        published.push_back(changes);
    }
    // The latest change set that carries `key`, or nullptr.
    const eng::NetProperties* last(const std::string& key) const {
        // The result points into the list, so it holds only until another change set is added or
        // the list is cleared.
        for (auto it = published.rbegin(); it != published.rend(); ++it)
            if (it->has(key)) return &*it;
        return nullptr;
    }
};

// The order of the members matters: the scope takes the addresses of the store and the client, so
// they come before it, and the engine comes last so that its objects are destroyed while the
// services still exist.
struct LobbyTest : testing::Test {
    eng::MemoryPrefStore store;
    RecordingClient client;
    eng::ServicesScope services{{.prefs = &store, .multiplayer = &client}};
    eng::Engine engine;
    LobbyManager* lobby = nullptr;
    eng::InputField* name_in = nullptr;
    eng::InputField* settings_in = nullptr;
    eng::Object* enter_name = nullptr;
    eng::Object* dialog = nullptr;
    eng::Text* message = nullptr;
    // Markers of the lobby and the settings dialog, each under its own avatar button.
    std::vector<eng::Object*> glow, glow_settings;

    // Builds four buttons with one marker under each. Names count from 1 and the list from 0, so
    // the marker of avatar 3 is out[2], and its parent is the button whose scale lit() checks.
    std::vector<eng::Object*> markers(const std::string& prefix) {
        std::vector<eng::Object*> out;
        for (int i = 1; i <= 4; ++i) {
            eng::Object& button = engine.create(prefix + "_BT_" + std::to_string(i));
            out.push_back(&engine.create(prefix + std::to_string(i), &button));
        }
        return out;
    }

    // The lobby as the scene builds it: inactive while its references are set.
    void build() {
        eng::Object& o = engine.create("LobbyManager");
        o.set_active(false);
        lobby = &o.add<LobbyManager>();
        name_in = &engine.create("PlayerNameInput").add<eng::InputField>();
        settings_in = &engine.create("PlayerNameInput_SettingDialog").add<eng::InputField>();
        enter_name = &engine.create("Login_EnterName_Can");
        dialog = &engine.create("Valid_Info_Dialog");
        // The dialog starts hidden, so finding it active later means the lobby opened it.
        dialog->set_active(false);
        message = &engine.create("Valid_info_TXT", dialog).add<eng::Text>();
        glow = markers("Selected_PlyerGlow_");
        glow_settings = markers("Selected_PlyerGlow_SettingDialog_");
        lobby->PlayerNameInput = name_in;
        lobby->PlayerNameInput_SettingDialog = settings_in;
        lobby->EnterNameObj = enter_name;
        lobby->Valid_Info_Dialog = dialog;
        lobby->Valid_info_TXT = message;
        lobby->Selected_PlyerGlow = glow;
        lobby->Selected_PlyerGlow_SettingDialog = glow_settings;
        // Switching the object on runs the lobby's enable step at once, without a frame. That step
        // reads the name and the avatar from the store, so a test must store such values before it
        // calls build().
        o.set_active(true);
    }

    // The avatar (1-based) whose markers are lit in both sets, checking the sets agree.
    int lit() const {
        // The result is 0 when no marker is lit. Besides the two sets agreeing, each lit marker
        // must have its button at scale 1.2 and each unlit one at 1, so a button that stays
        // enlarged after a change fails here too.
        int found = 0;
        for (size_t i = 0; i < glow.size(); ++i) {
            const bool on = glow[i]->active_self();
            EXPECT_EQ(on, glow_settings[i]->active_self()) << "marker " << i + 1;
            EXPECT_FLOAT_EQ(glow[i]->parent()->local_scale().x, on ? 1.2f : 1.0f);
            EXPECT_FLOAT_EQ(glow_settings[i]->parent()->local_scale().x, on ? 1.2f : 1.0f);
            if (on) {
                EXPECT_EQ(found, 0) << "two avatars lit";
                found = static_cast<int>(i) + 1;
            }
        }
        return found;
    }
};

TEST_F(LobbyTest, FirstEnableStoresTheDefaultAvatarOnceAndBringsTheStoredNameBack) {
    store.set_string(keys::MAIN_Player_NAME, "Meera");
    build();
    // Nothing was stored for the avatar, so the enable step writes 3 and then marks the default as
    // done with 100. The stored name also leads to one connection attempt, before any frame has
    // run.
    EXPECT_EQ(store.get_int(keys::Selected_Avtar_ID), 3);
    EXPECT_EQ(store.get_int(keys::Avtar_DEFAULT_VALUE_SET_ONETIME), 100);
    EXPECT_EQ(lobby->Avtar_ID, 3);
    EXPECT_EQ(lit(), 3);
    EXPECT_EQ(name_in->text(), "Meera");
    EXPECT_EQ(settings_in->text(), "Meera");
    EXPECT_EQ(client.nickname(), "Meera");
    EXPECT_EQ(client.connects, 1);
}

TEST_F(LobbyTest, AStoredAvatarChoiceSurvivesTheFirstEnable) {
    // With the marker already at 100 the default of 3 is not written again, so the stored 2 stays.
    store.set_int(keys::Avtar_DEFAULT_VALUE_SET_ONETIME, 100);
    store.set_int(keys::Selected_Avtar_ID, 2);
    build();
    EXPECT_EQ(store.get_int(keys::Selected_Avtar_ID), 2);
    EXPECT_EQ(lit(), 2);
    EXPECT_EQ(client.connects, 0);  // no name, no connection yet
}

TEST_F(LobbyTest, AnEmptyOrBlankNameIsRefusedWithTheMessage) {
    build();
    for (const char* typed : {"", "   "}) {
        // The dialog is closed before each try; otherwise the second one would pass on the message
        // left by the first.
        dialog->set_active(false);
        name_in->set_text(typed);
        lobby->OnLoginButtonClicked();
        EXPECT_TRUE(dialog->active_self()) << '"' << typed << '"';
        EXPECT_EQ(message->text(), "PLEASE ENTER VALID DETAIL.");
        EXPECT_EQ(store.get_string(keys::MAIN_Player_NAME), "");
        EXPECT_EQ(store.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 0);
        EXPECT_TRUE(enter_name->active_self());
    }
}

TEST_F(LobbyTest, AValidFirstNameIsStoredMarkedAndPublishedWithAvatarAndCountry) {
    // A value other than 0 shows that the published country is taken from this key.
    store.set_int(keys::IND_PAK_MODE_SELECT, 2);
    build();
    name_in->set_text("Asha");
    lobby->OnLoginButtonClicked();
    EXPECT_EQ(store.get_string(keys::MAIN_Player_NAME), "Asha");
    EXPECT_EQ(store.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 100);
    EXPECT_EQ(client.nickname(), "Asha");
    // A lower bound, because the test does not fix how many attempts one login makes. The client
    // stays unconnected throughout, so the properties below are handed over without waiting for a
    // connection.
    EXPECT_GE(client.connects, 1);
    EXPECT_FALSE(enter_name->active_self());
    EXPECT_FALSE(dialog->active_self());
    EXPECT_EQ(settings_in->text(), "Asha");
    ASSERT_NE(client.last("Avtar"), nullptr);
    EXPECT_EQ(client.last("Avtar")->get_int("Avtar"), 3);
    ASSERT_NE(client.last("Country"), nullptr);
    EXPECT_EQ(client.last("Country")->get_int("Country"), 2);
    // A guest has no social id.
    ASSERT_NE(client.last("fb_id"), nullptr);
    EXPECT_EQ(client.last("fb_id")->get_string("fb_id", "unset"), "");
}

TEST_F(LobbyTest, ALaterNameLeavesTheFirstRunMarkerAlone) {
    // The value 7 is neither the 0 of a first run nor the 100 a first login writes, so an
    // overwrite would show.
    store.set_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW, 7);
    build();
    name_in->set_text("Kabir");
    lobby->OnLoginButtonClicked();
    EXPECT_EQ(store.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW), 7);
}

TEST_F(LobbyTest, TheSettingsNameNeedsThreeLettersOrMore) {
    store.set_string(keys::MAIN_Player_NAME, "Asha");
    build();
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The rows run in order on the same store: the two refused names leave "Asha" in place, then
    // three letters are just enough. After a refusal the login field and the nickname still carry
    // the stored name, not the typed one.
    for (Case c :
         {Case{"Ab", "Asha"}, Case{"", "Asha"}, Case{"Abi", "Abi"}, Case{"Zainab", "Zainab"}}) {
        settings_in->set_text(c.typed);
        lobby->BT_Setting_Back_OnSavePlayerName();
        EXPECT_EQ(store.get_string(keys::MAIN_Player_NAME), c.stored) << c.typed;
        EXPECT_EQ(name_in->text(), c.stored) << c.typed;
        EXPECT_EQ(client.nickname(), c.stored) << c.typed;
    }
}

TEST_F(LobbyTest, AvatarChoiceIsStoredAndMovesBothHighlights) {
    build();
    // The order ends on 1, so the call with 0 below must leave avatar 1 stored and lit.
    for (int id : {2, 4, 1}) {
        lobby->BT_Avtar_Index_SET(id);
        EXPECT_EQ(store.get_int(keys::Selected_Avtar_ID), id);
        EXPECT_EQ(lobby->Avtar_ID, id);
        EXPECT_EQ(lit(), id);
    }
    // Avatars count from 1: a 0 chooses nothing.
    lobby->BT_Avtar_Index_SET(0);
    EXPECT_EQ(store.get_int(keys::Selected_Avtar_ID), 1);
    EXPECT_EQ(lit(), 1);
}

TEST_F(LobbyTest, AvatarChoiceIsPublishedOnlyOnlineAndConnected) {
    build();
    struct Case {
        int online;
        bool connected;
        bool published;
    };
    for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        // last() searches the whole history, so what build() or an earlier row published has to go
        // first. The choice is 4 in each row, which shows that choosing the same avatar again
        // still publishes it.
        client.published.clear();
        store.set_int(keys::ONLINE_MODE, c.online);
        client.is_connected = c.connected;
        lobby->BT_Avtar_Index_SET(4);
        EXPECT_EQ(client.last("Avtar") != nullptr, c.published)
            << "online " << c.online << " connected " << c.connected;
    }
}

TEST_F(LobbyTest, TheConnectionIsCheckedEverySecondUntilItHolds) {
    build();
    // At 60 frames a second the first check falls on frame 60, not on 59. Each attempt leaves the
    // client unconnected, so 120 more frames add two, and once the flag is set three further
    // seconds add none.
    engine.frames(59);
    EXPECT_EQ(client.connects, 0);
    engine.frames(1);
    EXPECT_EQ(client.connects, 1);
    engine.frames(120);
    EXPECT_EQ(client.connects, 3);
    client.is_connected = true;
    engine.frames(180);
    EXPECT_EQ(client.connects, 3);
}

// Matchmaking and the private-room panel need a stored name and a live connection; the
// friend room needs a social login as well, so without one it opens nothing.
TEST_F(LobbyTest, OnlineButtonsNeedANameAndAConnection) {
    build();
    // The panel is not among the objects build() makes, so it is assigned here, after the lobby
    // was enabled.
    eng::Object& private_panel = engine.create("Create_Join_WithCode_Can");
    lobby->Create_Join_WithCode_Can = &private_panel;
    struct Case {
        const char* name;
        bool connected;
        bool opens;
    };
    // The first row lacks the name, the second the connection, and the third has both. Name, flag,
    // panel and counter are reset for each row, so no row passes on what another left.
    for (Case c : {Case{"", true, false}, Case{"Asha", false, false}, Case{"Asha", true, true}}) {
        store.set_string(keys::MAIN_Player_NAME, c.name);
        client.is_connected = c.connected;
        private_panel.set_active(false);
        client.lobby_joins = 0;
        lobby->SkipUserName();
        // Thirty frames are half a second, enough to pass the 0.3 s delay.
        engine.frames(30);  // the search asks for the lobby 0.3 s after the tap
        EXPECT_EQ(client.lobby_joins > 0, c.opens) << c.name << " " << c.connected;
        lobby->Create_Or_Join_PrivateRoom();
        EXPECT_EQ(private_panel.active_self(), c.opens) << c.name << " " << c.connected;
        // The calls above may have opened the dialog, so it is closed first; what shows afterwards
        // comes from the friend-room call alone.
        dialog->set_active(false);
        lobby->Room_Create_Code_FB_Login();
        EXPECT_FALSE(dialog->active_self());
    }
}

}  // namespace
