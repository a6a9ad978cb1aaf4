// The link's state over time, the garbage limit, the loss counted from the
// input packets' sequence numbers, and the time sync's advice.
#include <gtest/gtest.h>

#include "net/connection.h"
#include "net/link_stats.h"
#include "net/time_sync.h"

namespace {

TEST(Connection, SilenceInterruptsThenLosesTheLinkAndAPacketResumesIt) {
    NetConnection c;
    NetConnectionStart(c, 1000);
    NetConnectionTick(c, 1000 + NET_INTERRUPTED_MICROS - 1);
    EXPECT_EQ(c.state, NET_LINK_UP);
    NetConnectionTick(c, 1000 + NET_INTERRUPTED_MICROS);
    EXPECT_EQ(c.state, NET_LINK_INTERRUPTED);
    NetConnectionHeard(c, 2000000);
    EXPECT_EQ(c.state, NET_LINK_UP);
    NetConnectionTick(c, 2000000 + NET_LOST_MICROS - 1);
    EXPECT_EQ(c.state, NET_LINK_INTERRUPTED);
    NetConnectionTick(c, 2000000 + NET_LOST_MICROS);
    EXPECT_EQ(c.state, NET_LINK_LOST);
    NetConnectionHeard(c, 8000000);  // too late: a lost link stays lost
    EXPECT_EQ(c.state, NET_LINK_LOST);
    EXPECT_EQ(c.interruptions, 2);
}

TEST(Connection, AStrayBadPacketNeverCutsThePeerAFloodDoes) {
    NetConnection c;
    NetConnectionStart(c, 0);
    bool cut = false;
    for (std::int64_t t = 0; t < 60000000 && !cut; t += 200000) cut = NetConnectionMalformed(c, t);  // 5 a second
    EXPECT_FALSE(cut);
    int sent = 0;
    for (std::int64_t t = 60000000; !cut && sent < 1000; t += 16667, ++sent) cut = NetConnectionMalformed(c, t);
    EXPECT_TRUE(cut);
    EXPECT_LT(sent, 60);  // within a second at 60 a second
}

TEST(LossMeter, CountsTheGapsInTheSequenceThroughWrapsRepeatsAndReordering) {
    NetLossMeter m;
    int dropped = 0;
    // 600 packets from near the wrap: every fifth lost, every seventh repeated,
    // and pairs swapped now and then.
    for (int i = 0; i < 600; ++i) {
        const std::uint16_t seq = static_cast<std::uint16_t>(65000 + (i % 10 == 3 ? i + 1 : i % 10 == 4 ? i - 1 : i));
        if (seq % 5 == 0) {
            ++dropped;
            continue;
        }
        EXPECT_TRUE(NetLossMeterSeen(m, seq));
        if (i % 7 == 0) {
            EXPECT_FALSE(NetLossMeterSeen(m, seq));
        }
    }
    EXPECT_EQ(m.lossPercent, 20);
    EXPECT_EQ(m.expectedTotal - m.receivedTotal, m.expectedTotal / 5);
    EXPECT_GT(dropped, 100);
}

TEST(LossMeter, ALongSilenceCountsAsLoss) {
    NetLossMeter m;
    NetLossMeterSeen(m, 0);
    NetLossMeterSeen(m, 1000);
    EXPECT_EQ(m.lossPercent, 100);
    EXPECT_EQ(m.expectedTotal, 960);
}

TEST(TimeSync, TheEndAheadWaitsAndTheEndBehindDoesNot) {
    NetTimeSync ahead;
    NetTimeSync behind;
    NetTimeSyncRoundTrip(ahead, 100000);
    NetTimeSyncRoundTrip(behind, 100000);
    // Half the trip is 3 frames. The ahead end sees the other's frame 100 at
    // its own 106; the behind end sees 103 at its 103.
    for (int i = 0; i < 50; ++i) {
        NetTimeSyncPacket(ahead, 106, 100, behind.localAdvantage);
        NetTimeSyncPacket(behind, 103, 103, ahead.localAdvantage);
    }
    EXPECT_NEAR(NetTimeSyncSkew(ahead), 3 * NET_ADVANTAGE_ONE / 2 * 2, 64);  // 3 frames
    EXPECT_GT(NetTimeSyncExtraWait(ahead), 0);
    EXPECT_LE(NetTimeSyncExtraWait(ahead), NET_MAX_EXTRA_WAIT);
    EXPECT_EQ(NetTimeSyncExtraWait(behind), 0);
}

TEST(TimeSync, TheAutomaticDelayGrowsWithThePing) {
    const struct {
        int rttMs;
        int delay;
    } cases[] = {{-1, 2}, {0, 1}, {60, 1}, {150, 2}, {200, 3}, {300, 6}, {2000, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(NetAutoInputDelay(c.rttMs < 0 ? -1 : c.rttMs * 1000), c.delay) << c.rttMs << " ms";
}

}  // namespace
