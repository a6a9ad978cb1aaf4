// libFuzzer entry point for galvein-relay's messages. The first byte says
// where the rest arrives: the relay's requests' port, a room's forward port
// (of a room that waits, and of one whose two ends are bound), or a game's
// rendezvous in each of its phases. Nothing may read past the datagram or
// stop the program; whatever decodes encodes to the very bytes it came
// from; the relay never answers with more than a message, never forwards to
// anyone but a bound end, and never holds more rooms than it may.
//
//   (built and run by tests/fuzz/CMakeLists.txt; seeds in corpus/relay)
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/rendezvous.h"
#include "relay/relay_core.h"

namespace {

constexpr int ROOMS = 2;

NetRelayMessage Request(int kind, std::uint64_t request) {
    NetRelayMessage m;
    m.kind = kind;
    m.request = request;
    return m;
}

bool Control(Relay& relay, const NetRelayAddress& from, const NetRelayMessage& m, RelayReply& reply) {
    std::uint8_t bytes[NET_RELAY_MAX_MESSAGE];
    const int size = NetRelayEncode(m, bytes);
    return RelayControl(relay, from, bytes, size, 0, reply);
}

// A relay with room 0 waiting and room 1 paired, both ends bound.
void SetUp(Relay& relay, NetRelayAddress* ends) {
    const std::uint16_t ports[ROOMS] = {40000, 40001};
    RelayStart(relay, RelayLimits{.maxRooms = ROOMS}, ports, 1);
    RelayReply reply;
    Control(relay, ends[0], Request(NET_RELAY_OPEN, 1), reply);
    Control(relay, ends[0], Request(NET_RELAY_OPEN, 2), reply);
    NetRelayMessage room;
    if (NetRelayDecode(reply.bytes, reply.size, room) != NET_DECODE_OK) std::abort();
    NetRelayMessage join = Request(NET_RELAY_JOIN, 3);
    std::memcpy(join.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    Control(relay, ends[1], join, reply);
    NetRelayMessage matched;
    if (NetRelayDecode(reply.bytes, reply.size, matched) != NET_DECODE_OK) std::abort();
    const std::uint64_t guestKey = matched.key;
    NetRelayMessage wait = Request(NET_RELAY_WAIT, 0);
    std::memcpy(wait.tail, room.tail, NET_ROOM_TAIL_LENGTH);
    wait.key = room.key;
    Control(relay, ends[0], wait, reply);
    if (NetRelayDecode(reply.bytes, reply.size, matched) != NET_DECODE_OK) std::abort();
    for (int side = 0; side < 2; ++side) {
        NetRelayMessage bind = Request(NET_RELAY_BIND, 0);
        bind.key = side == 0 ? matched.key : guestKey;
        std::uint8_t bytes[NET_RELAY_MAX_MESSAGE];
        const int size = NetRelayEncode(bind, bytes);
        RelayForward(relay, 1, ends[side], bytes, size, 0, reply);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int where = data[0] % 8;
    const std::uint8_t* datagram = data + 1;
    const int length = size - 1 > 4096 ? 4096 : static_cast<int>(size - 1);

    NetRelayMessage message;
    if (NetRelayDecode(datagram, length, message) == NET_DECODE_OK) {
        std::uint8_t encoded[NET_RELAY_MAX_MESSAGE];
        const int encodedSize = NetRelayEncode(message, encoded);
        if (encodedSize != length || std::memcmp(encoded, datagram, static_cast<std::size_t>(length)) != 0) std::abort();
    }

    static Relay relay;
    NetRelayAddress ends[2] = {{0x0A000001, 7000}, {0x0A000002, 7001}};
    SetUp(relay, ends);
    const NetRelayAddress stranger{0x0A000003, 7002};
    RelayReply reply;
    if (where < 4) {
        const NetRelayAddress& from = where == 0 ? stranger : ends[where % 2];
        if (where < 2) {
            if (RelayControl(relay, from, datagram, length, 1, reply) && (reply.size <= 0 || !(reply.to == from)))
                std::abort();
        } else {
            const RelayForwardAction action = RelayForward(relay, where - 2, from, datagram, length, 1, reply);
            if (action == RELAY_FORWARD && !(reply.to == ends[0] || reply.to == ends[1])) std::abort();
            if (action == RELAY_FORWARD && where - 2 != 1) std::abort();  // the waiting room forwards nothing
            if (action == RELAY_REPLY && (reply.size <= 0 || reply.size > NET_RELAY_MAX_MESSAGE)) std::abort();
        }
        if (relay.openRooms > ROOMS) std::abort();
        return 0;
    }
    // A game's rendezvous: asking, waiting, probing, binding.
    NetRendezvous rv;
    const NetRelayAddress relayAddress{0x01020304, NET_RELAY_DEFAULT_PORT};
    char code[NET_ROOM_CODE_LENGTH + 1];
    NetNormalizeRoomCode("3KVPVF", code);
    if (where % 2 == 0) NetRendezvousHost(rv, relayAddress, 0, ends[0], false, 5, 0);
    else NetRendezvousJoin(rv, relayAddress, code, ends[1], where >= 6, 5, 0);
    NetRendezvousReceive(rv, where >= 6 ? stranger : relayAddress, datagram, length, 1);
    for (std::int64_t now = 0; now < 4000000; now += 500000) {
        NetRendezvousTick(rv, now);
        if (rv.outCount > NET_RV_OUTBOX) std::abort();
        rv.outCount = 0;
    }
    if (rv.phase == NET_RV_CONNECT && rv.target.port == 0) std::abort();
    return 0;
}
