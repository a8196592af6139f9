// An outbox that keeps, per session, every message the service sent it (decoded) and
// the sessions it closed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <variant>
#include <vector>

#include "protocol/codec.h"
#include "server/outbox.h"

namespace srvtest {

struct Recorded : srv::Outbox {
    std::map<srv::SessionId, std::vector<eng::wire::ServerMessage>> got;
    std::map<srv::SessionId, eng::wire::ErrorCode> closed;
    void send(std::span<const srv::SessionId> to, uint8_t, const eng::wire::Bytes& bytes) override {
        auto m = eng::wire::decode_server_message(bytes);
        ASSERT_TRUE(m.has_value()) << "the service sent something its clients cannot read";
        for (srv::SessionId id : to) got[id].push_back(*m);
    }
    void close(srv::SessionId id, eng::wire::ErrorCode reason) override { closed[id] = reason; }
    template <class M>
    std::vector<M> all(srv::SessionId id) {
        std::vector<M> out;
        for (auto& m : got[id])
            if (auto* x = std::get_if<M>(&m)) out.push_back(*x);
        return out;
    }
};

}  // namespace srvtest
