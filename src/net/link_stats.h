// What the overlay shows of the link itself. ENet counts loss on reliable
// packets only, so the input packets' own sequence numbers are counted here:
// a window of NET_LOSS_WINDOW numbers closes once a later one arrives, and
// the numbers of it never seen are the loss. Bytes are counted a second at a
// time, each datagram with its UDP, IP and ENet headers.
#pragma once

#include <cstdint>

constexpr int NET_LOSS_WINDOW = 120;  // two seconds of input packets

struct NetLossMeter {
    bool started = false;
    std::int32_t windowStart = 0;    // first sequence number of the open window, unwrapped
    std::int32_t highest = 0;        // highest sequence number seen, unwrapped
    std::uint64_t seen[2] = {0, 0};  // the open window's numbers seen
    int lossPercent = -1;            // of the last closed window, -1 before one closes
    std::int64_t expectedTotal = 0;
    std::int64_t receivedTotal = 0;
};

struct NetByteMeter {
    std::int64_t windowStart = 0;
    std::int32_t windowBytes = 0;
    std::int32_t lastSecond = 0;  // bytes in the last whole second
    std::int64_t total = 0;
    std::int32_t datagrams = 0;
};

void NetLossMeterReset(NetLossMeter& m);
// A packet's sequence number. False for a repeat (a duplicate datagram).
bool NetLossMeterSeen(NetLossMeter& m, std::uint16_t sequence);
void NetByteMeterReset(NetByteMeter& m, std::int64_t now);
void NetByteMeterAdd(NetByteMeter& m, std::int64_t now, int bytes);
// The rate, bringing the window up to `now` first.
std::int32_t NetByteMeterPerSecond(NetByteMeter& m, std::int64_t now);
