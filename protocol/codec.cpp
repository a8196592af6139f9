/*
 * Turns a received byte span into one alternative of a message variant, and a variant back into
 * bytes. Decoding checks the length, takes the first byte as the op, finds the variant alternative
 * carrying that op and lets its own field list read the rest. Encoding visits the variant and
 * hands the held message to the encode template from the header. Nothing is kept between calls,
 * and failures come back as an empty optional with an optional error string. Two switches supply
 * the text for ops and error codes, and the op names also prefix decode errors.
 */
#include "protocol/codec.h"

#include <utility>

#include "protocol/byte_reader.h"

namespace eng::wire {

namespace {

template <class M, class Variant>
std::optional<Variant> read_one(ByteReader& r, std::string* error) {
    // Fields start at the message's defaults, and a partly read message stays local: it is dropped
    // when any check below fails.
    M m;
    M::fields(r, m);
    // Leftover bytes make the message invalid. This is tested only while the reader is still good,
    // so a field's own failure is the one reported.
    if (r.ok() && !r.at_end()) r.fail("trailing bytes");
    if (!r.ok()) {
        // Gives for instance "Rpc: trailing bytes".
        if (error) *error = std::string(op_name(M::kOp)) + ": " + r.error();
        return std::nullopt;
    }
    return Variant{std::move(m)};
}

// Finds the alternative whose op is `op` and reads it.
template <class Variant, size_t... I>
std::optional<Variant> read_variant(uint8_t op, ByteReader& r, std::string* error,
                                    std::index_sequence<I...>) {
    // The fold runs the lambda for each alternative in order, turning the runtime op into a
    // compile-time type.
    std::optional<Variant> out;
    // Kept apart from `out`, which is also empty when a matching message fails to read. Testing
    // `out` instead would replace that detailed error with "unknown op".
    bool found = false;
    (
        [&] {
            using M = std::variant_alternative_t<I, Variant>;
            if (!found && static_cast<uint8_t>(M::kOp) == op) {
                found = true;
                out = read_one<M, Variant>(r, error);
            }
        }(),
        ...);
    // An op of the other direction ends here too: 64 (Welcome) is not in ClientMessage, so a
    // client decode reports "unknown op 64".
    if (!found && error) *error = "unknown op " + std::to_string(op);
    return out;
}

template <class Variant>
std::optional<Variant> decode(std::span<const uint8_t> bytes, size_t limit, std::string* error) {
    // Must come first, since taking the op byte and the subspan below needs at least one byte.
    if (bytes.empty()) {
        if (error) *error = "empty message";
        return std::nullopt;
    }
    // The limit counts the op byte, as encode() does: with 4096, a message of 4096 bytes is read
    // and one of 4097 is refused before any field is parsed.
    if (bytes.size() > limit) {
        if (error) *error = "message of " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    // The reader starts after the op byte, so field lists never see it.
    ByteReader r(bytes.subspan(1));
    return read_variant<Variant>(bytes[0], r, error,
                                 std::make_index_sequence<std::variant_size_v<Variant>>{});
}

}  // namespace

// The variant's type selects the encode instance, and so the op byte. An empty result means the
// message was refused, so callers must check before sending.
Bytes encode_client(const ClientMessage& m) {
    return std::visit([](const auto& x) { return encode(x); }, m);
}

Bytes encode_server(const ServerMessage& m) {
    return std::visit([](const auto& x) { return encode(x); }, m);
}

// `error` is written only on failure, so a reused string keeps its old text after a success.
std::optional<ClientMessage> decode_client_message(std::span<const uint8_t> bytes,
                                                   std::string* error) {
    return decode<ClientMessage>(bytes, kMaxClientMessageBytes, error);
}

std::optional<ServerMessage> decode_server_message(std::span<const uint8_t> bytes,
                                                   std::string* error) {
    return decode<ServerMessage>(bytes, kMaxServerMessageBytes, error);
}

// The views point at string literals and stay valid for the whole run. A new op needs a case here
// and an entry in its variant, or decoding will not recognise it.
std::string_view op_name(Op op) {
    switch (op) {
        case Op::Hello:
            return "Hello";
        case Op::SetNickname:
            return "SetNickname";
        case Op::JoinLobby:
            return "JoinLobby";
        case Op::LeaveLobby:
            return "LeaveLobby";
        case Op::CreateRoom:
            return "CreateRoom";
        case Op::JoinRoom:
            return "JoinRoom";
        case Op::JoinRandomRoom:
            return "JoinRandomRoom";
        case Op::LeaveRoom:
            return "LeaveRoom";
        case Op::SetPlayerProperties:
            return "SetPlayerProperties";
        case Op::SetRoomProperties:
            return "SetRoomProperties";
        case Op::SetRoomFlags:
            return "SetRoomFlags";
        case Op::Rpc:
            return "Rpc";
        case Op::Instantiate:
            return "Instantiate";
        case Op::Destroy:
            return "Destroy";
        case Op::DestroyPlayerObjects:
            return "DestroyPlayerObjects";
        case Op::DestroyAll:
            return "DestroyAll";
        case Op::Pose:
            return "Pose";
        case Op::Ping:
            return "Ping";
        case Op::LoadScene:
            return "LoadScene";
        case Op::Rejoin:
            return "Rejoin";
        case Op::ClaimTicket:
            return "ClaimTicket";
        case Op::Welcome:
            return "Welcome";
        case Op::Refused:
            return "Refused";
        case Op::LobbyJoined:
            return "LobbyJoined";
        case Op::LobbyLeft:
            return "LobbyLeft";
        case Op::RoomList:
            return "RoomList";
        case Op::RoomJoined:
            return "RoomJoined";
        case Op::OpFailed:
            return "OpFailed";
        case Op::RoomLeft:
            return "RoomLeft";
        case Op::PlayerJoined:
            return "PlayerJoined";
        case Op::PlayerLeft:
            return "PlayerLeft";
        case Op::MasterChanged:
            return "MasterChanged";
        case Op::PlayerPropertiesChanged:
            return "PlayerPropertiesChanged";
        case Op::RoomPropertiesChanged:
            return "RoomPropertiesChanged";
        case Op::RoomFlagsChanged:
            return "RoomFlagsChanged";
        case Op::RpcEvent:
            return "RpcEvent";
        case Op::Instantiated:
            return "Instantiated";
        case Op::Destroyed:
            return "Destroyed";
        case Op::PoseEvent:
            return "PoseEvent";
        case Op::Pong:
            return "Pong";
        case Op::SceneLoad:
            return "SceneLoad";
        case Op::NicknameChanged:
            return "NicknameChanged";
        case Op::Notice:
            return "Notice";
        case Op::RejoinSecret:
            return "RejoinSecret";
        case Op::PlayerActivity:
            return "PlayerActivity";
        case Op::Handover:
            return "Handover";
    }
    // Reached when a byte cast to Op matches no enumerator, such as 63, which lies between the two
    // ranges.
    return "?";
}

std::string_view error_text(ErrorCode code) {
    switch (code) {
        case ErrorCode::None:
            return "no error";
        case ErrorCode::ProtocolMismatch:
            return "protocol version not spoken here";
        case ErrorCode::VersionMismatch:
            return "game version not served here";
        case ErrorCode::ServerFull:
            return "server full";
        case ErrorCode::ServerShutdown:
            return "server shutting down";
        case ErrorCode::Malformed:
            return "malformed message";
        case ErrorCode::NotWelcomed:
            return "request before the handshake";
        case ErrorCode::InvalidName:
            return "invalid name";
        case ErrorCode::NameTaken:
            return "a room of that name exists";
        case ErrorCode::RoomNotFound:
            return "room not found";
        case ErrorCode::RoomFull:
            return "room full";
        case ErrorCode::RoomClosed:
            return "room closed";
        case ErrorCode::NoMatchFound:
            return "no open room fits";
        case ErrorCode::AlreadyInRoom:
            return "already in a room";
        case ErrorCode::NotInRoom:
            return "not in a room";
        case ErrorCode::NotAllowed:
            return "not allowed";
        case ErrorCode::RateLimited:
            return "rate limited";
        case ErrorCode::TooLarge:
            return "too large";
        case ErrorCode::BadView:
            return "bad view id";
        case ErrorCode::UnknownActor:
            return "no such player";
        case ErrorCode::Flooding:
            return "flooding";
        case ErrorCode::Backlogged:
            return "not reading what the server sends";
        case ErrorCode::BadTicket:
            return "hand-over ticket refused";
    }
    // The fallback for a value outside the enumeration, so the function returns printable text for
    // any input.
    return "?";
}

}  // namespace eng::wire
