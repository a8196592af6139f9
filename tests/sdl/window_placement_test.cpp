#include "platform/backend/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::WindowPlacement;

namespace {

class WindowPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kite-placement-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        path = (dir / "profile" / "window.conf").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    fs::path dir;
    std::string path;
};

}  // namespace

TEST_F(WindowPlacementTest, WhatIsSavedIsReadBackAndNoTemporaryFileStays) {
    EXPECT_FALSE(WindowPlacement::load(path)) << "no file yet: nothing remembered";
    WindowPlacement p;
    p.width = 1000;
    p.height = 600;
    p.has_position = true;
    p.x = -40;  // a window partly off the left of the screen is a real place
    p.y = 25;
    p.fullscreen = true;
    ASSERT_TRUE(p.save(path));
    auto back = WindowPlacement::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, p);
    EXPECT_FALSE(fs::exists(path + ".new"));

    WindowPlacement unplaced;
    unplaced.maximized = true;
    ASSERT_TRUE(unplaced.save(path));
    EXPECT_EQ(*WindowPlacement::load(path), unplaced);
}

// A file edited by hand or damaged: each bad line falls back on its own, the good ones hold.
TEST_F(WindowPlacementTest, BadLinesFallBackOneByOne) {
    struct Case {
        const char* text;
        int width, height;
        bool has_position, fullscreen;
    };
    const Case cases[] = {
        {"width = 900\nheight = 500\n", 900, 500, false, false},
        {"  width=900 \n# a comment\nheight =500\nfullscreen = yes\n", 900, 500, false, true},
        {"width = 100\nheight = 500\n", 1280, 500, false, false},     // too small to show
        {"width = 99999\nheight = wide\n", 1280, 720, false, false},  // out of range, no number
        {"width = 900x\nx = 10\n", 1280, 720, false, false},          // half a position
        {"x = 10\ny = 20\nfullscreen = maybe\n", 1280, 720, true, false},
        {"garbage\n\0\n", 1280, 720, false, false},
    };
    for (const Case& c : cases) {
        write(c.text);
        auto p = WindowPlacement::load(path);
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->width, c.width) << c.text;
        EXPECT_EQ(p->height, c.height) << c.text;
        EXPECT_EQ(p->has_position, c.has_position) << c.text;
        EXPECT_EQ(p->fullscreen, c.fullscreen) << c.text;
    }
}

TEST_F(WindowPlacementTest, AFolderThatCannotBeWrittenFailsTheSaveAndKeepsTheOldFile) {
    write("width = 900\nheight = 500\n");
    // A folder where the temporary file would go makes the write fail.
    fs::create_directories(path + ".new");
    WindowPlacement p;
    p.width = 1111;
    EXPECT_FALSE(p.save(path));
    EXPECT_EQ(WindowPlacement::load(path)->width, 900);
}
