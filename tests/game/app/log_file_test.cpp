/*
 * Checks a log that stamps its lines, rolls over at a size cap and keeps its newest bytes in
 * memory, along with the tee that copies the standard streams into it. Each test opens the log on
 * a path in a temporary folder of its own, writes a few lines and then reads the files back while
 * the log is still open, so written text has to reach the disk without waiting for a close. Old
 * logs sit beside the current one as .1, .2 and so on, with higher numbers for older text. The
 * tail is separate from the files and works even for a log that was never opened.
 */
#include "app/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/log_tee.h"

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kite-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder is not made again here, so
        // opening the log has to create both it and "sub".
        fs::remove_all(dir);
        path = (dir / "sub" / "kite.log").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // A missing file reads as an empty string, so a check that some text is absent would also pass
    // when there is no file.
    static std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(LogFileTest, LinesAreStampedAndAppendedAcrossRuns) {
    {
        LogFile log;
        std::string why;
        ASSERT_TRUE(log.open(path, 1 << 20, 2, &why)) << why;  // the folder is made
        // The second piece has no newline yet, so the next write continues the same line and must
        // not add a stamp.
        log.write("first run\nsplit ");
        log.write("line\n");
    }
    LogFile log;
    ASSERT_TRUE(log.open(path, 1 << 20, 2, nullptr));
    log.write("second run\n");
    // The text alone is 10 + 11 + 11 = 32 bytes and the three stamps add 27, so 59 bytes are
    // expected. A stamp in the middle of the split line would make it 68.
    const std::string text = read(path);
    // "HH:MM:SS " before each line, a line written in two parts stamped once.
    EXPECT_EQ(text.size(), 3 * 9 + std::string("first run\nsplit line\nsecond run\n").size());
    EXPECT_NE(text.find(" first run\n"), std::string::npos);
    EXPECT_NE(text.find(" split line\n"), std::string::npos);
    EXPECT_NE(text.find(" second run\n"), std::string::npos);
    EXPECT_EQ(text[2], ':');
}

TEST_F(LogFileTest, AFullLogMovesUpAndOnlyTheNewestOldOnesAreKept) {
    LogFile log;
    ASSERT_TRUE(log.open(path, 100, 2, nullptr));
    // Each line is 9 + 41 = 50 bytes: two fill a file, the third starts a new one.
    for (int i = 0; i < 7; ++i)
        log.write("line " + std::to_string(i) + std::string(34, '.') + "\n");
    // With a cap of 100 the seven lines fall into pairs: 0 and 1, 2 and 3, 4 and 5, then 6 alone.
    // The current file holds 6, .1 holds 4 and 5, .2 holds 2 and 3, and the first pair is dropped.
    // A file filled to exactly 100 bytes stays in place until the next line comes.
    const std::string now = read(path), one = read(path + ".1"), two = read(path + ".2");
    EXPECT_NE(now.find("line 6"), std::string::npos);
    EXPECT_NE(one.find("line 4"), std::string::npos);
    EXPECT_NE(one.find("line 5"), std::string::npos);
    EXPECT_NE(two.find("line 2"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".3")) << "only two old logs are kept";
    EXPECT_EQ(read(path + ".2").find("line 0"), std::string::npos) << "the oldest fell off";
    for (const std::string& f : {now, one, two}) EXPECT_LE(f.size(), 100u);
}

TEST_F(LogFileTest, ALogAtItsCapFromTheLastRunIsMovedAsideWhenOpened) {
    // Made by hand because the old log must exist before the log is opened, and a plain stream
    // doesn't create folders.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << std::string(300, 'x') << "\n";
    LogFile log;
    // The file has 301 bytes against a cap of 200, so it is moved to .1 whole, not cut, and the
    // new run starts an empty one.
    ASSERT_TRUE(log.open(path, 200, 1, nullptr));
    log.write("fresh\n");
    EXPECT_EQ(read(path).find('x'), std::string::npos);
    EXPECT_EQ(read(path + ".1").size(), 301u);
}

TEST_F(LogFileTest, TheTailHoldsTheLastBytesWrittenOldestFirst) {
    LogFile log;
    char out[LogFile::kTailBytes];
    EXPECT_EQ(log.tail(out, sizeof out), 0u);
    log.write("abc\n");  // a log that could not be opened still keeps its tail
    // The line may have a stamp in front, so only its last four bytes are compared.
    size_t n = log.tail(out, sizeof out);
    EXPECT_EQ(std::string(out, n).substr(n - 4), "abc\n");
    // Past the ring's size it still ends with the newest bytes.
    for (int i = 0; i < 1000; ++i) log.write("line " + std::to_string(i) + "\n");
    n = log.tail(out, sizeof out);
    // A thousand lines overflow the ring, so the tail fills the buffer exactly and the early lines
    // are overwritten.
    EXPECT_EQ(n, LogFile::kTailBytes);
    const std::string tail(out, n);
    EXPECT_EQ(tail.substr(tail.size() - 9), "line 999\n");
    EXPECT_EQ(tail.find("line 1\n"), std::string::npos);
    EXPECT_EQ(log.tail(out, 5), 5u);
    EXPECT_EQ(std::string(out, 5), " 999\n");
}

TEST_F(LogFileTest, TheTeeSendsTheDebugLogAndMessagesToTheFileAsWellAsTheTerminal) {
    LogFile log;
    ASSERT_TRUE(log.open(path, 1 << 20, 2, nullptr));
    std::stringstream terminal;
    // Swapped before the tee is built, so that the tee finds the test's stream where the terminal
    // would be.
    std::streambuf* real_clog = std::clog.rdbuf(terminal.rdbuf());
    std::streambuf* real_cerr = std::cerr.rdbuf(terminal.rdbuf());
    {
        // The tee works only as long as it lives. When the block ends, the streams go back to the
        // buffers they had before, so the later line reaches the terminal but not the file.
        LogTee tee(log);
        std::clog << "[wheel] spun " << 3 << "\n";
        std::cerr << "kite: a message\n";
    }
    std::clog << "after the tee\n";
    // The real buffers must be back before the test's stream is destroyed, or later messages would
    // be written to a dead buffer.
    std::clog.rdbuf(real_clog);
    std::cerr.rdbuf(real_cerr);
    EXPECT_EQ(terminal.str(), "[wheel] spun 3\nkite: a message\nafter the tee\n");
    // The terminal gets the text unchanged, while the file's copy is stamped. The first message
    // arrives in three pieces and must still be one line there.
    const std::string text = read(path);
    EXPECT_NE(text.find(" [wheel] spun 3\n"), std::string::npos);
    EXPECT_NE(text.find(" kite: a message\n"), std::string::npos);
    EXPECT_EQ(text.find("after the tee"), std::string::npos);
}
