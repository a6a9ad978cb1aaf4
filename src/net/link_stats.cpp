/*
 * Marks input packets' unwrapped sequence numbers in a window of NET_LOSS_WINDOW bits spread over
 * two 64-bit words; once a later number arrives, the window's unset bits become its loss
 * percentage and running totals. Bytes go into one-second windows, brought up to date lazily
 * whenever the rate is read or bytes are added.
 */
#include "net/link_stats.h"

#include <bit>

namespace {

constexpr std::int64_t SECOND = 1000000;

void CloseWindow(NetLossMeter& m) {
    const int received = std::popcount(m.seen[0]) + std::popcount(m.seen[1]);
    // Example: 114 of 120 seen gives (120 - 114) * 100 / 120 = 5 percent.
    m.lossPercent = (NET_LOSS_WINDOW - received) * 100 / NET_LOSS_WINDOW;
    m.expectedTotal += NET_LOSS_WINDOW;
    m.receivedTotal += received;
    m.windowStart += NET_LOSS_WINDOW;
    m.seen[0] = m.seen[1] = 0;
}

}  // namespace

void NetLossMeterReset(NetLossMeter& m) { m = NetLossMeter{}; }

bool NetLossMeterSeen(NetLossMeter& m, std::uint16_t sequence) {
    if (!m.started) {
        m.started = true;
        m.windowStart = sequence;
        m.highest = sequence;
    }
    // Unwraps around the highest number: highest 65535 and sequence 2 differ by 3, giving number
    // 65538.
    const std::int32_t number = m.highest + static_cast<std::int16_t>(sequence - static_cast<std::uint16_t>(m.highest));
    if (number < m.windowStart) return true;  // too late to count: its window has closed
    // A long silence closes whole windows at once: each of them all lost.
    const std::int32_t windows = (number - m.windowStart) / NET_LOSS_WINDOW;
    // Example: 400 past windowStart closes this window and two empty ones, moving windowStart on
    // by 360 and leaving bit 40.
    if (windows > 1) {
        CloseWindow(m);
        m.expectedTotal += static_cast<std::int64_t>(windows - 1) * NET_LOSS_WINDOW;
        m.windowStart += (windows - 1) * NET_LOSS_WINDOW;
        m.lossPercent = 100;
    } else if (windows == 1) {
        CloseWindow(m);
    }
    const int bit = number - m.windowStart;
    std::uint64_t& word = m.seen[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (word & mask) return false;
    word |= mask;
    if (number > m.highest) m.highest = number;
    return true;
}

void NetByteMeterReset(NetByteMeter& m, std::int64_t now) {
    m = NetByteMeter{};
    m.windowStart = now;
}

std::int32_t NetByteMeterPerSecond(NetByteMeter& m, std::int64_t now) {
    if (now - m.windowStart >= SECOND) {
        // A window left open over more than one second held that second's bytes.
        m.lastSecond = now - m.windowStart < 2 * SECOND ? m.windowBytes : 0;
        m.windowBytes = 0;
        // The window stays aligned to whole seconds from the reset: 2.5 s after it, the window
        // starts at 2 s.
        m.windowStart = now - (now - m.windowStart) % SECOND;
    }
    return m.lastSecond;
}

void NetByteMeterAdd(NetByteMeter& m, std::int64_t now, int bytes) {
    NetByteMeterPerSecond(m, now);
    m.windowBytes += bytes;
    m.total += bytes;
    ++m.datagrams;
}
