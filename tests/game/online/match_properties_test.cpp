// The room and player property catalog: the wire keys, their types, and what a reader
// gets when a key is absent or holds a value of another type.
#include "online/match_properties.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online/match_call.h"

namespace {

using eng::NetProperties;
using eng::RpcArg;
using Type = RpcArg::Type;

template <class T>
RpcArg as_arg(T v) {
    return RpcArg::of(v);
}

template <class T>
T from_arg(const RpcArg& a);
template <>
int from_arg<int>(const RpcArg& a) {
    return a.i;
}
template <>
float from_arg<float>(const RpcArg& a) {
    return a.f;
}
template <>
bool from_arg<bool>(const RpcArg& a) {
    return a.b;
}
template <>
const char* from_arg<const char*>(const RpcArg& a) {
    return a.s.c_str();
}

// One key of the catalog, seen through its typed read and write.
struct Row {
    std::string wire;      // the key as the description fixes it
    Type type;             // its type on the wire
    RpcArg fallback;       // what an absent key reads as
    std::string key_name;  // the name the catalog sends
    std::function<RpcArg(const NetProperties&)> read;
    std::function<void(NetProperties&, const RpcArg&)> put;
};

template <class T>
Row row(std::string wire, Type type, RpcArg fallback, PropertyKey<T> key) {
    return {std::move(wire),
            type,
            std::move(fallback),
            key.name,
            [key](const NetProperties& p) { return as_arg(read_property(p, key)); },
            [key](NetProperties& p, const RpcArg& v) { put_property(p, key, from_arg<T>(v)); }};
}

std::vector<Row> catalog() {
    return {
        row("selectedKite_1", Type::Int, RpcArg::of(0), room_props::selectedKite_1),
        row("selectedKite_2", Type::Int, RpcArg::of(0), room_props::selectedKite_2),
        row("currentRoomTime", Type::Int, RpcArg::of(2), room_props::currentRoomTime),
        row("MaxPingKey", Type::Int, RpcArg::of(500), room_props::MaxPingKey),
        row("Avtar", Type::Int, RpcArg::of(0), room_props::Avtar),
        row("RoomTime", Type::Float, RpcArg::of(0.0f), room_props::RoomTime),
        row("score", Type::Int, RpcArg::of(0), player_props::score),
        row("Country", Type::Int, RpcArg::of(0), player_props::Country),
        row("Avtar", Type::Int, RpcArg::of(0), player_props::Avtar),
        row("Position", Type::Int, RpcArg::of(0), player_props::Position),
        row("fb_id", Type::String, RpcArg::of("0"), player_props::fb_id),
        row("Environ_id", Type::Int, RpcArg::of(0), player_props::Environ_id),
        row("IsPlayerReady", Type::Bool, RpcArg::of(false), player_props::IsPlayerReady),
        row("PlayerLives", Type::Int, RpcArg::of(3), player_props::PlayerLives),
        row("PlayerLoadedLevel", Type::Bool, RpcArg::of(false), player_props::PlayerLoadedLevel),
    };
}

// A value of `t` that no key of the catalog has as its fallback.
RpcArg sample(Type t) {
    switch (t) {
        case Type::Int:
            return RpcArg::of(7);
        case Type::Float:
            return RpcArg::of(12.5f);
        case Type::Bool:
            return RpcArg::of(true);
        default:
            return RpcArg::of("1234567890");
    }
}

TEST(MatchProperties, EveryKeyReadsItsFallbackWhenAbsentOrOfAnotherTypeAndItsValueOtherwise) {
    const Type types[] = {Type::Int, Type::Float, Type::Bool, Type::String};
    for (const Row& r : catalog()) {
        SCOPED_TRACE(r.wire);
        EXPECT_EQ(r.key_name, r.wire);
        ASSERT_NE(sample(r.type), r.fallback) << "the sample must differ from the fallback";

        EXPECT_EQ(r.read(NetProperties{}), r.fallback) << "absent";
        // A longer key that ends in this one is another key.
        EXPECT_EQ(r.read(NetProperties{{"x" + r.wire, sample(r.type)}}), r.fallback);

        for (Type other : types) {
            if (other == r.type) continue;
            NetProperties p;
            p.set(r.wire, sample(other));
            EXPECT_EQ(r.read(p), r.fallback) << "a value of type " << static_cast<int>(other);
        }

        NetProperties sent;
        sent.set(r.wire, sample(r.type));
        EXPECT_EQ(r.read(sent), sample(r.type)) << "a value of its own type";

        // A write through the key sends the key's own type, under the wire name.
        NetProperties written;
        r.put(written, sample(r.type));
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written.entries()[0].first, r.wire);
        EXPECT_EQ(written.entries()[0].second, sample(r.type));
    }
}

TEST(MatchProperties, TheLobbyListsItsFiveNamesInOrder) {
    const std::vector<std::string> expected = {"Selected_Kite_MODE_1", "Selected_Kite_MODE_2",
                                               "currentRoomTime", "MaxPingKey", "Avtar"};
    const std::vector<std::string> names(room_props::lobby_names.begin(),
                                         room_props::lobby_names.end());
    EXPECT_EQ(names, expected);
}

TEST(MatchProperties, OnlyARealIdNamesASocialAccount) {
    struct Case {
        const char* fb_id;
        bool account;
    };
    const Case cases[] = {{"", false}, {"0", false}, {"10215", true}, {"00", true}, {"7", true}};
    for (const Case& c : cases) EXPECT_EQ(is_social_id(c.fb_id), c.account) << c.fb_id;
    // The read of a player who never published one is such a non-account.
    EXPECT_FALSE(is_social_id(read_property(NetProperties{}, player_props::fb_id)));
}

TEST(MatchCalls, EachMethodGoesToItsClients) {
    using eng::RpcTarget;
    struct Case {
        MatchCall call;
        const char* method;
        RpcTarget target;
    };
    const Case cases[] = {
        {match_calls::getPlayer, "getPlayer", RpcTarget::AllBuffered},
        {match_calls::SendStartTime, "SendStartTime", RpcTarget::All},
        {match_calls::SendEmoji_Other, "SendEmoji_Other", RpcTarget::Others},
        {match_calls::WantToPlayAgain, "WantToPlayAgain", RpcTarget::Others},
        {match_calls::WaitingTimeConfirmation, "WaitingTimeConfirmation", RpcTarget::AllBuffered},
        {match_calls::SendBackConfirmation, "SendBackConfirmation", RpcTarget::Others},
        {match_calls::RestartGameON, "RestartGameON", RpcTarget::All},
        {match_calls::LoadMyScene, "LoadMyScene", RpcTarget::All},
        {match_calls::PauseGame, "PauseGame", RpcTarget::Others},
        {match_calls::ResumeGame, "ResumeGame", RpcTarget::All},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.call.method, c.method);
        EXPECT_EQ(c.call.target, c.target) << c.method;
    }
}

}  // namespace
