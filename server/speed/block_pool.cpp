#include "server/speed/block_pool.h"

#include <enet/enet.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace srv {

namespace {

// Classes of 32 bytes to 4 KB (an ENet datagram's whole payload fits the largest).
constexpr size_t kSmallestShift = 5;
constexpr size_t kClasses = 8;
constexpr size_t kLargest = size_t{1} << (kSmallestShift + kClasses - 1);
// A thread keeps at most this many free blocks of a class; the rest go back to the
// C library, so a burst does not pin memory for ever.
constexpr size_t kKeepPerClass = 8192;
constexpr uint32_t kLarge = 0xFFFFFFFFu;

// Sits in front of every block: which class it belongs to. Sixteen bytes keep the
// caller's memory aligned as malloc's is.
struct alignas(16) Header {
    uint32_t size_class;
};

struct FreeBlock {
    FreeBlock* next;
};

// The smallest class that holds `size` (at most kLargest) bytes.
size_t class_of(size_t size) {
    const size_t shift = static_cast<size_t>(std::bit_width(size > 1 ? size - 1 : 0));
    return shift > kSmallestShift ? shift - kSmallestShift : 0;
}

struct ThreadCache {
    std::array<FreeBlock*, kClasses> heads{};
    std::array<size_t, kClasses> counts{};
    ~ThreadCache() {
        // A thread that ends gives everything back.
        for (size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* b = heads[c]) {
                heads[c] = b->next;
                std::free(reinterpret_cast<Header*>(b) - 1);
            }
        }
    }
};

thread_local ThreadCache t_cache;

void* ENET_CALLBACK enet_allocate(size_t size) {
    return BlockPool::allocate(size);
}

void ENET_CALLBACK enet_release(void* block) {
    BlockPool::release(block);
}

// ENet cannot carry on without the memory it asked for (its own default aborts too);
// an exception must not unwind through its C frames.
void ENET_CALLBACK enet_out_of_memory() {
    std::fputs("kite-server: out of memory in the network layer\n", stderr);
    std::abort();
}

}  // namespace

void* BlockPool::allocate(size_t size) {
    if (size > kLargest) {
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!h) return nullptr;
        h->size_class = kLarge;
        return h + 1;
    }
    const size_t c = class_of(size);
    if (FreeBlock* b = t_cache.heads[c]) {
        t_cache.heads[c] = b->next;
        --t_cache.counts[c];
        return b;
    }
    auto* h =
        static_cast<Header*>(std::malloc(sizeof(Header) + (size_t{1} << (kSmallestShift + c))));
    if (!h) return nullptr;
    h->size_class = static_cast<uint32_t>(c);
    return h + 1;
}

void BlockPool::release(void* block) {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    const uint32_t c = h->size_class;
    if (c == kLarge || t_cache.counts[c] >= kKeepPerClass) {
        std::free(h);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = t_cache.heads[c];
    t_cache.heads[c] = b;
    ++t_cache.counts[c];
}

size_t BlockPool::cached_on_this_thread() {
    size_t n = 0;
    for (size_t count : t_cache.counts) n += count;
    return n;
}

bool install_block_pool_for_enet() {
    ENetCallbacks callbacks{};
    callbacks.malloc = enet_allocate;
    callbacks.free = enet_release;
    callbacks.no_memory = enet_out_of_memory;
    return enet_initialize_with_callbacks(ENET_VERSION, &callbacks) == 0;
}

}  // namespace srv
