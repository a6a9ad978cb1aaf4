// The real transport: ENet over UDP, driven from the game loop without
// threads. Receiving services the host with a time-out of 0 until it has
// nothing left; Flush sends what the frame queued.
//
// A host takes exactly one player: a second one that connects is disconnected
// at once with NET_DISCONNECT_BUSY, and datagrams from anything but the
// player never reach the session. Spectators connect with
// NET_CONNECT_SPECTATOR as the connect's data word: a host that takes them
// (NetEnetTakeSpectators) gives each of NET_MAX_SPECTATORS a slot and turns
// the next away with NET_DISCONNECT_FULL; their events wait in a small ring
// for the spectator feed (NetFeedReceive), never for the session. ENet's throttle is switched off for the
// peer (it would drop unreliable packets as the round trip rises), and its
// own time-out is pushed past the session's 5 s so the session decides when
// a silent link is lost.
//
// By room code, the two ends first meet through a relay (rendezvous.h): the
// transport's ENet socket also carries the relay's messages and the probes,
// which its intercept keeps from ENet. The guest's ENet connects once the
// rendezvous has chosen a path; the host takes a connection only from the
// room's guest (its addresses, or the relay's forward port). The session
// sees none of it: it stays CONNECTING until then, and a failed rendezvous
// reaches it as a disconnect (`rendezvous.failure` says why).
#pragma once

#include <cstdint>

#include "net/packets.h"
#include "net/rendezvous.h"
#include "net/watch_feed.h"
#include "net/transport_event.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

constexpr int NET_SPECTATOR_EVENTS = 64;  // spectators' events waiting for the feed at most

struct NetSpectatorEvent {
    int slot = 0;
    NetTransportEvent event;
    std::uint8_t bytes[NET_MAX_DATAGRAM] = {};
};

struct NetEnetTransport {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool listening = false;
    bool peerConnected = false;
    std::uint8_t received[NET_MAX_DATAGRAM] = {};
    int refusedPeers = 0;     // connections turned away: the host already had its peer
    int strangerPackets = 0;  // datagrams from a peer other than the session's, dropped
    // Spectators (a host that takes them).
    bool takesSpectators = false;
    ENetPeer* spectators[NET_MAX_SPECTATORS] = {};
    NetSpectatorEvent spectatorEvents[NET_SPECTATOR_EVENTS];
    int spectatorHead = 0;
    int spectatorCount = 0;
    int spectatorEventsDropped = 0;  // the ring was full: a flood
    int refusedSpectators = 0;
    std::uint8_t spectatorReceived[NET_MAX_DATAGRAM] = {};
    bool viaRelay = false;
    bool failureTold = false;  // the failed rendezvous went to the session
    NetRendezvous rendezvous;
};

// Opens a host on `bindAddress` ("127.0.0.1", "0.0.0.0", ...) and `port` (0
// takes a free one; NetEnetPort tells which). False with nothing opened when
// ENet or the socket fails.
bool NetEnetListen(NetEnetTransport& t, const char* bindAddress, std::uint16_t port);
// Starts connecting to a host; the session sees NET_EVENT_CONNECTED when it
// answers.
bool NetEnetConnect(NetEnetTransport& t, const char* address, std::uint16_t port);
// Connects to a host as a spectator.
bool NetEnetWatch(NetEnetTransport& t, const char* address, std::uint16_t port);
// The host takes spectators from now on.
void NetEnetTakeSpectators(NetEnetTransport& t);
std::uint16_t NetEnetPort(const NetEnetTransport& t);
// Opens a room on the relay at `relayHost`:`relayPort` (the `relayIndex`th of
// the player's list, for the code's first character) and waits there for a
// guest; `rendezvous.code` holds the code once the room is open.
// `relayOnly`: no direct path is tried, and no address handed on.
bool NetEnetHostRoom(NetEnetTransport& t, const char* relayHost, std::uint16_t relayPort, int relayIndex,
                     bool relayOnly);
// Joins the room `code` (as NetNormalizeRoomCode leaves it) on that relay.
bool NetEnetJoinRoom(NetEnetTransport& t, const char* relayHost, std::uint16_t relayPort, const char* code,
                     bool relayOnly);
// Closes everything at once (after a disconnect, give the host a few frames
// of Receive and Flush first so the other end hears of it).
void NetEnetClose(NetEnetTransport& t);

bool NetTransportReceive(NetEnetTransport& t, NetTransportEvent& event);
void NetTransportSendUnreliable(NetEnetTransport& t, const std::uint8_t* data, int size);
void NetTransportSendReliable(NetEnetTransport& t, const std::uint8_t* data, int size);
void NetTransportDisconnect(NetEnetTransport& t, std::uint32_t code);
void NetTransportFlush(NetEnetTransport& t);

// The spectator feed's side of a host (watch_feed.h).
bool NetFeedReceive(NetEnetTransport& t, int* slot, NetTransportEvent& event);
void NetFeedSendReliable(NetEnetTransport& t, int slot, const std::uint8_t* data, int size);
void NetFeedDisconnect(NetEnetTransport& t, int slot, std::uint32_t code);
