// The AI room's controller: the opponent's looks and the rematch, the live score lines, the
// end board's winner, loser and tie, the match history, the rematch wait and the emoji.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "play/Offline_Room_Manager.h"
#include "play/Playarea.h"
#include "state/PlayState.h"
#include "state/PrefKeys.h"

namespace {

using Picture = Offline_Room_Manager::Picture;

// The pixels are white and the height is one whatever the argument, so the width is the only
// difference between two pictures.
Picture picture(int w) {
    return eng::Texture::make(w, 1, [](float, float) { return eng::Color{1, 1, 1, 1}; });
}

// A room controller with both board halves, the tie image, the hint arrows, the emoji bubble
// and the waiting panel, beside a Playarea of the AI room that holds ScorePart1/ScorePart2.
class OfflineRoomTest : public testing::Test {
  protected:
    // The order of these three members matters: the services point at the store, and the engine is
    // destroyed first, while both still exist.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;
    // Both pointers are set by make_room and refer to objects the engine owns. After another scene
    // is loaded they must not be used until make_room has run again.
    Offline_Room_Manager* room = nullptr;
    Playarea* play = nullptr;
    // Pictures told apart by their width.
    Picture winner_medal = picture(1), loser_medal = picture(2), profile = picture(3);
    // The position in the array is the avatar index the room looks up, so width 12 stands for
    // index 2.
    std::array<Picture, 4> avatars{picture(10), picture(11), picture(12), picture(13)};
    std::array<Picture, 3> emoji{picture(20), picture(21), picture(22)};

    // Both scenes are registered empty because the tests build their objects by hand. "Loading"
    // has to exist since a rematch changes to it.
    void SetUp() override {
        engine.register_scene("Room", [](eng::Scene&) {});
        engine.register_scene("Loading", [](eng::Scene&) {});
        fresh();
    }
    // An empty store but for the room's keys, no game statistics, and the empty scene.
    void fresh() {
        // Clearing comes before the keys are written, or it would wipe them too. Tests that loop
        // over cases call this for each case, so no result, name or score carries over from the
        // one before.
        store.delete_all();
        Reset_Shared_Play_State();
        engine.load_scene_now("Room");
        store.set_int(keys::MODE_SELECT, 1);
        store.set_int(keys::OFFLINE_ROOM_JOIN, 1);
        store.set_string(keys::MAIN_Player_NAME, "Veeru");
        store.set_string(keys::OFFLINE_AI_NAME, "Basanti_22");
    }
    // The play statistics are static and outlive the fixture, so they are cleared again for
    // whichever test runs next in the process.
    void TearDown() override { Reset_Shared_Play_State(); }

    // Each call creates a new object in the active scene, so two fields filled this way never
    // share a component.
    eng::Text& text(const std::string& name) { return engine.create(name).add<eng::Text>(); }
    eng::Image& image(const std::string& name) { return engine.create(name).add<eng::Image>(); }

    // Builds one side of the end board, with p as the prefix of its object names. The panel is
    // returned by value, but its pointers still refer to objects held by the engine.
    GameOverPanel half(const std::string& p) {
        GameOverPanel h;
        h.cutKite = &text(p + "_cutKite");
        h.coinEarned = &text(p + "_coinEarned");
        h.playerName = &text(p + "_playerName");
        h.status = &text(p + "_status");
        h.Selected_Avtar_IMG = &image(p + "_avatar");
        h.Avatar_Pictures = {avatars.begin(), avatars.end()};
        h.medal = &image(p + "_medal");
        // The order counts: the winner's medal is first and the loser's second.
        h.Medal_Pictures = {winner_medal, loser_medal};
        h.Medal_Shine = &h.medal->object().add<eng::ShineEffect>();
        // Both shine effects start disabled, so one found enabled later was switched on by the
        // board.
        h.Medal_Shine->set_enabled(false);
        h.flag = &image(p + "_flag");
        // Grey at the start, so that a white flag after the board opens proves the tie branch
        // coloured it.
        h.flag->color = {0.5f, 0.5f, 0.5f, 1};
        h.Flag_Shine = &h.flag->object().add<eng::ShineEffect>();
        h.Flag_Shine->set_enabled(false);
        h.Winner_Img = &engine.create(p + "_Winner_Img");
        return h;
    }

    // Builds the room inactive, fills its fields as a scene does, and wakes it.
    void make_room() {
        eng::Object& pa = engine.create("Playarea");
        play = &pa.add<Playarea>();
        play->ScorePart1 = &engine.create("ScorePart1");
        play->ScorePart2 = &engine.create("ScorePart2");
        // Hidden beforehand, so a part that is visible after the end board was shown by it.
        play->ScorePart1->set_active(false);
        play->ScorePart2->set_active(false);

        eng::Object& o = engine.create("Offline_Room_Manager");
        // While the object is inactive the component cannot start on fields that are still null.
        // Everything the room uses on waking has to be assigned before the set_active(true) below.
        o.set_active(false);
        room = &o.add<Offline_Room_Manager>();
        room->score = &text("score");
        room->score1 = &text("score1");
        room->GameOverPanel1 = half("Player");
        room->GameOverPanel2 = half("Opponent");
        room->Tie_Img = &engine.create("Tie_Img");
        room->WaitingForRequest = &engine.create("WaitingForRequest");
        room->Emoji_Obj = &image("Emoji_Obj");
        room->Emoji_Obj->object().set_active(false);
        room->All_Emoji = {emoji.begin(), emoji.end()};
        // Both sides start inactive, so the one found active afterwards is the room's own choice.
        // Their order in AI_POS matches AI_Spawn_ID.
        for (int i = 0; i < 2; ++i) {
            eng::Object& side = engine.create("AI_POS_" + std::to_string(i));
            side.set_active(false);
            room->AI_POS.push_back(&side);
        }
        o.set_active(true);
        // One frame runs here, so the timed tests start counting one frame after the room woke.
        engine.frames(1);
    }

    // Counts 60 frames to a second. Rounding matters because a product that lands just under a
    // whole number would lose a frame if it were truncated.
    void seconds(double s) { engine.frames(static_cast<int>(std::lround(s * 60))); }
    // Slots are numbered from 1 in the store and from 0 in the array. An empty slot reads as 0,
    // and in a filled history the oldest result is in slot 1.
    std::array<int, 5> history() {
        std::array<int, 5> h{};
        for (int k = 1; k <= 5; ++k) h[k - 1] = store.get_int(keys::MATCH_RESULT(k));
        return h;
    }
};

// Needs both effects enabled; a half with only its medal or only its flag shining gives false.
bool shining(const GameOverPanel& p) {
    return p.Medal_Shine->enabled() && p.Flag_Shine->enabled();
}
bool white(const eng::Image* flag) {
    return flag->color == eng::Color{1, 1, 1, 1};
}

}  // namespace

// ---- the end board ----

TEST_F(OfflineRoomTest, TheBoardNamesWinnerLoserOrTieAndStoresOneResult) {
    struct Case {
        int mine, theirs;
        const char *status1, *status2;
        bool winner1, winner2;  // Winner_Img shown
        bool medal1, medal2;    // shows the winner's medal
        bool part1, part2;      // ScorePart1 / ScorePart2 shown
        bool tie;               // Tie_Img shown, flags white
        int result;             // stored in the first history slot
    };
    // A tie is stored like a win: 3 to 3 and 0 to 0 both put 1 in the history, and only a loss
    // puts 2. A tie also gives both halves the winner's medal and shows both score parts, while a
    // decided game shows only the winner's part.
    const Case cases[] = {
        {3, 3, "Tie", "Tie", false, false, true, true, true, true, true, 1},
        {0, 0, "Tie", "Tie", false, false, true, true, true, true, true, 1},
        {4, 2, "Winner", "Loser", true, false, true, false, true, false, false, 1},
        {1, 5, "Loser", "Winner", false, true, false, true, false, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + " against " + std::to_string(c.theirs));
        // Without a new start for each row, the second row's result would land in slot 2 and the
        // history would read 1, 1, 0, 0, 0 instead of one entry.
        fresh();
        make_room();
        EXPECT_FALSE(room->Tie_Img->active_self()) << "hidden from creation on";
        Player_Camera::TotalKite_Cutting = c.mine;
        Player_Camera::Offline_AI_score = c.theirs;
        room->ShowEndScoreBoard();
        const GameOverPanel &p1 = room->GameOverPanel1, &p2 = room->GameOverPanel2;
        EXPECT_EQ(p1.status->text(), c.status1);
        EXPECT_EQ(p2.status->text(), c.status2);
        EXPECT_EQ(p1.Winner_Img->active_self(), c.winner1);
        EXPECT_EQ(p2.Winner_Img->active_self(), c.winner2);
        EXPECT_EQ(p1.medal->texture, c.medal1 ? winner_medal : loser_medal);
        EXPECT_EQ(p2.medal->texture, c.medal2 ? winner_medal : loser_medal);
        // The shine goes with the winner's medal, so in a tie both halves shine.
        EXPECT_EQ(shining(p1), c.medal1);
        EXPECT_EQ(shining(p2), c.medal2);
        EXPECT_EQ(play->ScorePart1->active_self(), c.part1);
        EXPECT_EQ(play->ScorePart2->active_self(), c.part2);
        EXPECT_EQ(room->Tie_Img->active_self(), c.tie);
        EXPECT_EQ(white(p1.flag), c.tie);
        EXPECT_EQ(white(p2.flag), c.tie);
        // Comparing all five slots also proves that showing the board stores exactly one result.
        EXPECT_EQ(history(), (std::array<int, 5>{c.result, 0, 0, 0, 0}));
    }
}

TEST_F(OfflineRoomTest, TheBoardShowsCutsCoinsFullNamesAndTheOpponentsAvatar) {
    store.set_string(keys::MAIN_Player_NAME, "Veeru_The_Rooftop_Ki");  // 20 characters
    // Index 2 is the third of the four avatars; counting from 1 would give the picture of width 11
    // instead.
    store.set_int(keys::OFFLINE_AI_AVTAR_ID, 2);
    make_room();
    // Each cut is worth ten coins on the board, so 7 cuts show 70 and 4 cuts show 40.
    Player_Camera::TotalKite_Cutting = 7;
    Player_Camera::Offline_AI_score = 4;
    room->ShowEndScoreBoard();
    const GameOverPanel &p1 = room->GameOverPanel1, &p2 = room->GameOverPanel2;
    EXPECT_EQ(p1.cutKite->text(), "7");
    EXPECT_EQ(p1.coinEarned->text(), "70");
    EXPECT_EQ(p1.playerName->text(), "Veeru_The_Rooftop_Ki");
    EXPECT_EQ(p2.cutKite->text(), "4");
    EXPECT_EQ(p2.coinEarned->text(), "40");
    EXPECT_EQ(p2.playerName->text(), "Basanti_22");
    EXPECT_EQ(p2.Selected_Avtar_IMG->texture, avatars[2]) << "0-based avatar index";
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 0) << "the board pays nothing itself";
}

// The profile picture replaces the avatar only for a signed-in player whose picture exists.
TEST_F(OfflineRoomTest, TheProfilePictureNeedsAFacebookLoginAndAPicture) {
    struct Case {
        const char* logged;
        bool has_picture;
        bool shows_profile;
    };
    const Case cases[] = {
        {"Facebook", true, true}, {"Guest", true, false}, {"Facebook", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logged) + (c.has_picture ? " with" : " without"));
        fresh();
        store.set_string(keys::LoggedType, c.logged);
        make_room();
        // Set by hand as the picture to be kept. In the two cases without a profile picture the
        // board must leave it in place.
        room->GameOverPanel1.Selected_Avtar_IMG->texture = avatars[0];
        // Null stands for a player without a picture. The lambda captures its own copy, so it
        // stays valid when the room calls it later.
        Picture pic = c.has_picture ? profile : nullptr;
        room->Profile_Picture = [pic] { return pic; };
        room->ShowEndScoreBoard();
        EXPECT_EQ(room->GameOverPanel1.Selected_Avtar_IMG->texture,
                  c.shows_profile ? profile : avatars[0]);
    }
}

// ---- the match history ----

TEST_F(OfflineRoomTest, AResultFillsTheFirstEmptySlotOrShiftsAFullHistory) {
    // Zero marks an empty slot, 1 a win or tie and 2 a loss. In the second row, 2 against 2 is a
    // tie, so 1 goes into slot 3, the first empty one. In the last row the leading 1 drops out,
    // the other four move down a slot and the loss goes into slot 5.
    struct Case {
        std::array<int, 5> before;
        int mine, theirs;
        std::array<int, 5> after;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 1, 2, {2, 0, 0, 0, 0}},
        {{1, 2, 0, 0, 0}, 2, 2, {1, 2, 1, 0, 0}},
        {{1, 2, 1, 1, 0}, 3, 1, {1, 2, 1, 1, 1}},
        // Full: the oldest is dropped and the newest goes last.
        {{1, 2, 1, 1, 2}, 0, 1, {2, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        fresh();
        // The history is written after fresh, which would erase it, and the comparison is then
        // called directly so that the end board plays no part.
        for (int k = 1; k <= 5; ++k) store.set_int(keys::MATCH_RESULT(k), c.before[k - 1]);
        make_room();
        room->CompareScore(c.mine, c.theirs);
        EXPECT_EQ(history(), c.after)
            << "from " << c.before[0] << c.before[1] << c.before[2] << c.before[3] << c.before[4];
    }
}

// ---- the live score lines ----

TEST_F(OfflineRoomTest, TheScoreLinesCutALongNameAndRefreshEverySecond) {
    store.set_string(keys::MAIN_Player_NAME, "Veeru_The_Rooftop_Ki");
    make_room();
    // The first lines are written at once, with a dash.
    EXPECT_EQ(room->score->text(), " Veeru_The_Rooftop_Ki - 0");
    EXPECT_EQ(room->score1->text(), " Basanti_22 - 0");
    EXPECT_EQ(room->score->color, (eng::Color{0, 1, 0, 1}));
    Player_Camera::TotalKite_Cutting = 2;
    Player_Camera::Offline_AI_score = 1;
    // 54 frames stay under the one-second refresh and the next 12 pass it. The line must keep its
    // old text until then, although the score has already changed.
    seconds(0.9);
    EXPECT_EQ(room->score1->text(), " Basanti_22 - 0") << "not refreshed before 1 s";
    seconds(0.2);
    // The first refresh changes the dash to a colon and cuts the 20-character name to its first 14
    // characters plus a dot. The opponent's 10 characters fit, so that name stays whole.
    EXPECT_EQ(room->score->text(), " Veeru_The_Roof. : 2");
    EXPECT_EQ(room->score1->text(), " Basanti_22 : 1");
    Player_Camera::Offline_AI_score = 3;
    seconds(1);
    EXPECT_EQ(room->score1->text(), " Basanti_22 : 3");
}

// The dot is added to the 14 kept characters, so a cut name is 15 characters long. Fifteen letters
// therefore give a result of the same length, with the last one replaced by the dot.
TEST(ScoreLineName, FourteenCharactersStayWholeLongerOnesAreCut) {
    EXPECT_EQ(Offline_Room_Manager::Score_Line_Name("Abcdefghijklmn"), "Abcdefghijklmn");
    EXPECT_EQ(Offline_Room_Manager::Score_Line_Name("Abcdefghijklmno"), "Abcdefghijklmn.");
    EXPECT_EQ(Offline_Room_Manager::Score_Line_Name(""), "");
    // Characters, not bytes: fourteen Devanagari letters of three bytes each stay whole.
    std::string hindi;
    for (int i = 0; i < 14; ++i) hindi += "\u092A";
    EXPECT_EQ(Offline_Room_Manager::Score_Line_Name(hindi), hindi);
    // A fifteenth letter triggers the cut, which has to fall between characters: 42 bytes are
    // kept, then the dot.
    EXPECT_EQ(Offline_Room_Manager::Score_Line_Name(hindi + "\u0924"), hindi + ".");
}

// ---- the opponent and the rematch ----

TEST_F(OfflineRoomTest, FirstEnableActivatesOneSideAtRandom) {
    // Fixed seeds make the run repeatable, and twelve of them have to produce both sides at least
    // once.
    bool seen[2] = {false, false};
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        fresh();
        // Seeding has to come before make_room, because the side is drawn when the room wakes.
        eng::random().seed(seed);
        make_room();
        const int id = room->AI_Spawn_ID;
        // Stops the test before a bad id could index AI_POS; with an id of 0 or 1, 1 - id is the
        // other side.
        ASSERT_TRUE(id == 0 || id == 1);
        EXPECT_TRUE(room->AI_POS[id]->active_self());
        EXPECT_FALSE(room->AI_POS[1 - id]->active_self());
        seen[id] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(OfflineRoomTest, ARematchKeepsTheOpponentsLooksAndClearsTheRematchKey) {
    make_room();
    const int kite = room->AI_KITE_INDEX, cloth = room->AI_Character_Cloth_INDEX,
              line = room->AI_Dori_INDEX;
    // The kite and the line are numbered from 1, but the cloth from 0.
    EXPECT_GE(kite, 1);
    EXPECT_LE(kite, 15);
    EXPECT_GE(cloth, 0);
    EXPECT_LE(cloth, 4);
    EXPECT_GE(line, 1);
    EXPECT_LE(line, 11);
    EXPECT_EQ(store.get_int(keys::M_AI_KITE_INDEX), kite);

    // The rematch is handed over through the store: this sets the flag that tells the next room to
    // reuse the saved looks. One frame then runs so that the scene change can take effect.
    room->PlayAgain();
    EXPECT_EQ(store.get_int(keys::M_OFFLINE_PLAY_AGAIN), 1);
    EXPECT_EQ(store.get_int(keys::ONLINE_MODE), 1);
    EXPECT_EQ(store.get_int(keys::MODE_SELECT), 1);
    EXPECT_EQ(store.get_int(keys::OFFLINE_ROOM_JOIN), 1);
    engine.frames(1);
    EXPECT_EQ(engine.active_scene().name(), "Loading");

    // The room opens again: the same looks, whatever the random source says now.
    engine.load_scene_now("Room");
    // Moves the random source on, so equal looks must come from the store and not from a repeated
    // sequence. The store is deliberately not cleared between the two rooms.
    for (int i = 0; i < 5; ++i) eng::random().range(0, 100);
    make_room();
    EXPECT_EQ(room->AI_KITE_INDEX, kite);
    EXPECT_EQ(room->AI_Character_Cloth_INDEX, cloth);
    EXPECT_EQ(room->AI_Dori_INDEX, line);
    // The flag serves one opening only. If it stayed at 1, every later room would keep the old
    // looks as well.
    EXPECT_EQ(store.get_int(keys::M_OFFLINE_PLAY_AGAIN), 0);

    // And the room after that, not a rematch, draws new looks and stores them.
    bool changed = false;
    // A new draw may match the old looks by chance, though the ranges allow 15 * 5 * 11 = 825
    // combinations. Up to ten rooms are opened, ending at the first difference, and each must have
    // stored the line it drew.
    for (int i = 0; i < 10 && !changed; ++i) {
        engine.load_scene_now("Room");
        make_room();
        changed = room->AI_KITE_INDEX != kite || room->AI_Dori_INDEX != line ||
                  room->AI_Character_Cloth_INDEX != cloth;
        EXPECT_EQ(store.get_int(keys::M_AI_Dori_INDEX), room->AI_Dori_INDEX);
    }
    EXPECT_TRUE(changed);
}

// With waitForAiPlayer = 7 the counter falls from 10 to 7: the rematch starts 3 s after the
// request.
TEST_F(OfflineRoomTest, TheMadeUpOpponentAcceptsTheRematchAfterTenLessItsWait) {
    make_room();
    room->waitForAiPlayer = 7;
    room->WaitForConfirmation();
    EXPECT_TRUE(room->canWait);
    seconds(2.9);
    EXPECT_EQ(engine.active_scene().name(), "Room");
    EXPECT_TRUE(room->WaitingForRequest->active_self());
    EXPECT_EQ(store.get_int(keys::M_OFFLINE_PLAY_AGAIN), 0);
    // 174 frames left the counter near 7.1; nine more make 3.05 s and take it below 7, which sets
    // the rematch flag and changes the scene.
    seconds(0.15);
    EXPECT_EQ(store.get_int(keys::M_OFFLINE_PLAY_AGAIN), 1);
    EXPECT_EQ(engine.active_scene().name(), "Loading");
}

TEST_F(OfflineRoomTest, TheWaitEndsOnceAndPutsItsCounterBack) {
    make_room();
    // A value of 9 leaves only 10 - 9 = 1 s to wait, which the engine frame and up to 60 direct
    // calls below cover.
    room->waitForAiPlayer = 9;
    room->WaitForConfirmation();
    eng::Object* waiting = room->WaitingForRequest;
    // Stop the scene change from taking the room away, to see its state after the answer.
    engine.frames(1);
    // Calling on_frame directly runs the room's logic without the engine's own frame, so the
    // requested scene change is not carried out. The limit of 60 ends the loop even if canWait
    // never clears.
    for (int i = 0; i < 60 && room->canWait; ++i) {
        room->on_frame();
        if (!room->canWait) break;
    }
    EXPECT_FALSE(room->canWait);
    // The counter is back at its full 10, so another request would wait just as long.
    EXPECT_FLOAT_EQ(room->waitForConfirmation, 10);
    EXPECT_FALSE(waiting->active_self());
}

TEST_F(OfflineRoomTest, PlayWithOthersStoresItsKey) {
    make_room();
    room->PlayWithOthers();
    EXPECT_EQ(store.get_int(keys::PlayWithOthers), 1);
}

// ---- emoji ----

TEST_F(OfflineRoomTest, AnEmojiShowsItsPictureForThreeSeconds) {
    make_room();
    room->Chat_Show_Emoji(2);
    EXPECT_TRUE(room->Emoji_Obj->object().active_self());
    EXPECT_EQ(room->Emoji_Obj->texture, emoji[2]);
    // The two checks stand on either side of the 3 s: 174 frames make 2.9 s, and nine more make
    // 3.05 s.
    seconds(2.9);
    EXPECT_TRUE(room->Emoji_Obj->object().active_self());
    seconds(0.15);
    EXPECT_FALSE(room->Emoji_Obj->object().active_self());
}

// Each emoji runs its own wait: the first one's end hides the second early, and the second's
// own end hides the third.
TEST_F(OfflineRoomTest, TwoEmojiEachRunTheirOwnWait) {
    make_room();
    // Showing a new emoji does not cancel the earlier wait. The first, shown at 0 s, hides the
    // bubble at 3 s, and the second, shown at 1 s, hides it at 4 s. The third appears at 3.1 s and
    // so is visible for only about 0.9 s.
    room->Chat_Show_Emoji(0);
    seconds(1);
    room->Chat_Show_Emoji(1);
    EXPECT_EQ(room->Emoji_Obj->texture, emoji[1]);
    seconds(2.1);  // 3.1 s after the first
    EXPECT_FALSE(room->Emoji_Obj->object().active_self());
    room->Chat_Show_Emoji(2);
    seconds(0.8);  // 3.9 s
    EXPECT_TRUE(room->Emoji_Obj->object().active_self());
    seconds(0.2);  // 4.1 s: the second emoji's wait hides the third
    EXPECT_FALSE(room->Emoji_Obj->object().active_self());
}
