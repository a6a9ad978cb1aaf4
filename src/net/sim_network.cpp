/*
 * Simulates the two-ended transport as a fixed pool of datagrams, each stamped with the true time
 * it is due and the order it was sent. Sends draw loss, delay, reordering and duplication from one
 * seeded splitmix64 generator, so the same settings and the same call order replay exactly.
 * Receives hand an end its earliest due datagram. Time moves only through NetSimAdvanceTo, and
 * each end converts with NetSimLocalNow and NetSimTrueTime. A disconnect closes the end at once,
 * and it then neither sends nor receives.
 */
#include "net/sim_network.h"

#include <cstring>

namespace {

constexpr std::int64_t MILLION = 1000000;
// Two frames of 16667 µs: a reordered datagram is held 1..33334 µs past its drawn arrival.
constexpr std::int32_t REORDER_HOLD_MICROS = 2 * 16667;
// Caps the retries, so a 100% loss link or an endless outage still ends; after the last failed try
// the message is inserted anyway, at that try's time.
constexpr int MAX_RESENDS = 1000;

std::uint64_t Next(NetSimNetwork& net) {
    // splitmix64: small, seedable, good enough to pick losses and delays.
    std::uint64_t z = (net.random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A percent of 0 or less never rolls and draws nothing; 30 passes for 30 of the 100 values 0..99.
bool Roll(NetSimNetwork& net, int percent) { return percent > 0 && static_cast<int>(Next(net) % 100) < percent; }

std::int64_t Uniform(NetSimNetwork& net, std::int64_t low, std::int64_t high) {
    if (high <= low) return low;
    // Both bounds are included: -5000..5000 gives 10001 values.
    return low + static_cast<std::int64_t>(Next(net) % static_cast<std::uint64_t>(high - low + 1));
}

std::int64_t Delay(NetSimNetwork& net, const NetSimLink& link) {
    // Latency 30000 and jitter 10000 give 25000..35000; the result is clamped to 0 when jitter/2
    // exceeds latency.
    const std::int64_t d = link.latencyMicros + Uniform(net, -link.jitterMicros / 2, link.jitterMicros / 2);
    return d < 0 ? 0 : d;
}

bool InOutage(const NetSimNetwork& net, std::int64_t t) {
    for (int i = 0; i < net.settings.outageCount; ++i) {
        const NetSimOutage& o = net.settings.outages[i];
        // Half-open: a time equal to endMicros is outside the outage.
        if (t >= o.startMicros && t < o.endMicros) return true;
    }
    return false;
}

bool Crosses(NetSimNetwork& net, std::int64_t sentAt, std::int64_t arrivesAt, int lossPercent) {
    // The loss roll comes first; a lost datagram skips the outage checks.
    return !Roll(net, lossPercent) && !InOutage(net, sentAt) && !InOutage(net, arrivesAt);
}

void Insert(NetSimNetwork& net, int to, int kind, int channel, std::uint32_t code, std::int64_t deliverAt,
            const std::uint8_t* data, int size) {
    for (int i = 0; i < NET_SIM_IN_FLIGHT; ++i) {
        NetSimDatagram& d = net.flight[i];
        if (d.used) continue;
        // Raising highWater past every used slot lets receives scan only the prefix.
        if (i >= net.highWater) net.highWater = i + 1;
        d.used = true;
        d.to = to;
        d.kind = kind;
        d.channel = channel;
        d.code = code;
        d.deliverAt = deliverAt;
        // This lets a receive break ties on deliverAt by send order.
        d.order = net.sent++;
        d.size = size;
        // An oversized datagram keeps its size but copies no bytes; receive never copies them
        // either.
        if (data != nullptr && size > 0 && size <= NET_MAX_DATAGRAM) std::memcpy(d.bytes, data, static_cast<std::size_t>(size));
        return;
    }
    // With all NET_SIM_IN_FLIGHT slots used, the datagram is dropped and only counted.
    ++net.overflowed;
}

// A reliable message: tried every round trip until one try crosses, and
// never before the messages sent ahead of it.
void SendReliably(NetSimNetwork& net, int from, int kind, std::uint32_t code, const std::uint8_t* data, int size) {
    const int to = 1 - from;
    const NetSimLink& link = net.settings.link[from];
    std::int64_t roundTrip = link.latencyMicros + net.settings.link[to].latencyMicros;
    // The 1 ms floor means a zero-latency setup still moves tryAt forward, so it can get past an
    // outage.
    if (roundTrip < 1000) roundTrip = 1000;
    std::int64_t tryAt = net.now;
    std::int64_t arrives = tryAt + Delay(net, link);
    for (int i = 0; i < MAX_RESENDS && !Crosses(net, tryAt, arrives, link.lossPercent); ++i) {
        tryAt += roundTrip;
        arrives = tryAt + Delay(net, link);
    }
    // A reliable message never overtakes an earlier one to the same end: if the last one arrives
    // at 90000 and this one draws 80000, it is delivered at 90000.
    if (arrives < net.lastReliableAt[to]) arrives = net.lastReliableAt[to];
    net.lastReliableAt[to] = arrives;
    Insert(net, to, kind, NET_CHANNEL_CONTROL, code, arrives, data, size);
}

void Count(NetSimNetwork& net, int from, int size) {
    ++net.stats[from].datagrams;
    // Counted on sending, so lost datagrams still add to datagrams and bytes.
    net.stats[from].bytes += size + NET_DATAGRAM_OVERHEAD;
}

void SendUnreliably(NetSimNetwork& net, int from, int channel, const std::uint8_t* data, int size) {
    const int to = 1 - from;
    const NetSimLink& link = net.settings.link[from];
    std::int64_t arrives = net.now + Delay(net, link);
    if (!Crosses(net, net.now, arrives, link.lossPercent)) {
        ++net.stats[from].lost;
        return;
    }
    // The extra hold is drawn only for datagrams that crossed.
    if (Roll(net, link.reorderPercent)) arrives += Uniform(net, 1, REORDER_HOLD_MICROS);
    const int kind = size > NET_MAX_DATAGRAM ? NET_EVENT_OVERSIZED : NET_EVENT_DATA;
    Insert(net, to, kind, channel, 0, arrives, data, size);
    if (Roll(net, link.duplicatePercent)) {
        ++net.stats[from].duplicated;
        // The copy draws its own delay from now, so it may arrive before the original.
        Insert(net, to, kind, channel, 0, net.now + Delay(net, link), data, size);
    }
}

}  // namespace

void NetSimStart(NetSimNetwork& net, const NetSimSettings& settings) {
    net.settings = settings;
    net.random = settings.seed;
    net.now = 0;
    net.sent = 0;
    net.lastReliableAt[0] = net.lastReliableAt[1] = 0;
    net.closed[0] = net.closed[1] = false;
    net.overflowed = 0;
    net.highWater = 0;
    net.stats[0] = net.stats[1] = NetSimDirectionStats{};
    for (NetSimDatagram& d : net.flight) d.used = false;
    // Both CONNECTED events are due at true time 0.
    Insert(net, 0, NET_EVENT_CONNECTED, 0, 0, 0, nullptr, 0);
    Insert(net, 1, NET_EVENT_CONNECTED, 0, 0, 0, nullptr, 0);
}

NetSimEnd NetSimEndOf(NetSimNetwork& net, int index) {
    NetSimEnd end;
    end.network = &net;
    end.index = index;
    return end;
}

void NetSimAdvanceTo(NetSimNetwork& net, std::int64_t trueMicros) {
    if (trueMicros > net.now) net.now = trueMicros;
}

std::int64_t NetSimLocalNow(const NetSimNetwork& net, int end) {
    // With clockPpm 100, true time 1000000 reads 1000100.
    return net.now + net.now * net.settings.clockPpm[end] / MILLION;
}

std::int64_t NetSimTrueTime(const NetSimNetwork& net, int end, std::int64_t localMicros) {
    const std::int64_t rate = MILLION + net.settings.clockPpm[end];
    // Rounded up, so after advancing to the result the end's clock shows at least localMicros.
    return (localMicros * MILLION + rate - 1) / rate;
}

void NetSimInject(NetSimNetwork& net, int from, int channel, const std::uint8_t* data, int size) {
    // Fixed latency only: no jitter, loss, outage or stats.
    const std::int64_t arrives = net.now + net.settings.link[from].latencyMicros;
    const int kind = size > NET_MAX_DATAGRAM ? NET_EVENT_OVERSIZED : NET_EVENT_DATA;
    Insert(net, 1 - from, kind, channel, 0, arrives, data, size);
}

bool NetTransportReceive(NetSimEnd& end, NetTransportEvent& event) {
    NetSimNetwork& net = *end.network;
    if (net.closed[end.index]) return false;
    NetSimDatagram* next = nullptr;
    for (int i = 0; i < net.highWater; ++i) {
        NetSimDatagram& d = net.flight[i];
        if (!d.used || d.to != end.index || d.deliverAt > net.now) continue;
        // The earliest due datagram wins, and equal due times go by send order.
        if (next == nullptr || d.deliverAt < next->deliverAt || (d.deliverAt == next->deliverAt && d.order < next->order))
            next = &d;
    }
    if (next == nullptr) return false;
    next->used = false;
    while (net.highWater > 0 && !net.flight[net.highWater - 1].used) --net.highWater;
    event = NetTransportEvent{};
    event.kind = next->kind;
    event.channel = next->channel;
    event.code = next->code;
    event.size = next->size;
    if (next->kind == NET_EVENT_DATA) {
        // The bytes live in this end's buffer, so event.data holds until this end's next receive.
        std::memcpy(end.received, next->bytes, static_cast<std::size_t>(next->size));
        event.data = end.received;
    }
    return true;
}

void NetTransportSendUnreliable(NetSimEnd& end, const std::uint8_t* data, int size) {
    NetSimNetwork& net = *end.network;
    if (net.closed[end.index]) return;
    Count(net, end.index, size);
    SendUnreliably(net, end.index, NET_CHANNEL_INPUTS, data, size);
}

void NetTransportSendReliable(NetSimEnd& end, const std::uint8_t* data, int size) {
    NetSimNetwork& net = *end.network;
    if (net.closed[end.index]) return;
    Count(net, end.index, size);
    SendReliably(net, end.index, NET_EVENT_DATA, 0, data, size);
}

void NetTransportDisconnect(NetSimEnd& end, std::uint32_t code) {
    NetSimNetwork& net = *end.network;
    if (net.closed[end.index]) return;
    // The DISCONNECTED event queues behind this end's earlier reliable messages.
    SendReliably(net, end.index, NET_EVENT_DISCONNECTED, code, nullptr, 0);
    net.closed[end.index] = true;
}

// Nothing is buffered: every send is already in flight.
void NetTransportFlush(NetSimEnd&) {}
