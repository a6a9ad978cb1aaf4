// Time sync: the round trip, and how far this end runs ahead of the other.
//
// Each packet carries the sender's frame. On receipt this end takes the other
// end's frame now to be that frame plus half the round trip, and its own
// advantage to be its frame minus that estimate, averaged over the last
// packets. The other end does the same and sends its own average. Half the
// difference of the two is how far this end runs ahead (a one-sided delay
// shows in both and cancels out). The end that is ahead waits a little
// longer before each frame, in proportion, so a clock that runs fast settles
// a little ahead rather than drifting on, and neither end takes all the
// rollbacks.
#pragma once

#include <cstdint>

constexpr int NET_FRAME_MICROS = 16667;         // one frame at 60 a second, rounded
constexpr int NET_ADVANTAGE_ONE = 256;          // advantages in 1/256 frame
constexpr int NET_MAX_EXTRA_WAIT = NET_FRAME_MICROS / 4;  // the most one frame is slowed down

struct NetTimeSync {
    std::int32_t rttMicros = -1;     // smoothed round trip, -1 before the first sample
    std::int32_t rttVarMicros = 0;
    std::int32_t lastRttMicros = -1;
    std::int32_t localAdvantage = 0;   // averaged, 1/256 frame
    std::int32_t remoteAdvantage = 0;  // the other end's average, as it last sent it
    int samples = 0;
};

void NetTimeSyncReset(NetTimeSync& t);
// Keeps the round trip across bouts; forgets the advantages.
void NetTimeSyncNewBout(NetTimeSync& t);
void NetTimeSyncRoundTrip(NetTimeSync& t, std::int32_t rttMicros);
// A packet from the other end, sent on its frame `remoteFrame`, with its
// averaged advantage, received while this end's frame is `localFrame`.
void NetTimeSyncPacket(NetTimeSync& t, std::int32_t localFrame, std::int32_t remoteFrame,
                       std::int32_t remoteAdvantage);
// How far this end runs ahead of the other, in 1/256 frame (negative: behind).
std::int32_t NetTimeSyncSkew(const NetTimeSync& t);
// Microseconds to wait before the next frame beyond the frame's own time.
std::int32_t NetTimeSyncExtraWait(const NetTimeSync& t);
// The input delay the automatic setting takes at this round trip.
int NetAutoInputDelay(std::int32_t rttMicros);
