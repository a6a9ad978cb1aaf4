// Bouts between two computers on every pairing, each on its own stage and
// seed, always end in a knock-out: a bout that runs into the frame limit is
// stuck. COMPUTER_BOUTS_ROUNDS plays every pairing that many times over with
// other seeds and stages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bout/battle_state.h"
#include "kit/fake/fake_kit.h"
#include "computer_bouts.h"
#include "fuzz_settings.h"
#include "invariants.h"
#include "mashing.h"
#include "test_support.h"

namespace {

// What a stuck bout's fighters were doing, for the failure message.
std::string Describe(const Fighter& f) {
    std::ostringstream out;
    out << "side " << f.side << " at (" << f.gridY << ", " << f.gridX << ") hp " << f.hp << " sp " << f.sp
        << " gauge " << f.superGauge << " action " << f.action << " intent " << f.cpuIntent << " presses A" << f.cpuA
        << " B" << f.cpuB << " C" << f.cpuC << " D" << f.cpuD;
    return out.str();
}

int FailureCount() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

}  // namespace

TEST(ComputerBouts, EveryPairingOnEveryStageEndsInAKnockOut) {
    const unsigned rounds = static_cast<unsigned>(EnvNumber("COMPUTER_BOUTS_ROUNDS", 1));
    ResetGame();
    FakeSetRecording(false);
    for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1) {
        for (int p2 = 0; p2 < PLAYABLE_CHARACTERS; ++p2) {
            for (unsigned round = 1; round <= rounds; ++round) {
                const int stage = static_cast<int>((p1 + 3 * p2 + round) % (STAGE_RANDOM_PANELS + 1));
                const unsigned seed = 7919 * round + 31 * p1 + p2;
                SCOPED_TRACE(::testing::Message() << p1 << " against " << p2 << " on stage " << stage << " seed "
                                                  << seed);
                StartComputerBout(p1, p2, stage, seed);
                Watch watch;
                const int failuresBefore = FailureCount();
                int frame = 0;
                // A bout that breaks an invariant is reported once and left; the others still play.
                for (; frame < COMPUTER_BOUT_FRAME_LIMIT && gBattlePhase != PHASE_END; ++frame) {
                    StepComputerFrame();
                    CheckFighterInvariants(gP1, 1);
                    CheckFighterInvariants(gP2, 2);
                    ForgiveRenewedFlinch(gP1, watch);
                    ForgiveRenewedFlinch(gP2, watch);
                    CheckFighter(gP1, watch);
                    CheckFighter(gP2, watch);
                    if (FailureCount() != failuresBefore) break;
                }
                if (FailureCount() != failuresBefore) {
                    ADD_FAILURE() << "at frame " << frame << ": " << Describe(gP1) << "; " << Describe(gP2);
                    continue;
                }
                EXPECT_EQ(gBattlePhase, PHASE_END) << "stuck at frame " << frame << ": " << Describe(gP1) << "; "
                                                   << Describe(gP2);
                EXPECT_TRUE(gP1.won == 1 || gP2.won == 1);
            }
        }
    }
}
