// A simulated network between two ends, for tests: seeded, on a simulated
// clock (nothing sleeps), with the same operations as the ENet transport.
//
// Each direction has its own latency, jitter (each datagram's delay is the
// latency plus a uniform share of -jitter/2 .. +jitter/2), loss, duplication
// and reordering (a reordered datagram is held up to two frames longer).
// Outages drop everything sent, or due to arrive, inside them. Reliable
// messages arrive in order and are never lost: a lost send is tried again a
// round trip later, as ENet's resend would. Each end's clock may run fast or
// slow by a rate in parts per million; the network itself runs on true time.
#pragma once

#include <cstdint>

#include "net/packets.h"
#include "net/transport_event.h"

constexpr int NET_SIM_IN_FLIGHT = 512;
constexpr int NET_SIM_MAX_OUTAGES = 4;

struct NetSimLink {
    std::int32_t latencyMicros = 0;
    std::int32_t jitterMicros = 0;
    int lossPercent = 0;
    int duplicatePercent = 0;
    int reorderPercent = 0;
};

struct NetSimOutage {
    std::int64_t startMicros = 0;  // true time
    std::int64_t endMicros = 0;
};

struct NetSimSettings {
    NetSimLink link[2];  // link[i]: from end i to the other
    NetSimOutage outages[NET_SIM_MAX_OUTAGES];
    int outageCount = 0;
    std::int32_t clockPpm[2] = {0, 0};  // end i's clock runs this many millionths fast
    std::uint64_t seed = 1;
};

struct NetSimDatagram {
    bool used = false;
    int to = 0;
    int kind = NET_EVENT_DATA;
    int channel = 0;
    std::uint32_t code = 0;
    std::int64_t deliverAt = 0;
    std::int64_t order = 0;  // ties on deliverAt go by sending order
    int size = 0;
    std::uint8_t bytes[NET_MAX_DATAGRAM] = {};
};

struct NetSimDirectionStats {
    int datagrams = 0;
    int lost = 0;
    int duplicated = 0;
    std::int64_t bytes = 0;  // with NET_DATAGRAM_OVERHEAD each
};

struct NetSimNetwork {
    NetSimSettings settings;
    std::uint64_t random = 0;
    std::int64_t now = 0;  // true time, µs
    std::int64_t sent = 0;
    std::int64_t lastReliableAt[2] = {0, 0};
    bool closed[2] = {false, false};
    int overflowed = 0;  // datagrams dropped because NET_SIM_IN_FLIGHT were in flight
    int highWater = 0;   // no datagram in flight at or past this index
    NetSimDirectionStats stats[2];  // by sending end
    NetSimDatagram flight[NET_SIM_IN_FLIGHT];
};

// One end's handle: what a session is given as its transport.
struct NetSimEnd {
    NetSimNetwork* network = nullptr;
    int index = 0;
    std::uint8_t received[NET_MAX_DATAGRAM] = {};
};

// Starts the network at true time 0; both ends see the other connect.
void NetSimStart(NetSimNetwork& net, const NetSimSettings& settings);
NetSimEnd NetSimEndOf(NetSimNetwork& net, int index);
void NetSimAdvanceTo(NetSimNetwork& net, std::int64_t trueMicros);
// An end's own clock at the network's true time, and the true time its clock shows `localMicros`.
std::int64_t NetSimLocalNow(const NetSimNetwork& net, int end);
std::int64_t NetSimTrueTime(const NetSimNetwork& net, int end, std::int64_t localMicros);
// A datagram from `from`'s address to the other end, delivered after the
// link's latency like any other (for bad-input tests).
void NetSimInject(NetSimNetwork& net, int from, int channel, const std::uint8_t* data, int size);

bool NetTransportReceive(NetSimEnd& end, NetTransportEvent& event);
void NetTransportSendUnreliable(NetSimEnd& end, const std::uint8_t* data, int size);
void NetTransportSendReliable(NetSimEnd& end, const std::uint8_t* data, int size);
void NetTransportDisconnect(NetSimEnd& end, std::uint32_t code);
void NetTransportFlush(NetSimEnd& end);
