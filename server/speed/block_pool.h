// Recycled memory blocks for ENet inside kite-server. Every relayed message costs
// ENet several small allocations (the incoming command, the packet and its bytes, the
// acknowledgement, the outgoing command); under load they come in bursts of hundreds
// a pass, far more than the C library's per-thread cache keeps, so most would reach
// its slower shared paths. Blocks here are sized in powers of two, kept on per-thread
// free lists and reused; only blocks too big for any class go to the C library.
#pragma once

#include <cstddef>

namespace srv {

class BlockPool {
  public:
    // A block of at least `size` bytes (never nullptr for a size the system can give).
    static void* allocate(size_t size);
    // Returns a block from allocate() (nullptr is ignored); any thread may return it.
    static void release(void* block);
    // Blocks now waiting for reuse on the calling thread, for the tests.
    static size_t cached_on_this_thread();
};

// Makes BlockPool ENet's allocator for the whole process. Call it before any ENet
// host or packet exists (kite-server's main does, first thing): a block ENet got from
// the C library must not come back here. Returns false when ENet refuses.
bool install_block_pool_for_enet();

}  // namespace srv
