// The rollback's bookkeeping on its own: what each frame's plan asks the game
// to simulate, as the other side's inputs arrive late, in pieces, or wrong.
#include <gtest/gtest.h>

#include <vector>

#include "net/input_queue.h"

namespace {

// The host's queue with no input delay, so frame f is pressed on frame f.
struct Host {
    NetInputQueue q;
    NetFramePlan plan;
    Host() { NetInputQueueReset(q, 0, 0); }
    const NetFramePlan& Frame(std::uint32_t buttons) {
        NetSetLocalInput(q, buttons);
        NetPlanFrame(q, plan);
        return plan;
    }
    NetRemoteInputResult Remote(std::int32_t first, std::vector<std::uint32_t> words) {
        return NetAddRemoteInputs(q, first, static_cast<int>(words.size()), words.data());
    }
};

TEST(InputQueue, TheOtherSideRepeatsItsLastButtonsUntilItsInputsArrive) {
    Host h;
    ASSERT_EQ(h.Remote(0, {7, 9}), NET_INPUTS_TAKEN);
    for (std::int32_t f = 0; f < 5; ++f) {
        const NetFramePlan& plan = h.Frame(100 + static_cast<std::uint32_t>(f));
        ASSERT_EQ(plan.stepCount, 1);
        EXPECT_EQ(plan.steps[0].frame, f);
        EXPECT_EQ(plan.steps[0].inputs[0], 100u + static_cast<std::uint32_t>(f));
        EXPECT_EQ(plan.steps[0].inputs[1], f == 0 ? 7u : 9u);
        EXPECT_EQ(plan.steps[0].confirmed, f < 2);
    }
    EXPECT_EQ(NetConfirmedFrame(h.q), 1);
}

// Frames 2 to 5 were predicted as 9. Frames 2 and 3 turn out 9, frame 4 not:
// the game goes back to frame 4, not to the first frame that arrived, and
// simulates forward with the confirmed words and the new prediction.
TEST(InputQueue, ARollbackRestoresTheFirstWrongFrame) {
    Host h;
    h.Remote(0, {7, 9});
    for (int f = 0; f < 6; ++f) h.Frame(0);
    ASSERT_EQ(h.Remote(2, {9, 9, 4}), NET_INPUTS_TAKEN);
    const NetFramePlan& plan = h.Frame(0);
    EXPECT_EQ(plan.restoreFrame, 4);
    ASSERT_EQ(plan.stepCount, 3);  // frames 4 and 5 again, then the new frame 6
    EXPECT_EQ(plan.steps[0].frame, 4);
    EXPECT_EQ(plan.steps[0].inputs[1], 4u);
    EXPECT_TRUE(plan.steps[0].confirmed);
    EXPECT_EQ(plan.steps[1].inputs[1], 4u);  // predicted from the last confirmed word
    EXPECT_FALSE(plan.steps[1].confirmed);
    EXPECT_EQ(plan.steps[2].frame, 6);
    EXPECT_EQ(h.q.lastRollback, 2);

    // A confirmation that matches what was predicted costs nothing.
    ASSERT_EQ(h.Remote(5, {4, 4}), NET_INPUTS_TAKEN);
    const NetFramePlan& quiet = h.Frame(0);
    EXPECT_EQ(quiet.restoreFrame, NET_NO_FRAME);
    EXPECT_EQ(quiet.stepCount, 1);
    EXPECT_EQ(h.q.rollbacks, 1);
}

// Eight frames may run past the last confirmed one; the ninth waits, and the
// frame after the inputs arrive rolls the whole eight back at once.
TEST(InputQueue, TheNinthPredictedFrameStalls) {
    Host h;
    h.Remote(0, {1});
    for (int f = 1; f <= NET_MAX_PREDICTION + 1; ++f) h.Frame(0);
    EXPECT_FALSE(h.plan.stall);
    EXPECT_EQ(h.q.frame, NET_MAX_PREDICTION + 1);
    const NetFramePlan& stalled = h.Frame(0);
    EXPECT_TRUE(stalled.stall);
    EXPECT_EQ(stalled.stepCount, 0);
    EXPECT_EQ(h.q.frame, NET_MAX_PREDICTION + 1);
    EXPECT_EQ(h.q.stallFrames, 1);

    ASSERT_EQ(h.Remote(1, {2}), NET_INPUTS_TAKEN);
    const NetFramePlan& after = h.Frame(0);
    EXPECT_FALSE(after.stall);
    EXPECT_EQ(after.restoreFrame, 1);
    EXPECT_EQ(after.stepCount, NET_MAX_PLAN_STEPS);
}

TEST(InputQueue, LocalInputsWaitTheirDelay) {
    NetInputQueue q;
    NetInputQueueReset(q, 1, 3);  // the guest, three frames of delay
    NetFramePlan plan;
    const std::uint32_t other = 0;
    NetAddRemoteInputs(q, 0, 1, &other);
    for (std::uint32_t f = 0; f < 6; ++f) {
        NetSetLocalInput(q, 10 + f);
        NetPlanFrame(q, plan);
        ASSERT_EQ(plan.stepCount, 1);
        EXPECT_EQ(plan.steps[0].inputs[1], f < 3 ? 0u : 10 + f - 3);
    }
    EXPECT_EQ(q.localEnd, 6 + 3);  // what the next packet offers the host
}

TEST(InputQueue, InputsNoHonestPeerSendsAreRefused) {
    struct Case {
        const char* name;
        std::int32_t first;
        std::vector<std::uint32_t> words;
        NetRemoteInputResult expected;
    };
    const Case cases[] = {
        {"a gap after the confirmed frames", 12, {1}, NET_INPUTS_GAP},
        {"further ahead than the ring holds", 10, std::vector<std::uint32_t>(NET_INPUT_RING, 1), NET_INPUTS_TOO_FAR},
        {"a confirmed frame with another word", 8, {5, 6}, NET_INPUTS_CHANGED},
        {"a repeat of confirmed frames", 5, {5, 5, 5, 5, 5}, NET_INPUTS_TAKEN},
    };
    for (const Case& c : cases) {
        Host h;
        ASSERT_EQ(h.Remote(0, std::vector<std::uint32_t>(10, 5)), NET_INPUTS_TAKEN);
        for (int f = 0; f < 4; ++f) h.Frame(0);
        EXPECT_EQ(h.Remote(c.first, c.words), c.expected) << c.name;
        EXPECT_EQ(h.q.remoteEnd, 10) << c.name;
        EXPECT_EQ(h.q.firstWrong, NET_NO_FRAME) << c.name;
    }
}

TEST(InputQueue, AnAcknowledgementOfInputsNeverSentIsRefused) {
    Host h;
    for (int f = 0; f < 3; ++f) h.Frame(0);
    EXPECT_FALSE(NetAckLocalInputs(h.q, 3));
    EXPECT_TRUE(NetAckLocalInputs(h.q, 2));
    EXPECT_TRUE(NetAckLocalInputs(h.q, 0));  // an old acknowledgement arriving late
    EXPECT_EQ(NetFirstUnacked(h.q), 3);
}

}  // namespace
