// Two sessions over the simulated network, one row per kind of link: the two
// ends stay in step (the same hash on every frame both confirmed, no desync
// reported), and stalls, rollbacks and bytes stay within the goals. Each row
// prints its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "sim_pair.h"

namespace {

enum Outcome { RUNS_ON, ENDS_LOST };

struct Row {
    std::string name;
    int roundTripMs;
    int lossPercent;
    int jitterMs;
    int inputDelay = 2;
    int reorderPercent = 0;
    int duplicatePercent = 0;
    int outageMs = 0;  // from OUTAGE_AT on
    int fastPpm = 0;   // end 0's clock runs this much fast
    Outcome outcome = RUNS_ON;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

constexpr int FRAMES = 1800;
constexpr std::int64_t OUTAGE_AT = 10000000;
constexpr double BYTES_PER_SECOND_GOAL = 8000;

// Stall frames per 1000. None up to 150 ms with 5 % loss; 20 elsewhere.
// At 300 ms and an input delay of 2 the one-way trip (9 frames) leaves one
// frame of slack under the 8 predicted: a frame waits whenever a packet is
// lost and its repeat, a frame later, comes late too, which is about half
// the time at 20 % loss. Those rows are held to what that allows; the
// automatic delay's rows at 300 ms meet the 20.
double StallGoal(const Row& r) {
    if (r.outageMs > 0) return 1000;  // an outage stalls by design
    if (r.inputDelay == 2 && r.roundTripMs <= 150 && r.lossPercent <= 5) return 0;
    if (r.inputDelay == 2 && r.roundTripMs >= 300) return 30 + r.lossPercent * 3;
    return 20;
}

// The mean rollback: the one-way delay in frames less the input delay, plus
// one. Below two frames the rollbacks left are lost or late packets, a frame
// or two each.
double RollbackGoal(const Row& r, int inputDelay) {
    const double goal = r.roundTripMs / 2.0 / (NET_FRAME_MICROS / 1000.0) - inputDelay + 1;
    return std::max(goal, 2.0);
}

SimPairOptions OptionsFor(const Row& r) {
    SimPairOptions o;
    o.net = SimSymmetricLink(r.roundTripMs, r.lossPercent, r.jitterMs, 20261214);
    for (NetSimLink& link : o.net.link) {
        link.reorderPercent = r.reorderPercent;
        link.duplicatePercent = r.duplicatePercent;
    }
    if (r.outageMs > 0) {
        o.net.outages[0] = {OUTAGE_AT, OUTAGE_AT + r.outageMs * 1000LL};
        o.net.outageCount = 1;
    }
    o.net.clockPpm[0] = r.fastPpm;
    o.inputDelay[0] = o.inputDelay[1] = r.inputDelay;
    o.frames = FRAMES;
    o.trueLimitMicros = o.lobbyMicros + (FRAMES * NET_FRAME_MICROS) * 3 / 2 + r.outageMs * 1000LL;
    return o;
}

void PrintFigures(const Row& r, const SimPair& pair) {
    const double seconds = pair.net.now / 1e6;
    for (int i = 0; i < 2; ++i) {
        const NetSession& s = pair.end[i].session;
        const NetInputQueue& q = s.queue;
        std::printf("[ figures  ] %-32s end %d, delay %d: %5.1f stalls/1000, rollback mean %4.2f longest %d "
                    "(%3d rollbacks), %4.0f B/s out\n",
                    r.name.c_str(), i, q.delay, q.stallFrames * 1000.0 / q.frame,
                    q.rollbacks == 0 ? 0.0 : static_cast<double>(q.rolledBackFrames) / q.rollbacks, q.longestRollback,
                    q.rollbacks, pair.net.stats[i].bytes / seconds);
    }
}

void ExpectLostOnBothEnds(const Row& r, const SimPair& pair) {
    for (const SimPairEnd& e : pair.end) {
        EXPECT_EQ(e.session.end, NET_END_LOST) << NetEndReasonName(e.session.end);
        // Lost after 5 s of silence, not sooner; the last packet may have left a round trip before the outage.
        EXPECT_GE(e.endedAt - OUTAGE_AT, NET_LOST_MICROS - r.roundTripMs * 1000LL - 20000);
        EXPECT_LE(e.endedAt - OUTAGE_AT, NET_LOST_MICROS + 2 * NET_FRAME_MICROS);
    }
}

void ExpectWithinGoals(const Row& r, const SimPair& pair) {
    const double seconds = pair.net.now / 1e6;
    for (int i = 0; i < 2; ++i) {
        const NetInputQueue& q = pair.end[i].session.queue;
        EXPECT_LE(q.stallFrames * 1000.0 / q.frame, StallGoal(r)) << "end " << i;
        if (r.outageMs == 0 && q.rollbacks > 0) {
            EXPECT_LE(static_cast<double>(q.rolledBackFrames) / q.rollbacks, RollbackGoal(r, q.delay)) << "end " << i;
        }
        EXPECT_LE(pair.net.stats[i].bytes / seconds, BYTES_PER_SECOND_GOAL) << "end " << i;
    }
}

// Neither end runs ahead on average, and so neither takes the rollbacks alone.
void ExpectTimeInSync(const Row& r, const SimPair& pair) {
    ASSERT_GT(pair.advantageSamples, 0);
    const double advantage = static_cast<double>(pair.advantageSum) / pair.advantageSamples;
    std::printf("[ figures  ] %-32s mean advantage of end 0: %+.2f frames\n", r.name.c_str(), advantage);
    EXPECT_LE(std::abs(advantage), 1.0);
    const int rollbacks[2] = {pair.end[0].session.queue.rollbacks, pair.end[1].session.queue.rollbacks};
    if (rollbacks[0] + rollbacks[1] >= 100) {
        EXPECT_GE(std::min(rollbacks[0], rollbacks[1]) * 4, rollbacks[0] + rollbacks[1])
            << rollbacks[0] << " and " << rollbacks[1] << " rollbacks";
    }
}

class NetworkTable : public testing::TestWithParam<Row> {};

TEST_P(NetworkTable, BothEndsStayInStepWithinTheGoals) {
    const Row& r = GetParam();
    std::unique_ptr<SimPair> pair = SimPairStart(OptionsFor(r));
    SimPairRun(*pair);
    for (const SimPairEnd& e : pair->end) {
        EXPECT_FALSE(e.session.desync.report.found) << "a desync reported at frame " << e.session.desync.report.frame;
        EXPECT_FALSE(e.toy.restoredWrongFrame);
        EXPECT_LE(e.toy.mostSteps, NET_MAX_PLAN_STEPS);
        EXPECT_EQ(e.session.link.malformed, 0);
    }
    EXPECT_EQ(SimPairHashMismatches(*pair), 0);
    if (r.outcome == ENDS_LOST) {
        ExpectLostOnBothEnds(r, *pair);
        return;
    }
    PrintFigures(r, *pair);
    for (const SimPairEnd& e : pair->end) {
        EXPECT_EQ(e.session.phase, NET_PHASE_BOUT);
        EXPECT_EQ(e.session.link.interruptions, r.outageMs > 0 ? 1 : 0);
    }
    EXPECT_GE(SimPairConfirmedFrames(*pair), FRAMES - 16);
    ExpectWithinGoals(r, *pair);
    ExpectTimeInSync(r, *pair);
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (int rtt : {0, 60, 150, 300})
        for (int loss : {0, 5, 20})
            for (int jitter : {0, 30})
                rows.push_back({"rtt" + std::to_string(rtt) + "_loss" + std::to_string(loss) + "_jitter" +
                                    std::to_string(jitter),
                                rtt, loss, jitter});
    rows.push_back({"rtt300_loss5_jitter30_autodelay", 300, 5, 30, NET_AUTO_INPUT_DELAY});
    rows.push_back({"rtt300_loss20_jitter30_autodelay", 300, 20, 30, NET_AUTO_INPUT_DELAY});
    rows.push_back({"reordered_and_duplicated", 100, 5, 30, 2, 20, 10});
    rows.push_back({"outage_3s_resumes", 60, 5, 0, 2, 0, 0, 3000});
    rows.push_back({"outage_6s_is_lost", 60, 5, 0, 2, 0, 0, 6000, 0, ENDS_LOST});
    rows.push_back({"clock_1pct_fast", 60, 5, 30, 2, 0, 0, 0, 10000});
    rows.push_back({"clock_1pct_fast_rtt150", 150, 5, 30, 2, 0, 0, 0, 10000});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Links, NetworkTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
