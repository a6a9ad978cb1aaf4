// Two sessions over the simulated network, through what goes wrong: a
// desync, a player leaving, another build, bad packets, and the next bout.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "sim_pair.h"

namespace {

// Runs two sessions over the simulated network and checks how each fault ends: a desync is
// reported on both ends, a quit is told apart from a lost link, another build is refused on both
// ends, malformed packets are dropped and counted, steady garbage cuts the link, an unanswered
// guest gives up, and bouts stay apart. Most tests fill SimPairOptions, start a pair, step or run
// it, then read each end's session and toy hashes. The handshake and connect-timeout tests tick
// sessions by hand instead. MS turns milliseconds into the microseconds every time here uses.
constexpr std::int64_t MS = 1000;

// Integer division truncates, so the +1 rounds up and makes a zero span count as one frame; the
// desync bound therefore allows at least one frame even with no latency.
std::int32_t FramesOf(std::int64_t micros) { return static_cast<std::int32_t>(micros / NET_FRAME_MICROS) + 1; }

// One end's bout parts from the other's on frame 400; the next hash (frame
// 420) shows it, and both ends report it within 60 frames and a round trip.
TEST(Session, ADesyncIsReportedOnBothEnds) {
    // corruptEnd alternates between rows so both the host and the guest get to be the end that
    // diverges.
    const struct {
        int rttMs, lossPercent, corruptEnd;
    } rows[] = {{0, 0, 1}, {150, 5, 0}, {300, 20, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.rttMs) + " ms, " + std::to_string(row.lossPercent) + " % lost");
        SimPairOptions o;
        // Jitter 0 and a fixed seed keep each row's loss pattern the same from run to run.
        o.net = SimSymmetricLink(row.rttMs, row.lossPercent, 0, 77);
        o.frames = 900;
        o.corruptFrame[row.corruptEnd] = 400;
        std::unique_ptr<SimPair> pair = SimPairStart(o);
        SimPairRun(*pair);
        for (int i = 0; i < 2; ++i) {
            const SimPairEnd& e = pair->end[i];
            const NetDesyncReport& r = NetSessionDesync(e.session);
            ASSERT_TRUE(r.found) << "end " << i;
            EXPECT_EQ(r.frame, 420);
            EXPECT_NE(r.localHash, r.remoteHash);
            EXPECT_EQ(r.localHash, e.toy.hashAfter[420]) << "end " << i;
            // Bound in frames: 400, plus 60, plus the round trip in frames; for the 300 ms row
            // that is 460 + FramesOf(300000).
            EXPECT_LE(e.frameAtDesync, 400 + 60 + FramesOf(row.rttMs * MS)) << "end " << i;
        }
        const NetDesyncReport& a = NetSessionDesync(pair->end[0].session);
        const NetDesyncReport& b = NetSessionDesync(pair->end[1].session);
        // Each end's remote hash is the other end's local one, so both reports describe the same
        // pair of values.
        EXPECT_EQ(a.localHash, b.remoteHash);
        EXPECT_EQ(a.remoteHash, b.localHash);
        char line[NET_END_LINE];
        // The line is written into a fixed NET_END_LINE buffer.
        NetDesyncLine(a, line, sizeof line);
        EXPECT_NE(std::strstr(line, "frame 420"), nullptr) << line;
    }
}

// The other end learns that a player left within a round trip and 100 ms,
// lost packets or not; the one who left ends as having left.
TEST(Session, AQuitIsToldApartFromALostLink) {
    const struct {
        int rttMs, lossPercent, jitterMs;
    } rows[] = {{0, 0, 0}, {60, 5, 30}, {150, 20, 0}, {300, 20, 30}};
    for (const auto& row : rows) {
        // Each row runs twice so both the host and the guest get to be the one who leaves.
        for (int leaver = 0; leaver < 2; ++leaver) {
            SCOPED_TRACE(std::to_string(row.rttMs) + " ms, " + std::to_string(row.lossPercent) + " % lost, end " +
                         std::to_string(leaver) + " leaves");
            SimPairOptions o;
            // The seed differs per leaver so the two runs of a row see different loss patterns.
            o.net = SimSymmetricLink(row.rttMs, row.lossPercent, row.jitterMs, 5 + static_cast<unsigned>(leaver));
            o.quitAtMicros[leaver] = 8000 * MS;
            std::unique_ptr<SimPair> pair = SimPairStart(o);
            SimPairRun(*pair);
            const SimPairEnd& left = pair->end[leaver];
            const SimPairEnd& stayed = pair->end[1 - leaver];
            EXPECT_EQ(left.session.end, NET_END_LEFT) << NetEndReasonName(left.session.end);
            // ASSERT rather than EXPECT: if the reason is wrong, the line and timing checks below
            // would only add noise.
            ASSERT_EQ(stayed.session.end, NET_END_PEER_QUIT) << NetEndReasonName(stayed.session.end);
            EXPECT_STREQ(stayed.session.endLine, "The other player left.");
            // Both marks are true time; for the 300 ms row the limit is 400000 µs.
            EXPECT_LE(stayed.endedAt - left.quitAt, (row.rttMs + 100) * MS);
            EXPECT_EQ(SimPairHashMismatches(*pair), 0);
        }
    }
}

// ---- The handshake, driven by hand: one end may speak another protocol ----

// The simulated transport of a build one protocol version on: what it sends
// claims the next version, and what it receives of ours reads as a version
// it does not speak (it swaps the two numbers both ways).
struct OtherProtocolEnd {
    // The real simulated end; every send and receive passes through it.
    NetSimEnd inner;
    // Scratch copy of each outgoing datagram, reused on every send.
    std::uint8_t bytes[NET_MAX_DATAGRAM];
    // Scratch copy of each incoming datagram; the event points into it until the next receive.
    std::uint8_t received[NET_MAX_DATAGRAM];
};
// Copies the datagram and overwrites byte 2, the protocol version byte. The returned pointer stays
// valid only until the next send through this end.
const std::uint8_t* Repatched(OtherProtocolEnd& t, const std::uint8_t* data, int size) {
    std::memcpy(t.bytes, data, static_cast<std::size_t>(size));
    t.bytes[2] = NET_PROTOCOL_VERSION + 1;
    return t.bytes;
}
// Overloads the transport call so a session polled with an OtherProtocolEnd reads through it.
// Non-data events and data of two bytes or fewer pass through unchanged.
bool NetTransportReceive(OtherProtocolEnd& t, NetTransportEvent& e) {
    if (!NetTransportReceive(t.inner, e)) return false;
    if (e.kind == NET_EVENT_DATA && e.size > 2) {
        std::memcpy(t.received, e.data, static_cast<std::size_t>(e.size));
        t.received[2] = NET_PROTOCOL_VERSION + 1;
        e.data = t.received;
    }
    return true;
}
// Both send paths forward the patched copy, never the session's own buffer.
void NetTransportSendUnreliable(OtherProtocolEnd& t, const std::uint8_t* d, int n) {
    NetTransportSendUnreliable(t.inner, Repatched(t, d, n), n);
}
void NetTransportSendReliable(OtherProtocolEnd& t, const std::uint8_t* d, int n) {
    NetTransportSendReliable(t.inner, Repatched(t, d, n), n);
}
// Disconnect and flush are passed through as they are.
void NetTransportDisconnect(OtherProtocolEnd& t, std::uint32_t code) { NetTransportDisconnect(t.inner, code); }
void NetTransportFlush(OtherProtocolEnd& t) { NetTransportFlush(t.inner); }

// One refusal case. side {0, 0} makes both ends hosts, and otherProtocol routes end 1 through the
// version-swapping wrapper.
struct Handshake {
    const char* name;
    const char* version[2];
    std::uint64_t fingerprint[2];
    int side[2];
    bool otherProtocol;
    const char* lineHas[2];  // text each end's line must hold
};

TEST(Session, AnotherBuildIsRefusedOnBothEndsWithOneLine) {
    const Handshake cases[] = {
        {"another version", {"0.1.0", "0.2.0"}, {5, 5}, {0, 1}, false, {"version 0.2.0 and this one 0.1.0", "version 0.1.0 and this one 0.2.0"}},
        {"another bout layout", {"0.1.0", "0.1.0"}, {5, 6}, {0, 1}, false, {"another build of version 0.1.0", "another build"}},
        {"another protocol", {"0.1.0", "0.1.0"}, {5, 5}, {0, 1}, true, {"network protocol 2 and this one 1", "network protocol"}},
        {"two hosts", {"0.1.0", "0.1.0"}, {5, 5}, {0, 0}, false, {"same side", "same side"}},
    };
    for (const Handshake& c : cases) {
        SCOPED_TRACE(c.name);
        auto net = std::make_unique<NetSimNetwork>();
        NetSimStart(*net, SimSymmetricLink(80, 5, 0, 3));
        NetSession s[2];
        // Arguments: side, version, fingerprint, input delay 2, seed 9.
        for (int i = 0; i < 2; ++i) NetSessionStart(s[i], NetMakeSessionConfig(c.side[i], c.version[i], c.fingerprint[i], 2, 9), 0);
        NetSimEnd plain = NetSimEndOf(*net, 0);
        OtherProtocolEnd other{NetSimEndOf(*net, 1), {}, {}};
        // plainOther is a reference into other.inner, so both branches below drive the same
        // simulated end 1.
        NetSimEnd& plainOther = other.inner;
        // Two seconds of frames on one shared clock; both sessions see the same t, with no skew.
        for (std::int64_t t = 0; t < 2000 * MS; t += NET_FRAME_MICROS) {
            NetSimAdvanceTo(*net, t);
            NetPoll(s[0], plain, t);
            NetSend(s[0], plain, t);
            if (c.otherProtocol) {
                // The other build's own session speaks protocol 2 throughout: decode as it would.
                NetPoll(s[1], other, t);
                NetSend(s[1], other, t);
            } else {
                NetPoll(s[1], plainOther, t);
                NetSend(s[1], plainOther, t);
            }
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(s[i].end, NET_END_REFUSED) << "end " << i << ": " << NetEndReasonName(s[i].end);
            EXPECT_NE(std::strstr(s[i].endLine, c.lineHas[i]), nullptr) << "end " << i << ": " << s[i].endLine;
            // The reason must fit on one line.
            EXPECT_EQ(std::strchr(s[i].endLine, '\n'), nullptr);
        }
    }
}

// ---- Bad packets mid-bout ----

std::vector<std::uint8_t> EncodedInput(const NetInputPacket& p) {
    // Sized to the largest datagram, then shrunk to the byte count NetEncodeInput returns.
    std::vector<std::uint8_t> out(NET_MAX_DATAGRAM);
    int written = 0;
    out.resize(static_cast<std::size_t>(NetEncodeInput(p, NET_MAX_DATAGRAM, out.data(), &written)));
    return out;
}

// An input packet from end 0 to end 1 that passes the codec, as end 1 stands now.
NetInputPacket PlausibleInput(const SimPair& pair) {
    // Every field is read from end 1's current state (bout, frame, last acked frame, next expected
    // remote frame), so each bad case below differs from a packet end 1 would accept only in the
    // field it changes. count is left at zero.
    const NetSession& to = pair.end[1].session;
    NetInputPacket p{};
    p.bout = static_cast<std::uint8_t>(to.bout);
    p.lossPercent = NET_LOSS_UNKNOWN;
    p.senderFrame = to.queue.frame;
    p.ackFrame = to.queue.ackedEnd - 1;
    p.echoHold = NET_NO_ECHO;
    p.firstFrame = to.queue.remoteEnd;
    return p;
}

struct BadPacket {
    const char* name;
    int channel;
    std::vector<std::uint8_t> bytes;
};

// Built from end 1's queue at the moment of the call, so it must run just before the packets are
// injected.
std::vector<BadPacket> BadPackets(const SimPair& pair) {
    const NetInputQueue& q = pair.end[1].session.queue;
    std::vector<BadPacket> bad;
    NetInputPacket p = PlausibleInput(pair);
    // Starts 50 frames past the next expected remote frame, leaving a gap.
    p.firstFrame = q.remoteEnd + 50;
    p.count = 1;
    bad.push_back({"inputs after a gap", NET_CHANNEL_INPUTS, EncodedInput(p)});
    p = PlausibleInput(pair);
    p.firstFrame = q.remoteEnd - 200;
    p.count = 1;
    bad.push_back({"inputs far behind", NET_CHANNEL_INPUTS, EncodedInput(p)});
    p = PlausibleInput(pair);
    p.firstFrame = q.remoteEnd - 20;
    p.count = 10;
    // The mask wraps into the ring and needs NET_INPUT_RING to be a power of two. XOR 1 flips the
    // low bit, so each of the ten inputs differs from the one already confirmed.
    for (int i = 0; i < 10; ++i) p.inputs[i] = q.remote[(p.firstFrame + i) & (NET_INPUT_RING - 1)] ^ 1u;
    bad.push_back({"confirmed inputs changed", NET_CHANNEL_INPUTS, EncodedInput(p)});
    p = PlausibleInput(pair);
    // Acknowledges 100 frames beyond anything end 1 has sent.
    p.ackFrame = q.localEnd + 100;
    bad.push_back({"an acknowledgement of inputs never sent", NET_CHANNEL_INPUTS, EncodedInput(p)});
    p = PlausibleInput(pair);
    p.senderFrame = q.frame + 1000;
    bad.push_back({"a sender frame far ahead", NET_CHANNEL_INPUTS, EncodedInput(p)});
    // Well-formed input bytes, but on the channel meant for control messages.
    bad.push_back({"inputs on the control channel", NET_CHANNEL_CONTROL, EncodedInput(PlausibleInput(pair))});
    std::vector<std::uint8_t> hello(NET_MAX_DATAGRAM);
    NetMessage h;
    h.kind = NET_MSG_HELLO;
    h.hello.side = 0;
    std::strcpy(h.hello.version, "0.1.0");
    // The handshake is long over, so another hello must be refused.
    hello.resize(static_cast<std::size_t>(NetEncodeMessage(h, hello.data())));
    bad.push_back({"a second hello", NET_CHANNEL_CONTROL, hello});
    // The first two bytes differ from the magic the other cases start with.
    bad.push_back({"wrong magic", NET_CHANNEL_INPUTS, {'X', 'V', 1, 1, 0, 0, 0, 0}});
    bad.push_back({"truncated", NET_CHANNEL_INPUTS, {'G', 'V', 1, 1, 0, 0}});
    // One byte over NET_MAX_DATAGRAM.
    bad.push_back({"oversized", NET_CHANNEL_INPUTS, std::vector<std::uint8_t>(NET_MAX_DATAGRAM + 1, 'G')});
    return bad;
}

TEST(Session, MalformedPacketsAreDroppedAndCountedAndChangeNothing) {
    SimPairOptions o;
    o.net = SimSymmetricLink(100, 5, 30, 11);
    o.frames = 900;
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    while (pair->end[1].session.queue.frame < 400) ASSERT_TRUE(SimPairStep(*pair));
    // Built at end 1's frame 400, mid-bout, so the plausible fields match a running queue.
    const std::vector<BadPacket> bad = BadPackets(*pair);
    // Injected as if sent by end 0, so only end 1 sees them.
    for (const BadPacket& b : bad)
        NetSimInject(pair->net, 0, b.channel, b.bytes.data(), static_cast<int>(b.bytes.size()));
    SimPairRun(*pair);
    // Each bad packet counts exactly once; the real traffic adds nothing.
    EXPECT_EQ(pair->end[1].session.link.malformed, static_cast<int>(bad.size()));
    EXPECT_EQ(pair->end[0].session.link.malformed, 0);
    for (const SimPairEnd& e : pair->end) {
        EXPECT_EQ(e.session.phase, NET_PHASE_BOUT);
        EXPECT_FALSE(e.session.desync.report.found);
        // The bout still runs to its end despite the injected packets.
        EXPECT_GE(e.session.queue.frame, 900);
    }
    EXPECT_EQ(SimPairHashMismatches(*pair), 0);
}

TEST(Session, APeerThatKeepsSendingGarbageIsCut) {
    SimPairOptions o;
    o.net = SimSymmetricLink(60, 0, 0, 12);
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    while (pair->end[1].session.queue.frame < 200) ASSERT_TRUE(SimPairStep(*pair));
    // Fails to decode on end 1.
    const std::uint8_t garbage[] = {'G', 'V', 1, 99, 1, 2, 3};
    int sent = 0;
    // The 1000 cap stops the loop if the cut never comes.
    while (pair->end[1].session.phase != NET_PHASE_ENDED && sent < 1000) {
        NetSimInject(pair->net, 0, NET_CHANNEL_INPUTS, garbage, sizeof garbage);
        ++sent;
        ASSERT_TRUE(SimPairStep(*pair));
    }
    EXPECT_EQ(pair->end[1].session.end, NET_END_GARBAGE);
    // The cut must come well within twice the garbage limit.
    EXPECT_LT(sent, 2 * NET_GARBAGE_LIMIT);
    // Gives end 0 two seconds of frames to notice that end 1 hung up.
    for (int i = 0; i < 120; ++i) SimPairStep(*pair);
    EXPECT_EQ(pair->end[0].session.end, NET_END_LOST);
    EXPECT_NE(std::strstr(pair->end[0].session.endLine, "could not read"), nullptr) << pair->end[0].session.endLine;
}

// A guest whose host never answers gives up after NET_CONNECT_MICROS with a
// line; a host waits for its guest as long as the player lets it.
TEST(Session, AGuestNobodyAnswersGivesUpAndAHostWaits) {
    auto guest = std::make_unique<NetSession>();
    auto host = std::make_unique<NetSession>();
    // Side 1 is the guest, side 0 the host, both started at 5 ms. Neither is attached to a
    // network, so only the timers run.
    NetSessionStart(*guest, NetMakeSessionConfig(1, "0.1.0", 1, 2, 0), 5 * MS);
    NetSessionStart(*host, NetMakeSessionConfig(0, "0.1.0", 1, 2, 0), 5 * MS);
    // Up to the last frame before the deadline, the guest keeps trying.
    for (std::int64_t now = 5 * MS; now < 5 * MS + NET_CONNECT_MICROS; now += NET_FRAME_MICROS) {
        NetSessionTick(*guest, now);
        ASSERT_EQ(guest->phase, NET_PHASE_CONNECTING) << now;
    }
    // At exactly start + NET_CONNECT_MICROS the guest gives up.
    NetSessionTick(*guest, 5 * MS + NET_CONNECT_MICROS);
    EXPECT_EQ(guest->phase, NET_PHASE_ENDED);
    EXPECT_EQ(guest->end, NET_END_LOST);
    EXPECT_STREQ(guest->endLine, "Could not reach the other game.");
    std::uint32_t code = 0;
    // The give-up leaves a disconnect code queued for the transport.
    EXPECT_TRUE(NetSessionTakeDisconnect(*guest, &code));
    // Even at ten times the timeout, the host is still waiting.
    NetSessionTick(*host, 5 * MS + 10 * NET_CONNECT_MICROS);
    EXPECT_EQ(host->phase, NET_PHASE_CONNECTING);
}

// Bouts end on the same frame on both ends; the next starts after both ask
// for a rematch, and neither bout's inputs leak into the other's.
TEST(Session, BoutsEndAndTheNextStarts) {
    SimPairOptions o;
    o.net = SimSymmetricLink(150, 20, 30, 13);
    o.frames = 700;
    // With boutEndFrame set, Done counts bouts; frames here only sizes the toy hash buffers (700 +
    // 64).
    o.boutEndFrame = 600;
    o.bouts = 3;
    // Three bouts over a 150 ms, 20 % loss link need far more than the default 60 s.
    o.trueLimitMicros = 120000 * MS;
    std::unique_ptr<SimPair> pair = SimPairStart(o);
    SimPairRun(*pair);
    const SimPairEnd& a = pair->end[0];
    const SimPairEnd& b = pair->end[1];
    ASSERT_EQ(a.endedBoutHashes.size(), 3u);
    ASSERT_EQ(b.endedBoutHashes.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.endedBoutHashes[k], b.endedBoutHashes[k]) << "bout " << k;
        if (k > 0) {
            // The host seeds bout k with boutSeed + k, so consecutive bouts must hash differently.
            EXPECT_NE(a.endedBoutHashes[k], a.endedBoutHashes[k - 1]);
        }
    }
    for (const SimPairEnd& e : pair->end) {
        // No rematch is sent after the last bout, so both ends wait in the lobby.
        EXPECT_EQ(e.session.phase, NET_PHASE_LOBBY);
        EXPECT_EQ(e.session.bout, 3);
        EXPECT_FALSE(e.session.desync.report.found);
        EXPECT_EQ(e.session.link.malformed, 0);
        EXPECT_GT(e.session.desync.compared, 0);
    }
}

}  // namespace
