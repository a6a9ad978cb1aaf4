/*
 * Tracks one peer link as a small state machine over NetConnection. Start moves a waiting link up.
 * Heard refreshes the time of the last packet and brings an interrupted link back up. Tick demotes
 * the link by how long it has been silent. Closed, Left and Cut end it for good. Malformed packets
 * feed a leaky counter that drains only when the next bad packet arrives.
 */
#include "net/connection.h"

namespace {

// Leaks one unit for each whole NET_GARBAGE_DRAIN_MICROS since garbageDrainedAt and moves the mark
// by whole steps, so the remainder carries over. For example, level 5 seen 250000 µs later drops
// to 3 with 50000 µs kept. At zero the mark jumps to now, so quiet time cannot bank drain.
void Drain(NetConnection& c, std::int64_t now) {
    while (c.garbageLevel > 0 && now - c.garbageDrainedAt >= NET_GARBAGE_DRAIN_MICROS) {
        --c.garbageLevel;
        c.garbageDrainedAt += NET_GARBAGE_DRAIN_MICROS;
    }
    if (c.garbageLevel == 0) c.garbageDrainedAt = now;
}

}  // namespace

void NetConnectionReset(NetConnection& c) { c = NetConnection{}; }

bool NetConnectionOpen(const NetConnection& c) {
    return c.state == NET_LINK_UP || c.state == NET_LINK_INTERRUPTED;
}

void NetConnectionStart(NetConnection& c, std::int64_t now) {
    if (c.state != NET_LINK_WAITING) return;
    c.state = NET_LINK_UP;
    c.lastHeard = now;
    c.garbageDrainedAt = now;
}

void NetConnectionHeard(NetConnection& c, std::int64_t now) {
    if (!NetConnectionOpen(c)) return;
    c.lastHeard = now;
    c.state = NET_LINK_UP;
}

// Drains before adding, so this packet counts. Once the level reaches the limit, each further bad
// packet that comes in before any drain also returns true.
bool NetConnectionMalformed(NetConnection& c, std::int64_t now) {
    ++c.malformed;
    Drain(c, now);
    ++c.garbageLevel;
    return c.garbageLevel >= NET_GARBAGE_LIMIT;
}

void NetConnectionTick(NetConnection& c, std::int64_t now) {
    if (!NetConnectionOpen(c)) return;
    const std::int64_t silent = now - c.lastHeard;
    if (silent >= NET_LOST_MICROS) {
        c.state = NET_LINK_LOST;
    } else if (silent >= NET_INTERRUPTED_MICROS && c.state == NET_LINK_UP) {
        c.state = NET_LINK_INTERRUPTED;
        ++c.interruptions;
    }
}

void NetConnectionClosed(NetConnection& c, bool peerQuit) {
    // A waiting link can also close, for example when the transport drops before any peer came up.
    if (!NetConnectionOpen(c) && c.state != NET_LINK_WAITING) return;
    c.state = peerQuit ? NET_LINK_PEER_QUIT : NET_LINK_LOST;
}

void NetConnectionLeft(NetConnection& c) {
    if (NetConnectionOpen(c) || c.state == NET_LINK_WAITING) c.state = NET_LINK_LEFT;
}

void NetConnectionCut(NetConnection& c) {
    if (NetConnectionOpen(c)) c.state = NET_LINK_CUT;
}
