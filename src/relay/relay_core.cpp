/*
 * Runs the relay's room logic on one Relay record, which RelayStart must size and seed before any
 * other call. RelayControl decodes each request on the main port and hands OPEN, WAIT and JOIN to
 * handlers that find rooms by their tail and write a ROOM, MATCHED or REFUSED answer into the
 * caller's reply. RelayForward takes each datagram on a room's own port: protocol messages there
 * must be BIND, which ties an end's key to the address it sends from, and anything else goes to
 * the other bound end within a per-second byte budget. RelayExpire frees rooms left idle too long.
 * Slot i always pairs with forwardPorts[i], and the requester table holds the per-address minute
 * limit that OPEN and failed lookups share.
 */
#include "relay/relay_core.h"

#include <cstring>

namespace {

// In the same microsecond unit as every `now`, for the requester table's window.
constexpr std::int64_t MINUTE = 60 * RELAY_SECOND;

// Each call moves relay.random on by a fixed step and mixes the result, so the whole sequence
// follows from the seed RelayStart stored.
std::uint64_t NextRandom(Relay& relay) {
    // splitmix64: keys and tails that a stranger cannot guess from the last ones.
    std::uint64_t z = (relay.random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Every key this returns is nonzero: a draw of 0 is thrown away and another is taken.
std::uint64_t NonZeroKey(Relay& relay) {
    std::uint64_t key = 0;
    while (key == 0) key = NextRandom(relay);
    return key;
}

// Compares the fixed-length tail bytes with memcmp rather than as a string, so a tail needs no
// terminator. Free slots are skipped, so a closed room's tail never matches. Returns the first
// matching slot, or -1.
int FindRoom(const Relay& relay, const char* tail) {
    for (int i = 0; i < static_cast<int>(relay.rooms.size()); ++i)
        if (relay.rooms[i].phase != RELAY_ROOM_FREE && std::memcmp(relay.rooms[i].tail, tail, NET_ROOM_TAIL_LENGTH) == 0)
            return i;
    return -1;
}

// -1 means every slot holds a room; Open then refuses with FULL.
int FreeSlot(const Relay& relay) {
    for (int i = 0; i < static_cast<int>(relay.rooms.size()); ++i)
        if (relay.rooms[i].phase == RELAY_ROOM_FREE) return i;
    return -1;
}

// Each character is one base-NET_ROOM_ALPHABET_SIZE digit of a single random value, lowest digit
// first. With an alphabet of 32 and bits 70, the first character is index 6 (70 % 32) and bits
// becomes 2 for the next. The whole tail is drawn again while an open room already has it, so
// tails stay unique among open rooms.
void NewTail(Relay& relay, char* tail) {
    do {
        std::uint64_t bits = NextRandom(relay);
        for (int i = 0; i < NET_ROOM_TAIL_LENGTH; ++i) {
            tail[i] = NET_ROOM_ALPHABET[bits % NET_ROOM_ALPHABET_SIZE];
            bits /= NET_ROOM_ALPHABET_SIZE;
        }
    } while (FindRoom(relay, tail) >= 0);
}

// One more request of the kind the per-minute limit counts; false when the
// address has had its share this minute (or the table has no room left).
bool CountRequest(Relay& relay, std::uint32_t ip, std::int64_t now) {
    // The first entry that may be taken over by a new address.
    RelayRequester* spare = nullptr;
    for (RelayRequester& r : relay.requesters) {
        // An entry is stale when unused (count 0) or when its minute began at least MINUTE ago.
        const bool stale = r.count == 0 || now - r.since >= MINUTE;
        // Only live entries match; a count-0 entry's ip is left over from an earlier address.
        if (r.count > 0 && r.ip == ip) {
            // The address's minute has run out, so it starts a new one now.
            if (stale) {
                r.since = now;
                r.count = 0;
            }
            // With a limit of 12, the twelfth request of a minute brings count to 12 and passes;
            // the thirteenth is refused.
            if (r.count >= relay.limits.requestsPerMinute) return false;
            r.count += 1;
            return true;
        }
        // Stale entries of other addresses can be reused, their minute being over.
        if (stale && spare == nullptr) spare = &r;
    }
    // A table with no stale entry refuses the new address, and a limit of 0 or less refuses every
    // new address.
    if (spare == nullptr || relay.limits.requestsPerMinute <= 0) return false;
    *spare = RelayRequester{ip, now, 1};
    return true;
}

// Callers treat a size of 0 or less as nothing to send.
int Reply(const NetRelayMessage& m, RelayReply& reply) {
    reply.size = NetRelayEncode(m, reply.bytes);
    return reply.size;
}

// Counted as refused even when encoding fails. Callers pass request 0 where the refusal answers no
// request of theirs.
bool Refuse(Relay& relay, int reason, std::uint64_t request, RelayReply& reply) {
    NetRelayMessage m;
    m.kind = NET_RELAY_REFUSED;
    m.reason = reason;
    m.request = request;
    relay.counters.refused += 1;
    return Reply(m, reply) > 0;
}

// Goes to the host only: it echoes the host's OPEN request and carries hostKey, which the host
// must show in each WAIT.
bool RoomAnswer(const RelayRoom& room, RelayReply& reply) {
    NetRelayMessage m;
    m.kind = NET_RELAY_ROOM;
    std::memcpy(m.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    m.request = room.ends[0].request;
    m.key = room.hostKey;
    return Reply(m, reply) > 0;
}

// MATCHED for end `side` of a paired room: the other end's addresses, unless relayed.
bool MatchedAnswer(const Relay& relay, int slot, int side, RelayReply& reply) {
    // Each end gets its own endKey for BIND on the forward port; probeKey is the room's and the
    // same for both ends.
    const RelayRoom& room = relay.rooms[slot];
    const RelayEnd& self = room.ends[side];
    const RelayEnd& other = room.ends[1 - side];
    NetRelayMessage m;
    m.kind = NET_RELAY_MATCHED;
    m.request = self.request;
    m.flags = room.relayOnly ? NET_RELAY_FLAG_RELAYED : 0;
    if (!room.relayOnly) {
        m.publicAddress = other.publicAddress;
        m.local = other.local;
    }
    // The slot's own forward port, where both ends send their BIND and their traffic.
    m.forwardPort = relay.forwardPorts[slot];
    m.key = self.endKey;
    m.probeKey = room.probeKey;
    return Reply(m, reply) > 0;
}

// A retried OPEN, from the same address with the same request, gets its room back without taking
// another slot or counting against the address's limit.
bool Open(Relay& relay, const NetRelayAddress& from, const NetRelayMessage& m, std::int64_t now, RelayReply& reply) {
    for (const RelayRoom& room : relay.rooms)  // a repeated OPEN: its room again
        if (room.phase != RELAY_ROOM_FREE && room.ends[0].request == m.request && room.ends[0].publicAddress == from)
            return RoomAnswer(room, reply);
    // Slot first: a full relay refuses without spending the address's share for the minute.
    const int slot = FreeSlot(relay);
    if (slot < 0) return Refuse(relay, NET_RELAY_REFUSED_FULL, m.request, reply);
    if (!CountRequest(relay, from.ip, now)) return Refuse(relay, NET_RELAY_REFUSED_TOO_MANY, m.request, reply);
    char tail[NET_ROOM_TAIL_LENGTH];
    NewTail(relay, tail);  // before the room is taken, or it would find itself
    RelayRoom& room = relay.rooms[slot];
    // Clears the keys, ends, counters and rate state left by the slot's last room.
    room = RelayRoom{};
    room.phase = RELAY_ROOM_WAITING;
    std::memcpy(room.tail, tail, NET_ROOM_TAIL_LENGTH);
    room.hostKey = NonZeroKey(relay);
    room.probeKey = NonZeroKey(relay);
    // The host may ask for relay-only here; Join can set it too, but never clears it.
    room.relayOnly = (m.flags & NET_RELAY_FLAG_RELAY_ONLY) != 0;
    room.ends[0].publicAddress = from;
    room.ends[0].local = m.local;
    room.ends[0].request = m.request;
    room.ends[0].endKey = NonZeroKey(relay);
    // openedAt gives the closing log its seconds; lastHeard starts the idle clock RelayExpire
    // reads.
    room.openedAt = room.lastHeard = now;
    relay.openRooms += 1;
    relay.counters.roomsOpened += 1;
    // Set only here, so the caller logs a new room once.
    reply.openedSlot = slot;
    return RoomAnswer(room, reply);
}

bool Wait(Relay& relay, const NetRelayAddress& from, const NetRelayMessage& m, std::int64_t now, RelayReply& reply) {
    const int slot = FindRoom(relay, m.tail);
    // An unknown tail and a wrong key get the same UNKNOWN answer with request 0, so the reply
    // does not show which of the two failed.
    if (slot < 0 || relay.rooms[slot].hostKey != m.key) {
        // A key that does not fit counts as a code tried: no room's guest is read out by guessing.
        if (!CountRequest(relay, from.ip, now)) return Refuse(relay, NET_RELAY_REFUSED_TOO_MANY, 0, reply);
        return Refuse(relay, NET_RELAY_REFUSED_UNKNOWN, 0, reply);
    }
    RelayRoom& room = relay.rooms[slot];
    room.lastHeard = now;
    // publicAddress changes, but only after the host's key has been checked.
    room.ends[0].publicAddress = from;  // the host's router may have moved it
    // Once a guest has joined, the host's next WAIT answers with the guest's addresses; before
    // that it gets ROOM again.
    if (room.phase == RELAY_ROOM_PAIRED) return MatchedAnswer(relay, slot, 0, reply);
    return RoomAnswer(room, reply);
}

bool Join(Relay& relay, const NetRelayAddress& from, const NetRelayMessage& m, std::int64_t now, RelayReply& reply) {
    const int slot = FindRoom(relay, m.tail);
    // An unknown code counts against the address's minute, as an OPEN does.
    if (slot < 0) {
        if (!CountRequest(relay, from.ip, now)) return Refuse(relay, NET_RELAY_REFUSED_TOO_MANY, m.request, reply);
        return Refuse(relay, NET_RELAY_REFUSED_UNKNOWN, m.request, reply);
    }
    RelayRoom& room = relay.rooms[slot];
    // A paired room answers MATCHED again only to the same guest repeating its request; anyone
    // else gets TAKEN.
    if (room.phase == RELAY_ROOM_PAIRED) {
        const RelayEnd& guest = room.ends[1];
        if (guest.request == m.request && guest.publicAddress == from) return MatchedAnswer(relay, slot, 1, reply);
        return Refuse(relay, NET_RELAY_REFUSED_TAKEN, m.request, reply);
    }
    room.phase = RELAY_ROOM_PAIRED;
    // Relay-only if either end asked for it.
    room.relayOnly = room.relayOnly || (m.flags & NET_RELAY_FLAG_RELAY_ONLY) != 0;
    RelayEnd& guest = room.ends[1];
    guest.publicAddress = from;
    guest.local = m.local;
    guest.request = m.request;
    guest.endKey = NonZeroKey(relay);
    room.lastHeard = now;
    // The host learns of the guest only on its next WAIT.
    return MatchedAnswer(relay, slot, 1, reply);
}

// Which end of the room sends from `from` on the forward port: 0, 1, or -1.
int BoundSide(const RelayRoom& room, const NetRelayAddress& from) {
    // The host is checked first, so it wins if both ends were bound to the same address.
    for (int side = 0; side < 2; ++side)
        if (room.ends[side].isBound && room.ends[side].bound == from) return side;
    return -1;
}

// On a forward port only BIND is accepted among protocol messages; any other is counted malformed
// and dropped.
RelayForwardAction Bind(Relay& relay, RelayRoom& room, const NetRelayAddress& from, const std::uint8_t* data, int size,
                        std::int64_t now, RelayReply& reply) {
    NetRelayMessage m;
    if (NetRelayDecode(data, size, m) != NET_DECODE_OK || m.kind != NET_RELAY_BIND) {
        relay.counters.malformed += 1;
        return RELAY_DROP;
    }
    // The end whose key matches is rebound to `from`, so an end whose address changed can bind
    // again with the same key.
    for (RelayEnd& end : room.ends) {
        if (end.endKey != m.key) continue;
        end.bound = from;
        end.isBound = true;
        room.lastHeard = now;
        // Answered once both ends are here: the guest's connection then finds the host.
        if (!room.ends[0].isBound || !room.ends[1].isBound) return RELAY_DROP;
        NetRelayMessage bound;
        bound.kind = NET_RELAY_BOUND;
        bound.key = m.key;
        reply.to = from;
        return Reply(bound, reply) > 0 ? RELAY_REPLY : RELAY_DROP;
    }
    relay.counters.strangers += 1;  // a key of no end of this room
    return RELAY_DROP;
}

}  // namespace

// maxRooms and trackedAddresses are used as table sizes as they stand, and `forwardPorts` is read
// for maxRooms entries.
void RelayStart(Relay& relay, const RelayLimits& limits, const std::uint16_t* forwardPorts, std::uint64_t seed) {
    relay = Relay{};
    relay.limits = limits;
    relay.rooms.assign(static_cast<std::size_t>(limits.maxRooms), RelayRoom{});
    relay.forwardPorts.assign(forwardPorts, forwardPorts + limits.maxRooms);
    relay.requesters.assign(static_cast<std::size_t>(limits.trackedAddresses), RelayRequester{});
    relay.random = seed;
}

bool RelayControl(Relay& relay, const NetRelayAddress& from, const std::uint8_t* data, int size, std::int64_t now,
                  RelayReply& reply) {
    // Defaults: answer the sender, nothing to send yet, no room opened.
    reply.to = from;
    reply.size = 0;
    reply.openedSlot = -1;
    // Datagrams without the protocol's mark are dropped with no answer.
    if (!NetRelayLooksLikeOurs(data, size)) {
        relay.counters.strangers += 1;
        return false;
    }
    NetRelayMessage m;
    const NetDecodeResult result = NetRelayDecode(data, size, m);
    if (result == NET_DECODE_BAD_VERSION && size >= 13) {
        // Another build's request: worth one line to its player. (Not for a
        // shorter datagram: the answer is never larger than the question.)
        relay.counters.malformed += 1;
        return Refuse(relay, NET_RELAY_REFUSED_VERSION, 0, reply);
    }
    if (result != NET_DECODE_OK) {
        relay.counters.malformed += 1;
        return false;
    }
    switch (m.kind) {
        case NET_RELAY_OPEN: return Open(relay, from, m, now, reply);
        case NET_RELAY_WAIT: return Wait(relay, from, m, now, reply);
        case NET_RELAY_JOIN: return Join(relay, from, m, now, reply);
        default: relay.counters.malformed += 1; return false;  // well formed, but not a request
    }
}

RelayForwardAction RelayForward(Relay& relay, int slot, const NetRelayAddress& from, const std::uint8_t* data, int size,
                                std::int64_t now, RelayReply& reply) {
    reply.size = 0;
    // An out-of-range slot, or a room with no guest yet, forwards nothing.
    if (slot < 0 || slot >= static_cast<int>(relay.rooms.size()) || relay.rooms[slot].phase != RELAY_ROOM_PAIRED) {
        relay.counters.strangers += 1;
        return RELAY_DROP;
    }
    RelayRoom& room = relay.rooms[slot];
    // Protocol datagrams are never forwarded: Bind handles them.
    if (NetRelayLooksLikeOurs(data, size)) return Bind(relay, room, from, data, size, now, reply);
    // Only an address bound by a BIND may send through the room.
    const int side = BoundSide(room, from);
    if (side < 0) {
        relay.counters.strangers += 1;
        return RELAY_DROP;
    }
    // A bound end's datagram keeps the room open even when it is then dropped.
    room.lastHeard = now;
    const RelayEnd& other = room.ends[1 - side];
    // Dropped until the other end binds, counted on the room only.
    if (!other.isBound) {
        room.droppedPackets += 1;
        return RELAY_DROP;
    }
    // Windows are one second long, each starting with the first datagram after the last one ended.
    if (now - room.rateWindowAt >= RELAY_SECOND) {
        room.rateWindowAt = now;
        room.rateBytes = 0;
    }
    // Both directions share one budget. With 65536 allowed, 65000 already sent and a 600-byte
    // datagram, 65600 is over and the datagram is dropped.
    if (room.rateBytes + size > relay.limits.bytesPerSecond) {
        room.droppedPackets += 1;
        relay.counters.rateDropped += 1;
        // At most one RATE notice a second per room; -1 means none sent yet.
        if (room.lastRateNotice >= 0 && now - room.lastRateNotice < RELAY_SECOND) return RELAY_DROP;
        room.lastRateNotice = now;
        reply.to = from;
        return Refuse(relay, NET_RELAY_REFUSED_RATE, 0, reply) ? RELAY_REPLY : RELAY_DROP;
    }
    room.rateBytes += size;
    room.forwardedPackets += 1;
    room.forwardedBytes += size;
    relay.counters.forwarded += 1;
    // The caller sends the original bytes on to the other end's bound address.
    reply.to = other.bound;
    return RELAY_FORWARD;
}

// A room is idle once nothing has come through it since lastHeard for limits.idleMicros.
int RelayExpire(Relay& relay, std::int64_t now, RelayClosed* closed, int capacity) {
    int count = 0;
    for (int slot = 0; slot < static_cast<int>(relay.rooms.size()); ++slot) {
        RelayRoom& room = relay.rooms[slot];
        if (room.phase == RELAY_ROOM_FREE || now - room.lastHeard < relay.limits.idleMicros) continue;
        // Summaries stop at `capacity`, but every idle room still closes.
        if (count < capacity) {
            RelayClosed& c = closed[count];
            c.slot = slot;
            c.paired = room.phase == RELAY_ROOM_PAIRED;
            // Both ends bound counts as relayed, whatever was forwarded.
            c.relayed = room.ends[0].isBound && room.ends[1].isBound;
            c.seconds = (now - room.openedAt) / RELAY_SECOND;
            c.forwardedPackets = room.forwardedPackets;
            c.forwardedBytes = room.forwardedBytes;
            c.droppedPackets = room.droppedPackets;
        }
        ++count;
        // Back to FREE with its tail cleared, so FindRoom and FreeSlot see the slot as free and
        // its port serves the next room.
        room = RelayRoom{};
        relay.openRooms -= 1;
        relay.counters.roomsClosed += 1;
    }
    // Can exceed `capacity`; callers clamp before reading `closed`.
    return count;
}
