// Settings files named on the command line are read only when they are regular files
// within their limit; a device or a FIFO is refused at once, not read or waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/settings_file.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr size_t kLimit = 64 * 1024;

class SettingsFile : public testing::Test {
  protected:
    // A folder of each test's own: ctest runs the tests of this fixture side by side.
    fs::path dir = fs::path(KITE_BINARY_DIR) / "test-output" / "settings-file" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string make(const std::string& name, size_t bytes) {
        std::string p = (dir / name).string();
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'a');
        return p;
    }
};

}  // namespace

TEST_F(SettingsFile, ARegularFileUpToTheLimitIsReadWhole) {
    for (size_t bytes : {size_t{0}, size_t{1}, kLimit - 1, kLimit}) {
        std::string text = "left over", why;
        ASSERT_TRUE(read_settings_file(make("ok.json", bytes), kLimit, &text, &why)) << why;
        EXPECT_EQ(text, std::string(bytes, 'a'));
    }
}

TEST_F(SettingsFile, WhatIsNotASmallRegularFileIsRefusedWithItsReason) {
    // A file of 50 MB that takes no disk: refused from its size, never read.
    const std::string huge = (dir / "huge.json").string();
    std::ofstream(huge).close();
    fs::resize_file(huge, 50u * 1024 * 1024);
    // A FIFO nobody writes to: opening it for reading would wait for a writer forever.
    const std::string fifo = (dir / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {make("over.json", kLimit + 1), "it is larger than 64 KB"},
        {huge, "it is larger than 64 KB"},
        {"/dev/zero", "it is not a regular file"},
        {fifo, "it is not a regular file"},
        {dir.string(), "it is a folder, not a file"},
        {(dir / "missing.json").string(), "cannot open it (No such file or directory)"},
    };
    for (const Case& c : cases) {
        std::string text, why;
        EXPECT_FALSE(read_settings_file(c.path, kLimit, &text, &why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
        EXPECT_TRUE(text.empty()) << c.path;
    }
}
