// galvein-relay's rooms and limits on the plain procedures, with made-up
// times and addresses: no sockets, no sleeping. Then the games' rendezvous
// meeting through them over a small simulated network, with and without a
// direct path between the two ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/rendezvous.h"
#include "relay/relay_core.h"

namespace {

// Every time handed to the relay below is a count of these units.
constexpr std::int64_t SECOND = RELAY_SECOND;
constexpr std::uint32_t IP_A = 0x0A000001, IP_B = 0x0A000002, IP_C = 0x0A000003;
// The harness gives room slot i the forward port 40000 + i; Meeting::Deliver maps a port back to
// its slot by subtracting this.
constexpr std::uint16_t FIRST_FORWARD_PORT = 40000;

// A started relay, plus the tail and host key from the last ROOM answer to an OPEN. JOIN_LAST,
// WAIT_LAST and WAIT_WRONG_KEY steps send these back.
struct Harness {
    Relay relay;
    std::string lastTail;  // of the last ROOM answered
    std::uint64_t lastHostKey = 0;
    explicit Harness(RelayLimits limits) {
        std::vector<std::uint16_t> ports;
        // One forward port for each room the relay may hold at once: 40000, 40001, and so on up to
        // maxRooms ports.
        for (int i = 0; i < limits.maxRooms; ++i) ports.push_back(static_cast<std::uint16_t>(FIRST_FORWARD_PORT + i));
        RelayStart(relay, limits, ports.data(), 12345);
    }
};

// Builds a request with a fixed local address. The tail is copied up to NET_ROOM_TAIL_LENGTH bytes
// and cut beyond, so an empty tail leaves the field as constructed.
NetRelayMessage Request(int kind, const std::string& tail, std::uint64_t request, std::uint64_t key = 0) {
    NetRelayMessage m;
    m.kind = kind;
    m.request = request;
    m.key = key;
    m.local = NetRelayAddress{0xC0A80001, 5000};
    std::memcpy(m.tail, tail.data(), tail.size() < NET_ROOM_TAIL_LENGTH ? tail.size() : NET_ROOM_TAIL_LENGTH);
    return m;
}

// One step of a case: at `second`, `ip` sends a request (or the relay's
// clock closes idle rooms), and the answer expected.
enum StepKind { OPEN, JOIN_LAST, JOIN_UNKNOWN, WAIT_LAST, WAIT_WRONG_KEY, EXPIRE, RAW };
// What a step should get back: a ROOM or MATCHED answer, no answer, a refusal by its reason, or,
// for EXPIRE, whether one room closed or none did.
enum Expect { ANSWER_ROOM, ANSWER_MATCHED, ANSWER_NOTHING, REFUSED_FULL, REFUSED_TOO_MANY, REFUSED_UNKNOWN,
              REFUSED_TAKEN, REFUSED_VERSION, CLOSED_ONE, CLOSED_NONE };

// `second` becomes relay time in the loop. A request of 0 draws a fresh id there, while a nonzero
// one is sent as given, so two steps can repeat one request.
struct Step {
    double second;
    StepKind kind;
    std::uint32_t ip;
    Expect expect;
    std::vector<std::uint8_t> raw = {};  // RAW: the datagram
    std::uint64_t request = 0;           // 0: a new one for each step
};

// Each case runs on a fresh Harness whose only changed limit is maxRooms.
struct LimitCase {
    const char* name;
    int maxRooms;
    std::vector<Step> steps;
};

// Like Encode in the spectators' tests: encode into the largest message size, then trim to what
// was written.
std::vector<std::uint8_t> Encoded(const NetRelayMessage& m) {
    std::vector<std::uint8_t> bytes(NET_RELAY_MAX_MESSAGE);
    bytes.resize(static_cast<std::size_t>(NetRelayEncode(m, bytes.data())));
    return bytes;
}

// An OPEN with request 77, as the base bytes that the malformed rows resize or change.
std::vector<std::uint8_t> OpenBytes() { return Encoded(Request(NET_RELAY_OPEN, "", 77)); }

std::vector<std::uint8_t> Changed(std::vector<std::uint8_t> bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    return bytes;
}

std::vector<std::uint8_t> Resized(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

// Maps a reply to an Expect. Nothing sent is ANSWER_NOTHING, ROOM and MATCHED go by kind, and
// anything else goes by refusal reason. A reason not listed also maps to ANSWER_NOTHING, and a
// reply that fails to decode is reported by the EXPECT.
Expect Answered(const RelayReply& reply, bool replied) {
    if (!replied) return ANSWER_NOTHING;
    NetRelayMessage m;
    EXPECT_EQ(NetRelayDecode(reply.bytes, reply.size, m), NET_DECODE_OK);
    if (m.kind == NET_RELAY_ROOM) return ANSWER_ROOM;
    if (m.kind == NET_RELAY_MATCHED) return ANSWER_MATCHED;
    switch (m.reason) {
        case NET_RELAY_REFUSED_FULL: return REFUSED_FULL;
        case NET_RELAY_REFUSED_TOO_MANY: return REFUSED_TOO_MANY;
        case NET_RELAY_REFUSED_UNKNOWN: return REFUSED_UNKNOWN;
        case NET_RELAY_REFUSED_TAKEN: return REFUSED_TAKEN;
        case NET_RELAY_REFUSED_VERSION: return REFUSED_VERSION;
        default: return ANSWER_NOTHING;
    }
}

// Every copy keeps the same second and address, so twelve OPENs from IP_A all land at second 0.
std::vector<Step> Repeated(int count, Step step) { return std::vector<Step>(static_cast<std::size_t>(count), step); }

// Concatenates the parts in order, so a burst of repeated steps can be followed by single ones.
std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The limits, as a table of short stories told to the relay.
TEST(RelayRooms, LimitsTable) {
    // Worked stories. With two places, A's room (opened at 0) is the only one idle 60 s at 60.5,
    // so it alone closes and C gets a place while B's stays. An OPEN that repeats request 5 takes
    // one place, not two. Twelve OPENs from A at second 0 all pass, the thirteenth at 10 is
    // refused, B is unaffected, and at 60 A may open again. Twelve unknown JOINs from C use up its
    // tries, and its OPEN is then refused too. Each malformed row goes unanswered except the
    // changed version, and A's OPEN afterwards still gets a room.
    const std::vector<LimitCase> cases = {
        {"too many rooms at once: the third is refused, and a closed one frees its place", 2,
         {{0, OPEN, IP_A, ANSWER_ROOM}, {1, OPEN, IP_B, ANSWER_ROOM}, {2, OPEN, IP_C, REFUSED_FULL},
          {60.5, EXPIRE, 0, CLOSED_ONE}, {60.7, OPEN, IP_C, ANSWER_ROOM}}},
        {"a repeated OPEN is its room again, not a second room", 2,
         {{0, OPEN, IP_A, ANSWER_ROOM, {}, 5}, {0.3, OPEN, IP_A, ANSWER_ROOM, {}, 5}, {0.5, OPEN, IP_B, ANSWER_ROOM},
          {1, OPEN, IP_C, REFUSED_FULL}}},
        {"an unknown code is refused", 4, {{0, OPEN, IP_A, ANSWER_ROOM}, {1, JOIN_UNKNOWN, IP_B, REFUSED_UNKNOWN}}},
        {"a room's guest is the first to join", 4,
         {{0, OPEN, IP_A, ANSWER_ROOM}, {1, JOIN_LAST, IP_B, ANSWER_MATCHED}, {2, JOIN_LAST, IP_C, REFUSED_TAKEN},
          {2.5, WAIT_LAST, IP_A, ANSWER_MATCHED}}},
        {"an idle room closes after 60 s, and its code is unknown then", 4,
         {{0, OPEN, IP_A, ANSWER_ROOM}, {59, EXPIRE, 0, CLOSED_NONE}, {60, EXPIRE, 0, CLOSED_ONE},
          {61, JOIN_LAST, IP_B, REFUSED_UNKNOWN}, {62, WAIT_LAST, IP_A, REFUSED_UNKNOWN}}},
        {"the host's WAIT keeps its room open", 4,
         {{0, OPEN, IP_A, ANSWER_ROOM}, {50, WAIT_LAST, IP_A, ANSWER_ROOM}, {100, EXPIRE, 0, CLOSED_NONE},
          {110, EXPIRE, 0, CLOSED_ONE}}},
        {"a WAIT without the room's key reads nothing, and counts as a code tried", 4,
         {{0, OPEN, IP_A, ANSWER_ROOM}, {1, JOIN_LAST, IP_B, ANSWER_MATCHED},
          {2, WAIT_WRONG_KEY, IP_C, REFUSED_UNKNOWN}}},
        {"a flood of rooms from one address: 12 a minute, other addresses untouched, the next minute again", 32,
         Joined({Repeated(12, {0, OPEN, IP_A, ANSWER_ROOM}),
                 {{10, OPEN, IP_A, REFUSED_TOO_MANY}, {11, OPEN, IP_B, ANSWER_ROOM}, {60, OPEN, IP_A, ANSWER_ROOM}}})},
        {"guessing codes from one address: 12 unknown codes a minute, then refused", 4,
         Joined({Repeated(12, {0, JOIN_UNKNOWN, IP_C, REFUSED_UNKNOWN}),
                 {{1, JOIN_UNKNOWN, IP_C, REFUSED_TOO_MANY}, {2, OPEN, IP_C, REFUSED_TOO_MANY}}})},
        {"malformed requests are dropped unanswered", 4,
         {{0, RAW, IP_A, ANSWER_NOTHING, Resized(OpenBytes(), 3)},
          {0, RAW, IP_A, ANSWER_NOTHING, Resized(OpenBytes(), 18)},
          {0, RAW, IP_A, ANSWER_NOTHING, Resized(OpenBytes(), 20)},
          {0, RAW, IP_A, ANSWER_NOTHING, Resized(OpenBytes(), 400)},
          {0, RAW, IP_A, ANSWER_NOTHING, Changed(OpenBytes(), 3, 99)},             // no such kind
          {0, RAW, IP_A, ANSWER_NOTHING, Changed(OpenBytes(), 4, 7)},              // flags out of range
          {0, RAW, IP_A, ANSWER_NOTHING, Changed(Encoded(Request(NET_RELAY_JOIN, "ACDEF", 1)), 5, 'O')},  // not in the alphabet
          {0, RAW, IP_A, ANSWER_NOTHING, Encoded(Request(NET_RELAY_BIND, "", 1))},  // not a request of this port
          {0, RAW, IP_A, ANSWER_NOTHING, {'x', 'y', 'z', 'w', 1, 2, 3}},           // not ours at all
          {0, RAW, IP_A, REFUSED_VERSION, Changed(OpenBytes(), 2, 9)},             // another version: one line for its player
          {1, OPEN, IP_A, ANSWER_ROOM}}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RelayLimits limits;
        limits.maxRooms = c.maxRooms;
        Harness h(limits);
        std::uint64_t nextRequest = 1000;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = c.steps[i];
            // Fractional seconds are truncated to whole relay time units.
            const std::int64_t now = static_cast<std::int64_t>(step.second * SECOND);
            // EXPIRE steps send nothing. They close rooms idle at `now`, report up to 8, and each
            // story expects one closed or none.
            if (step.kind == EXPIRE) {
                RelayClosed closed[8];
                const int count = RelayExpire(h.relay, now, closed, 8);
                EXPECT_EQ(count, step.expect == CLOSED_ONE ? 1 : 0);
                continue;
            }
            // Fresh ids run 1001, 1002, and so on within a case, so no two requests collide unless
            // a step fixes one.
            const std::uint64_t request = step.request ? step.request : ++nextRequest;
            std::vector<std::uint8_t> bytes;
            switch (step.kind) {
                case OPEN: bytes = Encoded(Request(NET_RELAY_OPEN, "", request)); break;
                case JOIN_LAST: bytes = Encoded(Request(NET_RELAY_JOIN, h.lastTail, request)); break;
                // The stories treat this tail as one no room in them was given, so the JOIN counts
                // as an unknown code tried.
                case JOIN_UNKNOWN: bytes = Encoded(Request(NET_RELAY_JOIN, "WWWWW", request)); break;
                // A WAIT carries request 0 and the host's key. WRONG_KEY adds 1 to that key,
                // keeping the tail right, so only the key differs.
                case WAIT_LAST: bytes = Encoded(Request(NET_RELAY_WAIT, h.lastTail, 0, h.lastHostKey)); break;
                case WAIT_WRONG_KEY: bytes = Encoded(Request(NET_RELAY_WAIT, h.lastTail, 0, h.lastHostKey + 1)); break;
                default: bytes = step.raw; break;
            }
            // Read before the call so that a raw datagram starting with 'G' can be shown to add
            // exactly one malformed count. The version row counts even though it is answered; the
            // 'xyzw' row is not checked.
            const std::int64_t malformedBefore = h.relay.counters.malformed;
            RelayReply reply;
            // Every sender uses port 6000, so the stories tell senders apart by ip alone.
            const NetRelayAddress from{step.ip, 6000};
            const bool replied =
                RelayControl(h.relay, from, bytes.data(), static_cast<int>(bytes.size()), now, reply);
            EXPECT_EQ(Answered(reply, replied), step.expect);
            if (step.kind == RAW && step.raw.size() >= 2 && step.raw[0] == 'G') {
                EXPECT_EQ(h.relay.counters.malformed, malformedBefore + 1);
            }
            NetRelayMessage m;
            // Only an OPEN's ROOM answer replaces the stored tail and key. A WAIT that answers
            // ROOM leaves them as they were.
            if (replied && NetRelayDecode(reply.bytes, reply.size, m) == NET_DECODE_OK && m.kind == NET_RELAY_ROOM &&
                step.kind == OPEN) {
                // The tail is taken as exactly NET_ROOM_TAIL_LENGTH raw characters, without a
                // terminator.
                h.lastTail.assign(m.tail, NET_ROOM_TAIL_LENGTH);
                h.lastHostKey = m.key;
            }
        }
        // Whatever the story, the relay never held more rooms than its limit by the end.
        EXPECT_LE(h.relay.openRooms, c.maxRooms);
    }
}

// ---- Forwarding ----

struct PairedRoom {
    // A fresh relay with default limits. host and guest are the ends' addresses on the request
    // port. keys[0] and keys[1] are the host's and guest's keys from their MATCHED answers, and
    // slot is the room's index from the OPEN.
    Harness h{RelayLimits{}};
    NetRelayAddress host{IP_A, 7000}, guest{IP_B, 7001};
    std::uint64_t keys[2] = {};
    int slot = 0;
};

// Decodes a reply that must be MATCHED and returns the key it hands to that end.
std::uint64_t MatchedKey(const RelayReply& reply) {
    NetRelayMessage m;
    EXPECT_EQ(NetRelayDecode(reply.bytes, reply.size, m), NET_DECODE_OK);
    EXPECT_EQ(m.kind, NET_RELAY_MATCHED);
    return m.key;
}

// OPEN from the host, a JOIN by the guest with the ROOM's tail, then the host's WAIT with the room
// key, all at time 0. The WAIT comes after the JOIN so that it answers MATCHED rather than ROOM.
// Each MATCHED carries the key that end later binds with.
void Pair(PairedRoom& p) {
    RelayReply reply;
    const auto open = Encoded(Request(NET_RELAY_OPEN, "", 1));
    ASSERT_TRUE(RelayControl(p.h.relay, p.host, open.data(), static_cast<int>(open.size()), 0, reply));
    NetRelayMessage room;
    ASSERT_EQ(NetRelayDecode(reply.bytes, reply.size, room), NET_DECODE_OK);
    p.slot = reply.openedSlot;
    const auto join = Encoded(Request(NET_RELAY_JOIN, std::string(room.tail, NET_ROOM_TAIL_LENGTH), 2));
    ASSERT_TRUE(RelayControl(p.h.relay, p.guest, join.data(), static_cast<int>(join.size()), 0, reply));
    p.keys[1] = MatchedKey(reply);
    const auto wait = Encoded(Request(NET_RELAY_WAIT, std::string(room.tail, NET_ROOM_TAIL_LENGTH), 0, room.key));
    ASSERT_TRUE(RelayControl(p.h.relay, p.host, wait.data(), static_cast<int>(wait.size()), 0, reply));
    p.keys[0] = MatchedKey(reply);
}

// Each end sends a BIND with its own key to the room's forward port from its own address. The
// host's first bind is dropped unanswered, and the guest's, completing the pair, gets a reply.
void BindBoth(PairedRoom& p) {
    RelayReply reply;
    for (int side = 0; side < 2; ++side) {
        const auto bindBytes = Encoded(Request(NET_RELAY_BIND, "", 0, p.keys[side]));
        // BOUND once both are bound.
        ASSERT_EQ(RelayForward(p.h.relay, p.slot, side == 0 ? p.host : p.guest, bindBytes.data(),
                               static_cast<int>(bindBytes.size()), 0, reply),
                  side == 0 ? RELAY_DROP : RELAY_REPLY);
    }
}

TEST(RelayForwarding, CarriesOnePairAndNothingElse) {
    PairedRoom p;
    Pair(p);
    RelayReply reply;
    std::uint8_t data[100] = {0x80, 1, 2, 3};
    // Nobody bound yet: the ends' own addresses from the requests' port are strangers here.
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.guest, data, 100, 0, reply), RELAY_DROP);
    BindBoth(p);
    // Once both are bound, each side's datagram goes to the other side's bound address.
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.guest, data, 100, SECOND, reply), RELAY_FORWARD);
    EXPECT_EQ(reply.to, p.host);
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.host, data, 100, SECOND, reply), RELAY_FORWARD);
    EXPECT_EQ(reply.to, p.guest);
    // A stranger, a wrong key, another room's port: dropped.
    const NetRelayAddress stranger{IP_C, 7002};
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, stranger, data, 100, SECOND, reply), RELAY_DROP);
    const auto wrongBind = Encoded(Request(NET_RELAY_BIND, "", 0, p.keys[0] ^ 1));
    // A BIND from a new address with a key that is off by one bit binds nothing.
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, stranger, wrongBind.data(), static_cast<int>(wrongBind.size()), SECOND,
                           reply),
              RELAY_DROP);
    // The same guest on the next slot is a stranger there, since only this slot's room knows it.
    EXPECT_EQ(RelayForward(p.h.relay, p.slot + 1, p.guest, data, 100, SECOND, reply), RELAY_DROP);
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, stranger, data, 100, SECOND, reply), RELAY_DROP);
    // A router that moved the guest: it binds again with its key, and the old address is out.
    const NetRelayAddress moved{IP_B, 9999};
    // The guest's own key from a new address replaces its bound address. Afterwards the old
    // address is dropped, and the host's datagrams go to the new one.
    const auto bind = Encoded(Request(NET_RELAY_BIND, "", 0, p.keys[1]));
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, moved, bind.data(), static_cast<int>(bind.size()), SECOND, reply),
              RELAY_REPLY);
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.guest, data, 100, SECOND, reply), RELAY_DROP);
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.host, data, 100, SECOND, reply), RELAY_FORWARD);
    EXPECT_EQ(reply.to, moved);
    // Counts only the three datagrams forwarded; drops and binds add nothing.
    EXPECT_EQ(p.h.relay.counters.forwarded, 3);
}

TEST(RelayForwarding, AFloodIsCutAtTheRoomsRateWithOneNoticeASecond) {
    PairedRoom p;
    Pair(p);
    BindBoth(p);
    RelayReply reply;
    std::uint8_t data[1000] = {0x80};
    int forwarded = 0, notices = 0;
    // Two seconds of a datagram of 1000 bytes every millisecond: 1 MB/s from the guest.
    for (int ms = 0; ms < 2000; ++ms) {
        const RelayForwardAction action =
            RelayForward(p.h.relay, p.slot, p.guest, data, 1000, 10 * SECOND + ms * 1000, reply);
        forwarded += action == RELAY_FORWARD;
        if (action == RELAY_REPLY) {
            NetRelayMessage m;
            ASSERT_EQ(NetRelayDecode(reply.bytes, reply.size, m), NET_DECODE_OK);
            EXPECT_EQ(m.reason, NET_RELAY_REFUSED_RATE);
            EXPECT_EQ(reply.to, p.guest);
            ++notices;
        }
    }
    // In each second, datagrams pass until the room's byte budget is spent. With bytesPerSecond of
    // B, that is B/1000 per second, 2 * B/1000 over both.
    EXPECT_EQ(forwarded, 2 * (RelayLimits{}.bytesPerSecond / 1000));
    // The first datagram refused in each second gets a RATE refusal sent back to the guest; later
    // ones that second are dropped silently.
    EXPECT_EQ(notices, 2);
    // The host's own datagrams in the same second share the room's budget.
    EXPECT_EQ(RelayForward(p.h.relay, p.slot, p.host, data, 1000, 11 * SECOND + 999000, reply), RELAY_DROP);
}

// ---- Two games meeting through the relay ----

// The relay, two rendezvous, and the datagrams between them, delivered at
// once unless the direct path between the two ends is cut (as two routers
// that let nothing in unasked would cut it).
struct Meeting {
    Harness h{RelayLimits{}};
    NetRelayAddress relayAddress{0x01020304, NET_RELAY_DEFAULT_PORT};
    NetRelayAddress hostAddress{0x0B000001, 7000}, guestAddress{0x0C000001, 7001};
    NetRendezvous host, guest;
    bool directCut = false;
    // Records forwarded pairs of (source as seen by the receiver, receiver); Deliver as written
    // never fills it.
    std::vector<std::pair<NetRelayAddress, NetRelayAddress>> forwardedTo;  // (source as the receiver sees it, receiver)

    // Routes each outbox datagram by destination. The relay's control address goes through
    // RelayControl. Any other port on the relay's ip is a forward port for slot port - 40000.
    // Anything else goes straight to the other end unless the direct path is cut. Only relay
    // replies are handed on; a RELAY_FORWARD result goes nowhere. The outbox is emptied
    // afterwards.
    void Deliver(NetRendezvous& from, const NetRelayAddress& fromAddress, std::int64_t now) {
        for (int i = 0; i < from.outCount; ++i) {
            const NetRendezvousDatagram& d = from.outbox[i];
            RelayReply reply;
            if (d.to == relayAddress) {
                if (RelayControl(h.relay, fromAddress, d.bytes, d.size, now, reply)) Arrive(reply.to, relayAddress, reply, now);
            } else if (d.to.ip == relayAddress.ip) {
                const int slot = d.to.port - FIRST_FORWARD_PORT;
                if (RelayForward(h.relay, slot, fromAddress, d.bytes, d.size, now, reply) == RELAY_REPLY)
                    Arrive(reply.to, d.to, reply, now);
            } else if (!directCut) {
                NetRendezvous& to = d.to == hostAddress ? host : guest;
                // A direct datagram to an address that is neither end is dropped.
                if (d.to == hostAddress || d.to == guestAddress) NetRendezvousReceive(to, fromAddress, d.bytes, d.size, now);
            }
        }
        from.outCount = 0;
    }
    // Hands a relay reply to whichever end `to` names, with `source` as the address it seems to
    // come from. Any address but the host's counts as the guest's.
    void Arrive(const NetRelayAddress& to, const NetRelayAddress& source, const RelayReply& reply, std::int64_t now) {
        NetRendezvous& end = to == hostAddress ? host : guest;
        NetRendezvousReceive(end, source, reply.bytes, reply.size, now);
    }
    // Runs both ends every 10 ms until the guest has a path or `seconds` pass.
    void Run(double seconds, bool relayOnly) {
        // The third argument, 2, is the relay's place in the list. It becomes the code's first
        // character, checked against NET_ROOM_ALPHABET[2] in the meeting test.
        NetRendezvousHost(host, relayAddress, 2, hostAddress, relayOnly, 11, 0);
        bool guestStarted = false;
        for (std::int64_t now = 0; now < static_cast<std::int64_t>(seconds * SECOND); now += 10000) {
            // The guest starts in the first tick after the host's code appears, that is, once the
            // relay's ROOM answer has reached the host.
            if (!guestStarted && host.code[0] != '\0') {
                NetRendezvousJoin(guest, relayAddress, host.code, guestAddress, false, 22, now);
                guestStarted = true;
            }
            NetRendezvousTick(host, now);
            Deliver(host, hostAddress, now);
            if (!guestStarted) continue;
            NetRendezvousTick(guest, now);
            Deliver(guest, guestAddress, now);
            // Until the guest has its path and the host is ready to take it.
            const bool hostReady = host.phase == NET_RV_PROBING && (host.bound || !guest.relayed);
            if ((guest.phase == NET_RV_CONNECT && hostReady) || guest.phase == NET_RV_FAILED) return;
        }
    }
};

TEST(RelayMeeting, DirectWhenThePathAnswersElseThroughTheForwardPort) {
    struct Case {
        const char* name;
        bool directCut, relayOnly;
        bool relayed;
        double latestSecond;  // the guest has its path by then
    };
    // A live direct path leaves the guest connected directly within a second. A cut one sends it
    // to the forward port once the probes' 3 s are spent, by 4 s. Forced relaying skips probing
    // and connects through the relay within a second.
    const Case cases[] = {
        {"a direct path answers at once", false, false, false, 1.0},
        {"no direct path: the forward port after the probes' 3 s", true, false, true, 4.0},
        {"relaying forced: no probe, no address handed on", false, true, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Meeting m;
        m.directCut = c.directCut;
        m.Run(10, c.relayOnly);
        ASSERT_EQ(m.guest.phase, NET_RV_CONNECT);
        EXPECT_EQ(m.host.code[0], NET_ROOM_ALPHABET[2]);  // the relay's place in the list
        EXPECT_EQ(m.guest.relayed, c.relayed);
        EXPECT_LE(m.guest.phaseSince, static_cast<std::int64_t>(c.latestSecond * SECOND));
        const NetRelayAddress forward{m.relayAddress.ip, static_cast<std::uint16_t>(FIRST_FORWARD_PORT)};
        // The relayed target is slot 0's forward port, since this is the relay's first room.
        EXPECT_EQ(m.guest.target, c.relayed ? forward : m.hostAddress);
        // The host takes the guest's connection from where it comes, and from nobody else.
        EXPECT_TRUE(NetRendezvousAllows(m.host, m.guest.target == forward ? forward : m.guestAddress));
        EXPECT_FALSE(NetRendezvousAllows(m.host, NetRelayAddress{0x0D000001, 7001}));
        if (c.relayOnly) {
            // With relaying forced, neither end learns the other's public or local address, and
            // the host refuses the guest's direct address.
            EXPECT_EQ(m.guest.peerPublic, NetRelayAddress{});
            EXPECT_EQ(m.host.peerPublic, NetRelayAddress{});
            EXPECT_EQ(m.host.peerLocal, NetRelayAddress{});
            EXPECT_FALSE(NetRendezvousAllows(m.host, m.guestAddress));
        }
        if (c.relayed) {
            // Both ends bound: what the guest sends to the forward port reaches the host, from the forward port.
            const RelayRoom& room = m.h.relay.rooms[0];
            EXPECT_TRUE(room.ends[0].isBound && room.ends[1].isBound);
            RelayReply reply;
            std::uint8_t data[40] = {0x80};
            // At 5 s, a datagram from the guest's own address reaches the host's, which shows both
            // ends were bound during the meeting.
            ASSERT_EQ(RelayForward(m.h.relay, 0, m.guestAddress, data, 40, 5 * SECOND, reply), RELAY_FORWARD);
            EXPECT_EQ(reply.to, m.hostAddress);
        }
    }
}

TEST(RelayMeeting, RefusalsAndSilenceEndTheRendezvousWithTheirReason) {
    Meeting m;
    // A code nobody opened.
    char code[NET_ROOM_CODE_LENGTH + 1];
    // The normalizer accepts a lower-case code; "3wwwww" becomes a code that no room here was
    // opened with.
    ASSERT_TRUE(NetNormalizeRoomCode("3wwwww", code));
    // One tick and one delivery are enough, because the relay refuses the JOIN in its answer and
    // that answer reaches the guest at once.
    NetRendezvousJoin(m.guest, m.relayAddress, code, m.guestAddress, false, 5, 0);
    NetRendezvousTick(m.guest, 0);
    m.Deliver(m.guest, m.guestAddress, 0);
    EXPECT_EQ(m.guest.phase, NET_RV_FAILED);
    EXPECT_EQ(m.guest.failure, NET_RELAY_REFUSED_UNKNOWN);
    // A relay that never answers: given up after NET_RV_GIVE_UP, having asked again meanwhile.
    NetRendezvous lonely;
    // This host's outbox is counted and cleared but never delivered, so the relay never answers
    // it.
    NetRendezvousHost(lonely, m.relayAddress, 0, m.hostAddress, false, 9, 0);
    int sent = 0;
    for (std::int64_t now = 0; now <= NET_RV_GIVE_UP && lonely.phase != NET_RV_FAILED; now += 10000) {
        NetRendezvousTick(lonely, now);
        sent += lonely.outCount;
        lonely.outCount = 0;
    }
    EXPECT_EQ(lonely.failure, NET_RV_NO_ANSWER);
    // One request every NET_RV_REQUEST_EVERY until NET_RV_GIVE_UP, when the host fails with
    // NO_ANSWER.
    EXPECT_EQ(sent, NET_RV_GIVE_UP / NET_RV_REQUEST_EVERY);
    // A guest that joined and never connects: the host gives up, and stops keeping the room open.
    Meeting late;
    // With the direct path cut, the guest goes through the relay, and the run ends once the host
    // is bound and probing; from then on nothing is delivered, so the guest never connects.
    late.directCut = true;
    late.Run(10, false);
    ASSERT_EQ(late.host.phase, NET_RV_PROBING);
    // One unit before matchedAt + NET_RV_GUEST_WAIT the host is still probing. At the deadline
    // itself it fails with NO_GUEST and queues nothing more, so it stops keeping the room open.
    NetRendezvousTick(late.host, late.host.matchedAt + NET_RV_GUEST_WAIT - 1);
    EXPECT_EQ(late.host.phase, NET_RV_PROBING);
    late.host.outCount = 0;
    NetRendezvousTick(late.host, late.host.matchedAt + NET_RV_GUEST_WAIT);
    EXPECT_EQ(late.host.failure, NET_RV_NO_GUEST);
    EXPECT_EQ(late.host.outCount, 0);
    // Answers from anyone but the relay are ignored.
    NetRendezvous host;
    NetRendezvousHost(host, m.relayAddress, 0, m.hostAddress, false, 9, 0);
    NetRelayMessage refused;
    refused.kind = NET_RELAY_REFUSED;
    refused.reason = NET_RELAY_REFUSED_FULL;
    refused.request = 9;
    const auto bytes = Encoded(refused);
    // The relay's port on another ip: the refusal is ignored, the host stays ASKING, and one
    // stranger is counted. The same bytes from the relay's address then end it with that reason.
    NetRendezvousReceive(host, NetRelayAddress{0x0D000001, NET_RELAY_DEFAULT_PORT}, bytes.data(),
                         static_cast<int>(bytes.size()), 0);
    EXPECT_EQ(host.phase, NET_RV_ASKING);
    EXPECT_EQ(host.strangers, 1);
    NetRendezvousReceive(host, m.relayAddress, bytes.data(), static_cast<int>(bytes.size()), 0);
    EXPECT_EQ(host.failure, NET_RELAY_REFUSED_FULL);
}

// Six characters of the room alphabet in either case are a code. Wrong lengths, excluded
// characters, dots, colons and the empty string are not, so addresses and host names are told
// apart from codes. "abcdef" fails because it holds b.
TEST(RoomCodes, AreToldFromAddresses) {
    struct Case {
        const char* text;
        bool code;
    };
    const Case cases[] = {{"3KVPVF", true}, {"3kvpvf", true},  {"3KVPV", false},       {"3KVPVFX", false},
                          {"3KVPV0", false}, {"3KVPVO", false}, {"127.0.0.4", false},    {"host:7460", false},
                          {"abcdef", false},  {"ACDEFG", true}, {"", false},            {"3KV.VF", false}};
    for (const Case& c : cases) EXPECT_EQ(NetIsRoomCode(c.text), c.code) << c.text;
    // Each group of look-alikes (0 O Q, 1 I L, 2 Z, 5 S, 8 B) is wholly outside the alphabet, so a
    // misread character is never a valid one.
    for (const char* lookAlike : {"0", "O", "Q", "1", "I", "L", "2", "Z", "5", "S", "8", "B"})
        EXPECT_LT(NetRoomCharIndex(lookAlike[0]), 0) << lookAlike;
}

}  // namespace
