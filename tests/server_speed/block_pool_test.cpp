// The server's block pool: blocks are reused within their size class, never
// handed out twice at once, big blocks pass through, and a block may come back
// on another thread.
#include "server/speed/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using srv::BlockPool;

TEST(BlockPool, EverySizeGetsAWritableAlignedBlockOfItsOwn) {
    const size_t sizes[] = {0, 1, 31, 32, 33, 64, 1000, 4095, 4096, 4097, 70000};
    std::vector<void*> blocks;
    for (size_t n : sizes) {
        void* b = BlockPool::allocate(n);
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u) << n;
        std::memset(b, 0xAB, n);
        blocks.push_back(b);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // Writing every block in full corrupted none of the others' headers.
    for (void* b : blocks) BlockPool::release(b);
}

TEST(BlockPool, AReleasedBlockServesTheNextRequestOfItsClassOnly) {
    void* small = BlockPool::allocate(40);  // the 64-byte class
    const size_t before = BlockPool::cached_on_this_thread();
    BlockPool::release(small);
    EXPECT_EQ(BlockPool::cached_on_this_thread(), before + 1);
    void* other_class = BlockPool::allocate(200);
    EXPECT_NE(other_class, small);
    void* same_class = BlockPool::allocate(64);
    EXPECT_EQ(same_class, small);
    // Big blocks are never kept.
    void* big = BlockPool::allocate(100000);
    const size_t cached = BlockPool::cached_on_this_thread();
    BlockPool::release(big);
    EXPECT_EQ(BlockPool::cached_on_this_thread(), cached);
    BlockPool::release(same_class);
    BlockPool::release(other_class);
    BlockPool::release(nullptr);
}

TEST(BlockPool, BlocksMayComeBackOnAnotherThread) {
    std::vector<void*> made;
    for (int i = 0; i < 100; ++i) made.push_back(BlockPool::allocate(static_cast<size_t>(i * 37)));
    size_t cached_there = 0;
    std::thread other([&] {
        for (void* b : made) BlockPool::release(b);
        cached_there = BlockPool::cached_on_this_thread();
        // Reused on that thread: the first block it asks for is one it was given.
        void* again = BlockPool::allocate(37 * 99);
        EXPECT_NE(std::find(made.begin(), made.end(), again), made.end());
        BlockPool::release(again);
    });
    other.join();
    // Every size asked for (at most 3,663 bytes) has a class, so all were kept there.
    EXPECT_EQ(cached_there, made.size());
}

}  // namespace
