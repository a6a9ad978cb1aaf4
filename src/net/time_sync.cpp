/*
 * Keeps a smoothed round trip and, per bout, a smoothed local frame advantage. Combining it with
 * the other end's advantage gives an extra wait before each frame for whichever end runs ahead.
 * NetTimeSyncPacket records no advantage sample until NetTimeSyncRoundTrip has fed at least one
 * round trip. NetTimeSyncNewBout clears only the advantage state.
 */
#include "net/time_sync.h"

namespace {

constexpr int ADVANTAGE_SMOOTHING = 16;  // packets the advantage is averaged over, roughly
constexpr int WAIT_GAIN_DIVISOR = 8;     // a frame ahead waits an eighth of a frame per frame
constexpr int DEFAULT_INPUT_DELAY = 2;
// Frames of the one-way delay the rollback hides without delaying the inputs.
constexpr int PREDICTED_BY_DEFAULT = 3;

std::int32_t Abs(std::int32_t v) { return v < 0 ? -v : v; }

}  // namespace

void NetTimeSyncReset(NetTimeSync& t) { t = NetTimeSync{}; }

void NetTimeSyncNewBout(NetTimeSync& t) {
    t.localAdvantage = 0;
    t.remoteAdvantage = 0;
    t.samples = 0;
}

void NetTimeSyncRoundTrip(NetTimeSync& t, std::int32_t rttMicros) {
    t.lastRttMicros = rttMicros;
    if (t.rttMicros < 0) {
        t.rttMicros = rttMicros;
        t.rttVarMicros = rttMicros / 2;
        return;
    }
    // Variance moves a quarter of the way toward the new deviation, measured from the old mean.
    // The mean then moves an eighth of the way: with mean 40000 and sample 48000 it becomes 41000.
    t.rttVarMicros += (Abs(rttMicros - t.rttMicros) - t.rttVarMicros) / 4;
    t.rttMicros += (rttMicros - t.rttMicros) / 8;
}

void NetTimeSyncPacket(NetTimeSync& t, std::int32_t localFrame, std::int32_t remoteFrame,
                       std::int32_t remoteAdvantage) {
    t.remoteAdvantage = remoteAdvantage;
    if (t.rttMicros < 0) return;
    // Half the round trip in 1/256 frame: a 50000 µs round trip gives 50000*256/2/16667 = 383,
    // about 1.5 frames.
    const std::int64_t halfTrip = static_cast<std::int64_t>(t.rttMicros) * NET_ADVANTAGE_ONE / 2 / NET_FRAME_MICROS;
    const std::int64_t remoteNow = static_cast<std::int64_t>(remoteFrame) * NET_ADVANTAGE_ONE + halfTrip;
    std::int64_t sample = static_cast<std::int64_t>(localFrame) * NET_ADVANTAGE_ONE - remoteNow;
    // 120 frames either way is more than any two ends of one bout differ by.
    const std::int64_t limit = 120 * NET_ADVANTAGE_ONE;
    if (sample > limit) sample = limit;
    if (sample < -limit) sample = -limit;
    // The first sample of a bout is taken whole, so the average does not start from zero and creep
    // up.
    if (t.samples == 0)
        t.localAdvantage = static_cast<std::int32_t>(sample);
    else
        t.localAdvantage += static_cast<std::int32_t>((sample - t.localAdvantage) / ADVANTAGE_SMOOTHING);
    ++t.samples;
}

std::int32_t NetTimeSyncSkew(const NetTimeSync& t) { return (t.localAdvantage - t.remoteAdvantage) / 2; }

std::int32_t NetTimeSyncExtraWait(const NetTimeSync& t) {
    const std::int32_t skew = NetTimeSyncSkew(t);
    if (skew <= 0 || t.samples == 0) return 0;
    const std::int64_t wait =
        static_cast<std::int64_t>(skew) * NET_FRAME_MICROS / NET_ADVANTAGE_ONE / WAIT_GAIN_DIVISOR;
    return wait > NET_MAX_EXTRA_WAIT ? NET_MAX_EXTRA_WAIT : static_cast<std::int32_t>(wait);
}

int NetAutoInputDelay(std::int32_t rttMicros) {
    if (rttMicros < 0) return DEFAULT_INPUT_DELAY;
    // Rounds the one-way trip up to whole frames. A 300000 µs round trip gives
    // (150000+16666)/16667 = 9 frames, minus 3 predicted = 6. A 100000 µs round trip gives 3 - 3 =
    // 0, which is raised to 1.
    const int oneWayFrames = (rttMicros / 2 + NET_FRAME_MICROS - 1) / NET_FRAME_MICROS;
    const int delay = oneWayFrames - PREDICTED_BY_DEFAULT;
    if (delay < 1) return 1;
    return delay > 6 ? 6 : delay;
}
