// A player mashing random keys against the computer, in the arcade run, on
// every pairing (the boss included), every stage and every difficulty,
// through the whole frame pass: every invariant of the whole-game run holds
// on every frame, and neither side sticks in an action or leaves its half. CPU_FUZZ_FRAMES (the
// frames of each bout) and CPU_FUZZ_SEED change the run.
#include <gtest/gtest.h>

#include <random>

#include "battle/battle_state.h"
#include "battle/setup.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/select.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/shell.h"
#include "computer_bouts.h"
#include "fuzz_settings.h"
#include "invariants.h"
#include "mashing.h"
#include "test_support.h"

namespace {

// The keyboard keys of a bout, START left out so the pause menu cannot end it.
const int kKeys[] = {PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_3,
                     PAD_INPUT_2,  PAD_INPUT_1,    PAD_INPUT_5,    PAD_INPUT_4,     PAD_INPUT_6,
                     PAD_INPUT_9,  0};

// Keys held for a few frames at a time; now and then the shot key alone for a charge.
struct Keys {
    int bits = 0;
    int framesLeft = 0;
    int chargeLeft = 0;
};

int NextKeys(Keys& hand, std::mt19937& random) {
    if (hand.framesLeft-- <= 0) {
        hand.bits = kKeys[random() % std::size(kKeys)];
        if (random() % 3 == 0) hand.bits |= kKeys[random() % std::size(kKeys)];
        hand.framesLeft = static_cast<int>(random() % 10);
    }
    if (hand.chargeLeft > 0) {
        hand.chargeLeft -= 1;
        return PAD_INPUT_3;
    }
    if (random() % 200 == 0) hand.chargeLeft = 60 + static_cast<int>(random() % 60);
    return hand.bits;
}

// The bout of an arcade stage as the versus screen's transition sets it up.
void EnterArcadeBout(int p1Char, int p2Char, int stage, int difficulty) {
    gArcadeMode = 1;
    gArcadeDifficulty = difficulty;
    gArcadeStage = p2Char == CHAR_BOSS ? ARCADE_BOSS_STAGE : 1;
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = gP1.controlType = CONTROL_KEYBOARD;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    gP2.isBoss = p2Char == CHAR_BOSS ? 1 : 0;
    gP2.bossForm = 0;
    ClearButtonState(&gP1);
    ClearButtonState(&gP2);
    gStageKind = p2Char == CHAR_BOSS ? 0 : stage;
    gBackgroundKind = gStageKind == STAGE_RANDOM_PANELS ? 0 : gStageKind;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gScene = SCENE_BATTLE;
    gFadeAlpha = 0;
    gFadingOut = 0;
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
}

}  // namespace

TEST(CpuFuzz, RandomKeysAgainstTheComputerOnEveryPairingStageAndDifficulty) {
    const FuzzSettings settings = ReadFuzzSettings("CPU_FUZZ", 600, 20260107);
    SCOPED_TRACE(Describe(settings));
    ResetGame();
    FakeSetRecording(false);
    std::mt19937 random(settings.seed);
    SRand(static_cast<int>(settings.seed));
    int bout = 0, knockOuts = 0, bossActions = 0, cpuSpecials = 0;
    for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1) {
        for (int p2 = 0; p2 <= CHAR_BOSS; ++p2, ++bout) {
            // Every stage with every difficulty, ten times over the pairings.
            const int stage = bout % (STAGE_RANDOM_PANELS + 1);
            const int difficulty = 1 + (bout / (STAGE_RANDOM_PANELS + 1)) % 3;
            SCOPED_TRACE(::testing::Message() << p1 << " against " << p2 << " on stage " << stage << " difficulty "
                                              << difficulty);
            EnterArcadeBout(p1, p2, stage, difficulty);
            Keys hand;
            Watch watch;
            for (long frame = 0; frame < settings.frames && gScene == SCENE_BATTLE; ++frame) {
                FakeSetInput(DX_INPUT_KEY, NextKeys(hand, random));
                // Now and then a gauge fills, so both levels of super come up on both sides.
                if (random() % 300 == 0) {
                    Fighter& f = random() % 2 == 0 ? gP1 : gP2;
                    f.superGauge = random() % 2 == 0 ? 100 : 50 + static_cast<int>(random() % 50);
                }
                RunFramePass();
                CheckShellInvariants();
                CheckFighterInvariants(gP1, 1);
                CheckFighterInvariants(gP2, 2);
                ForgiveRenewedFlinch(gP1, watch);
                ForgiveRenewedFlinch(gP2, watch);
                ASSERT_NO_FATAL_FAILURE(CheckFighter(gP1, watch));
                ASSERT_NO_FATAL_FAILURE(CheckFighter(gP2, watch));
                if (HasFailure()) return;
                bossActions += gP2.isBoss == 1 && gP2.action != ACTION_IDLE;
                cpuSpecials += gP2.isBoss == 0 && (gP2.action == ACTION_SPECIAL1 || gP2.action == ACTION_SPECIAL2);
                knockOuts += gBattlePhase == PHASE_END && gPhaseTimer == 1;
            }
        }
    }
    if (!settings.fullRun) return;
    EXPECT_GT(bossActions, 0) << "the boss never attacked";
    EXPECT_GT(cpuSpecials, 0) << "the computer never used a special";
    EXPECT_GT(knockOuts, 0) << "no bout ever ended";
}
