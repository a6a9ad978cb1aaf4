// Spectators over the simulated network: the host feeds them beside the
// players' session, and what they do (join late, freeze, send garbage)
// changes nothing for the players.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sim_pair.h"

namespace {

constexpr std::int64_t SECOND = 1000000;

// Two bouts of 30 s on a 60 ms link with some loss.
SimPairOptions TwoBouts() {
    SimPairOptions o;
    o.net = SimSymmetricLink(60, 5, 10, 31);
    o.frames = 1900;
    o.boutEndFrame = 1799;
    o.bouts = 2;
    o.trueLimitMicros = 120 * SECOND;
    return o;
}

void AddSpectator(SimPairOptions& o, std::int64_t joinAt, int rttMs, std::uint64_t seed) {
    SimSpectatorOptions& s = o.spectators[o.spectatorCount++];
    s.joinAtMicros = joinAt;
    s.net = SimSymmetricLink(rttMs, 0, rttMs / 4, seed);
}

// A spectator there from the start, one joining 12 s into the first bout
// (it gets the start and every input so far, and catches up at full speed),
// and one that stalls 7 s as soon as it joins (the game loads the bout's
// pictures; slowly on a busy machine) all end each bout with the players' hash after every frame;
// they play about a second behind, and stay for the next bout.
TEST(Spectators, AMidBoutJoinerCatchesUpAndEndsWithThePlayersHash) {
    SimPairOptions o = TwoBouts();
    AddSpectator(o, 0, 40, 3);
    AddSpectator(o, 13 * SECOND, 150, 4);
    AddSpectator(o, 4 * SECOND, 20, 5);
    o.spectators[2].freezeAtMicros = 4 * SECOND + 1;  // right after it said HELLO
    o.spectators[2].thawAtMicros = 11 * SECOND;
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    SimPairRun(*pair);

    const SimPairEnd& host = pair->end[0];
    ASSERT_EQ(host.endedBoutHashes.size(), 2u);
    EXPECT_EQ(SimPairHashMismatches(*pair), 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("spectator " + std::to_string(k));
        const SimSpectator& sp = pair->spectators[k];
        const NetWatch& w = *sp.watch;
        EXPECT_EQ(w.desyncFrame, -1);
        EXPECT_NE(w.phase, NET_WATCH_PHASE_ENDED) << w.endLine;
        ASSERT_EQ(sp.playedBoutHashes.size(), 2u);
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(sp.playedBoutHashes[b], host.endedBoutHashes[b]) << "bout " << b;
            EXPECT_EQ(sp.playedBoutHashes[b].back(), host.endedBoutHashes[b].back());
        }
        EXPECT_EQ(w.hashesMatched, 1799 / NET_FEED_HASH_INTERVAL + 1);
        EXPECT_TRUE(w.caughtUp);
    }
    // What a spectator costs the host, with the toy's players pressing new
    // buttons every few frames: the one there from the start, over the run.
    const SimSpectator& first = pair->spectators[0];
    const double seconds = static_cast<double>(pair->net.now) / SECOND;
    const double out = static_cast<double>(first.net->stats[0].bytes) / seconds;
    const double in = static_cast<double>(first.net->stats[1].bytes) / seconds;
    std::printf("[ figures  ] spectator feed: %.0f bytes/s to the spectator, %.0f bytes/s back\n", out, in);
    EXPECT_LT(out, 2000.0);
    EXPECT_EQ(pair->feed->dropped, 0);
    EXPECT_EQ(pair->feed->malformed, 0);
}

// A spectator that freezes mid-bout: the host stops sending to it once it
// is a window ahead, drops it when it falls 5 s behind, and the players'
// bout and frame times are those of the same run without it.
TEST(Spectators, ASpectatorThatStopsReadingIsDroppedAndThePlayersNeverKnow) {
    SimPairOptions alone = TwoBouts();
    alone.bouts = 1;
    alone.spectatorsAfterMicros = 0;
    SimPairOptions watched = alone;
    watched.spectatorsAfterMicros = 3 * SECOND;
    AddSpectator(watched, 2 * SECOND, 20, 8);
    watched.spectators[0].freezeAtMicros = 10 * SECOND;
    AddSpectator(watched, 2 * SECOND, 20, 9);  // one that keeps watching

    std::unique_ptr<SimPair> a = SimPairStart(alone);
    SimPairRun(*a);
    std::unique_ptr<SimPair> b = SimPairStart(watched);
    SimPairRun(*b);

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("end " + std::to_string(i));
        ASSERT_EQ(b->end[i].endedBoutHashes.size(), 1u);
        EXPECT_EQ(b->end[i].endedBoutHashes, a->end[i].endedBoutHashes);
        EXPECT_EQ(b->end[i].frameTimesAtBoutEnd, a->end[i].frameTimesAtBoutEnd);
        EXPECT_EQ(b->end[i].session.queue.stallFrames, a->end[i].session.queue.stallFrames);
    }
    const NetFeed& feed = *b->feed;
    EXPECT_EQ(feed.droppedBehind, 1);
    EXPECT_EQ(feed.watchers[0].state, NET_WATCHER_FREE);
    const SimSpectator& frozen = b->spectators[0];
    // What waited for it was 5 s of batches and hashes, never the bout's.
    EXPECT_EQ(frozen.net->overflowed, 0);
    EXPECT_LE(frozen.net->highWater, NET_FEED_BEHIND_FRAMES / NET_FEED_BATCH_FRAMES + 10);
    const SimSpectator& other = b->spectators[1];
    ASSERT_EQ(other.playedBoutHashes.size(), 1u);
    EXPECT_EQ(other.playedBoutHashes[0], b->end[0].endedBoutHashes[0]);
}

// Malformed datagrams from a spectator are counted and dropped; it stays
// unless it keeps on, and a flood closes it. The players see none of it.
TEST(Spectators, MalformedSpectatorPacketsAreCountedAndDropped) {
    std::uint8_t ack[NET_MAX_DATAGRAM];
    const int ackSize = NetEncodeWatchMessage(NetMakeWatchAck(1, 0, 0), ack);
    ASSERT_EQ(ackSize, 13);
    std::uint8_t hello[NET_MAX_DATAGRAM];
    ASSERT_EQ(NetEncodeWatchMessage(NetMakeWatchHello("0.1.0", 0xF1), hello), 44);
    std::uint8_t inputs[NET_MAX_DATAGRAM];
    const std::uint32_t words[4] = {1, 2, 3, 4};
    int written = 0;
    const int inputsSize = NetEncodeWatchInputs(1, 0, words, 2, inputs, &written);
    ASSERT_EQ(written, 2);
    struct Bad {
        const char* what;
        std::uint8_t bytes[NET_MAX_DATAGRAM + 8];
        int size;
    };
    Bad rows[] = {
        {"truncated ACK", {}, ackSize - 1},
        {"wrong magic", {}, ackSize},
        {"another protocol", {}, ackSize},
        {"unknown kind", {}, ackSize},
        {"played past held", {}, ackSize},
        {"holds more than it was sent", {}, ackSize},
        {"a second HELLO", {}, 44},
        {"the host's own kind", {}, inputsSize},
        {"oversized", {}, NET_MAX_DATAGRAM + 1},
    };
    for (Bad& row : rows) std::memcpy(row.bytes, ack, static_cast<std::size_t>(ackSize));
    rows[1].bytes[0] = 'X';
    rows[2].bytes[2] = NET_PROTOCOL_VERSION + 1;
    rows[3].bytes[3] = 99;
    rows[4].bytes[9] = 5;  // played 5 of 0 held
    rows[5].bytes[7] = 0x10;  // holds 2^20 frames
    std::memcpy(rows[6].bytes, hello, 44);
    std::memcpy(rows[7].bytes, inputs, static_cast<std::size_t>(inputsSize));

    SimPairOptions o = TwoBouts();
    o.bouts = 1;
    o.boutEndFrame = 599;
    AddSpectator(o, 0, 20, 5);
    AddSpectator(o, 0, 20, 6);  // the flooder
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    while (pair->net.now < 3 * SECOND && SimPairStep(*pair)) {
    }
    ASSERT_EQ(pair->feed->watchers[0].state, NET_WATCHER_FED);
    int expected = 0;
    for (const Bad& row : rows) {
        SCOPED_TRACE(row.what);
        NetSimInject(*pair->spectators[0].net, 1, NET_CHANNEL_CONTROL, row.bytes, row.size);
        const std::int64_t until = pair->net.now + 100000;
        while (pair->net.now < until && SimPairStep(*pair)) {
        }
        EXPECT_EQ(pair->feed->malformed, ++expected);
        EXPECT_EQ(pair->feed->watchers[0].state, NET_WATCHER_FED);
    }
    // The flood: a spectator sends at most 60 ACKs a second; 400 in one go closes it.
    for (int i = 0; i < 400; ++i) NetSimInject(*pair->spectators[1].net, 1, NET_CHANNEL_INPUTS, ack, ackSize);
    SimPairRun(*pair);
    EXPECT_EQ(pair->feed->dropped, 1);
    EXPECT_EQ(pair->spectators[1].watch->end, NET_WATCH_END_GARBAGE) << pair->spectators[1].watch->endLine;
    EXPECT_EQ(pair->end[0].session.link.malformed, 0);
    EXPECT_EQ(pair->end[1].session.link.malformed, 0);
    const SimSpectator& kept = pair->spectators[0];
    ASSERT_EQ(kept.playedBoutHashes.size(), 1u);
    EXPECT_EQ(kept.playedBoutHashes[0], pair->end[0].endedBoutHashes[0]);
}

// A datagram on a slot with no spectator is a stranger's: counted, never read.
TEST(Spectators, AStrangersDatagramsAreIgnored) {
    NetFeed feed;
    NetFeedStart(feed, "0.1.0", 0xF1);
    std::uint8_t ack[NET_MAX_DATAGRAM];
    NetTransportEvent event;
    event.kind = NET_EVENT_DATA;
    event.data = ack;
    event.size = NetEncodeWatchMessage(NetMakeWatchAck(0, 0, 0), ack);
    NetFeedHandleEvent(feed, 3, event, 0);
    NetFeedHandleEvent(feed, NET_MAX_SPECTATORS, event, 0);
    EXPECT_EQ(feed.strangers, 2);
    EXPECT_EQ(feed.malformed, 0);
    EXPECT_EQ(NetFeedSpectators(feed), 0);
}

}  // namespace
