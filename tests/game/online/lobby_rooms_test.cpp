// The lobby's rooms on a scripted client: what rooms it asks for, the room list with its
// sample rooms, the AI room preview's made-up opponent, and the cards' results.
#include <gtest/gtest.h>

#include "online/LobbyManager.h"
#include "online/PlayerListCustom.h"
#include "online/RoomListEntryPrefab.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/services.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/lobby_entries.h"
#include "state/PrefKeys.h"

namespace {

// A connected client that records the rooms asked for and can be given members.
class ScriptedClient : public eng::OfflineClient {
  public:
    // Keeps copies of what a create request carried, so a test can read the options after the
    // call. No room comes into being: in_room() goes by the member list alone.
    struct Created {
        std::string name;
        eng::RoomOptions options;
    };
    std::vector<Created> created;
    std::vector<eng::NetPlayer> members;
    bool connected() const override { return true; }
    bool create_room(const std::string& name, const eng::RoomOptions& o) override {
        created.push_back({name, o});
        return true;
    }
    // Membership follows from the list: a test enters a room by filling it and leaves by clearing
    // it.
    bool in_room() const override { return !members.empty(); }
    std::vector<eng::NetPlayer> players() const override { return members; }
    bool is_master_client() const override {
        // Only the local member's own flag counts. With no local member in the list the client is
        // not the master.
        for (const auto& m : members)
            if (m.is_local) return m.is_master;
        return false;
    }
    eng::NetPlayer local_player() const override {
        for (const auto& m : members)
            if (m.is_local) return m;
        return {};
    }
};

struct LobbyRooms : testing::Test {
    eng::MemoryPrefStore store;
    ScriptedClient client;
    eng::ServicesScope services{{.prefs = &store, .multiplayer = &client}};
    eng::Engine engine;
    LobbyManager* lobby = nullptr;
    eng::Object* list = nullptr;
    eng::Object* cards = nullptr;

    void SetUp() override {
        register_lobby_templates(engine);
        store.set_string(keys::MAIN_Player_NAME, "Ravi");
        eng::Object& o = engine.create("LobbyManager");
        // The lobby stays inactive while its lists, panels and templates are filled in, and is
        // activated at the end. Its start-up code then finds everything it needs, and the sample
        // rooms can be listed in the first frame.
        o.set_active(false);
        lobby = &o.add<LobbyManager>();
        lobby->selectPlayerList = {2, 4, 6, 8};
        lobby->selectTimeList = {2, 3, 5};
        lobby->selectPingList = {40, 60};
        eng::Object& outer = engine.create("Join_Room_Can");
        list = &engine.create("RoomListContent", &outer);
        lobby->RoomListContent = list;
        lobby->RoomListEntryPrefab = kRoomListEntryTemplate;
        cards = &engine.create("InsideRoomPanel");
        lobby->InsideRoomPanel = cards;
        lobby->PlayerListEntryPrefab = kPlayerListEntryTemplate;
        lobby->RoomNameInputField = &engine.create("RoomNameInputField").add<eng::InputField>();
        lobby->Valid_info_TXT = &engine.create("Valid_info_TXT").add<eng::Text>();
        o.set_active(true);
        engine.frames(1);
    }

    // Names of the visible rows in the order of the list, so front and back tell where a room is
    // placed.
    std::vector<std::string> row_names() const {
        std::vector<std::string> out;
        for (const auto& child : list->children())
            if (child->active_self()) out.push_back(child->name());
        return out;
    }
};

TEST_F(LobbyRooms, SampleRoomsAreListedFromTheStartAndStayWhenTheLobbyIsLeft) {
    ASSERT_FALSE(lobby->randomFiveRooms.empty());
    EXPECT_LE(lobby->randomFiveRooms.size(), 5u);
    EXPECT_EQ(row_names().size(), lobby->randomFiveRooms.size());
    const auto* entry = list->children().front()->get<RoomListEntryPrefab>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mode, Mode::offline);
    // The first entries of the player and time lists set up above are both 2, which gives one of
    // two players and two minutes.
    EXPECT_EQ(entry->PlayersNumber->text(), "1 / 2");  // one player, the first list values
    EXPECT_EQ(entry->TimeText->text(), "2 <size=25>min</size>");

    eng::RoomInfo room;
    room.name = "Kite Kings";
    room.player_count = 1;
    room.max_players = 4;
    lobby->on_room_list_update({room});
    engine.frames(1);
    ASSERT_EQ(row_names().size(), lobby->randomFiveRooms.size() + 1);
    // A real room is placed ahead of the sample rooms, not after them.
    EXPECT_EQ(row_names().front(), "RoomEntry_Kite Kings");

    // Leaving the lobby drops the real room's row, so the count falls back to the sample rooms
    // alone.
    lobby->on_left_lobby();
    engine.frames(1);
    EXPECT_EQ(row_names().size(), lobby->randomFiveRooms.size());
}

TEST_F(LobbyRooms, AFullRoomGoesToTheEndOfTheListAndOpensTheAiRoomPreview) {
    eng::RoomInfo full, open;
    full.name = "AAA Full";  // first by name, so it would lead the list
    full.player_count = full.max_players = 2;
    open.name = "BBB Open";
    open.player_count = 1;
    open.max_players = 2;
    lobby->on_room_list_update({full, open});
    engine.frames(3);
    ASSERT_FALSE(row_names().empty());
    // Last in the whole list, behind the sample rooms as well, although its name sorts first.
    EXPECT_EQ(row_names().back(), "RoomEntry_AAA Full");
    EXPECT_EQ(row_names().front(), "RoomEntry_BBB Open");

    eng::Object* row = list->find_child("RoomEntry_AAA Full");
    // A full room cannot be joined, so the click leads to the AI room: the preference is switched
    // on and a card for a made-up opponent appears.
    row->get<RoomListEntryPrefab>()->onButtonClick();
    EXPECT_EQ(store.get_int(keys::OFFLINE_ROOM_JOIN), 1);
    EXPECT_NE(cards->find_child("PlayerCard_Other"), nullptr) << "the preview's opponent";
}

TEST_F(LobbyRooms, NamedRoomsAreCheckedAndTheirPlayerCountClamped) {
    struct Case {
        const char* typed;
        int max_players;
        const char* message;  // "" when the room is made
        int made_with;
    };
    lobby->roonInfo.push_back(eng::RoomInfo{.name = "Taken"});
    // The zero-width case is longer than three characters as typed, but only A and B remain
    // visible, so it is refused like plain AB. The player count is held within 2 to 8: 1 is raised
    // to 2, 20 is lowered to 8, and 4 passes unchanged.
    for (Case c : {Case{"AB", 4, LobbyManager::Invalid_Detail, 0},
                   Case{"  A\u200bB  ", 4, LobbyManager::Invalid_Detail, 0},
                   Case{"Taken", 4, LobbyManager::Duplicate_Room_Name, 0},
                   Case{"Solo", 1, "", 2}, Case{"Crowd", 20, "", 8}, Case{"Four", 4, "", 4}}) {
        // The client's record and the message line are reset for each case, so one creation, or an
        // empty message, can only come from this click.
        client.created.clear();
        lobby->Valid_info_TXT->set_text("");
        lobby->RoomNameInputField->set_text(c.typed);
        lobby->selectMaxPlayer = c.max_players;
        lobby->OnCreateRoomButtonClicked();
        EXPECT_EQ(lobby->Valid_info_TXT->text(), c.message) << c.typed;
        ASSERT_EQ(client.created.size(), c.made_with ? 1u : 0u) << c.typed;
        if (c.made_with) {
            EXPECT_EQ(client.created[0].name, c.typed);
            EXPECT_EQ(client.created[0].options.max_players, c.made_with);
            EXPECT_TRUE(client.created[0].options.visible);
        }
    }
}

TEST_F(LobbyRooms, PrivateAndMatchmakingRoomsAreTwoPlayerRoomsOfTwoMinutes) {
    lobby->Room_Create_Code_2();
    ASSERT_EQ(client.created.size(), 1u);
    const auto& code = client.created[0];
    EXPECT_EQ(code.name.size(), 4u);
    // Four characters and at least 1000 means that a code never begins with a zero. The room is
    // not listed, so a friend gets in by the code alone.
    EXPECT_GE(std::stoi(code.name), 1000);
    EXPECT_FALSE(code.options.visible);
    EXPECT_EQ(code.options.max_players, 2);
    EXPECT_EQ(read_property(code.options.properties, room_props::currentRoomTime), 2);
    EXPECT_EQ(read_property(code.options.properties, room_props::MaxPingKey), 500);

    // A failed random join makes the client ask for a room of its own. It is the second entry
    // because the record was not cleared.
    lobby->on_join_random_failed(0, "none");
    ASSERT_EQ(client.created.size(), 2u);
    EXPECT_TRUE(client.created[1].name.starts_with("Room "));
    // Nine characters are the five of "Room " and four more.
    EXPECT_EQ(client.created[1].name.size(), 9u);
    EXPECT_TRUE(client.created[1].options.visible);
}

TEST_F(LobbyRooms, TheMadeUpOpponentComesFromTheOtherCountrysNames) {
    for (int country : {1, 2}) {
        store.set_int(keys::IND_PAK_MODE_SELECT, country);
        lobby->customRooms("Ravi", 3, country);
        engine.frames(1);
        const std::string name = store.get_string(keys::OFFLINE_AI_NAME);
        // Country 1 draws from the Pakistan list and country 2 from the India list, so the
        // opponent is from the other side.
        const auto& names = country == 1 ? lobby->playerNameRandomListPakistan
                                         : lobby->playerNameRandomListIndia;
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        const int avatar = store.get_int(keys::OFFLINE_AI_AVTAR_ID);
        EXPECT_GE(avatar, 0);
        EXPECT_LT(avatar, 4);
        eng::Object* other = cards->find_child("PlayerCard_Other");
        ASSERT_NE(other, nullptr);
        // The card has to show the very name that was stored in the preferences; drawing a second
        // one for the card would make the two disagree.
        EXPECT_EQ(other->find_child("PlayerNameText")->get<eng::Text>()->text(), name);
    }
}

TEST(LobbyNames, EachListHoldsFiftyDistinctNames) {
    LobbyManager lobby;
    for (const auto* list : {&lobby.playerNameRandomListIndia, &lobby.playerNameRandomListPakistan}) {
        std::vector<std::string> sorted = *list;
        // std::unique drops only equal neighbours, so the copy is sorted first. If it returns the
        // end, nothing was dropped and all names differ.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.size(), 50u);
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    }
    EXPECT_EQ(lobby.roomNameRandomList.size(), 25u);
}

// What a card shows as the last five results: the player's own history, the history a real
// opponent published (none when he published nothing), won-or-lost at random for the AI.
TEST_F(LobbyRooms, CardsShowTheirOwnersResults) {
    // Turns a card's five pictures back into result codes by finding each texture in the card's
    // own picture list. A texture that is not in the list gives -1, which none of the expectations
    // accept.
    const auto icons_of = [](eng::Object& card) {
        auto* c = card.get<PlayerListCustom>();
        std::vector<int> out;
        for (eng::Image* img : c->Last_5_Match) {
            int code = -1;
            for (size_t i = 0; i < c->Achieve_Result_Image.size(); ++i)
                if (img->texture == c->Achieve_Result_Image[i]) code = static_cast<int>(i);
            out.push_back(code);
        }
        return out;
    };
    // Matches 1 to 3 get 2, 1 and 2 by the odd-even rule, and 4 and 5 get 0. Written one after
    // another this is 21200.
    for (int k = 1; k <= 5; ++k) store.set_int(keys::MATCH_RESULT(k), k <= 3 ? (k % 2) + 1 : 0);
    EXPECT_EQ(Published_Match_Results(), "21200");

    eng::NetPlayer me{.actor = 1, .nickname = "Ravi", .is_local = true, .is_master = true};
    eng::NetPlayer rival{.actor = 2, .nickname = "Saima"};
    // A published history that is too short and ends in a character that is no result. The x and
    // the two missing places all have to read as 0, giving 1, 2, 0, 0, 0.
    put_property(rival.properties, player_props::MatchResults, std::string("12x"));
    eng::NetPlayer quiet{.actor = 3, .nickname = "Noor"};
    client.members = {me, rival, quiet};
    lobby->on_joined_room();
    engine.frames(1);
    std::vector<eng::Object*> made;
    for (const auto& child : cards->children())
        if (child->active_self()) made.push_back(child.get());
    // One card for each member, in the order of the list: the player, the rival with a history,
    // and the one who published nothing.
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(icons_of(*made[0]), (std::vector<int>{2, 1, 2, 0, 0}));
    EXPECT_EQ(icons_of(*made[1]), (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(icons_of(*made[2]), (std::vector<int>{0, 0, 0, 0, 0}));

    // Emptying the list takes the client out of the room before the AI preview is built.
    client.members.clear();
    lobby->customRooms("Ravi", 1, 1);
    engine.frames(1);
    eng::Object* ai = cards->find_child("PlayerCard_Other");
    ASSERT_NE(ai, nullptr);
    // The AI's results are random, so only their range is fixed: each place is a 1 or a 2, never
    // the 0 of an unplayed match.
    for (int code : icons_of(*ai)) EXPECT_TRUE(code == 1 || code == 2) << code;
}

}  // namespace
