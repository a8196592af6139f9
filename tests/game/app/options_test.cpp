#include "app/options.h"

#include <gtest/gtest.h>

TEST(Options, ParsesEveryOptionAndRejectsBadOnesWithAReason) {
    std::string err;
    auto o = Parse_Options({"--profile", "/tmp/p", "--seed", "42", "--headless", "--script",
                            "a.script", "--window", "1920x1080", "--server", "10.0.0.2:7800",
                            "--tournament-records", "boards.json", "--social", "10.0.0.3:7801"},
                           &err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->profile, "/tmp/p");
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "a.script");
    EXPECT_EQ(o->width, 1920);
    EXPECT_EQ(o->height, 1080);
    EXPECT_EQ(o->server, "10.0.0.2:7800");
    EXPECT_EQ(o->tournament_records, "boards.json");
    EXPECT_EQ(o->social, "10.0.0.3:7801");
    // A player who gives no scene starts on the front door.
    EXPECT_EQ(Parse_Options({}, &err)->scene, "HomeScreen");

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    const Bad bad[] = {
        {{"--seed", "-3"}, "--seed"},       {{"--window", "100x100"}, "--window"},
        {{"--window", "wide"}, "--window"}, {{"--profile"}, "needs a value"},
        {{"--server"}, "needs a value"},    {{"--social"}, "needs a value"},
        {{"--fly"}, "unknown option"},      {{"--script", "a.script"}, "--script needs --headless"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(Parse_Options(b.args, &why));
        EXPECT_NE(why.find(b.says), std::string::npos) << why;
    }
    EXPECT_NE(Options_Usage().find("--profile DIR"), std::string::npos);
}

TEST(Options, VersionAndAGivenWindowSizeAreToldApartFromTheDefaults) {
    std::string err;
    auto plain = Parse_Options({}, &err);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->version);
    // Without --window the size remembered from the last run is used.
    EXPECT_FALSE(plain->window_given);
    auto o = Parse_Options({"--version", "--window", "1280x720", "--frames", "30"}, &err);
    ASSERT_TRUE(o) << err;
    EXPECT_TRUE(o->version);
    // Even the default size, asked for, wins over the remembered one.
    EXPECT_TRUE(o->window_given);
    EXPECT_EQ(o->frames, 30);
    // The log and crash report sit in the profile folder, and --help says so.
    Options p;
    p.profile = "/tmp/p";
    EXPECT_EQ(Log_File_Path(p), "/tmp/p/kite.log");
    EXPECT_EQ(Crash_Report_Path(p), "/tmp/p/kite-crash.txt");
    for (const char* said : {"kite.log", "kite-crash.txt", "window.conf", "F11", "--version"})
        EXPECT_NE(Options_Usage().find(said), std::string::npos) << said;
}
