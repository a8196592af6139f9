// kite-server's speed-ups of its ENet host, as the room server's HostTuning: the
// batched socket (batched_socket.h) and the slot fitting (peer_slot_fit.h), each as
// its SpeedConfig says. The block pool is not here: it is ENet's allocator for the
// whole process and must be installed before ENet allocates anything (see main).
#pragma once

#include "server/host_tuning.h"
#include "server/speed/batched_socket.h"
#include "server/speed/peer_slot_fit.h"
#include "server/speed/speed_config.h"

namespace srv {

class SpeedTuning : public HostTuning {
  public:
    explicit SpeedTuning(const SpeedConfig& config) : config_(config) {}
    ~SpeedTuning() override;

    void host_opened(_ENetHost& host) override;
    void pass_flushed(_ENetHost& host) override;
    void pass_ended(_ENetHost& host, double now) override;
    void host_closing(_ENetHost& host) override;
    int64_t arrival_ns(const _ENetAddress& from) const override;
    void report(ServerLog& log, double span) override;

    // Whether the host's socket is batched (false when batching is off or the socket
    // could not be taken over).
    bool batched() const { return batch_ != nullptr; }

  private:
    SpeedConfig config_;
    BatchedSocket* batch_ = nullptr;
    PeerSlotFit slots_;
    BatchStats reported_;
};

}  // namespace srv
