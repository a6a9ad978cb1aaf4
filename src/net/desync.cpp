/*
 * Keeps two rings of hash slots keyed by frame. Expect opens a local slot, ReportHash fills it,
 * Finalize marks confirmed slots final and hands them out to send, and RemoteHash stores the
 * peer's hash. Both Finalize and RemoteHash try Compare, so either end's hash may arrive first. A
 * compared pair frees both slots, and only the first mismatch is ever kept in the report.
 */
#include "net/desync.h"

#include "net/packets.h"

namespace {

enum LocalState { LOCAL_EMPTY = 0, LOCAL_AWAITED, LOCAL_REPORTED, LOCAL_FINAL };
enum RemoteState { REMOTE_EMPTY = 0, REMOTE_RECEIVED };

// A frame NET_HASH_SLOTS intervals later maps to the same slot and takes it over. For example,
// intervals 0 and 16 both use slot 0.
int SlotOf(std::int32_t frame) { return (frame / NET_HASH_INTERVAL) % NET_HASH_SLOTS; }

// Keeps only the first mismatch, whether it was found here or told by the peer; later ones are
// ignored.
void Mismatch(NetDesyncChecker& c, std::int32_t frame, std::uint64_t local, std::uint64_t remote, bool toldByPeer) {
    if (c.report.found) return;
    c.report = {true, toldByPeer, frame, local, remote};
}

// Compares a frame final on both ends and frees both slots. True on a new mismatch.
bool Compare(NetDesyncChecker& c, int slot) {
    NetHashSlot& local = c.local[slot];
    NetHashSlot& remote = c.remote[slot];
    if (local.state != LOCAL_FINAL || remote.state != REMOTE_RECEIVED || local.frame != remote.frame) return false;
    const bool differs = local.hash != remote.hash;
    // Computed before Mismatch sets found, so only the first differing pair reports as new.
    const bool isNew = differs && !c.report.found;
    if (differs)
        Mismatch(c, local.frame, local.hash, remote.hash, false);
    else
        ++c.compared;
    local = NetHashSlot{};
    remote = NetHashSlot{};
    return isNew;
}

}  // namespace

void NetDesyncReset(NetDesyncChecker& c) { c = NetDesyncChecker{}; }

bool NetIsHashFrame(std::int32_t frame) { return frame >= 0 && frame % NET_HASH_INTERVAL == 0; }

void NetDesyncExpect(NetDesyncChecker& c, std::int32_t frame) {
    if (!NetIsHashFrame(frame)) return;
    NetHashSlot& slot = c.local[SlotOf(frame)];
    if (slot.frame == frame && slot.state == LOCAL_FINAL) return;  // a confirmed frame is never simulated again
    // A re-simulation puts the slot back to awaited, so the next reported hash replaces the old
    // one.
    slot = {frame, 0, LOCAL_AWAITED};
}

void NetDesyncReportHash(NetDesyncChecker& c, std::int32_t frame, std::uint64_t hash) {
    if (!NetIsHashFrame(frame)) return;
    NetHashSlot& slot = c.local[SlotOf(frame)];
    // Drops hashes for frames that are not awaited, such as a second report or a slot already
    // taken by a later frame.
    if (slot.frame != frame || slot.state != LOCAL_AWAITED) return;
    slot.hash = hash;
    slot.state = LOCAL_REPORTED;
}

int NetDesyncFinalize(NetDesyncChecker& c, std::int32_t confirmedEnd, std::int32_t* frames, std::uint64_t* hashes,
                      int capacity) {
    int count = 0;
    for (int i = 0; i < NET_HASH_SLOTS && count < capacity; ++i) {
        NetHashSlot& slot = c.local[i];
        // Frames at or past confirmedEnd stay reported. When capacity runs out, the rest wait for
        // a later call.
        if (slot.state != LOCAL_REPORTED || slot.frame >= confirmedEnd) continue;
        slot.state = LOCAL_FINAL;
        frames[count] = slot.frame;
        hashes[count] = slot.hash;
        ++count;
        Compare(c, i);
    }
    return count;
}

bool NetDesyncRemoteHash(NetDesyncChecker& c, std::int32_t frame, std::uint64_t hash) {
    if (!NetIsHashFrame(frame)) return false;
    const int i = SlotOf(frame);
    // Replaces whatever remote hash held this slot, even one for another frame.
    c.remote[i] = {frame, hash, REMOTE_RECEIVED};
    return Compare(c, i);
}

void NetDesyncPeerNotice(NetDesyncChecker& c, std::int32_t frame, std::uint64_t peerHash, std::uint64_t ourHash) {
    Mismatch(c, frame, ourHash, peerHash, true);
}
