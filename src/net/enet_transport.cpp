/*
 * Carries the session over one ENet host, in one of three ways: listening, dialling, or meeting
 * through a relay whose datagrams an intercept pulls off the ENet socket. NetTransportReceive
 * services ENet without blocking and returns the first event for the player peer. Spectator
 * connects, data and disconnects are queued in a ring that NetFeedReceive drains separately. In
 * relay mode each receive also steps the rendezvous: it sends the rendezvous outbox raw, and the
 * guest starts its ENet connect once a target is chosen. Player data stays in t.received only
 * until the next receive.
 */
#include "net/enet_transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>

namespace {

// ENet gives up on a silent peer after these; the session's own 5 s rule
// comes first, so an outage shorter than that never loses the peer.
constexpr enet_uint32 PEER_TIMEOUT_MINIMUM_MS = 8000;
constexpr enet_uint32 PEER_TIMEOUT_MAXIMUM_MS = 15000;
// The session's peer, the spectators, and a slot each to turn one more away.
constexpr size_t HOST_PEERS = 2 + NET_MAX_SPECTATORS + 1;

void ConfigurePeer(ENetPeer* peer) {
    // The throttle drops unreliable packets when the round trip rises, by
    // `deceleration` at a time; with none, and an acceleration of the whole
    // scale, it stays wide open.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    // Only the minimum and maximum are changed; the limit stays at ENet's default.
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, PEER_TIMEOUT_MINIMUM_MS, PEER_TIMEOUT_MAXIMUM_MS);
}

// ENet's intercept has no user pointer: the transports that met through a
// relay are found by their host here.
constexpr int INTERCEPTED = 8;
struct Intercepted {
    ENetHost* host;
    NetEnetTransport* transport;
};
// One table for the whole process; with all INTERCEPTED entries taken, Register fails and a relay
// transport cannot open.
Intercepted gIntercepted[INTERCEPTED] = {};

// Uses a steady clock, so rendezvous timings are not disturbed when the wall clock changes.
std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ENet keeps the IP in network order and the relay type in host order; ENet ports are already in
// host order, so the port is copied as it is.
NetRelayAddress FromEnet(const ENetAddress& a) { return NetRelayAddress{ntohl(a.host), a.port}; }

ENetAddress ToEnet(const NetRelayAddress& a) {
    ENetAddress e;
    e.host = htonl(a.ip);
    e.port = a.port;
    return e;
}

// The relay's messages and the probes never reach ENet (whatever their
// fate: ENet would only count them as garbage).
int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*) {
    // Lengths are clamped to NET_MAX_DATAGRAM + 1 before the cast to int, so an oversize datagram
    // still reads as too long.
    const int size = host->receivedDataLength > NET_MAX_DATAGRAM ? NET_MAX_DATAGRAM + 1
                                                                   : static_cast<int>(host->receivedDataLength);
    // Returning 0 lets ENet handle the datagram. Returning 1 swallows it, even when no transport
    // in relay mode owns this host.
    if (!NetRelayLooksLikeOurs(host->receivedData, size)) return 0;
    for (const Intercepted& i : gIntercepted)
        if (i.host == host && i.transport->viaRelay)
            NetRendezvousReceive(i.transport->rendezvous, FromEnet(host->receivedAddress), host->receivedData, size,
                                 NowMicros());
    return 1;
}

void Unregister(ENetHost* host) {
    for (Intercepted& i : gIntercepted)
        if (i.host == host) i = Intercepted{};
}

// Takes the first free entry and sets the intercept on this host only.
bool Register(NetEnetTransport& t) {
    for (Intercepted& i : gIntercepted) {
        if (i.host != nullptr) continue;
        i = Intercepted{t.host, &t};
        t.host->intercept = Intercept;
        return true;
    }
    return false;
}

bool Open(NetEnetTransport& t, const ENetAddress* address, size_t peers) {
    // Closing first means each open host pairs one enet_initialize with one enet_deinitialize,
    // either in NetEnetClose or in the failure branch below. Zero bandwidth limits leave ENet
    // unthrottled.
    NetEnetClose(t);
    if (enet_initialize() != 0) return false;
    t.host = enet_host_create(address, peers, NET_CHANNEL_COUNT, 0, 0);
    if (t.host == nullptr) {
        enet_deinitialize();
        return false;
    }
    return true;
}

int SpectatorSlot(const NetEnetTransport& t, const ENetPeer* peer) {
    for (int i = 0; i < NET_MAX_SPECTATORS; ++i)
        if (peer != nullptr && t.spectators[i] == peer) return i;
    return -1;
}

NetSpectatorEvent* PushSpectatorEvent(NetEnetTransport& t, int slot, int kind) {
    // The ring is full: the event is counted and dropped, and the nullptr tells the caller not to
    // fill it.
    if (t.spectatorCount >= NET_SPECTATOR_EVENTS) {
        ++t.spectatorEventsDropped;
        return nullptr;
    }
    NetSpectatorEvent& e = t.spectatorEvents[(t.spectatorHead + t.spectatorCount++) % NET_SPECTATOR_EVENTS];
    e.slot = slot;
    e.event = NetTransportEvent{};
    e.event.kind = kind;
    return &e;
}

void TakeSpectator(NetEnetTransport& t, ENetPeer* peer) {
    int free = -1;
    // Scanning downward leaves free at the lowest empty slot.
    for (int i = NET_MAX_SPECTATORS - 1; i >= 0; --i)
        if (t.spectators[i] == nullptr) free = i;
    if (!t.listening || !t.takesSpectators || free < 0) {
        // Says full whenever spectators are taken at all, and busy to an end that takes none.
        enet_peer_disconnect_now(peer, t.takesSpectators ? NET_DISCONNECT_FULL : NET_DISCONNECT_BUSY);
        ++t.refusedSpectators;
        return;
    }
    t.spectators[free] = peer;
    ConfigurePeer(peer);
    PushSpectatorEvent(t, free, NET_EVENT_CONNECTED);
}

bool TakeConnect(NetEnetTransport& t, ENetPeer* peer, enet_uint32 data, NetTransportEvent& event) {
    // Only a listening end takes watchers; elsewhere a watch request falls through to the player
    // check and is refused.
    if (t.listening && data == NET_CONNECT_SPECTATOR) {
        TakeSpectator(t, peer);
        return false;
    }
    // With no peer yet, a listener accepts the first player. A dialling end accepts only the
    // connect of the peer it dialled, and only once. A second player at a busy listener is
    // refused.
    bool ours = t.peer == nullptr ? t.listening : peer == t.peer && !t.peerConnected;
    // Behind a relay, the host accepts only the address the rendezvous let through.
    if (ours && t.viaRelay && t.listening) ours = NetRendezvousAllows(t.rendezvous, FromEnet(peer->address));
    if (!ours) {
        enet_peer_disconnect_now(peer, NET_DISCONNECT_BUSY);
        ++t.refusedPeers;
        return false;
    }
    t.peer = peer;
    t.peerConnected = true;
    ConfigurePeer(peer);
    // Tells the rendezvous the link is made.
    if (t.viaRelay) NetRendezvousConnected(t.rendezvous);
    event.kind = NET_EVENT_CONNECTED;
    return true;
}

bool TakeDisconnect(NetEnetTransport& t, const ENetEvent& e, NetTransportEvent& event) {
    // A spectator leaving frees its slot and queues its code for the feed; it is never a session
    // event.
    const int slot = SpectatorSlot(t, e.peer);
    if (slot >= 0) {
        t.spectators[slot] = nullptr;
        NetSpectatorEvent* s = PushSpectatorEvent(t, slot, NET_EVENT_DISCONNECTED);
        if (s != nullptr) s->event.code = e.data;
        return false;
    }
    // A disconnect from any other peer, such as one already refused, is ignored.
    if (e.peer != t.peer) return false;
    t.peer = nullptr;  // ENet has reset it
    t.peerConnected = false;
    event.kind = NET_EVENT_DISCONNECTED;
    event.code = e.data;
    return true;
}

void TakeSpectatorData(NetEnetTransport& t, int slot, const ENetEvent& e) {
    const size_t size = e.packet->dataLength;
    // The bytes are copied into the queued event because the ENet packet is destroyed just below.
    // Oversize data is flagged but not copied.
    NetSpectatorEvent* s = PushSpectatorEvent(t, slot, size <= NET_MAX_DATAGRAM ? NET_EVENT_DATA : NET_EVENT_OVERSIZED);
    if (s != nullptr) {
        s->event.channel = e.channelID;
        s->event.size = size <= NET_MAX_DATAGRAM ? static_cast<int>(size) : NET_MAX_DATAGRAM + 1;
        if (size <= NET_MAX_DATAGRAM) std::memcpy(s->bytes, e.packet->data, size);
    }
    enet_packet_destroy(e.packet);
}

bool TakeData(NetEnetTransport& t, const ENetEvent& e, NetTransportEvent& event) {
    const int slot = SpectatorSlot(t, e.peer);
    if (slot >= 0) {
        TakeSpectatorData(t, slot, e);
        return false;
    }
    // Player data is copied before the packet is destroyed. The event then points at t.received,
    // which the next receive overwrites.
    const bool fromPeer = e.peer == t.peer && t.peerConnected;
    const size_t size = e.packet->dataLength;
    if (fromPeer && size <= NET_MAX_DATAGRAM) std::memcpy(t.received, e.packet->data, size);
    enet_packet_destroy(e.packet);
    if (!fromPeer) {
        // Data from a peer that is not the connected player is counted and dropped.
        ++t.strangerPackets;
        return false;
    }
    event.kind = size <= NET_MAX_DATAGRAM ? NET_EVENT_DATA : NET_EVENT_OVERSIZED;
    event.channel = e.channelID;
    event.size = size <= NET_MAX_DATAGRAM ? static_cast<int>(size) : NET_MAX_DATAGRAM + 1;
    event.data = size <= NET_MAX_DATAGRAM ? t.received : nullptr;
    return true;
}

void Send(NetEnetTransport& t, int channel, enet_uint32 flags, const std::uint8_t* data, int size) {
    // Nothing is sent before the connect completes. ENet owns a packet once enet_peer_send accepts
    // it, so one that is refused is freed here.
    if (t.peer == nullptr || !t.peerConnected || size <= 0) return;
    ENetPacket* packet = enet_packet_create(data, static_cast<size_t>(size), flags);
    if (packet != nullptr && enet_peer_send(t.peer, static_cast<enet_uint8>(channel), packet) < 0)
        enet_packet_destroy(packet);
}

// The interface this machine reaches the relay through: the local address
// the other end may find it at on the same network. (Connecting a UDP
// socket sends nothing.)
std::uint32_t LocalIp(const NetRelayAddress& relay) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    // Returns 0 when there is no socket or route, and the local address then carries IP 0.
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(relay.ip);
    a.sin_port = htons(relay.port);
    socklen_t length = sizeof a;
    std::uint32_t ip = 0;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        ip = ntohl(a.sin_addr.s_addr);
    close(s);
    return ip;
}

std::uint64_t RandomRequest() {
    std::random_device device;
    // Shifts one 32-bit draw into the high half and XORs in a second draw.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Opens a host on any address and a free port, its intercept set, and the
// relay's address resolved; false with nothing open when any of it fails.
bool OpenForRelay(NetEnetTransport& t, const char* relayHost, std::uint16_t relayPort, size_t peers,
                  NetRelayAddress* relay, NetRelayAddress* local) {
    ENetAddress relayAddress;
    relayAddress.port = relayPort;
    if (relayHost == nullptr || enet_address_set_host(&relayAddress, relayHost) != 0) return false;
    ENetAddress any;
    any.host = ENET_HOST_ANY;
    any.port = 0;
    if (!Open(t, &any, peers)) return false;
    if (!Register(t)) {
        NetEnetClose(t);
        return false;
    }
    t.viaRelay = true;
    // Cleared so this attempt can report its own failure once.
    t.failureTold = false;
    *relay = FromEnet(relayAddress);
    *local = NetRelayAddress{LocalIp(*relay), NetEnetPort(t)};
    return true;
}

// What the rendezvous has due goes out on the ENet socket; a guest whose
// path is chosen starts connecting.
void StepRendezvous(NetEnetTransport& t) {
    NetRendezvous& rv = t.rendezvous;
    NetRendezvousTick(rv, NowMicros());
    // Each queued datagram goes out raw on the socket, outside ENet's protocol, and the outbox is
    // emptied whatever the send results.
    for (int i = 0; i < rv.outCount; ++i) {
        const ENetAddress to = ToEnet(rv.outbox[i].to);
        ENetBuffer buffer;
        buffer.data = rv.outbox[i].bytes;
        buffer.dataLength = static_cast<size_t>(rv.outbox[i].size);
        enet_socket_send(t.host->socket, &to, &buffer, 1);
    }
    rv.outCount = 0;
    // Side 1 is the guest; a set t.peer keeps it from dialling twice.
    if (rv.phase == NET_RV_CONNECT && rv.side == 1 && t.peer == nullptr) {
        const ENetAddress target = ToEnet(rv.target);
        t.peer = enet_host_connect(t.host, &target, NET_CHANNEL_COUNT, 0);
    }
}

}  // namespace

bool NetEnetHostRoom(NetEnetTransport& t, const char* relayHost, std::uint16_t relayPort, int relayIndex,
                     bool relayOnly) {
    NetRelayAddress relay, local;
    // The room host takes HOST_PEERS, so spectators can join on the same socket.
    if (!OpenForRelay(t, relayHost, relayPort, HOST_PEERS, &relay, &local)) return false;
    t.listening = true;
    NetRendezvousHost(t.rendezvous, relay, relayIndex, local, relayOnly, RandomRequest(), NowMicros());
    return true;
}

bool NetEnetJoinRoom(NetEnetTransport& t, const char* relayHost, std::uint16_t relayPort, const char* code,
                     bool relayOnly) {
    char normal[NET_ROOM_CODE_LENGTH + 1];
    // The code is checked before any socket opens, so a bad code fails with nothing open. A guest
    // needs just one peer slot.
    if (!NetNormalizeRoomCode(code, normal)) return false;
    NetRelayAddress relay, local;
    if (!OpenForRelay(t, relayHost, relayPort, 1, &relay, &local)) return false;
    NetRendezvousJoin(t.rendezvous, relay, normal, local, relayOnly, RandomRequest(), NowMicros());
    return true;
}

bool NetEnetListen(NetEnetTransport& t, const char* bindAddress, std::uint16_t port) {
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    // A null bindAddress listens on every interface. A given address must be numeric, since no
    // name lookup is made.
    if (bindAddress != nullptr && enet_address_set_host_ip(&address, bindAddress) != 0) return false;
    if (!Open(t, &address, HOST_PEERS)) return false;
    t.listening = true;
    return true;
}

bool Connect(NetEnetTransport& t, const char* hostName, std::uint16_t port, enet_uint32 data) {
    ENetAddress address;
    address.port = port;
    if (hostName == nullptr || enet_address_set_host(&address, hostName) != 0) return false;
    if (!Open(t, nullptr, 1)) return false;
    // The connect data tells the far end whether this end plays or watches. t.peer is set now, so
    // TakeConnect later accepts only this peer.
    t.peer = enet_host_connect(t.host, &address, NET_CHANNEL_COUNT, data);
    if (t.peer == nullptr) {
        NetEnetClose(t);
        return false;
    }
    return true;
}

bool NetEnetConnect(NetEnetTransport& t, const char* hostName, std::uint16_t port) {
    return Connect(t, hostName, port, NET_CONNECT_PLAYER);
}

bool NetEnetWatch(NetEnetTransport& t, const char* hostName, std::uint16_t port) {
    return Connect(t, hostName, port, NET_CONNECT_SPECTATOR);
}

void NetEnetTakeSpectators(NetEnetTransport& t) { t.takesSpectators = true; }

std::uint16_t NetEnetPort(const NetEnetTransport& t) {
    // Returns 0 when no host is open or its address cannot be read.
    if (t.host == nullptr) return 0;
    ENetAddress address;
    if (enet_socket_get_address(t.host->socket, &address) != 0) return 0;
    return address.port;
}

void NetEnetClose(NetEnetTransport& t) {
    if (t.host == nullptr) return;
    // The refusal and drop counters, failureTold and the rendezvous survive a close. Queued
    // spectator events are discarded.
    Unregister(t.host);
    t.viaRelay = false;
    enet_host_destroy(t.host);
    enet_deinitialize();
    t.host = nullptr;
    t.peer = nullptr;
    t.listening = false;
    t.peerConnected = false;
    t.takesSpectators = false;
    for (ENetPeer*& p : t.spectators) p = nullptr;
    t.spectatorHead = t.spectatorCount = 0;
}

bool NetTransportReceive(NetEnetTransport& t, NetTransportEvent& event) {
    if (t.host == nullptr) return false;
    event = NetTransportEvent{};
    ENetEvent e;
    // The zero timeout never blocks. The loop stops at the first session event and leaves the rest
    // in ENet for the next call; spectator events are queued on the way.
    while (enet_host_service(t.host, &e, 0) > 0) {
        bool taken = false;
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: taken = TakeConnect(t, e.peer, e.data, event); break;
            case ENET_EVENT_TYPE_DISCONNECT: taken = TakeDisconnect(t, e, event); break;
            case ENET_EVENT_TYPE_RECEIVE: taken = TakeData(t, e, event); break;
            default: break;
        }
        if (taken) return true;
    }
    // The rendezvous steps only on calls that found no session event.
    if (!t.viaRelay) return false;
    StepRendezvous(t);
    // Failure is reported once; later calls return false.
    if (t.rendezvous.phase != NET_RV_FAILED || t.failureTold) return false;
    t.failureTold = true;  // the session ends as it would when the host cannot be reached
    event.kind = NET_EVENT_DISCONNECTED;
    event.code = NET_DISCONNECT_SILENT;
    return true;
}

void NetTransportSendUnreliable(NetEnetTransport& t, const std::uint8_t* data, int size) {
    // Inputs go unsequenced and unreliable: they may arrive late, out of order or not at all.
    Send(t, NET_CHANNEL_INPUTS, ENET_PACKET_FLAG_UNSEQUENCED, data, size);
}

void NetTransportSendReliable(NetEnetTransport& t, const std::uint8_t* data, int size) {
    Send(t, NET_CHANNEL_CONTROL, ENET_PACKET_FLAG_RELIABLE, data, size);
}

void NetTransportDisconnect(NetEnetTransport& t, std::uint32_t code) {
    // Later, not now: what the frame queued (a refusal's ANSWER, the QUIT) goes first.
    if (t.peer != nullptr && t.peerConnected) enet_peer_disconnect_later(t.peer, code);
}

void NetTransportFlush(NetEnetTransport& t) {
    // Pushes queued packets out now rather than at the next service, for example after a
    // disconnect_later.
    if (t.host != nullptr) enet_host_flush(t.host);
}

bool NetFeedReceive(NetEnetTransport& t, int* slot, NetTransportEvent& event) {
    // Pops the oldest event. Its data is copied to spectatorReceived, which the next pop
    // overwrites.
    if (t.spectatorCount == 0) return false;
    const NetSpectatorEvent& e = t.spectatorEvents[t.spectatorHead];
    t.spectatorHead = (t.spectatorHead + 1) % NET_SPECTATOR_EVENTS;
    --t.spectatorCount;
    *slot = e.slot;
    event = e.event;
    if (event.kind == NET_EVENT_DATA) {
        std::memcpy(t.spectatorReceived, e.bytes, static_cast<size_t>(event.size));
        event.data = t.spectatorReceived;
    }
    return true;
}

void NetFeedSendReliable(NetEnetTransport& t, int slot, const std::uint8_t* data, int size) {
    // Only to an occupied slot. As in Send, a packet ENet refuses is freed here.
    if (slot < 0 || slot >= NET_MAX_SPECTATORS || t.spectators[slot] == nullptr || size <= 0) return;
    ENetPacket* packet = enet_packet_create(data, static_cast<size_t>(size), ENET_PACKET_FLAG_RELIABLE);
    if (packet != nullptr && enet_peer_send(t.spectators[slot], NET_CHANNEL_CONTROL, packet) < 0)
        enet_packet_destroy(packet);
}

// A spectator dropped for lagging, flooding or silence goes at once, and
// what was queued for it with it; one told the players left, or refused,
// hears that first.
void NetFeedDisconnect(NetEnetTransport& t, int slot, std::uint32_t code) {
    if (slot < 0 || slot >= NET_MAX_SPECTATORS || t.spectators[slot] == nullptr) return;
    if (code == NET_DISCONNECT_QUIT || code == NET_DISCONNECT_REFUSED) {
        enet_peer_disconnect_later(t.spectators[slot], code);
        // The slot stays taken until the disconnect event arrives and TakeDisconnect frees it.
        return;
    }
    enet_peer_disconnect_now(t.spectators[slot], code);
    // Freed here because a disconnect_now raises no later event for this peer.
    t.spectators[slot] = nullptr;
}
