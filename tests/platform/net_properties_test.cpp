// Custom property tables and typed values of the multiplayer client.
#include "platform/net/net_properties.h"

#include <gtest/gtest.h>

namespace {

using eng::NetProperties;
using eng::RpcArg;

// Checks the table of named, typed values and how a change set is merged into it. A read goes
// through a getter for one type, which returns its fallback when the key is missing or holds
// another type. The last test checks which type RpcArg::of picks for a C++ value, since the typed
// reads and equality depend on it.
TEST(NetProperties, TypedReadsFallBackWhenAbsentOrOfAnotherType) {
    NetProperties p{
        {"score", RpcArg::of(3)}, {"fb_id", RpcArg::of("12")}, {"IsPlayerReady", RpcArg::of(true)}};
    EXPECT_EQ(p.get_int("score"), 3);
    EXPECT_EQ(p.get_int("Position"), 0);
    EXPECT_EQ(p.get_string("fb_id", "0"), "12");
    EXPECT_EQ(p.get_string("missing", "0"), "0");
    EXPECT_EQ(p.get_float("score", -1), -1) << "an int is not read as a float";
    EXPECT_TRUE(p.get_bool("IsPlayerReady"));
}

TEST(NetProperties, AChangeSetSetsAndRemovesKeepingOrder) {
    NetProperties table{
        {"score", RpcArg::of(1)}, {"Country", RpcArg::of(1)}, {"Avtar", RpcArg::of(3)}};
    NetProperties changes{
        {"Country", RpcArg::none()}, {"score", RpcArg::of(2)}, {"Position", RpcArg::of(1)}};
    // A None value removes its key. Score is replaced in its first place, Country goes and
    // Position is added at the end, which leaves three entries.
    table.merge(changes);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.entries()[0].first, "score");
    EXPECT_EQ(table.entries()[1].first, "Avtar");
    EXPECT_EQ(table.entries()[2].first, "Position");
    EXPECT_EQ(table.get_int("score"), 2);
    EXPECT_FALSE(table.has("Country"));
    // The change set itself keeps its removal marker.
    ASSERT_TRUE(changes.find("Country"));
    EXPECT_EQ(changes.find("Country")->type, RpcArg::Type::None);
}

TEST(NetProperties, PlainValuesPickTheirType) {
    struct Case {
        RpcArg arg;
        RpcArg::Type type;
    };
    // The string literal is the delicate case: as a pointer it converts to bool in preference to
    // std::string.
    const Case cases[] = {
        {RpcArg::of(3), RpcArg::Type::Int},
        {RpcArg::of(2.5f), RpcArg::Type::Float},
        {RpcArg::of(2.5), RpcArg::Type::Float},
        {RpcArg::of(true), RpcArg::Type::Bool},
        {RpcArg::of("Dhil"), RpcArg::Type::String},
        {RpcArg::player(2), RpcArg::Type::Player},
        {RpcArg::of(eng::Vec3{}), RpcArg::Type::Vector},
    };
    for (const Case& c : cases) EXPECT_EQ(c.arg.type, c.type) << eng::to_string(c.arg);
    // The type is part of equality, so 1 and 1.0f differ.
    EXPECT_FALSE(RpcArg::of(1) == RpcArg::of(1.0f));
    EXPECT_TRUE(RpcArg::of("a") == RpcArg::of(std::string("a")));
}

}  // namespace
