// The link's health as the player sees it: up, interrupted (750 ms without a
// packet), lost (5 s), or closed by a quit on either end; and the tally of
// malformed packets, which cuts a peer that keeps sending them.
#pragma once

#include <cstdint>

constexpr std::int64_t NET_INTERRUPTED_MICROS = 750000;
constexpr std::int64_t NET_LOST_MICROS = 5000000;
// A malformed packet adds one to a level that drains by one every
// NET_GARBAGE_DRAIN_MICROS; at NET_GARBAGE_LIMIT the peer is cut. A stray bad
// datagram now and then never adds up; ten a second for three seconds does.
constexpr int NET_GARBAGE_LIMIT = 30;
constexpr std::int64_t NET_GARBAGE_DRAIN_MICROS = 100000;

enum NetLinkState {
    NET_LINK_WAITING = 0,   // no peer yet
    NET_LINK_UP,
    NET_LINK_INTERRUPTED,   // silent for NET_INTERRUPTED_MICROS; resumes on the next packet
    NET_LINK_LOST,          // silent for NET_LOST_MICROS, or dropped by the transport
    NET_LINK_PEER_QUIT,     // the other player left
    NET_LINK_LEFT,          // this player left
    NET_LINK_CUT,           // this end cut a peer that kept sending garbage
};

struct NetConnection {
    int state = NET_LINK_WAITING;
    std::int64_t lastHeard = 0;
    std::int64_t garbageDrainedAt = 0;
    int garbageLevel = 0;
    int malformed = 0;       // every malformed packet so far
    int interruptions = 0;   // times the link went quiet for NET_INTERRUPTED_MICROS
};

void NetConnectionReset(NetConnection& c);
void NetConnectionStart(NetConnection& c, std::int64_t now);
// A well-formed packet from the peer.
void NetConnectionHeard(NetConnection& c, std::int64_t now);
// A malformed one. True when the peer has now sent too many.
bool NetConnectionMalformed(NetConnection& c, std::int64_t now);
// Moves to interrupted or lost by the time since the last packet.
void NetConnectionTick(NetConnection& c, std::int64_t now);
// The link closed: by the other player leaving, or for any other reason.
void NetConnectionClosed(NetConnection& c, bool peerQuit);
void NetConnectionLeft(NetConnection& c);
void NetConnectionCut(NetConnection& c);
bool NetConnectionOpen(const NetConnection& c);
