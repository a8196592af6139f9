#include "app/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// The program finds its files from its own place: installed under a prefix, or in the
// build tree, wherever either was unpacked; anywhere else it has none.
TEST(DataFiles, FoundBesideAnInstalledProgramOrInTheBuildTree) {
    const fs::path root = fs::temp_directory_path() / ("kite-data-" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto make = [&](const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "icon.png") << "png";
    };
    make(root / "scratch/usr/share/kite");
    make(root / "build/share/kite");
    fs::create_directories(root / "elsewhere");
    fs::create_directories(root / "scratch/usr/bin");
    struct Case {
        fs::path program;
        fs::path expect;  // empty: none
    };
    const Case cases[] = {
        {root / "scratch/usr/bin/kite", root / "scratch/usr/share/kite"},
        {root / "build/kite", root / "build/share/kite"},
        {root / "elsewhere/kite", {}},
    };
    for (const Case& c : cases) {
        const std::string found = game_data_folder_for(c.program.string());
        if (c.expect.empty())
            EXPECT_EQ(found, "") << c.program;
        else
            EXPECT_EQ(fs::path(found), fs::canonical(c.expect)) << c.program;
    }
    fs::remove_all(root);
}
