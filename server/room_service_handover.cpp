// Hand-over between loops: a loop that does not serve a request sends the client to
// the loop that does, with a one-time ticket for that request, and the other loop
// carries the request out when the client presents the ticket there.
#include "server/room_service.h"

namespace srv {

using namespace eng::wire;

namespace {
// How long a ticket waits for its client: a new connection and a handshake.
constexpr double kTicketSeconds = 10;
// Names tried for a room created without one before giving up.
constexpr int kNameTries = 64;
}  // namespace

void RoomService::hand_over(Session& s, const RoomHost& target) {
    TicketGrant grant;
    grant.host_id = target.id;
    grant.app_version = s.app_version;
    grant.nickname = s.nickname;
    grant.request.assign(request_.begin(), request_.end());
    const std::string ticket = new_secret();
    directory_->issue_ticket(ticket, grant, kTicketSeconds);
    ++stats_.handovers;
    // The client says goodbye here once it has the ticket; it watches no list of ours.
    if (s.in_lobby) leave_lobby(s, false);
    send(s, encode(Handover{target.host, target.port, ticket}));
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(s.id) + " handed over to " + target.id);
}

std::optional<RoomHost> RoomService::pick_worker(const std::string& app_version, double now) {
    std::vector<RoomHost> hosts = directory_->hosts();
    if (hosts.empty()) return std::nullopt;
    // Counting walks every room, so it is redone only when rooms changed, and at most
    // once a lobby round; the rooms sent out meanwhile are counted as they go.
    const uint64_t generation = directory_->generation();
    if (generation != counted_generation_ && now - last_count_ >= config_.lobby_interval) {
        counted_generation_ = generation;
        last_count_ = now;
        worker_rooms_.clear();
        for (const RoomListing& l : directory_->list(app_version)) ++worker_rooms_[l.host_id];
    }
    const RoomHost* best = nullptr;
    int fewest = 0;
    for (const RoomHost& h : hosts) {
        auto it = worker_rooms_.find(h.id);
        const int rooms = it == worker_rooms_.end() ? 0 : it->second;
        if (!best || rooms < fewest) {
            best = &h;
            fewest = rooms;
        }
    }
    return *best;
}

std::optional<uint64_t> RoomService::claim_new_name(const std::string& app_version,
                                                    std::string& name) {
    // Loops sharing a directory count apart, so a taken name moves on to the next.
    for (int i = 0; i < kNameTries; ++i) {
        name = "room-" + std::to_string(next_serial_++);
        if (auto claimed = directory_->claim(room_key(app_version, name), role_.host_id))
            return claimed;
    }
    return std::nullopt;
}

void RoomService::claim_ticket(Session& s, const ClaimTicket& m, double now) {
    // Every claim asks the directory, which may be far: it is paid like a join by name.
    if (!s.joins.take(now)) {
        fail(s, Op::ClaimTicket, ErrorCode::RateLimited, "too many joins by name");
        return;
    }
    std::optional<TicketGrant> grant = directory_->redeem_ticket(m.ticket, role_.host_id);
    // A ticket is the client's who was given it: the same game version and nickname.
    if (!grant || grant->app_version != s.app_version || grant->nickname != s.nickname) {
        fail(s, Op::ClaimTicket, ErrorCode::BadTicket);
        return;
    }
    std::optional<ClientMessage> request = decode_client_message(grant->request);
    const bool grantable = request && (std::holds_alternative<JoinRoom>(*request) ||
                                       std::holds_alternative<JoinRandomRoom>(*request) ||
                                       std::holds_alternative<CreateRoom>(*request) ||
                                       std::holds_alternative<JoinLobby>(*request));
    if (!grantable) {
        fail(s, Op::ClaimTicket, ErrorCode::BadTicket, "not a request a ticket carries");
        return;
    }
    ++stats_.tickets_claimed;
    // Handled as if the client had just sent it here: a room that filled meanwhile
    // is refused as it would be to anyone.
    const std::span<const uint8_t> outer = request_;
    request_ = grant->request;
    handle(s, *request, now);
    request_ = outer;
}

}  // namespace srv
