// The tournament records: the JSON names and shapes, and the loader's refusals of
// text from outside that is malformed, too deep, too large or of the wrong types.
#include "social/Tournament_Records.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "social/CallingScript.h"
#include "social/JSON_Records.h"
#include "social/PostData.h"
#include "social/UserData.h"

namespace {

// Ends in a slash so that a bare file name can be appended.
const std::string kData = std::string(KITE_SOURCE_DIR) + "/tests/data/";

// Tells whether a refused load left anything behind, by sampling the event lists, the winner
// lists, the player's daily rank and the account id. A rank of 0 is the default, so it counts as
// nothing loaded.
bool empty(const Tournament_Records& r) {
    return r.evnt.data.daily.empty() && r.evnt.data.weekly.empty() &&
           r.winner.data.daily_winners.empty() && r.winner.data.weekly_winners.empty() &&
           r.winner.data.user_daily_rank.user_rank == 0 && r.user.user_data.user_id.empty();
}

}  // namespace

TEST(TournamentRecords, AGoodFileFillsEventsWinnersAndThePlayersRanks) {
    Tournament_Records r;
    std::string why;
    ASSERT_TRUE(Load_Tournament_Records(kData + "tournament_ranked15.json", &r, &why)) << why;
    // The sizes that are asserted stop the test before an element is read from a list that came
    // out empty.
    ASSERT_EQ(r.evnt.data.daily.size(), 1u);
    EXPECT_EQ(r.evnt.data.daily[0].status, 1);
    EXPECT_EQ(r.evnt.data.weekly[0].event_id, "week-8");
    ASSERT_EQ(r.winner.data.daily_winners.size(), 12u);
    EXPECT_EQ(r.winner.data.daily_winners[1].user_fname, "Zoya");
    EXPECT_EQ(r.winner.data.daily_winners[1].user_score, 46);
    EXPECT_EQ(r.winner.data.user_daily_rank.user_rank, 15);
    EXPECT_EQ(r.winner.data.yesterday_winner[0].user_id, "p-3");
    // Keys the file leaves out keep their defaults.
    EXPECT_EQ(r.winner.data.daily_winners[0].user_email_id, "");
    EXPECT_FALSE(r.winner.error);
}

TEST(TournamentRecords, TheDocumentedExampleLoadsIntoTheHolder) {
    eng::Engine engine;
    // The loader also accepts this component in place of a plain record set; the parts keep the
    // names evnt, winner and user on it.
    auto& holder = engine.create("CallingScript").add<CallingScript>();
    std::string why;
    ASSERT_TRUE(Load_Tournament_Records(
        std::string(KITE_SOURCE_DIR) + "/docs/tournament-records.example.json", holder, &why))
        << why;
    EXPECT_EQ(holder.evnt.data.daily.size(), 1u);
    EXPECT_EQ(holder.winner.data.daily_winners.size(), 10u);
    EXPECT_EQ(holder.user.user_data.user_location, "Ahmedabad");
}

TEST(TournamentRecords, BadFilesAreRefusedNamingTheFileAndTheProblemAndLeaveNothing) {
    struct Case {
        std::string file;
        std::string problem;
    };
    // The problem is a fragment of the message, while the file name is checked separately as its
    // prefix.
    const Case cases[] = {
        {"tournament_malformed.json", "not valid JSON"},
        {"tournament_deep.json", "nested more than"},
        {"tournament_missing.json", "cannot read the file"},
    };
    for (const Case& c : cases) {
        // A new engine gives the case its own holder, so nothing carries over from the case
        // before.
        eng::Engine engine;
        auto& holder = engine.create("CallingScript").add<CallingScript>();
        // Good data goes in first, so the checks below show that a failed load clears the holder
        // and does not merely leave it untouched. The null argument shows that the reason may be
        // left out.
        ASSERT_TRUE(Load_Tournament_Records(kData + "tournament_ranked15.json", holder, nullptr));
        std::string why;
        EXPECT_FALSE(Load_Tournament_Records(kData + c.file, holder, &why)) << c.file;
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // tests that the message begins with the path.
        EXPECT_EQ(why.rfind(kData + c.file + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(c.problem), std::string::npos) << why;
        EXPECT_TRUE(holder.evnt.data.daily.empty()) << c.file;
        EXPECT_TRUE(holder.winner.data.daily_winners.empty()) << c.file;
        EXPECT_EQ(holder.winner.data.user_daily_rank.user_rank, 0) << c.file;
    }
}

TEST(TournamentRecords, TextThatDoesNotFitIsRefusedWithTheFieldsPath) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The path in a message counts list entries from 0. The rank 4294967296 is 2 to the 32nd,
    // which would wrap to 0 in a 32-bit int. 12345678901234567890 still fits an unsigned 64-bit
    // integer, so its digits are printed in full, while twenty nines do not fit and are printed as
    // 1e+20. The bracket text is balanced, so its 40 levels are what gets it refused. A misspelt
    // key at the top level is an error, unlike an unknown field further down.
    const Case cases[] = {
        {R"({"winners": {"data": {"daily_winners": [{}, {"user_score": "12"}]}}})",
         "winners.data.daily_winners[1].user_score: expected a whole number, got a string"},
        {R"({"events": {"data": {"daily": {"status": 1}}}})",
         "events.data.daily: expected an array, got an object"},
        {R"({"events": {"error": "no"}})", "events.error: expected true or false, got a string"},
        {R"({"winners": {"data": {"user_daily_rank": {"user_rank": 4294967296}}}})",
         "winners.data.user_daily_rank.user_rank: the number 4294967296 is out of range"},
        {R"({"winners": {"data": {"daily_winners": [{"id": 1.5}]}}})",
         "winners.data.daily_winners[0].id: expected a whole number, got a fractional number"},
        {R"({"winners": {"data": {"daily_winners": [{"id": 2.5e0}]}}})",
         "winners.data.daily_winners[0].id: expected a whole number, got a fractional number"},
        // Past 64 bits a number arrives as a double: still a whole number, too large.
        {R"({"winners": {"data": {"daily_winners": [{"user_score": 99999999999999999999}]}}})",
         "winners.data.daily_winners[0].user_score: the number 1e+20 is out of range"},
        {R"({"winners": {"data": {"daily_winners": [{"user_score": -99999999999999999999}]}}})",
         "winners.data.daily_winners[0].user_score: the number -1e+20 is out of range"},
        {R"({"winners": {"data": {"daily_winners": [{"user_score": 12345678901234567890}]}}})",
         "winners.data.daily_winners[0].user_score: the number 12345678901234567890 is out of "
         "range"},
        {R"({"winners": {"data": {"daily_winners": [{"user_score": 3e9}]}}})",
         "winners.data.daily_winners[0].user_score: the number 3000000000.0 is out of range"},
        {R"({"evnts": {}})", "unknown key \"evnts\""},
        {R"([1, 2])", "expected an object with \"events\" and \"winners\", got an array"},
        {R"({"events": {"data": )", "not valid JSON"},
        {std::string(2 * 1024 * 1024, ' '), "larger than 1024 KB"},
        {std::string(40, '[') + std::string(40, ']'), "nested more than 16 levels deep"},
    };
    for (const Case& c : cases) {
        Tournament_Records r;
        // One entry is planted beforehand, so an empty result proves that a refusal wipes old
        // content.
        r.evnt.data.daily.push_back({});
        std::string why;
        // The cut keeps a failure message readable, as one of the texts is 2 MB long.
        EXPECT_FALSE(Parse_Tournament_Records(c.text, &r, &why)) << c.text.substr(0, 80);
        // A substring match lets the message carry further detail, such as the parser's own words,
        // around the expected part.
        EXPECT_NE(why.find(c.error), std::string::npos) << why;
        EXPECT_TRUE(empty(r)) << c.text.substr(0, 80);
    }
}

// JSON has one kind of number: a count written 1e2 or 100.0 is the count 100.
TEST(TournamentRecords, AWholeNumberCountsHoweverItIsSpelt) {
    struct Case {
        const char* number;
        int value;
    };
    // The value decides, not the spelling: 1.5e1 has a decimal point but equals 15, whereas 1.5 is
    // refused in the test above. The last row is the largest 32-bit int, which must still be
    // accepted although it is read as a floating-point number.
    const Case cases[] = {
        {"1e2", 100},  {"1E2", 100}, {"100.0", 100}, {"-2e1", -20},
        {"1.5e1", 15}, {"0e5", 0},   {"-0.0", 0},    {"2.147483647e9", 2147483647}};
    for (const Case& c : cases) {
        Tournament_Records r;
        std::string why;
        // The number is pasted in as bare text so that the parser meets this exact spelling. The
        // tail closes the winner, the list, the data, the winners and the root, in that order.
        ASSERT_TRUE(Parse_Tournament_Records(
            std::string(R"({"winners": {"data": {"daily_winners": [{"user_score": )") + c.number +
                "}]}}}",
            &r, &why))
            << c.number << ": " << why;
        // Checked access throws on an empty list, where plain indexing would be undefined.
        EXPECT_EQ(r.winner.data.daily_winners.at(0).user_score, c.value) << c.number;
    }
}

// A records file named on the command line may be anything: a device or a FIFO is
// refused at once, naming the file.
TEST(TournamentRecords, ADeviceOrAFifoIsRefusedAtOnce) {
    // The FIFO is made under the build directory, which keeps the source tree unchanged.
    const std::string dir = std::string(KITE_BINARY_DIR) + "/test-output/records";
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/records.fifo";
    // A FIFO left by an interrupted run would make mkfifo fail because the name exists.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The explicit std::string gives both list entries the same type, which the braces need to
    // form a list.
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        Tournament_Records r;
        std::string why;
        // Opening a FIFO to read blocks until a writer appears, and /dev/zero has no end. The
        // loader therefore has to look at the kind of file before reading it, or this test would
        // hang.
        EXPECT_FALSE(Load_Tournament_Records(path, &r, &why)) << path;
        EXPECT_EQ(why, path + ": cannot read the file: it is not a regular file");
    }
    std::filesystem::remove(fifo);
}

TEST(TournamentRecords, NullsAndUnknownFieldsOfARecordAreTolerated) {
    Tournament_Records r;
    std::string why;
    // A null stands for an absent value: the events' data stays empty and the score stays 0. The
    // unknown keys "extra" and "city" sit below the top level, where they are skipped.
    ASSERT_TRUE(Parse_Tournament_Records(
        R"({"events": {"data": null, "extra": [1, 2]},
            "winners": {"data": {"daily_winners": [{"user_fname": "Kabir", "city": "Surat",
                                                    "user_score": null}]}}})",
        &r, &why))
        << why;
    ASSERT_EQ(r.winner.data.daily_winners.size(), 1u);
    EXPECT_EQ(r.winner.data.daily_winners[0].user_fname, "Kabir");
    EXPECT_EQ(r.winner.data.daily_winners[0].user_score, 0);
    EXPECT_TRUE(r.evnt.data.daily.empty());
}

TEST(TournamentRecords, WritingAndReadingBackKeepEveryField) {
    Tournament_Records r;
    std::string why;
    ASSERT_TRUE(Load_Tournament_Records(kData + "tournament_ranked15.json", &r, &why)) << why;
    r.user.user_data.user_verification_status = "verified";
    // JSON kept inside a string field: its quotes must be escaped on writing and come back as the
    // same text, not as a nested object.
    r.evnt.data.daily[0].winner_json = "{\"id\": 3}";
    const std::string text = Tournament_Records_To_Json(r);
    Tournament_Records back;
    ASSERT_TRUE(Parse_Tournament_Records(text, &back, &why)) << why;
    // Comparing the two written texts covers the written fields without needing an equality
    // operator on the records.
    EXPECT_EQ(Tournament_Records_To_Json(back), text);
    // A field the writer skipped would be missing from both texts and go unnoticed there, so the
    // two values set by hand are checked directly.
    EXPECT_EQ(back.user.user_data.user_verification_status, "verified");
    EXPECT_EQ(back.evnt.data.daily[0].winner_json, "{\"id\": 3}");
}

TEST(TournamentRecords, TheFieldNamesAreTheServicesNames) {
    // A default record still writes its keys, so converting an empty one is enough to read off the
    // names.
    nlohmann::json w = PostData::WinnersData{};
    for (const char* key :
         {"id", "user_id", "user_fname", "user_lname", "user_name", "user_email_id",
          "user_mobile_no", "user_password", "user_location", "user_verification_status",
          "user_profile_img", "user_creation_time", "user_updated_time", "user_time_stamp",
          "data_user_id", "user_score", "user_rank"})
        EXPECT_TRUE(w.contains(key)) << key;
    // The list above has 17 names; with the same count here, no further key can have slipped in.
    EXPECT_EQ(w.size(), 17u);
    nlohmann::json g = PostData::GetWinner{};
    for (const char* key : {"weekly_winners", "daily_winners", "yesterday_winner",
                            "last_week_winner", "user_weekly_rank", "user_daily_rank"})
        EXPECT_TRUE(g.contains(key)) << key;
    nlohmann::json e = PostData::EventData{};
    EXPECT_EQ(e.size(), 10u);
    // The kinds matter as well as the names: in an event the status and type are numbers, but the
    // id is a string.
    EXPECT_TRUE(e["status"].is_number_integer());
    EXPECT_TRUE(e["event_type"].is_number_integer());
    EXPECT_TRUE(e["id"].is_string());
    // The older shapes: the same names with numeric ids.
    nlohmann::json old = JSON::eventDetail{};
    EXPECT_TRUE(old["event_id"].is_number_integer());
    nlohmann::json older = UserData::WinnerData{};
    EXPECT_TRUE(older["user_id"].is_number_integer());
    EXPECT_EQ(older.size(), 6u);
    // The account record wraps its fields one level down, under "user_data".
    nlohmann::json account = PostData::UserDataFinal{};
    EXPECT_TRUE(account["user_data"]["id"].is_string());
}

TEST(TournamentRecords, TheArrayHelperReadsOnlyAWrappedArray) {
    const std::string good = R"({"array": [{"id": "1", "game_link": "https://example.com/a"},
                                           {"id": "2", "game_icon_link": "icon.png"}]})";
    // The helper takes the element type as a template argument and returns the entries by the
    // wrapper's "array" key. Fields an entry leaves out are accepted, as both of these do.
    auto games = PostData::JsonHelperTest::getJsonArray<PostData::OurGameData>(good);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].game_link, "https://example.com/a");
    EXPECT_EQ(games[1].game_icon_link, "icon.png");
    // A bare array without the wrapper, an id of the wrong type, a text that breaks off, and 5000
    // nested levels. The answer in these cases is an empty list, so a caller gets neither an
    // exception nor a partial result.
    const std::string bad_texts[] = {R"([{"id": "1"}])", R"({"array": [{"id": 1}]})",
                                     R"({"array": )",
                                     std::string(5000, '[') + std::string(5000, ']')};
    for (const std::string& bad : bad_texts)
        EXPECT_TRUE(PostData::JsonHelperTest::getJsonArray<PostData::OurGameData>(bad).empty())
            << bad.substr(0, 40);
}
