// Both sides' inputs by frame, the prediction of the other side's, and what
// the game must simulate each frame: the rollback's bookkeeping, apart from
// any transport.
//
// Frames count from 0 at a bout's first frame; frame f is simulated from the
// bout as it stood before f (the state the game saves under f). This side's
// button word read on the frame it simulates next, F, is the input of frame
// F + delay; the first `delay` frames have no buttons. The other side's
// frames arrive in order (each packet resends all it has not had
// acknowledged), so its confirmed frames are one run from 0. Beyond them its
// input is predicted to repeat its last confirmed word; a frame is simulated
// at most NET_MAX_PREDICTION frames past the last confirmed one, and otherwise
// waits (a stall). When a confirmed word differs from the one a frame was
// simulated with, the next plan restores the first such frame and simulates
// forward.
#pragma once

#include <cstdint>

constexpr int NET_INPUT_RING = 128;                         // frames of inputs kept per side
constexpr int NET_MAX_PREDICTION = 8;                       // frames simulated past the last confirmed one
constexpr int NET_MAX_PLAN_STEPS = NET_MAX_PREDICTION + 1;  // a whole rollback and the new frame
constexpr int NET_SAVED_STATES = NET_MAX_PREDICTION + 1;    // states the game keeps, by frame, at least
constexpr std::int32_t NET_NO_FRAME = INT32_MAX;

// One frame the game simulates now.
struct NetFrameStep {
    std::int32_t frame = 0;
    std::uint32_t inputs[2] = {0, 0};  // by side: 0 the host (left), 1 the guest (right)
    bool confirmed = false;            // both words are final (a confirmed frame never changes)
    bool hashWanted = false;           // report HashBout after this step (NetSessionReportHash)
};

// What the game does this frame, in order: if `restoreFrame` is not
// NET_NO_FRAME, load the state saved under it; then for each step save the
// state under step.frame and simulate it. `stall` says the clock did not move
// on: no new frame (the steps, if any, only redo frames already shown).
struct NetFramePlan {
    bool stall = false;
    std::int32_t restoreFrame = NET_NO_FRAME;
    int stepCount = 0;
    NetFrameStep steps[NET_MAX_PLAN_STEPS];
};

enum NetRemoteInputResult {
    NET_INPUTS_TAKEN = 0,  // new frames confirmed, or nothing new (an old or repeated packet)
    NET_INPUTS_GAP,        // starts past the first missing frame: no honest sender does that
    NET_INPUTS_TOO_FAR,    // beyond what the ring holds, ahead or behind
    NET_INPUTS_CHANGED,    // repeats a confirmed frame with another word
};

struct NetInputQueue {
    int side = 0;
    int delay = 0;
    std::int32_t frame = 0;           // the next frame to simulate
    std::int32_t localEnd = 0;        // this side's inputs are known for the frames before it
    std::int32_t remoteEnd = 0;       // the other side's inputs are confirmed for the frames before it
    std::int32_t ackedEnd = 0;        // the other side holds this side's inputs before it
    std::int32_t firstWrong = NET_NO_FRAME;  // first simulated frame whose prediction was wrong
    std::uint32_t pendingLocal = 0;   // the button word of the frame to simulate next
    std::uint32_t local[NET_INPUT_RING] = {};
    std::uint32_t remote[NET_INPUT_RING] = {};
    std::uint32_t usedRemote[NET_INPUT_RING] = {};  // the other side's word each frame was simulated with

    // Figures for the overlay.
    int stallFrames = 0;
    int rollbacks = 0;
    int rolledBackFrames = 0;  // frames simulated again, over all rollbacks
    int lastRollback = 0;
    int longestRollback = 0;
};

void NetInputQueueReset(NetInputQueue& q, int side, int delay);
// The button word read this frame; the last one given before the next
// simulated frame is the one used.
void NetSetLocalInput(NetInputQueue& q, std::uint32_t word);
// The other side's inputs of frames first .. first + count - 1.
NetRemoteInputResult NetAddRemoteInputs(NetInputQueue& q, std::int32_t first, int count, const std::uint32_t* words);
// The other side holds this side's inputs up to `ackFrame`. False when it
// claims frames never sent.
bool NetAckLocalInputs(NetInputQueue& q, std::int32_t ackFrame);
// Fills `plan` for this frame and moves the clock on unless it stalls.
void NetPlanFrame(NetInputQueue& q, NetFramePlan& plan);
// The word the other side is predicted to press on a frame not yet confirmed.
std::uint32_t NetPredictedRemote(const NetInputQueue& q);
// The last frame simulated with both sides' inputs confirmed, -1 before any.
std::int32_t NetConfirmedFrame(const NetInputQueue& q);
// The oldest local input not yet acknowledged; inputs of frames from it to
// localEnd - 1 go in the next packet.
inline std::int32_t NetFirstUnacked(const NetInputQueue& q) { return q.ackedEnd; }
inline std::uint32_t NetLocalInput(const NetInputQueue& q, std::int32_t frame) {
    return q.local[frame & (NET_INPUT_RING - 1)];
}
