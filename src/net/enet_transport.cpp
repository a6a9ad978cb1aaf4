#include "net/enet_transport.h"

#include <enet/enet.h>

#include <cstring>

namespace {

// ENet gives up on a silent peer after these; the session's own 5 s rule
// comes first, so an outage shorter than that never loses the peer.
constexpr enet_uint32 PEER_TIMEOUT_MINIMUM_MS = 8000;
constexpr enet_uint32 PEER_TIMEOUT_MAXIMUM_MS = 15000;
constexpr size_t HOST_PEERS = 2;  // the session's peer, and a slot to turn a second one away

void ConfigurePeer(ENetPeer* peer) {
    // The throttle drops unreliable packets when the round trip rises, by
    // `deceleration` at a time; with none, and an acceleration of the whole
    // scale, it stays wide open.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, PEER_TIMEOUT_MINIMUM_MS, PEER_TIMEOUT_MAXIMUM_MS);
}

bool Open(NetEnetTransport& t, const ENetAddress* address, size_t peers) {
    NetEnetClose(t);
    if (enet_initialize() != 0) return false;
    t.host = enet_host_create(address, peers, NET_CHANNEL_COUNT, 0, 0);
    if (t.host == nullptr) {
        enet_deinitialize();
        return false;
    }
    return true;
}

bool TakeConnect(NetEnetTransport& t, ENetPeer* peer, NetTransportEvent& event) {
    const bool ours = t.peer == nullptr ? t.listening : peer == t.peer && !t.peerConnected;
    if (!ours) {
        enet_peer_disconnect_now(peer, NET_DISCONNECT_BUSY);
        ++t.refusedPeers;
        return false;
    }
    t.peer = peer;
    t.peerConnected = true;
    ConfigurePeer(peer);
    event.kind = NET_EVENT_CONNECTED;
    return true;
}

bool TakeDisconnect(NetEnetTransport& t, const ENetEvent& e, NetTransportEvent& event) {
    if (e.peer != t.peer) return false;
    t.peer = nullptr;  // ENet has reset it
    t.peerConnected = false;
    event.kind = NET_EVENT_DISCONNECTED;
    event.code = e.data;
    return true;
}

bool TakeData(NetEnetTransport& t, const ENetEvent& e, NetTransportEvent& event) {
    const bool fromPeer = e.peer == t.peer && t.peerConnected;
    const size_t size = e.packet->dataLength;
    if (fromPeer && size <= NET_MAX_DATAGRAM) std::memcpy(t.received, e.packet->data, size);
    enet_packet_destroy(e.packet);
    if (!fromPeer) {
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
    if (t.peer == nullptr || !t.peerConnected || size <= 0) return;
    ENetPacket* packet = enet_packet_create(data, static_cast<size_t>(size), flags);
    if (packet != nullptr && enet_peer_send(t.peer, static_cast<enet_uint8>(channel), packet) < 0)
        enet_packet_destroy(packet);
}

}  // namespace

bool NetEnetListen(NetEnetTransport& t, const char* bindAddress, std::uint16_t port) {
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (bindAddress != nullptr && enet_address_set_host_ip(&address, bindAddress) != 0) return false;
    if (!Open(t, &address, HOST_PEERS)) return false;
    t.listening = true;
    return true;
}

bool NetEnetConnect(NetEnetTransport& t, const char* hostName, std::uint16_t port) {
    ENetAddress address;
    address.port = port;
    if (hostName == nullptr || enet_address_set_host(&address, hostName) != 0) return false;
    if (!Open(t, nullptr, 1)) return false;
    t.peer = enet_host_connect(t.host, &address, NET_CHANNEL_COUNT, 0);
    if (t.peer == nullptr) {
        NetEnetClose(t);
        return false;
    }
    return true;
}

std::uint16_t NetEnetPort(const NetEnetTransport& t) {
    if (t.host == nullptr) return 0;
    ENetAddress address;
    if (enet_socket_get_address(t.host->socket, &address) != 0) return 0;
    return address.port;
}

void NetEnetClose(NetEnetTransport& t) {
    if (t.host == nullptr) return;
    enet_host_destroy(t.host);
    enet_deinitialize();
    t.host = nullptr;
    t.peer = nullptr;
    t.listening = false;
    t.peerConnected = false;
}

bool NetTransportReceive(NetEnetTransport& t, NetTransportEvent& event) {
    if (t.host == nullptr) return false;
    event = NetTransportEvent{};
    ENetEvent e;
    while (enet_host_service(t.host, &e, 0) > 0) {
        bool taken = false;
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT: taken = TakeConnect(t, e.peer, event); break;
            case ENET_EVENT_TYPE_DISCONNECT: taken = TakeDisconnect(t, e, event); break;
            case ENET_EVENT_TYPE_RECEIVE: taken = TakeData(t, e, event); break;
            default: break;
        }
        if (taken) return true;
    }
    return false;
}

void NetTransportSendUnreliable(NetEnetTransport& t, const std::uint8_t* data, int size) {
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
    if (t.host != nullptr) enet_host_flush(t.host);
}
