// Desync detection. Every NET_HASH_INTERVAL frames the game hashes its bout
// after the step the plan marks (hashWanted). A frame may be simulated more
// than once before its inputs are confirmed, so the hash is kept, replaced by
// each new simulation, and only sent once the frame is confirmed: a hash
// that goes out is always of the confirmed bout. Each end compares its own
// final hashes with the other's as both arrive; a mismatch is kept as the
// report, and the session tells the other end (DESYNC), so both learn of it.
#pragma once

#include <cstdint>

constexpr int NET_HASH_SLOTS = 16;  // frames of hashes waiting on either side: 16 x 30 frames

struct NetHashSlot {
    std::int32_t frame = -1;
    std::uint64_t hash = 0;
    int state = 0;  // local: awaited, reported, final; remote: received
};

struct NetDesyncReport {
    bool found = false;
    bool toldByPeer = false;  // the other end found it first and said so
    std::int32_t frame = 0;
    std::uint64_t localHash = 0;
    std::uint64_t remoteHash = 0;
};

struct NetDesyncChecker {
    NetHashSlot local[NET_HASH_SLOTS];
    NetHashSlot remote[NET_HASH_SLOTS];
    NetDesyncReport report;
    int compared = 0;  // hashes found equal on both ends
};

void NetDesyncReset(NetDesyncChecker& c);
bool NetIsHashFrame(std::int32_t frame);
// A step of this frame was handed to the game, which will report its hash.
void NetDesyncExpect(NetDesyncChecker& c, std::int32_t frame);
// The game's hash of its bout after the step of `frame`.
void NetDesyncReportHash(NetDesyncChecker& c, std::int32_t frame, std::uint64_t hash);
// Frames before `confirmedEnd` are confirmed: their reported hashes become
// final. Writes the hashes to send (at most `capacity`) and returns how many.
int NetDesyncFinalize(NetDesyncChecker& c, std::int32_t confirmedEnd, std::int32_t* frames, std::uint64_t* hashes,
                      int capacity);
// The other end's final hash of a frame. True when it shows a new mismatch.
bool NetDesyncRemoteHash(NetDesyncChecker& c, std::int32_t frame, std::uint64_t hash);
// The other end reports a mismatch: its hash, and this end's as it got it.
void NetDesyncPeerNotice(NetDesyncChecker& c, std::int32_t frame, std::uint64_t peerHash, std::uint64_t ourHash);
