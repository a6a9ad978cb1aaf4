// The relay's wire format: room codes, the messages between a game and
// galvein-relay, and the probes two games send each other while they look
// for a direct path. Shared by the relay and the game's transport.
//
// Protocol. Raw UDP datagrams beside ENet's: a game sends them from its ENet
// host's own socket, so that the relay and the other end meet the address
// the session will use, and picks them out of what arrives with the host's
// intercept. Every message starts with 'G' 'R', the relay protocol version
// (NET_RELAY_VERSION) and its kind; numbers are little-endian; an address is
// an IPv4 number (u32, a.b.c.d as a << 24 | b << 16 | c << 8 | d) and a u16
// port. Every layout is fixed and must have its exact size. (No ENet
// datagram of ours starts with 'G' 'R': its first byte would set ENet's
// compression flag, which the game never uses.)
//
// Rooms. A room code is 6 characters of NET_ROOM_ALPHABET, which leaves out
// the characters read as others (0 O Q, 1 I L, 2 Z, 5 S, 8 B). The first
// says which relay holds the room: its place in the player's list of relays
// (the first relay's codes start with '3', the second's with '4', ...). The
// relay knows only the other five, the room's tail, which it draws at random.
//
// A host opens a room on its relay's port:
//   OPEN     u8 flags (bit 0: relay only, no direct path is tried and no
//            address is handed on), u64 request id (random), this end's
//            local address as it sees it. 19 bytes.    -> ROOM or REFUSED
//   WAIT     5 bytes tail, u64 host key (from ROOM). 17 bytes. Repeated by
//            the host while it waits; it keeps the room alive.
//                                           -> ROOM, MATCHED once a guest joined, or REFUSED
// A guest joins it:
//   JOIN     5 bytes tail, u8 flags, u64 request id, local address. 24 bytes.
//                                           -> MATCHED or REFUSED
// The relay answers every request and sends nothing unasked; a game repeats
// a request until its answer comes.
//   ROOM     5 bytes tail, u64 request id (the OPEN's), u64 host key. 25 bytes.
//   MATCHED  u64 request id (the host's OPEN's, or the guest's JOIN's), u8
//            flags (bit 0: relayed, the addresses are all zero), the other
//            end's public address (as the relay sees it) and local address
//            (as it reported it), u16 forward port, u64 end key (for BIND),
//            u64 probe key (the same for both ends). 43 bytes.
//   REFUSED  u8 reason (NetRelayRefusal), u64 request id (0 when it has none). 13 bytes.
//
// Forwarding. Each room has a forward port of its own on the relay, which
// carries exactly one pair: the host and one other participant. The relay
// tells the pair's ends apart by the address each BIND came from, and
// forwards only between those two, so a port never mixes participants.
// Spectators would join the same way (a JOIN with a flag of their own) and
// each get a port, and end keys, of their own: the host's ENet then sees each
// as a peer at its own port of the relay. Each end sends, to its port:
//   BIND     u64 end key. 12 bytes.   -> BOUND  u64 end key. 12 bytes, once both ends are bound
//            (an end repeats its BIND until then).
// and from then on every other datagram from a bound address goes to the
// other bound address unchanged, from the forward port. The host's ENet sees
// its guest as the relay's forward port; neither end learns the other's
// address. Datagrams from any other address are dropped; a room over its
// bytes per second has the excess dropped, and the sender gets one REFUSED
// (NET_RELAY_REFUSED_RATE) a second at most.
//
// Hole punching. After MATCHED (unless relayed) both ends send, to the
// other's public and local addresses every NET_PROBE_INTERVAL:
//   PROBE    u64 probe key, u8 side (0 host, 1 guest). 13 bytes.
//   PROBE_ACK the same, the answer to a PROBE. 13 bytes.
// The guest connects its ENet to the first address a PROBE or PROBE_ACK with
// the room's key came from; when none came within NET_PROBE_TIME, to the
// forward port. The host takes the guest's ENet connection from either.
#pragma once

#include <cstdint>

#include "net/packets.h"

constexpr int NET_RELAY_VERSION = 1;
constexpr int NET_RELAY_DEFAULT_PORT = 7470;
constexpr int NET_ROOM_CODE_LENGTH = 6;
constexpr int NET_ROOM_TAIL_LENGTH = NET_ROOM_CODE_LENGTH - 1;
constexpr char NET_ROOM_ALPHABET[] = "34679ACDEFGHJKMNPRTUVWXY";
constexpr int NET_ROOM_ALPHABET_SIZE = static_cast<int>(sizeof NET_ROOM_ALPHABET) - 1;  // 24
constexpr int NET_MAX_RELAYS = NET_ROOM_ALPHABET_SIZE;  // a code's first character picks one
constexpr int NET_RELAY_MAX_MESSAGE = 43;               // MATCHED, the longest
constexpr std::int64_t NET_PROBE_INTERVAL = 100000;     // µs between two rounds of probes
constexpr std::int64_t NET_PROBE_TIME = 3000000;        // µs a direct path has to answer

enum NetRelayKind {
    NET_RELAY_OPEN = 1,
    NET_RELAY_WAIT = 2,
    NET_RELAY_JOIN = 3,
    NET_RELAY_ROOM = 4,
    NET_RELAY_MATCHED = 5,
    NET_RELAY_REFUSED = 6,
    NET_RELAY_BIND = 7,
    NET_RELAY_BOUND = 8,
    NET_RELAY_PROBE = 9,
    NET_RELAY_PROBE_ACK = 10,
    NET_RELAY_KIND_END
};

enum NetRelayRefusal {
    NET_RELAY_REFUSED_FULL = 1,     // the relay holds all the rooms it may
    NET_RELAY_REFUSED_TOO_MANY = 2, // this address asked for too many rooms (or codes) this minute
    NET_RELAY_REFUSED_UNKNOWN = 3,  // no room has this code (never opened, or closed)
    NET_RELAY_REFUSED_TAKEN = 4,    // the room has its guest already
    NET_RELAY_REFUSED_VERSION = 5,  // another relay protocol version
    NET_RELAY_REFUSED_RATE = 6,     // the room sends more bytes a second than the relay forwards
    NET_RELAY_REFUSED_END
};

constexpr int NET_RELAY_FLAG_RELAY_ONLY = 1;  // OPEN, JOIN
constexpr int NET_RELAY_FLAG_RELAYED = 1;     // MATCHED

struct NetRelayAddress {
    std::uint32_t ip = 0;    // a.b.c.d as a << 24 | b << 16 | c << 8 | d
    std::uint16_t port = 0;
    bool operator==(const NetRelayAddress&) const = default;
};

struct NetRelayMessage {
    int kind = 0;                          // NetRelayKind
    int flags = 0;
    int reason = 0;                        // REFUSED
    int side = 0;                          // PROBE, PROBE_ACK
    char tail[NET_ROOM_TAIL_LENGTH] = {};  // OPEN's answer ROOM, WAIT, JOIN (no terminator)
    std::uint64_t request = 0;
    std::uint64_t key = 0;                 // host key (ROOM, WAIT), end key (MATCHED, BIND, BOUND), probe key (PROBE)
    std::uint64_t probeKey = 0;            // MATCHED
    NetRelayAddress local;                 // OPEN, JOIN; MATCHED: the other end's
    NetRelayAddress publicAddress;         // MATCHED: the other end's
    std::uint16_t forwardPort = 0;         // MATCHED
};

// True when a datagram claims to be one of these ('G' 'R' first): the
// transport keeps such datagrams from ENet whatever their fate.
bool NetRelayLooksLikeOurs(const std::uint8_t* data, int size);
// The version a datagram of ours claims, -1 when it is too short to say.
int NetRelayPeekVersion(const std::uint8_t* data, int size);
NetDecodeResult NetRelayDecode(const std::uint8_t* data, int size, NetRelayMessage& out);
// Writes into `out` (NET_RELAY_MAX_MESSAGE bytes at least); returns the size,
// 0 for a message out of its ranges.
int NetRelayEncode(const NetRelayMessage& message, std::uint8_t* out);

// ---- Room codes ----

// The alphabet's place of a character, either case; -1 when it is not in it.
int NetRoomCharIndex(char c);
// True for 6 characters of the alphabet (either case): a room code, never an
// address (which has a dot or a colon, or is a name that is not exactly this).
bool NetIsRoomCode(const char* text);
// The code upper-cased into `out` (7 bytes with its terminator); false when
// it is not a code.
bool NetNormalizeRoomCode(const char* text, char* out);
// The relay a code names (its first character's place) and its tail.
int NetRoomRelayIndex(const char* code);
// A room's code on the relay of `relayIndex` (7 bytes with the terminator).
void NetMakeRoomCode(int relayIndex, const char* tail, char* out);
const char* NetRelayRefusalName(int reason);
