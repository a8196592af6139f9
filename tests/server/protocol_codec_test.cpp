// The wire format: every message survives a round trip, and the decoder refuses
// anything out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "protocol/codec.h"
#include "server/fuzz/sample_messages.h"

namespace {

using namespace eng::wire;

// Checks the codec from both ends: sample messages are encoded, decoded and encoded again, and the
// two byte strings must agree. An encoder that refuses a message returns no bytes, so the samples
// are first checked for being non-empty; a decoder that refuses returns no value and writes its
// reason into a string. Broken input is built by hand with with_op and put_f32, since the encoder
// would not produce it. The last test covers how property tables are merged and matched.
TEST(ProtocolCodec, EveryClientMessageRoundTripsToTheSameBytes) {
    for (const ClientMessage& m : srv::samples::requests()) {
        const Bytes b = encode_client(m);
        ASSERT_FALSE(b.empty()) << "index " << m.index();
        std::string why;
        auto back = decode_client_message(b, &why);
        ASSERT_TRUE(back.has_value()) << why;
        EXPECT_EQ(back->index(), m.index());
        EXPECT_EQ(encode_client(*back), b) << "index " << m.index();
        EXPECT_FALSE(decode_server_message(b).has_value()) << "a request is not a server message";
    }
}

TEST(ProtocolCodec, EveryServerMessageRoundTripsToTheSameBytes) {
    for (const ServerMessage& m : srv::samples::answers()) {
        const Bytes b = encode_server(m);
        ASSERT_FALSE(b.empty()) << "index " << m.index();
        std::string why;
        auto back = decode_server_message(b, &why);
        ASSERT_TRUE(back.has_value()) << why;
        EXPECT_EQ(encode_server(*back), b) << "index " << m.index();
    }
}

// Equal bytes after a round trip would not reveal an encoder and decoder that mix up two fields in
// the same way, so here the fields themselves are compared. 10.5 is exact in binary, which allows
// the plain comparison.
TEST(ProtocolCodec, TheDecodedFieldsAreTheSentOnes) {
    const Bytes b =
        encode(Rpc{1001, "SendKhech_Dhil_Data", Target::Others, {10.5f, std::string("Dhil")}});
    auto m = decode_client_message(b);
    ASSERT_TRUE(m);
    const Rpc& r = std::get<Rpc>(*m);
    EXPECT_EQ(r.view, 1001);
    EXPECT_EQ(r.method, "SendKhech_Dhil_Data");
    EXPECT_EQ(r.target, Target::Others);
    ASSERT_EQ(r.args.size(), 2u);
    EXPECT_EQ(std::get<float>(r.args[0]), 10.5f);
    EXPECT_EQ(std::get<std::string>(r.args[1]), "Dhil");
}

// Bytes of a message with a hand-made tail (to break one field at a time).
Bytes with_op(Op op, std::vector<uint8_t> tail) {
    // The op is the first byte of a message, so the tail starts at the first field.
    tail.insert(tail.begin(), static_cast<uint8_t>(op));
    return tail;
}

// Appends the bits of f with the lowest byte first, whatever the machine's own order: 1.0f is
// 0x3F800000 and goes out as 00 00 80 3F. The memcpy reads the bits without breaking the aliasing
// rules.
void put_f32(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

TEST(ProtocolCodec, TheDecoderRefusesWhatIsOutOfRange) {
    const Bytes good = encode(Hello{kProtocolVersion, "1", "Ravi"});
    Bytes trailing = good;
    trailing.push_back(0);
    // One byte short of a valid message, so the last field ends too early.
    Bytes truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> nan_float = {1, 0, 0, 0, 1, 'x', 0, 1};  // view, method, target, 1 arg:
    nan_float.push_back(static_cast<uint8_t>(ValueType::Float));
    put_f32(nan_float, std::numeric_limits<float>::quiet_NaN());
    // View 1, lowest byte first; then eight bytes of time, three floats of position and four of
    // rotation. The rotation is a valid 0, 0, 0, 1, so the coordinate is the one fault.
    std::vector<uint8_t> far_pose = {1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) far_pose.push_back(0);  // time 0
    put_f32(far_pose, 3e7f);                            // beyond any roof
    put_f32(far_pose, 0);
    put_f32(far_pose, 0);
    for (float f : {0.f, 0.f, 0.f, 1.f}) put_f32(far_pose, f);
    std::vector<uint8_t> zero_quat = {1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) zero_quat.push_back(0);
    // Three zeros for the position, which is fine, and four for the rotation, which has no length
    // and so no direction.
    for (int i = 0; i < 7; ++i) put_f32(zero_quat, 0);
    std::vector<uint8_t> many_args = {1, 0, 0, 0, 1, 'x', 0, 17};
    // The 17 values really follow the count, so the message is whole and is refused for its count,
    // not as truncated.
    for (int i = 0; i < 17; ++i) many_args.push_back(0);  // 17 nils
    std::vector<uint8_t> dup_keys = {2, 1, 'k', 0, 1, 'k', 0};
    // The length byte agrees with the 40 characters that follow, so the bound on names is what
    // refuses it.
    std::vector<uint8_t> long_name = {40};
    long_name.insert(long_name.end(), 40, 'a');

    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;  // what the decoder must say
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"unknown op", {0xEE}, "unknown op"},
        {"a server op from a client", encode(Welcome{kProtocolVersion, 1, 0, "x"}), "unknown op"},
        {"trailing byte", trailing, "trailing"},
        {"truncated", truncated, "truncated"},
        {"bad UTF-8 name", with_op(Op::SetNickname, {2, 0xC3, 0x28}), "bad name"},
        {"overlong UTF-8", with_op(Op::SetNickname, {2, 0xC0, 0xAF}), "bad name"},
        {"control character in a name", with_op(Op::SetNickname, {3, 'a', '\n', 'b'}), "bad name"},
        {"name past its bound", with_op(Op::SetNickname, long_name), "bad name"},
        {"bool of 2", with_op(Op::SetRoomFlags, {2, 1, 0, 1}), "bool"},
        {"target out of range", with_op(Op::Rpc, {1, 0, 0, 0, 1, 'x', 3, 0}), "enum"},
        {"unknown value tag", with_op(Op::Rpc, {1, 0, 0, 0, 1, 'x', 0, 1, 9}), "enum"},
        {"NaN float", with_op(Op::Rpc, nan_float), "non-finite"},
        {"coordinate out of range", with_op(Op::Pose, far_pose), "coordinate"},
        {"zero quaternion", with_op(Op::Pose, zero_quat), "rotation"},
        {"too many arguments", with_op(Op::Rpc, many_args), "count"},
        {"duplicate property key", with_op(Op::SetRoomProperties, dup_keys), "duplicate"},
        {"negative view id", with_op(Op::Destroy, {0xFF, 0xFF, 0xFF, 0xFF}), "view id"},
        {"negative actor", with_op(Op::DestroyPlayerObjects, {0xFF, 0xFF, 0xFF, 0xFF}), "actor"},
        {"max players over the room bound", with_op(Op::CreateRoom, {0, 17, 1, 1, 1, 0, 0}),
         "max players"},
        {"too long", Bytes(kMaxClientMessageBytes + 1, static_cast<uint8_t>(Op::JoinLobby)),
         "bytes"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decode_client_message(c.bytes, &why).has_value()) << c.what;
        // The reason is checked as well as the refusal: a case stopped by some other check would
        // otherwise pass without testing its own.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(ProtocolCodec, TheEncoderRefusesWhatTheDecoderWould) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"nickname too long", encode(SetNickname{std::string(40, 'a')})},
        {"NaN argument",
         encode(Rpc{1, "m", Target::All, {std::numeric_limits<float>::infinity()}})},
        {"string argument too long", encode(Rpc{1, "m", Target::All, {std::string(300, 'x')}})},
        {"empty property key", encode(SetRoomProperties{{{"", int32_t{1}}}})},
        {"too many properties",
         encode(SetRoomProperties{PropertyList(40, Property{"k", int32_t{1}})})},
        {"zero view count", encode(Instantiate{{1001, 0, "Kite", {}, {}, {}}})},
    };
    // No bytes is the encoder's refusal. It stops the message at the sender, where the decoder at
    // the other end would treat it as malformed.
    for (const Case& c : cases) EXPECT_TRUE(c.bytes.empty()) << c.what;
}

TEST(ProtocolValues, MergeSetsRemovesAndAppends) {
    PropertyList table = {{"score", int32_t{1}}, {"Country", int32_t{2}}};
    // A known key is overwritten in place, a Nil value removes its key and a new key goes to the
    // end. So score turns from 1 to 4, Country disappears and Avtar is appended, which leaves
    // score and Avtar in that order.
    merge_properties(table, {{"score", int32_t{4}}, {"Country", Nil{}}, {"Avtar", int32_t{3}}});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].key, "score");
    EXPECT_EQ(std::get<int32_t>(table[0].value), 4);
    EXPECT_EQ(table[1].key, "Avtar");
    // The table also holds score, so a match asks for the wanted properties to be present, not for
    // equal tables.
    EXPECT_TRUE(properties_match(table, {{"Avtar", int32_t{3}}}));
    EXPECT_FALSE(properties_match(table, {{"Avtar", 3.0f}})) << "types must match too";
    // A missing key does not count as zero.
    EXPECT_FALSE(properties_match(table, {{"missing", int32_t{0}}}));
}

}  // namespace
