/*
 * Keeps both sides' button words in rings of NET_INPUT_RING slots indexed by frame, and turns them
 * into each frame's plan. NetAddRemoteInputs confirms the other side's words and lowers firstWrong
 * to the earliest already simulated frame whose word, kept in usedRemote, turns out different. The
 * next NetPlanFrame replays from there up to the clock, then either stalls or stores the pending
 * local word at frame + delay and adds the new frame.
 */
#include "net/input_queue.h"

namespace {

// Masking equals frame modulo 128 because NET_INPUT_RING is a power of two: frame 130 lands in
// slot 2.
constexpr std::int32_t RING_MASK = NET_INPUT_RING - 1;

std::int32_t Slot(std::int32_t frame) { return frame & RING_MASK; }
std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

void AddStep(NetInputQueue& q, NetFramePlan& plan, std::int32_t frame) {
    NetFrameStep& step = plan.steps[plan.stepCount++];
    // Frames below remoteEnd use the confirmed word and later ones the prediction: with remoteEnd
    // 10, frame 12 repeats frame 9's word.
    const bool confirmed = frame < q.remoteEnd;
    const std::uint32_t remote = confirmed ? q.remote[Slot(frame)] : NetPredictedRemote(q);
    step.frame = frame;
    step.inputs[q.side] = q.local[Slot(frame)];
    step.inputs[1 - q.side] = remote;
    step.confirmed = confirmed;
    step.hashWanted = false;
    q.usedRemote[Slot(frame)] = remote;
}

void PlanRollback(NetInputQueue& q, NetFramePlan& plan) {
    // firstWrong is cleared whatever follows, and NET_NO_FRAME is never below the clock, so it
    // plans no rollback. With firstWrong 5 and frame 8, the plan restores 5 and redoes 5, 6 and 7.
    const std::int32_t from = q.firstWrong;
    q.firstWrong = NET_NO_FRAME;
    if (from >= q.frame) return;
    const int length = q.frame - from;
    plan.restoreFrame = from;
    ++q.rollbacks;
    q.rolledBackFrames += length;
    q.lastRollback = length;
    if (length > q.longestRollback) q.longestRollback = length;
    for (std::int32_t f = from; f < q.frame; ++f) AddStep(q, plan, f);
}

// The next frame waits when it would be predicted too far, or when this
// side's unacknowledged inputs would no longer fit the ring.
bool MustStall(const NetInputQueue& q) {
    // Before any confirmation lastConfirmed is -1, so frames 0 to 7 run and frame 8 stalls, since
    // 8 - (-1) = 9 exceeds NET_MAX_PREDICTION.
    const std::int32_t lastConfirmed = q.remoteEnd - 1;
    const std::int32_t newLocalEnd = q.frame + q.delay + 1;
    return q.frame - lastConfirmed > NET_MAX_PREDICTION || newLocalEnd - q.ackedEnd > NET_INPUT_RING;
}

}  // namespace

void NetInputQueueReset(NetInputQueue& q, int side, int delay) {
    q = NetInputQueue{};
    q.side = side;
    q.delay = delay;
    q.localEnd = delay;  // the first `delay` frames: no buttons
}

void NetSetLocalInput(NetInputQueue& q, std::uint32_t word) { q.pendingLocal = word; }

std::uint32_t NetPredictedRemote(const NetInputQueue& q) {
    return q.remoteEnd > 0 ? q.remote[Slot(q.remoteEnd - 1)] : 0;
}

std::int32_t NetConfirmedFrame(const NetInputQueue& q) { return Min(Min(q.frame, q.remoteEnd), q.firstWrong) - 1; }

NetRemoteInputResult NetAddRemoteInputs(NetInputQueue& q, std::int32_t first, int count, const std::uint32_t* words) {
    if (count <= 0) return NET_INPUTS_TAKEN;
    const std::int32_t end = first + count;
    if (first > q.remoteEnd) return NET_INPUTS_GAP;
    // The ring keeps what a rollback may need, from NET_MAX_PLAN_STEPS frames
    // before the older of the clock and the confirmed run.
    const std::int32_t keepFrom = Min(q.remoteEnd, q.frame) - NET_MAX_PLAN_STEPS;
    // Example: remoteEnd 100 and frame 105 keep from frame 91, so a packet may end at frame 219 at
    // most.
    if (end - keepFrom > NET_INPUT_RING || first < q.remoteEnd - NET_INPUT_RING) return NET_INPUTS_TOO_FAR;
    for (std::int32_t f = first; f < q.remoteEnd && f < end; ++f)
        if (q.remote[Slot(f)] != words[f - first]) return NET_INPUTS_CHANGED;
    for (std::int32_t f = q.remoteEnd; f < end; ++f) {
        const std::uint32_t word = words[f - first];
        q.remote[Slot(f)] = word;
        // Only frames already simulated can have been mispredicted, and the lowest mismatch wins.
        if (f < q.frame && q.usedRemote[Slot(f)] != word && f < q.firstWrong) q.firstWrong = f;
    }
    if (end > q.remoteEnd) q.remoteEnd = end;
    return NET_INPUTS_TAKEN;
}

bool NetAckLocalInputs(NetInputQueue& q, std::int32_t ackFrame) {
    if (ackFrame >= q.localEnd) return false;
    if (ackFrame + 1 > q.ackedEnd) q.ackedEnd = ackFrame + 1;
    return true;
}

void NetPlanFrame(NetInputQueue& q, NetFramePlan& plan) {
    plan.stall = false;
    plan.restoreFrame = NET_NO_FRAME;
    plan.stepCount = 0;
    PlanRollback(q, plan);
    if (MustStall(q)) {
        plan.stall = true;
        ++q.stallFrames;
        return;
    }
    q.local[Slot(q.frame + q.delay)] = q.pendingLocal;
    q.localEnd = q.frame + q.delay + 1;
    AddStep(q, plan, q.frame);
    ++q.frame;
}
