#include "app/options.h"

#include <gtest/gtest.h>

TEST(Options, ParsesEveryOptionAndRejectsBadOnesWithAReason) {
    std::string err;
    auto o = Parse_Options(
        {"--profile", "/tmp/p", "--seed", "42", "--headless", "--script", "a.script", "--window",
         "1920x1080", "--server", "10.0.0.2:7800", "--tournament-records", "boards.json"},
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
    // A player who gives no scene starts on the front door.
    EXPECT_EQ(Parse_Options({}, &err)->scene, "HomeScreen");

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    const Bad bad[] = {
        {{"--seed", "-3"}, "--seed"},
        {{"--window", "100x100"}, "--window"},
        {{"--window", "wide"}, "--window"},
        {{"--profile"}, "needs a value"},
        {{"--server"}, "needs a value"},
        {{"--fly"}, "unknown option"},
        {{"--script", "a.script"}, "--script needs --headless"},
    };
    for (const Bad& b : bad) {
        std::string why;
        EXPECT_FALSE(Parse_Options(b.args, &why));
        EXPECT_NE(why.find(b.says), std::string::npos) << why;
    }
    EXPECT_NE(Options_Usage().find("--profile DIR"), std::string::npos);
}
