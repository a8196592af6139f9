/*
 * Exercises the SQLite-backed preference store against real files. Each test gets its own folder
 * from SqliteStoreTest, writes through one store, then usually opens a second store on the same
 * path to see what reached the disk rather than what the first holds in memory. The parameterised
 * UnreadableFile suite puts a damaged or foreign file at the path before opening, and expects it
 * to be moved aside intact and replaced by a working store. One test locks the file through a
 * plain SQLite connection to make a commit fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/prefs/pref_commit_system.h"
#include "platform/prefs/sqlite_pref_store.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test under the build tree, removed afterwards.
class SqliteStoreTest : public testing::Test {
  protected:
    fs::path dir;
    std::string file;

    // The folder is named after the suite and test. Parameterised names contain slashes, which
    // give nested folders, hence create_directories. Clearing it first removes what an interrupted
    // run left behind.
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(KITE_BINARY_DIR) / "test-profiles" /
              (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A missing file reads as an empty string, so a caller that needs the file to exist has to
    // check for that.
    std::string read_bytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_bytes(const std::string& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Recognises moved files by the ".unreadable-" part of their name, so it has to match the name
    // the store gives them.
    std::vector<fs::path> moved_files() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
};

}  // namespace

// The inner scope destroys the first store before the second opens, so the values checked below
// can only come from the file. They sit at the edges of their types: both int32 limits, a float
// near the largest one, quotes, multi-byte text, an empty string and an embedded NUL.
TEST_F(SqliteStoreTest, ValuesOfEveryTypeSurviveAReopen) {
    {
        SqlitePrefStore s;
        ASSERT_TRUE(s.open(file).ok);
        s.set_int("TOTAL_COIN", 500);
        s.set_int("MIN", std::numeric_limits<int32_t>::min());
        s.set_int("MAX", std::numeric_limits<int32_t>::max());
        s.set_float("MUSIC_VOLUME", 0.1f);  // not exact in binary: must come back bit for bit
        s.set_float("BIG", 3.4e38f);
        s.set_string("MAIN_Player_NAME",
                     "Pa'tang \"Raja\" \xe0\xa4\xaa\xe0\xa4\xa4\xe0\xa4\x82\xe0\xa4\x97");
        s.set_string("EMPTY", "");
        // The explicit length keeps all three bytes; built from the bare literal, the string would
        // end at the NUL and hold just "a".
        s.set_string("WITH_NUL", std::string("a\0b", 3));
        ASSERT_TRUE(s.commit());
    }
    SqlitePrefStore s;
    PrefOpenResult r = s.open(file);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.moved_to.empty());
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    EXPECT_EQ(s.get_int("MIN"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s.get_int("MAX"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.get_float("MUSIC_VOLUME"), 0.1f);
    EXPECT_EQ(s.get_float("BIG"), 3.4e38f);
    EXPECT_EQ(s.get_string("MAIN_Player_NAME"),
              "Pa'tang \"Raja\" \xe0\xa4\xaa\xe0\xa4\xa4\xe0\xa4\x82\xe0\xa4\x97");
    EXPECT_TRUE(s.has("EMPTY"));
    EXPECT_EQ(s.type("EMPTY"), PrefType::String);
    EXPECT_EQ(s.get_string("WITH_NUL"), std::string("a\0b", 3));
}

TEST_F(SqliteStoreTest, MissingOrMistypedKeysReadAsTheDefaultAndWritesShowAtOnce) {
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    EXPECT_EQ(s.get_int("TOTAL_COIN", 500), 500);
    s.set_float("SOUND_VOLUME", 0.5f);
    EXPECT_EQ(s.get_float("SOUND_VOLUME"), 0.5f);  // before any commit
    EXPECT_EQ(s.get_int("SOUND_VOLUME", 7), 7);
    EXPECT_EQ(s.get_string("SOUND_VOLUME", "x"), "x");
    s.set_int("SOUND_VOLUME", 1);  // another type replaces the key
    EXPECT_EQ(s.type("SOUND_VOLUME"), PrefType::Int);
    ASSERT_TRUE(s.commit());
    SqlitePrefStore again;
    // The path becomes prefs.sqlite-copy in the same folder, so this store starts without the key
    // committed to the first.
    ASSERT_TRUE(again.open(file + "-copy").ok);  // a second file is independent
    EXPECT_FALSE(again.has("SOUND_VOLUME"));
}

TEST_F(SqliteStoreTest, OnlyCommittedWritesReachTheFile) {
    SqlitePrefStore writer;
    ASSERT_TRUE(writer.open(file).ok);
    writer.set_int("LVL_COMPLETED", 3);
    ASSERT_TRUE(writer.commit());
    writer.set_int("LVL_COMPLETED", 4);
    writer.set_int("TOTAL_COIN", 900);
    // One overwrite of a committed key and one new key make two pending changes.
    EXPECT_EQ(writer.pending_changes(), 2u);
    {
        SqlitePrefStore reader;
        ASSERT_TRUE(reader.open(file).ok);
        // The writer is still open and already reads 4 in memory, while a second store sees the
        // committed 3 and no TOTAL_COIN.
        EXPECT_EQ(reader.get_int("LVL_COMPLETED"), 3);
        EXPECT_FALSE(reader.has("TOTAL_COIN"));
    }
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(writer.pending_changes(), 0u);
    SqlitePrefStore reader;
    ASSERT_TRUE(reader.open(file).ok);
    EXPECT_EQ(reader.get_int("LVL_COMPLETED"), 4);
    EXPECT_EQ(reader.get_int("TOTAL_COIN"), 900);
}

TEST_F(SqliteStoreTest, RewritingTheValueAKeyHoldsLeavesNothingToCommit) {
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    s.set_float("FREECOIN_ENABLE_TIME", 0);
    s.set_int("TOTAL_COIN", 500);
    s.set_string("MAIN_Player_NAME", "Asha");
    ASSERT_TRUE(s.commit());
    s.set_float("FREECOIN_ENABLE_TIME", 0);
    s.set_int("TOTAL_COIN", 500);
    s.set_string("MAIN_Player_NAME", "Asha");
    // The three writes repeat the type and value already held, so each is dropped. This matters
    // for code that sets the same key every frame, which would otherwise cause a commit each time.
    EXPECT_EQ(s.pending_changes(), 0u);
    // Another value, or the same number as another type, is a change.
    s.set_float("TOTAL_COIN", 500);
    s.set_string("MAIN_Player_NAME", "Asha ");
    // The two changes are TOTAL_COIN, now a float though still 500, and the name, which gained a
    // trailing space.
    EXPECT_EQ(s.pending_changes(), 2u);
    EXPECT_EQ(s.type("TOTAL_COIN"), PrefType::Float);
}

// Order matters in the last commit. B is in the file until delete_all, so its absence after
// reopening shows the clear was written. C reading 30 shows that the later write was applied after
// the clear; a clear applied last would have removed it.
TEST_F(SqliteStoreTest, DeletesAndDeleteAllAreCommittedInOrderWithLaterWrites) {
    {
        SqlitePrefStore s;
        ASSERT_TRUE(s.open(file).ok);
        s.set_int("A", 1);
        s.set_int("B", 2);
        s.set_int("C", 3);
        ASSERT_TRUE(s.commit());
        s.delete_key("A");
        ASSERT_TRUE(s.commit());
        s.delete_all();      // the migration's clear...
        s.set_int("C", 30);  // ...then the restore, in the same frame
        s.delete_key("nothing");
        ASSERT_TRUE(s.commit());
    }
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    EXPECT_FALSE(s.has("A"));
    EXPECT_FALSE(s.has("B"));
    EXPECT_EQ(s.get_int("C"), 30);
}

TEST_F(SqliteStoreTest, TheCommitSystemWritesEachFrameAndCommitNowSyncs) {
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    Engine engine;
    auto& sys = engine.add_system<PrefCommitSystem>(s);
    s.set_int("FRAME", 1);
    // No commit() is called here: running a frame is enough for the system to write the pending
    // key.
    engine.frames(1);
    EXPECT_EQ(s.pending_changes(), 0u);
    s.set_string("EXIT_TIME", "638000000000000000");
    // Writes the pending key without waiting for another frame.
    sys.commit_now();
    EXPECT_EQ(s.pending_changes(), 0u);
    SqlitePrefStore reader;
    ASSERT_TRUE(reader.open(file).ok);
    EXPECT_EQ(reader.get_int("FRAME"), 1);
    EXPECT_EQ(reader.get_string("EXIT_TIME"), "638000000000000000");
}

TEST_F(SqliteStoreTest, ABusyFileKeepsTheFramePendingUntilItCanBeWritten) {
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything, so the store's
    // commit finds the file busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.set_int("TOTAL_COIN", 123);
    EXPECT_FALSE(s.commit());
    // A failed commit must lose nothing: the change stays pending and readable, and the commit
    // after the rollback writes it without a new set_int.
    EXPECT_EQ(s.pending_changes(), 1u);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 123);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(s.commit());
    SqlitePrefStore reader;
    ASSERT_TRUE(reader.open(file).ok);
    EXPECT_EQ(reader.get_int("TOTAL_COIN"), 123);
}

// SQLite treats a zero-length file as a new database, so this must not count as damage. Both the
// report and the folder are checked for a moved file.
TEST_F(SqliteStoreTest, AnEmptyFileIsTakenAsANewStore) {
    write_bytes(file, "");
    SqlitePrefStore s;
    PrefOpenResult r = s.open(file);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(r.moved_to.empty());
    EXPECT_TRUE(moved_files().empty());
}

// How a file that is not a readable store of ours came to be.
struct BadFile {
    // Becomes the last part of the test's name, so it must be unique and made only of letters,
    // digits and underscores.
    const char* name;
    // Must leave a file with at least one byte at the path, as the test asserts before it opens
    // the store.
    std::function<void(const std::string& path)> make;
};

class UnreadableFile : public SqliteStoreTest, public testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideNamedInTheReportAndTheStoreStartsFresh) {
    GetParam().make(file);
    // Read before the store opens, so the comparison below would show any byte changed by opening
    // or moving the file.
    std::string before = read_bytes(file);
    ASSERT_FALSE(before.empty());
    SqlitePrefStore s;
    PrefOpenResult r = s.open(file);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_FALSE(r.reason.empty());
    ASSERT_FALSE(r.moved_to.empty());
    EXPECT_EQ(fs::path(r.moved_to).parent_path(), fs::path(file).parent_path());
    EXPECT_EQ(read_bytes(r.moved_to), before) << "the moved file keeps every byte";
    auto moved = moved_files();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], fs::path(r.moved_to));
    // Fresh and usable.
    EXPECT_FALSE(s.has("TOTAL_COIN"));
    s.set_int("TOTAL_COIN", 500);
    ASSERT_TRUE(s.commit());
    SqlitePrefStore again;
    // The second open must accept the replacement as it is; moving it aside again would lose the
    // new value at every start.
    PrefOpenResult r2 = again.open(file);
    ASSERT_TRUE(r2.ok);
    EXPECT_TRUE(r2.moved_to.empty());
    EXPECT_EQ(again.get_int("TOTAL_COIN"), 500);
}

namespace {

// A real store of ours with some keys, committed and checkpointed into the main file.
void make_store(const std::string& path) {
    SqlitePrefStore s;
    s.open(path);
    for (int i = 0; i < 400; ++i) s.set_string("KEY_" + std::to_string(i), std::string(200, 'x'));
    s.flush();
    s.close();
}

// Builds a valid SQLite database with a table that is not the store's, and sets the two header
// fields given. An application_id of 0 is SQLite's default, so that case carries no mark and has
// to be told by its contents. The last case below passes 99 as user_version.
void make_foreign(const std::string& path, int application_id, int user_version = 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string sql =
        "CREATE TABLE contacts (name TEXT, phone TEXT);"
        "INSERT INTO contacts VALUES ('Asha', '555');"
        "PRAGMA application_id=" +
        std::to_string(application_id) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(user_version) + ";";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    testing::Values(BadFile{"Truncated",
                            [](const std::string& p) {
                                make_store(p);
                                fs::resize_file(p, fs::file_size(p) / 3);
                            }},
                    BadFile{"TruncatedInsideTheHeader",
                            [](const std::string& p) {
                                make_store(p);
                                // An SQLite header takes 100 bytes, so 60 cuts it off part-way.
                                fs::resize_file(p, 60);
                            }},
                    BadFile{"Garbage",
                            [](const std::string& p) {
                                std::ofstream out(p, std::ios::binary);
                                uint32_t x = 12345;
                                for (int i = 0; i < 20000; ++i) {
                                    // A generator with a fixed start gives the same bytes in each
                                    // run; the unsigned multiply wraps at 32 bits. The first step
                                    // gives 87628868, whose top byte is 5, while an SQLite file
                                    // begins with the letter S.
                                    x = x * 1664525u + 1013904223u;
                                    out.put(static_cast<char>(x >> 24));
                                }
                            }},
                    BadFile{"PlainText",
                            [](const std::string& p) { std::ofstream(p) << "TOTAL_COIN=99999\n"; }},
                    BadFile{"AnotherProgramsDatabase",
                            [](const std::string& p) { make_foreign(p, 0); }},
                    BadFile{"ADatabaseMarkedForAnotherProgram",
                            [](const std::string& p) { make_foreign(p, 0x12345678); }},
                    BadFile{"ANewerLayoutOfOurs",
                            [](const std::string& p) { make_foreign(p, 0x4B495445, 99); }}),
    [](const testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });
