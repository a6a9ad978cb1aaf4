// A game's side of meeting by room code, before its session connects: the
// requests to the relay, the probes to the other end, and the choice
// between a direct path and the relay's forward port. Plain procedures on
// one record with the time passed in; the ENet transport feeds it what its
// socket's intercept picks out and sends what it queues, from the same
// socket the session then uses (src/net/relay_protocol.h has the protocol).
//
//   host:  ASKING (OPEN) -> WAITING (the code is known; WAIT) -> PROBING
//          (probes, and BIND to the forward port) -> DONE when ENet connects
//   guest: ASKING (JOIN) -> PROBING -> CONNECT (ENet connects to `target`)
//          or, with no answer within NET_PROBE_TIME (or at once when
//          relayed), BINDING -> CONNECT to the forward port -> DONE
#pragma once

#include <cstdint>

#include "net/relay_protocol.h"

enum NetRendezvousPhase {
    NET_RV_OFF = 0,
    NET_RV_ASKING,   // OPEN or JOIN, repeated until the relay answers
    NET_RV_WAITING,  // host: the room is open; WAIT repeated until a guest joins
    NET_RV_PROBING,  // both: probes to the other end's addresses
    NET_RV_BINDING,  // guest: BIND to the forward port until BOUND
    NET_RV_CONNECT,  // guest: ENet connects to `target`
    NET_RV_DONE,     // the session's connection is up: nothing more to send
    NET_RV_FAILED,   // `failure` says why
};

constexpr int NET_RV_NO_ANSWER = 100;  // a failure: the relay did not answer
constexpr int NET_RV_NO_GUEST = 101;   // a failure: the guest that joined never connected
constexpr int NET_RV_OUTBOX = 6;
constexpr std::int64_t NET_RV_REQUEST_EVERY = 250000;  // µs between two copies of a request
constexpr std::int64_t NET_RV_GIVE_UP = 5000000;       // µs without an answer from the relay
constexpr std::int64_t NET_RV_GUEST_WAIT = 20000000;   // µs the host waits for a joined guest to connect

struct NetRendezvousDatagram {
    NetRelayAddress to;
    int size = 0;
    std::uint8_t bytes[NET_RELAY_MAX_MESSAGE] = {};
};

struct NetRendezvous {
    int phase = NET_RV_OFF;
    int side = 0;  // 0 the host, 1 the guest
    bool relayOnly = false;
    NetRelayAddress relay;
    NetRelayAddress local;
    int relayIndex = 0;
    char tail[NET_ROOM_TAIL_LENGTH] = {};
    char code[NET_ROOM_CODE_LENGTH + 1] = {};  // host: once the room is open
    std::uint64_t request = 0;
    std::uint64_t hostKey = 0;
    std::uint64_t endKey = 0;
    std::uint64_t probeKey = 0;
    NetRelayAddress peerPublic;
    NetRelayAddress peerLocal;
    NetRelayAddress peerProbed;  // where the other end's probes came from
    NetRelayAddress forward;     // the room's forward port on the relay
    bool relayed = false;        // the relay forwards (forced, or no direct path answered)
    bool bound = false;
    NetRelayAddress target;      // guest: where ENet connects
    int failure = 0;             // NetRelayRefusal, or NET_RV_NO_ANSWER
    std::int64_t phaseSince = 0;
    std::int64_t lastRequest = -1;
    std::int64_t lastProbe = -1;
    std::int64_t lastBind = -1;
    std::int64_t matchedAt = 0;
    int rateNotices = 0;  // the relay dropped some of this room's datagrams over its rate
    int strangers = 0;    // datagrams of ours from addresses that have no part here
    int malformed = 0;
    NetRendezvousDatagram outbox[NET_RV_OUTBOX];
    int outCount = 0;
};

// `request` is a random number the relay echoes; `local` this end's own
// address (its interface and its ENet socket's port).
void NetRendezvousHost(NetRendezvous& rv, const NetRelayAddress& relay, int relayIndex, const NetRelayAddress& local,
                       bool relayOnly, std::uint64_t request, std::int64_t now);
// `code`: a room code as NetNormalizeRoomCode leaves it.
void NetRendezvousJoin(NetRendezvous& rv, const NetRelayAddress& relay, const char* code, const NetRelayAddress& local,
                       bool relayOnly, std::uint64_t request, std::int64_t now);
// A datagram of ours ('G' 'R') that came on the socket from `from`.
void NetRendezvousReceive(NetRendezvous& rv, const NetRelayAddress& from, const std::uint8_t* data, int size,
                          std::int64_t now);
// Queues what is due (requests, probes, binds) and gives up on a silent relay.
void NetRendezvousTick(NetRendezvous& rv, std::int64_t now);
// The session's connection is up: the rendezvous stops.
void NetRendezvousConnected(NetRendezvous& rv);
// Host: true when an ENet connection from `from` is the room's guest (its
// addresses, or the relay's forward port).
bool NetRendezvousAllows(const NetRendezvous& rv, const NetRelayAddress& from);
// The line for the player when the rendezvous failed (English; the game words its own).
const char* NetRendezvousFailureName(int failure);
