// kite-server's switches for its speed-ups: read from flags and from the config file
// beside the server's own settings, listed by --help, and unknown to the plain server.
#include "server/speed/speed_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using srv::SpeedConfig;

// Each row gives the arguments, then the three switches, the acknowledgement delay and the port
// expected after parsing. The empty row pins the defaults: all three on, no delay, port 7777.
TEST(SpeedConfig, FlagsSwitchEachSpeedupAndKeepTheServersOwnSettings) {
    struct Case {
        std::vector<std::string> args;
        bool batch_io, block_pool, fit_slots;
        int ack_delay_us;
        int port;
    };
    // The rows mix both spellings, "--flag value" and "--flag=value", and "off", "no", "0" and
    // "false" all switch a speed-up off.
    const std::vector<Case> cases = {
        {{}, true, true, true, 0, 7777},
        {{"--block-pool", "off"}, true, false, true, 0, 7777},
        {{"--fit-slots=off", "--batch-io", "no"}, false, true, false, 0, 7777},
        {{"--batch-io", "off", "--block-pool", "0", "--fit-slots", "false"},
         false,
         false,
         false,
         0,
         7777},
        {{"--fit-slots", "off", "--fit-slots", "on"}, true, true, true, 0, 7777},  // the last wins
        {{"--ack-delay-us", "2000", "--port", "9000"}, true, true, true, 2000, 9000},
    };
    for (const Case& c : cases) {
        // The options are tied to this object, so parsing writes the switches into it while the
        // server's own settings come back in r.config. A new one for each row keeps one row's
        // values out of the next.
        SpeedConfig speed;
        const srv::ConfigResult r = srv::parse_server_args(c.args, srv::speed_options(speed));
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        // This has to stop the test on failure, because r.config is dereferenced below.
        ASSERT_TRUE(r.config) << what << ": " << r.error;
        EXPECT_EQ(speed.batch_io, c.batch_io) << what;
        EXPECT_EQ(speed.block_pool, c.block_pool) << what;
        EXPECT_EQ(speed.fit_slots, c.fit_slots) << what;
        EXPECT_EQ(speed.ack_delay_us, c.ack_delay_us) << what;
        EXPECT_EQ(r.config->port, c.port) << what;
    }
}

TEST(SpeedConfig, BadValuesAreRefusedByName) {
    // An empty value is an error too, not another way to say off.
    const std::vector<std::vector<std::string>> cases = {
        {"--fit-slots", "maybe"},
        {"--block-pool", ""},
        {"--ack-delay-us", "100001"},
        {"--batch-io"},  // a switch of a speed-up needs its value
    };
    for (const auto& args : cases) {
        SpeedConfig speed;
        const srv::ConfigResult r = srv::parse_server_args(args, srv::speed_options(speed));
        EXPECT_FALSE(r.config) << args[0];
        // The flag comes first in each row, so args[0] is the name the message must contain.
        EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
    }
}

TEST(SpeedConfig, TheConfigFileSetsThemAndOnlyKiteServerKnowsThem) {
    // The last line carries a trailing remark, which must be cut off for its value to read as
    // "off".
    const std::string text = "port = 7000\nbatch-io = off\nfit-slots = off # to compare\n";
    SpeedConfig speed;
    srv::ServerConfig config;
    std::string error;
    ASSERT_TRUE(srv::apply_config_text(text, config, &error, srv::speed_options(speed))) << error;
    EXPECT_FALSE(speed.batch_io);
    EXPECT_FALSE(speed.fit_slots);
    // The text does not mention block-pool, so it keeps its default.
    EXPECT_TRUE(speed.block_pool);
    EXPECT_EQ(config.port, 7000);
    // The plain server (the game's, the tests') has no such settings.
    srv::ServerConfig plain;
    EXPECT_FALSE(srv::apply_config_text(text, plain, &error));
    // The port line is known to the plain server, so the error must name the first key that is
    // not.
    EXPECT_NE(error.find("batch-io"), std::string::npos) << error;
    EXPECT_FALSE(srv::parse_server_args({"--block-pool", "off"}).config);
}

TEST(SpeedConfig, HelpListsEverySwitchBesideTheServersOptions) {
    SpeedConfig speed;
    const std::string help = srv::server_usage(srv::speed_options(speed));
    const std::string plain = srv::server_usage();
    for (const char* flag :
         {"--batch-io V", "--block-pool V", "--fit-slots V", "--ack-delay-us V"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
        // Checking the plain usage as well shows that the flag comes from the added options.
        EXPECT_EQ(plain.find(flag), std::string::npos) << flag;
    }
    EXPECT_NE(help.find("--max-clients V"), std::string::npos);
}

TEST(SpeedConfig, TheSummarySaysWhichAreOn) {
    SpeedConfig speed;
    // The flags test waits for this exact wording in the server's log, so a change here must be
    // made there too.
    EXPECT_EQ(srv::speed_summary(speed), "speed-ups: batch-io on, block-pool on, fit-slots on");
    speed.block_pool = false;
    EXPECT_EQ(srv::speed_summary(speed), "speed-ups: batch-io on, block-pool off, fit-slots on");
}

}  // namespace
