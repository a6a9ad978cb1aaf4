// BrokenBoutStart on the starts the game makes itself: every pairing (the
// boss too) on every stage kind, as online play sets one up from a peer's
// message (from a blank bout, no pause) and as the arcade does (its pace,
// a bout that runs on from an earlier one), is a start; one step later it
// is not.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "bout/bout_start_checks.h"
#include "bout/bout_step.h"

namespace {

void StartAs(int p1, int p2, int stage, bool online, std::uint64_t seed) {
    if (online) gBout = Bout();
    gP1.charId = p1;
    gP2.charId = p2;
    gP1.selectedControlType = online ? CONTROL_KEYBOARD : CONTROL_PAD;
    gP2.selectedControlType = CONTROL_CPU;
    gP2.isBoss = p2 == CHAR_BOSS ? 1 : 0;
    gStageKind = stage;
    gBackgroundKind = stage == STAGE_RANDOM_PANELS ? 3 : stage;
    BoutStart start;
    start.seed = seed;
    start.noPause = online ? 1 : 0;
    start.computerPace = online ? 0 : 1 + static_cast<int>(seed % 3);
    SetUpBout(start);
}

TEST(BoutStartChecks, EveryStartTheGameSetsUpPassesAndAStepLaterItDoesNot) {
    std::uint64_t seed = 1;
    for (bool online : {true, false})
        for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1)
            for (int p2 = 0; p2 <= CHAR_BOSS; ++p2)
                for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage) {
                    StartAs(p1, p2, stage, online, seed++);
                    const char* broken = BrokenBoutStart(gBout);
                    ASSERT_EQ(broken, nullptr) << broken << " (" << p1 << " against " << p2 << ", stage " << stage
                                               << (online ? ", online)" : ", arcade)");
                    // The arcade's next bout runs on from this one's frames.
                    for (int i = 0; i < 5 && !online; ++i) StepBout(BoutInput{});
                }
    StepBout(BoutInput{});
    EXPECT_NE(BrokenBoutStart(gBout), nullptr);
}

}  // namespace
