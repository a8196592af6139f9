/*
 * Keeps a session for each connection and takes it from connect through handshake to requests and
 * close. A received message passes the rate limits, is decoded, and goes to the method for its
 * type; answers leave through the Outbox as encoded bytes. Handlers may erase the session they
 * were given, so a Session reference must not be used after a call that can close it. The
 * transport calls end_pass after handling its traffic, and work that depends on time, such as
 * lobby updates and expired handshakes, is done there.
 */
#include "server/room_service.h"

#include <type_traits>

#include "protocol/display_name.h"
#include "server/local_room_directory.h"

namespace srv {

using namespace eng::wire;

namespace {
// How long the flood window is, seconds.
constexpr double kFloodWindow = 10;
// At most one rate-limit notice a second per client.
constexpr double kNoticeInterval = 1;
}  // namespace

// Holds config, out and log by reference, so they must outlive the service. A null directory is
// replaced by a LocalRoomDirectory, so directory_ is set from here on.
RoomService::RoomService(const ServerConfig& config, Outbox& out, ServerLog& log,
                         std::unique_ptr<RoomDirectory> directory, LoopRole role)
    : config_(config),
      out_(out),
      log_(log),
      directory_(directory ? std::move(directory) : std::make_unique<LocalRoomDirectory>()),
      role_(std::move(role)),
      lobby_(config.list_full_rooms),
      directory_lobby_(config.list_full_rooms),
      guesses_(config) {}

RoomService::~RoomService() = default;

// Returns nullptr for an id that is unknown or already closed. The pointer stays good while other
// sessions come and go, since an unordered_map does not move its elements, but it dies when this
// session is erased.
RoomService::Session* RoomService::session(SessionId id) {
    auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : &it->second;
}

void RoomService::on_connect(SessionId id, std::string address, double now) {
    Session s;
    s.id = id;
    s.address = std::move(address);
    s.messages = RateLimiter(config_.message_rate, config_.message_burst);
    s.bytes = RateLimiter(config_.byte_rate, config_.byte_burst);
    s.joins = RateLimiter(config_.join_rate, config_.join_burst);
    s.lobby_joins = RateLimiter(config_.lobby_join_rate, config_.lobby_join_burst);
    s.drop_window = now;
    sessions_[id] = std::move(s);
    // The timeout is the same for each session, so appending keeps the queue sorted by deadline as
    // long as `now` does not go backwards; end_pass relies on that order. Entries are not removed
    // when a session leaves early.
    hello_deadlines_.emplace_back(now + config_.hello_timeout, id);
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(id) + " connected from " + sessions_[id].address);
}

// Gives up what the session held before erasing it, since leave_room and leave_lobby still work on
// the session.
void RoomService::on_disconnect(SessionId id, bool dropped, double now) {
    Session* s = session(id);
    if (!s) return;  // closed by us earlier
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(id) + (dropped ? " timed out" : " disconnected"));
    // A connection lost (not closed) may come back for its place within the grace.
    if (s->room && dropped && config_.reconnect_grace > 0) hold_place(*s, now);
    // Reads s->room afresh after hold_place, which got the session by reference, so a place
    // detached there is not given up here as well.
    if (s->room) leave_room(*s, dropped);
    if (s->in_lobby) leave_lobby(*s, false);
    sessions_.erase(id);
}

// Charges a message to both limits before it is decoded, so malformed input costs as much as good
// input. The byte limit is not consulted when the message limit refuses. A false return may mean
// the session has been erased, so the caller must not touch it again.
bool RoomService::admit(Session& s, size_t bytes, double now) {
    if (s.messages.take(now) && s.bytes.take(now, static_cast<double>(bytes))) return true;
    ++stats_.rate_limited;
    // The window restarts only on a refused message, not by a timer. With a window begun at 100, a
    // drop at 110 still adds to the count, while one at 110.5 starts a new window and counts as
    // its first.
    if (now - s.drop_window > kFloodWindow) {
        s.drop_window = now;
        s.drops = 0;
    }
    // The limit itself is still tolerated: with flood_limit 50, the 51st drop within a window
    // closes the session.
    if (++s.drops > config_.flood_limit) {
        log_.warn("session " + std::to_string(s.id) + " (" + s.address + ") cut off for flooding");
        close_session(s, ErrorCode::Flooding, true);
        return false;
    }
    // last_notice starts far in the past, so the first drop is answered at once; later ones stay
    // silent until the interval has passed, which keeps a flood from causing an equal flood of
    // notices.
    if (now - s.last_notice >= kNoticeInterval) {
        s.last_notice = now;
        send(s, encode(Notice{ErrorCode::RateLimited, "messages over the rate limit dropped"}));
    }
    return false;
}

// The input counters include messages that are then dropped or fail to decode.
void RoomService::on_receive(SessionId id, uint8_t channel, std::span<const uint8_t> bytes,
                             double now) {
    Session* s = session(id);
    if (!s) return;
    ++stats_.messages_in;
    stats_.bytes_in += bytes.size();
    if (!admit(*s, bytes.size(), now)) return;
    std::string why;
    std::optional<ClientMessage> msg = decode_client_message(bytes, &why);
    if (!msg) {
        reject(*s, ErrorCode::Malformed, "sent a malformed message (" + why + ")");
        return;
    }
    (void)channel;  // requests are accepted on either channel; answers pick their own
    // A view of the caller's buffer, not a copy, for handlers that need the request as it was
    // encoded. It is cleared afterwards because the buffer is only known to live for this call.
    // The session may be gone once handle returns, so nothing below uses it.
    request_ = bytes;
    handle(*s, *msg, now);
    request_ = {};
}

void RoomService::handle(Session& s, ClientMessage& msg, double now) {
    // Until the handshake is done only Hello is accepted, and any other message closes the
    // connection. Handlers further down can therefore count on a welcomed session.
    if (!s.welcomed) {
        if (auto* hello = std::get_if<Hello>(&msg)) {
            on_hello(s, *hello, now);
        } else {
            reject(s, ErrorCode::NotWelcomed, "spoke before its handshake");
        }
        return;
    }
    // The branch is chosen at compile time for each message type. A type without a branch still
    // compiles and is silently ignored, so a new client message needs its own branch here.
    std::visit(
        [&](auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Hello>) {
                reject(s, ErrorCode::Malformed, "repeated its handshake");
            } else if constexpr (std::is_same_v<M, SetNickname>) {
                set_nickname(s, m);
            } else if constexpr (std::is_same_v<M, JoinLobby>) {
                join_lobby(s, now);
            } else if constexpr (std::is_same_v<M, LeaveLobby>) {
                leave_lobby(s, true);
            } else if constexpr (std::is_same_v<M, CreateRoom>) {
                create_room(s, m, now);
            } else if constexpr (std::is_same_v<M, JoinRoom>) {
                join_room(s, m, now);
            } else if constexpr (std::is_same_v<M, JoinRandomRoom>) {
                join_random(s, m);
            } else if constexpr (std::is_same_v<M, LeaveRoom>) {
                if (in_room(s, Op::LeaveRoom)) {
                    leave_room(s, false);
                    send(s, encode(RoomLeft{}));
                }
            } else if constexpr (std::is_same_v<M, SetPlayerProperties>) {
                set_player_properties(s, m);
            } else if constexpr (std::is_same_v<M, SetRoomProperties>) {
                set_room_properties(s, m);
            } else if constexpr (std::is_same_v<M, SetRoomFlags>) {
                set_room_flags(s, m);
            } else if constexpr (std::is_same_v<M, Rpc>) {
                rpc(s, m);
            } else if constexpr (std::is_same_v<M, Instantiate>) {
                instantiate(s, m);
            } else if constexpr (std::is_same_v<M, Destroy>) {
                destroy(s, m);
            } else if constexpr (std::is_same_v<M, DestroyPlayerObjects>) {
                destroy_player_objects(s, m);
            } else if constexpr (std::is_same_v<M, DestroyAll>) {
                destroy_all(s);
            } else if constexpr (std::is_same_v<M, Pose>) {
                pose(s, m);
            } else if constexpr (std::is_same_v<M, Ping>) {
                ping(s, m, now);
            } else if constexpr (std::is_same_v<M, LoadScene>) {
                load_scene(s, m);
            } else if constexpr (std::is_same_v<M, Rejoin>) {
                rejoin(s, m, now);
            } else if constexpr (std::is_same_v<M, ClaimTicket>) {
                claim_ticket(s, m, now);
            }
        },
        msg);
}

// Checks run in order and the first failure is the one reported: protocol, then game version, then
// nickname. An empty app_version in the config accepts any game version, and an empty nickname is
// allowed.
void RoomService::on_hello(Session& s, Hello& m, double now) {
    ErrorCode refuse = ErrorCode::None;
    std::string reason;
    if (m.protocol != kProtocolVersion) {
        refuse = ErrorCode::ProtocolMismatch;
        reason = "this server speaks protocol " + std::to_string(kProtocolVersion) +
                 ", the client " + std::to_string(m.protocol);
    } else if (!config_.app_version.empty() && m.app_version != config_.app_version) {
        refuse = ErrorCode::VersionMismatch;
        reason =
            "this server serves game version " + config_.app_version + ", not " + m.app_version;
    }
    if (refuse == ErrorCode::None && !m.nickname.empty() &&
        !valid_display_name(m.nickname, kMaxNicknameBytes)) {
        refuse = ErrorCode::InvalidName;
        reason = "a nickname must show something and carry no markup or direction marks";
    }
    if (refuse != ErrorCode::None) {
        log_.info("session " + std::to_string(s.id) + " (" + s.address + ") refused: " + reason);
        // The refusal is queued before the close so that the client can learn why. Erasing
        // directly is enough here: a session that was never welcomed has not got past handle to
        // join a lobby or room.
        send(s, encode(Refused{refuse, reason}));
        out_.close(s.id, refuse);
        sessions_.erase(s.id);
        return;
    }
    s.welcomed = true;
    s.app_version = std::move(m.app_version);
    s.nickname = std::move(m.nickname);
    // Sends back the session's id, the server's clock reading and the nickname as stored.
    send(s, encode(Welcome{kProtocolVersion, s.id, now, s.nickname}));
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(s.id) + " welcomed: '" + s.nickname +
                   "', game version '" + s.app_version + "'");
}

// Ends the session, so `s` is dangling on return. Each call counts as malformed, including a
// message sent before the handshake.
void RoomService::reject(Session& s, ErrorCode reason, const std::string& what) {
    ++stats_.malformed;
    log_.warn("session " + std::to_string(s.id) + " (" + s.address + ") " + what + "; closing it");
    close_session(s, reason, true);
}

// Leaves the room and lobby while the session still exists, and erases it last. It does not call
// hold_place, even when `dropped` is true. A later on_disconnect for the same id finds no session
// and does nothing.
void RoomService::close_session(Session& s, ErrorCode reason, bool dropped) {
    const SessionId id = s.id;
    if (s.room) leave_room(s, dropped);
    if (s.in_lobby) leave_lobby(s, false);
    out_.close(id, reason);
    sessions_.erase(id);
}

void RoomService::fail(Session& s, Op request, ErrorCode code, const std::string& detail) {
    ++stats_.failed_requests;
    std::string reason(error_text(code));
    if (!detail.empty()) reason += ": " + detail;
    if (reason.size() > kMaxReasonBytes) reason.resize(kMaxReasonBytes);
    Bytes b = encode(OpFailed{static_cast<uint8_t>(request), code, reason});
    // Empty bytes mean the encoding failed. The retry without text still gives the client the
    // request and the error code.
    if (b.empty()) b = encode(OpFailed{static_cast<uint8_t>(request), code, ""});
    send(s, b);
}

void RoomService::send(Session& s, const Bytes& bytes, uint8_t channel) {
    if (bytes.empty()) {
        log_.error("an outgoing message failed to encode");
        return;
    }
    out_.send_to(s.id, channel, bytes);
}

// Encoded once by the caller and sent to all recipients in one call. It overwrites scratch_, so a
// caller must not keep its own list there across a broadcast.
void RoomService::broadcast(Room& room, const Bytes& bytes, int32_t except_actor, uint8_t channel) {
    if (bytes.empty()) {
        log_.error("an outgoing message failed to encode");
        return;
    }
    room.sessions(scratch_, except_actor);
    if (scratch_.empty()) return;
    out_.send(scratch_, channel, bytes);
}

void RoomService::end_pass(double now) {
    // Room-list changes gather for a few passes: a room that flickers costs its
    // watchers one entry per round, not one per change.
    if (now - last_lobby_flush_ >= config_.lobby_interval) {
        last_lobby_flush_ = now;
        if (role_.rooms) {
            // Looks rooms up by key at flush time, and gives nullptr for one that has closed since
            // its change was noted.
            lobby_.flush(out_, [this](const std::string& key) -> Room* {
                auto it = rooms_.find(key);
                return it == rooms_.end() ? nullptr : it->second.get();
            });
        } else {
            directory_lobby_.flush(out_, *directory_);
        }
    }
    directory_->maintain();
    // A connection that never finishes its handshake holds a slot for nothing.
    while (!hello_deadlines_.empty() && hello_deadlines_.front().first <= now) {
        const SessionId id = hello_deadlines_.front().second;
        // Popped before the session is looked at, so entries for welcomed or departed sessions
        // simply fall away. With a timeout of 5, connections made at 10 and 12 have deadlines 15
        // and 17; a pass at 15 takes the first and stops at the second.
        hello_deadlines_.pop_front();
        Session* s = session(id);
        if (s && !s->welcomed) {
            if (log_.enabled(LogLevel::Debug))
                log_.debug("session " + std::to_string(id) + " (" + s->address +
                           ") never finished its handshake; closing it");
            close_session(*s, ErrorCode::NotWelcomed, true);
        }
    }
    expire_places(now);
    if (now - last_prune_ > 10) {
        last_prune_ = now;
        guesses_.prune(now);
    }
}

void RoomService::on_oversized(SessionId id) {
    // Past the client bound is past the wire format, whatever its size: malformed.
    if (Session* s = session(id))
        reject(*s, ErrorCode::Malformed,
               "began a message over " + std::to_string(kMaxClientMessageBytes) + " bytes");
}

// Unlike on_oversized, this does not go through reject, so it is not counted as malformed.
void RoomService::on_backlogged(SessionId id) {
    Session* s = session(id);
    if (!s) return;
    log_.warn("session " + std::to_string(id) + " (" + s->address +
              ") does not read what it is sent; closing it");
    close_session(*s, ErrorCode::Backlogged, true);
}

bool RoomService::welcomed(SessionId id) const {
    auto it = sessions_.find(id);
    return it != sessions_.end() && it->second.welcomed;
}

// Only a loop that runs rooms without serving the lobby registers; the others return at once.
// registered_ records it for shutdown.
void RoomService::listening(uint16_t port) {
    if (!role_.rooms || role_.lobby) return;
    directory_->register_host(RoomHost{role_.host_id, config_.public_host, port});
    registered_ = true;
}

// Sends the notice to sessions still in their handshake too. Sessions and rooms stay in place, as
// closing the connections is left to the transport. Clearing registered_ keeps a second call from
// unregistering again.
void RoomService::shutdown() {
    const Bytes bye = encode(Notice{ErrorCode::ServerShutdown, "the server is stopping"});
    for (auto& [id, s] : sessions_) out_.send_to(id, kReliableChannel, bye);
    if (registered_) {
        registered_ = false;
        directory_->unregister_host(role_.host_id);
    }
}

const Room* RoomService::find_room(const std::string& app_version, const std::string& name) const {
    auto it = rooms_.find(room_key(app_version, name));
    return it == rooms_.end() ? nullptr : it->second.get();
}

}  // namespace srv
