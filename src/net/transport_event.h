// What both transports (ENet over UDP, and the simulated network of the
// tests) hand the session, and the few numbers they share. Each transport
// offers the same free functions, so the session's Poll and Send take either:
//
//   bool NetTransportReceive(T&, NetTransportEvent&)    next event, false when none is left
//   void NetTransportSendUnreliable(T&, const std::uint8_t*, int)   channel 0, unsequenced
//   void NetTransportSendReliable(T&, const std::uint8_t*, int)     channel 1, reliable, in order
//   void NetTransportDisconnect(T&, std::uint32_t code)  after what is queued has gone out
//   void NetTransportFlush(T&)
#pragma once

#include <cstdint>

constexpr int NET_CHANNEL_INPUTS = 0;
constexpr int NET_CHANNEL_CONTROL = 1;
constexpr int NET_CHANNEL_COUNT = 2;

// Bytes a datagram costs on the wire beyond its message: IPv4 and UDP (28)
// and ENet's protocol and command headers (12). Counted in the bytes per
// second, which the 8 KB/s goal includes.
constexpr int NET_DATAGRAM_OVERHEAD = 40;

// Why a connection was closed: the code a disconnect carries to the other end.
enum NetDisconnectCode : std::uint32_t {
    NET_DISCONNECT_SILENT = 0,   // no code: ENet's own time-out or a reset
    NET_DISCONNECT_QUIT = 1,     // the player left (menu or window closed)
    NET_DISCONNECT_BUSY = 2,     // the host already has its player
    NET_DISCONNECT_REFUSED = 3,  // the handshake refused the other build
    NET_DISCONNECT_GARBAGE = 4,  // too many malformed packets
    NET_DISCONNECT_LOST = 5,     // 5 s without a packet
    NET_DISCONNECT_BEHIND = 6,   // a spectator fell 5 s behind the players
    NET_DISCONNECT_FULL = 7,     // the bout already has its spectators
};

enum NetEventKind {
    NET_EVENT_NONE = 0,
    NET_EVENT_CONNECTED,     // the peer is there: the handshake may start
    NET_EVENT_DISCONNECTED,  // the peer is gone; `code` says why (NetDisconnectCode)
    NET_EVENT_DATA,          // a datagram from the peer: `data`, `size`, `channel`
    NET_EVENT_OVERSIZED,     // a datagram from the peer too long to read; dropped
};

struct NetTransportEvent {
    int kind = NET_EVENT_NONE;
    int channel = 0;
    std::uint32_t code = 0;
    const std::uint8_t* data = nullptr;  // valid until the next receive on the same transport
    int size = 0;
};
