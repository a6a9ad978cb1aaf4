// Once a bout runs, a frame allocates nothing: the sessions, the spectators'
// feed and watch, the codecs and the simulated network work in the records
// they were given. Counted by
// replacing operator new for this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sim_pair.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(NoAllocation, ABoutsFramesAllocateNothing) {
    SimPairOptions o;
    o.net = SimSymmetricLink(150, 5, 30, 21);
    for (NetSimLink& link : o.net.link) {
        link.reorderPercent = 10;
        link.duplicatePercent = 5;
    }
    o.frames = 1500;
    for (int k = 0; k < 2; ++k) {
        o.spectators[k].joinAtMicros = k * 2000000;
        o.spectators[k].net = SimSymmetricLink(40, 0, 10, 22 + static_cast<unsigned>(k));
    }
    o.spectatorCount = 2;
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    while (pair->end[0].session.queue.frame < 300 || pair->end[1].session.queue.frame < 300)
        ASSERT_TRUE(SimPairStep(*pair));
    gAllocations = 0;
    gCounting = true;
    int ticks = 0;
    while (SimPairStep(*pair)) ++ticks;
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0) << "over " << ticks << " frames of both ends and two spectators";
    for (int k = 0; k < 2; ++k) EXPECT_GT(pair->spectators[k].watch->hashesMatched, 15) << "spectator " << k;
    EXPECT_GT(ticks, 2000);
    EXPECT_GT(pair->end[0].session.queue.rollbacks, 100);  // the frames counted did roll back
}

}  // namespace
