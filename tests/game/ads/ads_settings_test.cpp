// The ad placements as settings: built-in defaults and a JSON file that overrides them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/Ad_Settings.h"

namespace {

TEST(AdSettings, DefaultsNameEveryPlacementAndTheEmulatorAsATestDevice) {
    Ad_Settings s;
    EXPECT_FALSE(s.adUnitId_Banner.empty());
    EXPECT_FALSE(s.adUnitId_INS.empty());
    EXPECT_FALSE(s.adUnitId_VIDEO.empty());
    // The full-screen and the video placement must differ, or a request for one could not be told
    // from a request for the other.
    EXPECT_NE(s.adUnitId_INS, s.adUnitId_VIDEO);
    // An assertion, because the next lines index into the list and must not run on a shorter one.
    ASSERT_EQ(s.testDeviceIds.size(), 2u);
    EXPECT_EQ(s.testDeviceIds[0], "SIMULATOR");
    EXPECT_EQ(s.testDeviceIds[0], s.network.device_id) << "the desktop counts as the emulator";
    EXPECT_FALSE(s.keyword.empty());
}

TEST(AdSettings, AFileOverridesOnlyWhatItNames) {
    Ad_Settings base;
    std::string error;
    // The file's groups don't mirror the struct: a name under "secondNetwork" lands directly in
    // the settings, while one under "network" lands in the nested network part, as failureRate
    // does in failure_rate.
    auto s = Parse_Ad_Settings(R"({
        "adUnitId_VIDEO": "video-unit-2",
        "testDeviceIds": ["PHONE-9"],
        "secondNetwork": {"nativeBannerID_2": "native-2"},
        "network": {"failureRate": 0.35, "loadSeconds": 2.5, "rewardedSeconds": 30}
    })",
                               base, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->adUnitId_VIDEO, "video-unit-2");
    // A list in the file replaces the base list instead of adding to it: the two default devices
    // are gone and only PHONE-9 is left.
    EXPECT_EQ(s->testDeviceIds, std::vector<std::string>{"PHONE-9"});
    EXPECT_EQ(s->nativeBannerID_2, "native-2");
    // 0.35 has no exact binary form, so the rate is compared with a float's tolerance.
    EXPECT_FLOAT_EQ(s->network.failure_rate, 0.35f);
    EXPECT_DOUBLE_EQ(s->network.load_seconds, 2.5);
    EXPECT_DOUBLE_EQ(s->network.rewarded_seconds, 30);
    // Untouched: everything the file does not name.
    EXPECT_EQ(s->adUnitId_Banner, base.adUnitId_Banner);
    EXPECT_EQ(s->keyword, base.keyword);
    EXPECT_EQ(s->nativeBannerID_1, base.nativeBannerID_1);
    // The file does have a "network" object, but it doesn't name this value. Groups are merged
    // field by field, so naming one field leaves its neighbours at the base.
    EXPECT_DOUBLE_EQ(s->network.interstitial_close_after, base.network.interstitial_close_after);
}

TEST(AdSettings, AnEmptyObjectIsTheBaseAndAnEmptyListHasNoTestDevices) {
    Ad_Settings base;
    // Differs from the built-in keyword, so the check shows that values come from the base passed
    // in and not from fresh defaults.
    base.keyword = "manja";
    // The error pointer may be null when the caller doesn't need the reason.
    auto s = Parse_Ad_Settings("{}", base, nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->keyword, "manja");
    // A missing list keeps the base's devices, but a list that is present and empty clears them.
    auto none = Parse_Ad_Settings(R"({"testDeviceIds": []})", base, nullptr);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->testDeviceIds.empty());
}

struct Refused {
    const char* json;
    const char* says;  // part of the reason
};

// Each row of the table below runs as a test of its own, so one failure doesn't hide the rest.
class AdSettingsRefused : public testing::TestWithParam<Refused> {};

TEST_P(AdSettingsRefused, AndTheReasonNamesTheProblem) {
    std::string error;
    auto s = Parse_Ad_Settings(GetParam().json, Ad_Settings{}, &error);
    // A refused text yields no settings at all, not the base with the good part applied.
    EXPECT_FALSE(s);
    // Only a fragment is matched, so the wording around it may change, but the setting or the
    // problem must still be named.
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Misspelt names are refused instead of ignored, and a name inside a group is reported with its
// path, as in network.failRate. The bad list has one good entry and one number, so a single wrong
// item refuses the whole list. The last row nests six lists inside the object, seven levels, and
// is refused for its depth before its type.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsRefused,
    testing::Values(
        Refused{"{\"keyword\": ", "not valid JSON"}, Refused{"[1, 2]", "must be an object"},
        Refused{R"({"adUnitId_Banners": "x"})", "unknown setting \"adUnitId_Banners\""},
        Refused{R"({"network": {"failRate": 0.1}})", "unknown setting \"network.failRate\""},
        Refused{R"({"keyword": 3})", "\"keyword\" must be a string"},
        Refused{R"({"testDeviceIds": ["a", 2]})", "\"testDeviceIds\" must be a list"},
        Refused{R"({"network": {"failureRate": 1.5}})",
                "\"network.failureRate\" must be from 0 to 1"},
        Refused{R"({"network": {"loadSeconds": -1}})", "\"network.loadSeconds\" must be from"},
        Refused{R"({"network": {"loadSeconds": "1"}})", "must be a number"},
        Refused{R"({"secondNetwork": 4})", "\"secondNetwork\" must be an object"},
        Refused{R"({"keyword": [[[[[["deep"]]]]]]})", "nested too deeply"}));

TEST(AdSettings, BracketsInsideStringsDoNotCountAsNesting) {
    // Twelve opening brackets, more than the depth refused above, but all inside a string. A depth
    // check that counted raw characters would turn this valid file away.
    auto s = Parse_Ad_Settings(R"({"keyword": "[[[[[[{{{{{{"})", Ad_Settings{}, nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->keyword, "[[[[[[{{{{{{");
}

TEST(AdSettings, LoadsAFileAndNamesItWhenItCannot) {
    std::string dir = std::string(KITE_BINARY_DIR) + "/test-output/ads";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/ads.json";
    {
        // The stream has a block of its own so that it is closed, and its text written out, before
        // the file is loaded.
        std::ofstream out(path);
        out << R"({"keyword": "basant", "network": {"failureRate": 0}})";
    }
    std::string error;
    auto s = Load_Ad_Settings(path, Ad_Settings{}, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->keyword, "basant");
    EXPECT_EQ(s->network.failure_rate, 0);

    {
        // Opening the same path again empties it first, so the loader sees only the wrong-typed
        // keyword.
        std::ofstream out(path);
        out << R"({"keyword": false})";
    }
    EXPECT_FALSE(Load_Ad_Settings(path, Ad_Settings{}, &error));
    // The reason must carry the path, because the parser alone knows only the text and not where
    // it came from.
    EXPECT_NE(error.find(path), std::string::npos) << error;

    std::filesystem::remove(path);
    EXPECT_FALSE(Load_Ad_Settings(path, Ad_Settings{}, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// The command line may name anything: a device or a FIFO is refused at once, naming
// the file, instead of being read without end or waited on.
TEST(AdSettings, ADeviceOrAFifoIsRefusedAtOnce) {
    const std::string dir = std::string(KITE_BINARY_DIR) + "/test-output/ads";
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/ads.fifo";
    // A FIFO left by an interrupted run would make mkfifo fail, since it doesn't replace an
    // existing name.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody ever opens the FIFO for writing, so a plain blocking open for reading would hang the
    // test here. The kind of file has to be known before any read is tried.
    for (const std::string& path : {std::string("/dev/zero"), fifo}) {
        std::string error;
        EXPECT_FALSE(Load_Ad_Settings(path, Ad_Settings{}, &error)) << path;
        // The whole message is compared, so its form is fixed: the path, a colon and the reason.
        EXPECT_EQ(error, path + ": cannot read the file: it is not a regular file");
    }
    std::filesystem::remove(fifo);
}

}  // namespace
