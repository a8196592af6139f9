// The store on a disk that fails: a full disk, a read-only folder and failing writes
// are made by a VFS shim (prefs_fault_vfs.h) under a store of ours. The file must be
// kept as it is, its values read, the problem named for the player, and every change
// of the run saved once the disk takes writes again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/prefs/pref_commit_system.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_fault_vfs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class DiskFaultTest : public testing::Test {
  protected:
    fs::path dir;
    std::string file;
    fault_vfs::Faults* faults = nullptr;

    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::path(KITE_BINARY_DIR) / "test-profiles" / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
        faults = &fault_vfs::install();
    }
    void TearDown() override {
        *faults = {};
        fs::remove_all(dir);
    }

    // A player's save: coins, a level, a name, written and closed normally.
    void make_save() {
        SqlitePrefStore s;
        ASSERT_TRUE(s.open(file).ok);
        s.set_int("TOTAL_COIN", 1234);
        s.set_int("LVL_COMPLETED", 7);
        s.set_string("MAIN_Player_NAME", "Asha");
        ASSERT_TRUE(s.commit());
    }
    std::string bytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool anything_moved_aside() {
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) return true;
        return false;
    }
    // Commits until one reaches the file, at most the retry period and one more.
    bool commit_until_saved(SqlitePrefStore& s) {
        for (int i = 0; i <= SqlitePrefStore::kRetryEvery; ++i)
            if (s.commit() && s.pending_changes() == 0) return true;
        return false;
    }
    // The file as the next start reads it, through the ordinary VFS.
    void expect_on_disk(const std::function<void(SqlitePrefStore&)>& check) {
        SqlitePrefStore again;
        PrefOpenResult r = again.open(file);
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_TRUE(r.moved_to.empty());
        check(again);
    }
};

// A fault switched on before the start, and what the player is told.
struct StartFault {
    const char* name;
    bool fault_vfs::Faults::*fault;
    const char* problem;
    bool opens_for_writing;  // writes fail only later, at the first commit
};

class FaultAtStart : public DiskFaultTest, public testing::WithParamInterface<StartFault> {};

}  // namespace

TEST_P(FaultAtStart, KeepsTheFileReadsItSaysWhyAndSavesTheRunOnceTheDiskRecovers) {
    make_save();
    const std::string before = bytes(file);
    (*faults).*GetParam().fault = true;

    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    PrefOpenResult r = s.open(file);
    EXPECT_TRUE(r.moved_to.empty()) << r.reason;
    EXPECT_FALSE(anything_moved_aside());
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 1234) << "the save is read, not replaced";
    EXPECT_EQ(s.get_int("LVL_COMPLETED"), 7);
    EXPECT_EQ(s.get_string("MAIN_Player_NAME"), "Asha");
    EXPECT_EQ(r.ok, GetParam().opens_for_writing) << r.reason;

    // The run plays on: its changes show at once and wait for the disk.
    s.set_int("TOTAL_COIN", 1334);
    s.set_int("Mode_1_HighScore", 9);
    for (int frame = 0; frame < 3 * SqlitePrefStore::kRetryEvery; ++frame) EXPECT_FALSE(s.commit());
    EXPECT_EQ(s.save_problem(), GetParam().problem);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 1334);
    EXPECT_EQ(s.pending_changes(), 2u);
    EXPECT_EQ(bytes(file), before) << "a failing disk never changes the save";

    *faults = {};
    s.set_int("LVL_COMPLETED", 8);
    ASSERT_TRUE(commit_until_saved(s));
    EXPECT_EQ(s.save_problem(), "");
    expect_on_disk([](SqlitePrefStore& again) {
        EXPECT_EQ(again.get_int("TOTAL_COIN"), 1334);
        EXPECT_EQ(again.get_int("Mode_1_HighScore"), 9);
        EXPECT_EQ(again.get_int("LVL_COMPLETED"), 8);
        EXPECT_EQ(again.get_string("MAIN_Player_NAME"), "Asha");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Disks, FaultAtStart,
    testing::Values(StartFault{"FullDisk", &fault_vfs::Faults::full, "the disk is full", false},
                    StartFault{"ReadOnlyFolder", &fault_vfs::Faults::read_only,
                               "the save folder is read-only", false},
                    StartFault{"FailingWrites", &fault_vfs::Faults::write_errors,
                               "the disk reports an error", true}),
    [](const testing::TestParamInfo<StartFault>& i) { return std::string(i.param.name); });

TEST_F(DiskFaultTest, ADiskThatFillsMidRunLosesNothingOnceSpaceIsFreed) {
    make_save();
    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    ASSERT_TRUE(s.open(file).ok);
    EXPECT_EQ(s.save_problem(), "");
    s.set_int("TOTAL_COIN", 1300);
    ASSERT_TRUE(s.commit());

    faults->full = true;
    // Keys the file has never held need new pages; a disk with no room refuses them.
    for (int frame = 0; frame < 200; ++frame) {
        s.set_int("TOTAL_COIN", 1300 + frame);
        s.set_string("KEY_" + std::to_string(frame), std::string(300, 'k'));
        s.commit();
    }
    EXPECT_EQ(s.save_problem(), "the disk is full");
    EXPECT_GT(s.pending_changes(), 0u);

    faults->full = false;
    ASSERT_TRUE(commit_until_saved(s));
    EXPECT_EQ(s.save_problem(), "");
    expect_on_disk([](SqlitePrefStore& again) {
        EXPECT_EQ(again.get_int("TOTAL_COIN"), 1499);
        for (int frame = 0; frame < 200; ++frame)
            EXPECT_EQ(again.get_string("KEY_" + std::to_string(frame)), std::string(300, 'k'))
                << frame;
        EXPECT_EQ(again.get_int("LVL_COMPLETED"), 7);
    });
}

TEST_F(DiskFaultTest, AFlushTriesTheDiskAtOnceWithoutWaitingForTheRetryPeriod) {
    make_save();
    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    faults->full = true;
    s.open(file);
    s.set_int("TOTAL_COIN", 50);
    EXPECT_FALSE(s.commit());
    faults->full = false;
    s.flush();  // the pause or quit of the game
    EXPECT_EQ(s.pending_changes(), 0u);
    EXPECT_EQ(s.save_problem(), "");
    expect_on_disk([](SqlitePrefStore& again) { EXPECT_EQ(again.get_int("TOTAL_COIN"), 50); });
}

TEST_F(DiskFaultTest, ADeleteAllOfTheRunIsKeptOverTheFileItCouldNotWrite) {
    make_save();
    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    faults->read_only = true;
    s.open(file);
    s.delete_all();  // the one-time migration's clear, then its restore
    s.set_int("TOTAL_COIN", 500);
    faults->read_only = false;
    ASSERT_TRUE(commit_until_saved(s));
    EXPECT_FALSE(s.has("LVL_COMPLETED"));
    expect_on_disk([](SqlitePrefStore& again) {
        EXPECT_EQ(again.get_int("TOTAL_COIN"), 500);
        EXPECT_FALSE(again.has("LVL_COMPLETED"));
        EXPECT_FALSE(again.has("MAIN_Player_NAME"));
    });
}

TEST_F(DiskFaultTest, ANewProfileInAReadOnlyFolderRunsInMemoryAndSaysSo) {
    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    faults->read_only = true;
    PrefOpenResult r = s.open(file);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(s.save_problem(), "the save folder is read-only");
    s.set_int("TOTAL_COIN", 500);
    EXPECT_EQ(s.get_int("TOTAL_COIN"), 500);
    faults->read_only = false;
    ASSERT_TRUE(commit_until_saved(s));
    expect_on_disk([](SqlitePrefStore& again) { EXPECT_EQ(again.get_int("TOTAL_COIN"), 500); });
}

// Ten minutes of frames at 60 a second, each writing what a play scene writes (the
// free-coin timers, the coins, a text): the log beside the file must stay small.
TEST_F(DiskFaultTest, TheLogStaysUnderAMegabyteThroughTenMinutesOfFrames) {
    SqlitePrefStore s;
    ASSERT_TRUE(s.open(file).ok);
    const std::string wal = file + "-wal";
    long long largest = 0;
    for (int frame = 1; frame <= 10 * 60 * 60; ++frame) {
        s.set_float("FREECOIN_ENABLE_TIME", 3600.0f - frame / 60.0f);
        s.set_float("FREECOIN_ENABLE_TIME_2", 1800.0f - frame / 60.0f);
        s.set_int("TOTAL_COIN", frame);
        s.set_string("EXIT_TIME", std::to_string(638000000000000000LL + frame));
        // A new key now and then, so the file itself grows too.
        if (frame % 60 == 0) s.set_string("KEY_" + std::to_string(frame), std::string(200, 'x'));
        ASSERT_TRUE(s.commit()) << frame;
        if (frame % 100 == 0) {
            std::error_code ec;
            largest = std::max<long long>(largest, static_cast<long long>(fs::file_size(wal, ec)));
        }
    }
    EXPECT_LT(largest, 1024 * 1024) << "the log reached " << largest << " bytes";
    EXPECT_GT(largest, 0) << "the log was never seen: the test measured nothing";
    s.close();
    expect_on_disk([](SqlitePrefStore& again) { EXPECT_EQ(again.get_int("TOTAL_COIN"), 36000); });
}

// The player is told on screen: the commit system hands the problem to its hook every
// frame it stands, and "" once when saving works again.
TEST_F(DiskFaultTest, TheCommitSystemTellsItsHookWhileSavingFailsAndOnceWhenItWorksAgain) {
    make_save();
    SqlitePrefStore s;
    s.use_vfs(fault_vfs::kName);
    faults->full = true;
    s.open(file);
    Engine engine;
    auto& sys = engine.add_system<PrefCommitSystem>(s);
    std::vector<std::string> told;
    sys.on_save_problem([&](const std::string& problem) { told.push_back(problem); });
    s.set_int("TOTAL_COIN", 99);
    engine.frames(3);
    EXPECT_EQ(told, std::vector<std::string>(3, "the disk is full"));
    faults->full = false;
    told.clear();
    engine.frames(SqlitePrefStore::kRetryEvery + 5);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), "");
    EXPECT_EQ(std::count(told.begin(), told.end(), ""), 1) << "told once that it works again";
    EXPECT_EQ(s.pending_changes(), 0u);
    expect_on_disk([](SqlitePrefStore& again) { EXPECT_EQ(again.get_int("TOTAL_COIN"), 99); });
}
