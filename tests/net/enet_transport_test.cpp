// ENet on 127.0.0.1, in one process: a host and a guest play a few hundred
// frames of the toy game, another build is refused on both ends, a third
// host is turned away, datagrams from a stranger never reach the session,
// and spectators are let in up to the limit without a byte of theirs
// reaching the players. Every loop stops by itself after its frames or a
// few seconds.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "net/enet_transport.h"
#include "net/session.h"
#include "net/watch_session.h"
#include "toy_game.h"

namespace {

// One second in microseconds, the unit every time here is kept in; 15 * SECOND is 15,000,000 µs.
constexpr std::int64_t SECOND = 1000000;

// Uses the steady clock, so the time given to the sessions never runs backward, even if the wall
// clock is changed during a test.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One player's side: its ENet transport, its session, the toy game it simulates and the scripted
// player that presses its buttons. The destructor closes the transport, so each test's sockets are
// released however the test returns.
struct End {
    NetEnetTransport transport;
    NetSession session;
    ToyEnd toy;
    ToyPlayer player;
    bool startsBout = true;  // the host starts a bout once in the lobby
    ~End() { NetEnetClose(transport); }
};

// One frame of one end, as the game loop runs it.
void Frame(End& e, std::int64_t now) {
    NetSession& s = e.session;
    // Polling comes first, so the messages that arrived are in the session before the bout is
    // started and before control messages are drained below.
    NetPoll(s, e.transport, now);
    // Only side 0 starts a bout, and only while bout is still 0, so the host starts one bout at
    // most. The guest instead resets its toy when the bout-start control message reaches it.
    if (e.startsBout && s.config.side == 0 && s.phase == NET_PHASE_LOBBY && s.bout == 0) {
        NetBoutStart start{};
        start.seed = s.boutSeed;
        // The toy is reset only when the start succeeded, so host and guest both begin the bout
        // from the same toy state.
        if (NetSessionStartBout(s, start, now)) ToyEndReset(e.toy, 1000);
    }
    NetMessage m;
    // Every control message is drained each frame; kinds other than bout start are dropped.
    while (NetSessionNextControl(s, m))
        if (m.kind == NET_MSG_BOUT_START) ToyEndReset(e.toy, 1000);
    // Inputs and plans only run during a bout. A plan may restore and simulate several frames, and
    // each hash the toy reports goes back to the session for the desync comparison.
    if (s.phase == NET_PHASE_BOUT) {
        NetSessionAddLocalInput(s, ToyButtons(e.player));
        ToyApplyPlan(e.toy, NetSessionPlanFrame(s, now),
                     [&s](std::int32_t frame, std::uint64_t hash) { NetSessionReportHash(s, frame, hash); });
    }
    // Sending comes last, so the outgoing packet carries this frame's local input and any hashes
    // just reported.
    NetSend(s, e.transport, now);
}

// Runs frames of every end a few milliseconds apart until `done` or the time is up.
template <class Done>
bool RunUntil(std::initializer_list<End*> ends, std::int64_t limitMicros, Done done) {
    // The deadline is fixed once; `done` is checked after every round, so the loop ends as soon as
    // the condition holds.
    const std::int64_t until = NowMicros() + limitMicros;
    while (NowMicros() < until) {
        // Each end reads its own time, so a later end in the list sees a slightly later now.
        for (End* e : ends) Frame(*e, NowMicros());
        if (done()) return true;
        // The short sleep gives loopback datagrams time to arrive between rounds instead of
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void Open(End& host, End& guest, const char* hostVersion, const char* guestVersion) {
    // Port 0 lets the system choose a free port; NetEnetPort reads back the one chosen, and 0
    // there means listening failed.
    ASSERT_TRUE(NetEnetListen(host.transport, "127.0.0.1", 0));
    const std::uint16_t port = NetEnetPort(host.transport);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(NetEnetConnect(guest.transport, "127.0.0.1", port));
    const std::int64_t now = NowMicros();
    // The host asks for an input delay of 2 and seed 1234; the guest asks for the automatic delay
    // and seed 99. The first test expects the guest to end up with the host's seed and an
    // automatic delay of 1.
    NetSessionStart(host.session, NetMakeSessionConfig(0, hostVersion, 42, 2, 1234), now);
    NetSessionStart(guest.session, NetMakeSessionConfig(1, guestVersion, 42, NET_AUTO_INPUT_DELAY, 99), now);
    host.player.random = 3;
    guest.player.random = 4;
}

TEST(EnetLoopback, AHostAndAGuestPlayAFewHundredFramesAndOneLeaves) {
    End host, guest;
    Open(host, guest, "0.1.0", "0.1.0");
    // Both ends must reach frame 400; 15 s is only the upper bound.
    const bool played = RunUntil({&host, &guest}, 15 * SECOND, [&] {
        return host.session.queue.frame >= 400 && guest.session.queue.frame >= 400;
    });
    ASSERT_TRUE(played) << "host at frame " << host.session.queue.frame << ", guest at " << guest.session.queue.frame;
    EXPECT_EQ(guest.session.boutSeed, 1234u);  // the host's
    EXPECT_EQ(guest.session.inputDelay, 1);    // automatic, on loopback
    // Only frames both ends have confirmed are compared; later frames may still be predictions
    // that a rollback will redo.
    const std::int32_t confirmed = std::min(NetSessionConfirmedFrame(host.session), NetSessionConfirmedFrame(guest.session));
    EXPECT_GE(confirmed, 300);
    // hashAfter is indexed by frame, so equal entries mean both toys reached the same state after
    // each confirmed frame.
    for (std::int32_t f = 0; f <= confirmed; ++f) ASSERT_EQ(host.toy.hashAfter[f], guest.toy.hashAfter[f]) << f;
    for (End* e : {&host, &guest}) {
        EXPECT_FALSE(e->session.desync.report.found);
        EXPECT_GT(e->session.desync.compared, 0);
        EXPECT_EQ(e->session.link.malformed, 0);
        const NetStats stats = NetSessionStats(e->session, NowMicros());
        EXPECT_GE(stats.pingMs, 0);
        EXPECT_LT(stats.pingMs, 100);
        EXPECT_GT(e->session.bytesOut.total, 0);
    }

    // After the quit, frames keep running on both ends so the quit is sent and the host can learn
    // of it.
    NetSessionQuit(guest.session, NowMicros());
    const bool told = RunUntil({&host, &guest}, 5 * SECOND, [&] {
        return host.session.phase == NET_PHASE_ENDED && guest.session.phase == NET_PHASE_ENDED;
    });
    ASSERT_TRUE(told);
    EXPECT_EQ(host.session.end, NET_END_PEER_QUIT) << NetEndReasonName(host.session.end);
    EXPECT_EQ(guest.session.end, NET_END_LEFT) << NetEndReasonName(guest.session.end);
}

TEST(EnetLoopback, AnotherVersionIsRefusedOnBothEnds) {
    End host, guest;
    // The versions differ only in their last part; each end's line names the other's version first
    // and its own second.
    Open(host, guest, "0.1.0", "0.1.1");
    ASSERT_TRUE(RunUntil({&host, &guest}, 5 * SECOND, [&] {
        return host.session.phase == NET_PHASE_ENDED && guest.session.phase == NET_PHASE_ENDED;
    }));
    EXPECT_EQ(host.session.end, NET_END_REFUSED);
    EXPECT_EQ(guest.session.end, NET_END_REFUSED);
    EXPECT_STREQ(host.session.endLine,
                 "Cannot play online: the other game is version 0.1.1 and this one 0.1.0; both players need the same "
                 "version.");
    EXPECT_STREQ(guest.session.endLine,
                 "Cannot play online: the other game is version 0.1.0 and this one 0.1.1; both players need the same "
                 "version.");
}

TEST(EnetLoopback, AThirdHostIsTurnedAwayAndAStrangersDatagramsNeverArrive) {
    End host, guest, third;
    // The host never starts a bout, so both sessions stay in the lobby; the checks at the end rely
    // on that.
    host.startsBout = false;
    Open(host, guest, "0.1.0", "0.1.0");
    ASSERT_TRUE(RunUntil({&host, &guest}, 5 * SECOND, [&] {
        return host.session.phase == NET_PHASE_LOBBY && guest.session.phase == NET_PHASE_LOBBY;
    }));

    // A plain UDP socket sends what looks like our packets to the host's port.
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(stranger, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(NetEnetPort(host.transport));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A correctly encoded quit sent 20 times from an unconnected socket: had any reached the
    // host's session it would have ended, so the lobby phase checked below shows none did.
    std::uint8_t quit[NET_MAX_DATAGRAM];
    const int size = NetEncodeMessage(NetMakeQuit(), quit);
    for (int i = 0; i < 20; ++i)
        sendto(stranger, quit, static_cast<std::size_t>(size), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    close(stranger);

    // The third end asks to be side 1 with the same version; the host already has a guest, so it
    // is refused and refusedPeers counts it.
    ASSERT_TRUE(NetEnetConnect(third.transport, "127.0.0.1", NetEnetPort(host.transport)));
    NetSessionStart(third.session, NetMakeSessionConfig(1, "0.1.0", 42, 2, 7), NowMicros());
    // Host and guest keep running too, so the host answers the third end and keeps its link to the
    // guest.
    ASSERT_TRUE(RunUntil({&host, &guest, &third}, 5 * SECOND, [&] { return third.session.phase == NET_PHASE_ENDED; }));
    EXPECT_EQ(third.session.end, NET_END_REFUSED);
    EXPECT_STREQ(third.session.endLine, "Cannot play online: the other game already has a player.");
    EXPECT_EQ(host.transport.refusedPeers, 1);
    for (End* e : {&host, &guest}) {
        EXPECT_EQ(e->session.phase, NET_PHASE_LOBBY);
        EXPECT_EQ(e->session.link.malformed, 0);
    }
}

// A watcher's end: its own transport and watch, with the transport closed when the spectator is
// destroyed.
struct Spectator {
    NetEnetTransport transport;
    NetWatch watch;
    ~Spectator() { NetEnetClose(transport); }
};

// Eight spectators are let in and a ninth is turned away with one line; a
// spectator sending the players' messages is counted malformed by the feed,
// and the players' sessions never see any of it.
TEST(EnetLoopback, EightSpectatorsAreLetInAndANinthIsTurnedAway) {
    End host, guest;
    host.startsBout = false;
    Open(host, guest, "0.1.0", "0.1.0");
    // The host's transport takes spectators before any of them connects; the feed below serves
    // them from the same transport.
    NetEnetTakeSpectators(host.transport);
    NetFeed feed;
    NetFeedStart(feed, "0.1.0", 42);
    std::vector<std::unique_ptr<Spectator>> spectators;
    // One spectator more than the limit, so exactly one must be refused.
    for (int i = 0; i < NET_MAX_SPECTATORS + 1; ++i) {
        spectators.push_back(std::make_unique<Spectator>());
        ASSERT_TRUE(NetEnetWatch(spectators.back()->transport, "127.0.0.1", NetEnetPort(host.transport)));
        NetWatchStart(spectators.back()->watch, "0.1.0", 42, NowMicros());
    }
    // The host is stepped here, with the feed and every spectator, while RunUntil is given only
    // the guest, so the host runs one frame per round, not two.
    auto frame = [&] {
        const std::int64_t now = NowMicros();
        Frame(host, now);
        NetFeedPoll(feed, host.transport, now);
        NetFeedSend(feed, host.transport, now);
        // Flushed after the feed has queued its sends and before the spectators poll.
        NetTransportFlush(host.transport);
        for (auto& s : spectators) {
            NetWatchPoll(s->watch, s->transport, now);
            NetWatchSend(s->watch, s->transport, now);
        }
    };
    // Which spectator is refused depends on the order of arrival, so only the counts are checked:
    // NET_MAX_SPECTATORS watching, one ended, both players still in the lobby.
    auto settled = [&] {
        int watching = 0, ended = 0;
        for (auto& s : spectators) {
            watching += s->watch.phase == NET_WATCH_PHASE_WATCHING ? 1 : 0;
            ended += s->watch.phase == NET_WATCH_PHASE_ENDED ? 1 : 0;
        }
        return host.session.phase == NET_PHASE_LOBBY && guest.session.phase == NET_PHASE_LOBBY &&
               watching == NET_MAX_SPECTATORS && ended == 1;
    };
    ASSERT_TRUE(RunUntil({&guest}, 5 * SECOND, [&] {
        frame();
        return settled();
    }));
    int turnedAway = 0;
    for (auto& s : spectators) {
        if (s->watch.phase != NET_WATCH_PHASE_ENDED) continue;
        ++turnedAway;
        EXPECT_EQ(s->watch.end, NET_WATCH_END_FULL);
        EXPECT_STREQ(s->watch.endLine, "Cannot watch: the bout already has 8 spectators.");
    }
    EXPECT_EQ(turnedAway, 1);
    EXPECT_EQ(host.transport.refusedSpectators, 1);
    EXPECT_EQ(NetFeedSpectators(feed), NET_MAX_SPECTATORS);

    // A spectator sends what the players send each other.
    NetEnetTransport& sender = spectators[0]->watch.phase == NET_WATCH_PHASE_WATCHING ? spectators[0]->transport
                                                                                      : spectators[1]->transport;
    std::uint8_t bytes[NET_MAX_DATAGRAM];
    // A selection is a message between players; sent three times, each must be counted malformed
    // by the feed, hence waiting for feed.malformed == 3.
    const int size = NetEncodeMessage(NetMakeSelection(1, 10, 10, 3, true), bytes);
    for (int i = 0; i < 3; ++i) NetTransportSendReliable(sender, bytes, size);
    NetTransportFlush(sender);
    ASSERT_TRUE(RunUntil({&guest}, 5 * SECOND, [&] {
        frame();
        return feed.malformed == 3;
    }));
    NetMessage m;
    // Nothing the spectator sent reached the host session's control queue.
    EXPECT_FALSE(NetSessionNextControl(host.session, m));
    for (End* e : {&host, &guest}) {
        EXPECT_EQ(e->session.phase, NET_PHASE_LOBBY);
        EXPECT_EQ(e->session.link.malformed, 0);
    }
    // The spectator's packets came from an admitted peer, so none counts as a stranger's.
    EXPECT_EQ(host.transport.strangerPackets, 0);
}

}  // namespace
