// galvein-relay's rooms and limits, as plain procedures on one record: every
// datagram the relay's sockets read goes through them with the time it came,
// and they say what to send back or where to forward it. No sockets, no
// clock of their own (the limits' test drives them with made-up times).
// The wire format is src/net/relay_protocol.h.
//
//   Relay relay; RelayStart(relay, limits, forwardPorts, seed);
//   main port:        if (RelayControl(relay, from, bytes, size, now, reply)) send reply.bytes to `from`
//   forward port i:   switch (RelayForward(relay, i, from, bytes, size, now, reply))
//                       RELAY_FORWARD: send the same bytes to reply.to, from port i
//                       RELAY_REPLY:   send reply.bytes to `from`, from port i
//   once a second:    RelayExpire(relay, now, closed, max), and log what closed
//
// State: the open rooms (slot i uses forward port i), and a table of the
// addresses that asked for rooms or codes within the last minute, for the
// per-address limit; both are sized at the start and never grow.
#pragma once

#include <cstdint>
#include <vector>

#include "net/relay_protocol.h"

constexpr std::int64_t RELAY_SECOND = 1000000;

struct RelayLimits {
    int maxRooms = 256;                         // rooms open at once (--max-rooms)
    int requestsPerMinute = 12;                 // rooms opened, or unknown codes tried, by one address a minute
    std::int64_t idleMicros = 60 * RELAY_SECOND; // a room nobody has sent anything through for this long closes
    int bytesPerSecond = 64 * 1024;             // forwarded for one room, both ways together
    int trackedAddresses = 4096;                // addresses the per-minute limit remembers at once
};

enum RelayRoomPhase { RELAY_ROOM_FREE = 0, RELAY_ROOM_WAITING, RELAY_ROOM_PAIRED };

struct RelayEnd {
    NetRelayAddress publicAddress;  // as the relay's port saw it
    NetRelayAddress local;          // as the end reported it
    std::uint64_t request = 0;      // its OPEN's or JOIN's
    std::uint64_t endKey = 0;       // binds it on the forward port
    NetRelayAddress bound;          // where it sends from to the forward port
    bool isBound = false;
};

struct RelayRoom {
    int phase = RELAY_ROOM_FREE;
    char tail[NET_ROOM_TAIL_LENGTH] = {};
    std::uint64_t hostKey = 0;
    std::uint64_t probeKey = 0;
    bool relayOnly = false;
    RelayEnd ends[2];              // 0 the host, 1 the guest
    std::int64_t openedAt = 0;
    std::int64_t lastHeard = 0;
    std::int64_t rateWindowAt = 0; // the current second of the byte limit
    int rateBytes = 0;
    std::int64_t lastRateNotice = -1;
    std::int64_t forwardedPackets = 0;
    std::int64_t forwardedBytes = 0;
    std::int64_t droppedPackets = 0;  // over the byte limit, or to an end not bound yet
};

struct RelayRequester {
    std::uint32_t ip = 0;
    std::int64_t since = 0;  // the start of its minute
    int count = 0;           // 0: a free entry
};

struct RelayCounters {
    std::int64_t malformed = 0;   // ours ('G' 'R') but not well formed: dropped
    std::int64_t strangers = 0;   // not ours, and not from a room's bound end: dropped
    std::int64_t refused = 0;     // REFUSED sent
    std::int64_t rateDropped = 0; // forwarded bytes over a room's limit: dropped
    std::int64_t forwarded = 0;   // datagrams forwarded, all rooms
    std::int64_t roomsOpened = 0;
    std::int64_t roomsClosed = 0;
};

struct Relay {
    RelayLimits limits;
    std::vector<RelayRoom> rooms;
    std::vector<std::uint16_t> forwardPorts;  // by room slot
    std::vector<RelayRequester> requesters;
    std::uint64_t random = 0;
    int openRooms = 0;
    RelayCounters counters;
};

struct RelayReply {
    NetRelayAddress to;
    int size = 0;
    std::uint8_t bytes[NET_RELAY_MAX_MESSAGE] = {};
    int openedSlot = -1;  // RelayControl: the room this request opened, for the log
};

enum RelayForwardAction { RELAY_DROP = 0, RELAY_FORWARD, RELAY_REPLY };

// A room closed by RelayExpire, for the log.
struct RelayClosed {
    int slot = 0;
    bool paired = false;
    bool relayed = false;  // both ends were bound on the forward port
    std::int64_t seconds = 0;
    std::int64_t forwardedPackets = 0;
    std::int64_t forwardedBytes = 0;
    std::int64_t droppedPackets = 0;
};

// `forwardPorts` holds limits.maxRooms ports.
void RelayStart(Relay& relay, const RelayLimits& limits, const std::uint16_t* forwardPorts, std::uint64_t seed);
// A datagram on the relay's own port. True when `reply` is to go back to `from`.
bool RelayControl(Relay& relay, const NetRelayAddress& from, const std::uint8_t* data, int size, std::int64_t now,
                  RelayReply& reply);
// A datagram on room `slot`'s forward port.
RelayForwardAction RelayForward(Relay& relay, int slot, const NetRelayAddress& from, const std::uint8_t* data, int size,
                                std::int64_t now, RelayReply& reply);
// Closes the rooms idle for the limit; returns how many, their summaries in
// `closed` (up to `capacity`; the rest close unlogged).
int RelayExpire(Relay& relay, std::int64_t now, RelayClosed* closed, int capacity);
