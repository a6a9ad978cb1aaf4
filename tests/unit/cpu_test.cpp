// The computer opponent: its pace at each arcade difficulty, its reactions
// and every character's choice of move, the confused walker, and bouts
// between two computers that always end and replay the same from a seed.
#include <gtest/gtest.h>

#include <vector>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout/combat/cpu.h"
#include "computer_bouts.h"
#include "invariants.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/select.h"
#include "services/input.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "screen_helpers.h"
#include "test_support.h"

namespace {

// A bout with player 1 on the computer against player 2 on the pad, fighting.
void EnterComputerBout(int cpuChar, int opponentChar, int stage = PANEL_NORMAL) {
    EnterBout(stage, cpuChar, opponentChar);
    gP1.selectedControlType = gP1.controlType = CONTROL_CPU;
    SkipToFight();
}

// The direction the computer pressed on this frame: a fresh press has one
// frame of its hold left once the frame's count-down has run.
bool PressedADirection(const Fighter& f) {
    return f.cpuUpHold == 1 || f.cpuDownHold == 1 || f.cpuLeftHold == 1 || f.cpuRightHold == 1;
}

// The attack button the computer pressed on this frame, as a test button
// letter, or '-' for none; 'A' while it holds the shot.
char PressedAttack(const Fighter& f) {
    if (f.cpuB == 1) return 'B';
    if (f.cpuC == 1) return 'C';
    if (f.cpuD == 1) return 'D';
    if (f.cpuA == 1) return 'A';
    return '-';
}

}  // namespace

// ---- Pace ----

TEST(CpuPace, ActsOnEveryFrameOrOnceInTenOrFifteenByModeAndDifficulty) {
    struct Case {
        int arcade, difficulty;
        int period;  // frames of the act stage per act
    };
    const Case cases[] = {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {1, 1, 1}, {1, 2, 10}, {1, 3, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "arcade " << c.arcade << " difficulty " << c.difficulty);
        EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
        gBout.computerPace = c.arcade != 0 ? c.difficulty : 0;
        PlaceFighter(gP1, 1, 1);  // out of line of everything: the computer only charges and walks
        PlaceFighter(gP2, 3, 6);
        std::vector<int> actFrames;
        for (int frame = 1; frame <= 60; ++frame) {
            UpdateCpuOpponent(gP1, gP2);  // the act stage runs on every one of these frames
            if (PressedADirection(gP1)) actFrames.push_back(frame);
        }
        ASSERT_EQ(static_cast<int>(actFrames.size()), 60 / c.period);
        for (std::size_t i = 0; i < actFrames.size(); ++i) EXPECT_EQ(actFrames[i], static_cast<int>(i + 1) * c.period);
    }
}

TEST(CpuPace, TheDecideStageIsNotPacedButThePressWaitsForTheAct) {
    // A 殴反 computer at difficulty 3 sees a shot coming: it chooses its
    // guard at once, keeps that choice, and presses it on its act frame.
    EnterComputerBout(CHAR_OUHAN, CHAR_BAKUZAN);
    gBout.computerPace = 3;
    gP2.action = ACTION_SHOT;
    const int walkDir = gP1.walkDir;
    UpdateCpuOpponent(gP1, gP2);
    EXPECT_EQ(gP1.cpuReacting, 1);
    EXPECT_EQ(gP1.cpuIntent, INTENT_SPECIAL2);
    EXPECT_EQ(gP1.walkDir, walkDir) << "it raises its guard rather than stepping aside";
    gP2.action = ACTION_IDLE;
    for (int frame = 2; frame < 15; ++frame) {
        UpdateCpuOpponent(gP1, gP2);
        ASSERT_EQ(gP1.cpuC, 0) << frame;
        ASSERT_EQ(gP1.cpuIntent, INTENT_SPECIAL2) << "nothing new is chosen meanwhile, frame " << frame;
    }
    UpdateCpuOpponent(gP1, gP2);
    EXPECT_EQ(gP1.cpuC, 1) << "special 2 pressed on the 15th frame";
    EXPECT_EQ(gP1.cpuReacting, 0);
}

// ---- Reactions and choices ----

TEST(CpuChoices, EachCharactersRulesPickTheButton) {
    struct Case {
        int charId;
        int row, col;        // the computer, on side 1
        int oppRow, oppCol;  // the opponent
        int gauge, sp;
        char button;         // pressed on this frame
    };
    const Case cases[] = {
        {CHAR_BAKUZAN, 2, 1, 2, 4, 0, 50, 'B'},    // three columns off: the bomb
        {CHAR_BAKUZAN, 2, 3, 1, 4, 0, 50, 'C'},    // close: the double slash
        {CHAR_BAKUZAN, 2, 1, 2, 5, 100, 50, 'D'},  // a full gauge in line
        {CHAR_BAKUZAN, 1, 1, 3, 6, 0, 50, 'A'},    // nothing fits: charge
        {CHAR_OUHAN, 2, 3, 2, 4, 0, 50, 'B'},      // close in line: punch
        {CHAR_OUHAN, 1, 1, 3, 6, 60, 50, 'D'},     // the panel ahead is free: level 1
        {CHAR_CHIKUFUU, 2, 1, 2, 4, 0, 50, 'C'},   // not two columns off: the tree
        {CHAR_CHIKUFUU, 2, 2, 3, 4, 0, 50, 'B'},   // two columns off and a row near: the whirlwind
        {CHAR_CHIKUFUU, 2, 2, 2, 6, 100, 50, 'D'}, // a back column with a full gauge
        {CHAR_SODAME, 2, 3, 3, 4, 0, 50, 'B'},     // near: the aimed blast is held
        {CHAR_SODAME, 2, 1, 2, 6, 0, 50, 'C'},     // far in line: the rapid fire
        {CHAR_SOUIN, 2, 2, 3, 5, 0, 50, 'B'},      // a row off: the missiles beside
        {CHAR_SOUIN, 2, 2, 2, 5, 0, 50, 'C'},      // in line: the missile down the row
        {CHAR_SOUIN, 1, 1, 3, 6, 60, 50, 'D'},
        {CHAR_TAIHOU, 2, 2, 2, 6, 0, 50, 'B'},     // in line: the cannon
        {CHAR_TAIHOU, 1, 1, 3, 5, 0, 50, 'C'},     // the landing panel is not dark: the darkening bomb
        {CHAR_HATEN, 2, 1, 2, 6, 0, 50, 'B'},      // in line: the wave
        {CHAR_HATEN, 2, 2, 3, 5, 0, 50, 'C'},      // three ahead a row off: special 2
        {CHAR_OOKAMA, 2, 3, 3, 4, 0, 50, 'B'},
        {CHAR_OOKAMA, 2, 1, 1, 6, 0, 50, 'C'},     // far: the sickle
        {CHAR_FUSOU, 2, 2, 2, 5, 0, 50, 'C'},      // in the row, three ahead
        {CHAR_FUSOU, 2, 2, 1, 4, 0, 50, 'B'},      // two ahead a row off
        {CHAR_NINJA, 1, 1, 3, 6, 100, 50, 'D'},
        {CHAR_SOUHA, 2, 3, 1, 4, 0, 50, 'B'},      // one ahead, a row off
        {CHAR_SOUHA, 2, 2, 3, 5, 0, 50, 'C'},      // three ahead
        {CHAR_HOUJU, 1, 1, 3, 6, 0, 50, 'C'},      // a full sp and no gauge: the charged release
        {CHAR_SHIMA, 2, 2, 2, 4, 0, 50, 'B'},
        {CHAR_SHIMA, 2, 3, 1, 4, 0, 50, 'C'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "character " << c.charId << " expects " << c.button);
        EnterComputerBout(c.charId, CHAR_BAKUZAN);
        PlaceFighter(gP1, c.row, c.col);
        PlaceFighter(gP2, c.oppRow, c.oppCol);
        gP1.superGauge = c.gauge;
        gP1.sp = c.sp;
        FakeScriptRand({1});  // no change of walking direction
        UpdateCpuOpponent(gP1, gP2);
        EXPECT_EQ(PressedAttack(gP1), c.button);
    }
}

TEST(CpuChoices, AMarkedPanelUnderfootIsAnsweredAloneThatFrame) {
    // Without the warning the double slash is chosen; with it the computer
    // only picks a way out and keeps charging.
    for (int danger = 0; danger < 2; ++danger) {
        EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
        PlaceFighter(gP1, 2, 3);
        PlaceFighter(gP2, 2, 4);
        OwnPanel(gP1).danger = danger;
        FakeScriptRand(danger ? std::vector<int>{2} : std::vector<int>{1});
        UpdateCpuOpponent(gP1, gP2);
        EXPECT_EQ(PressedAttack(gP1), danger ? 'A' : 'C');
        if (danger) {
            EXPECT_EQ(gP1.walkDir, WALK_LEFT);
        }
    }
}

TEST(CpuChoices, AShotOrMissileDownTheRowMakesItStepOffTheRow) {
    struct Case {
        int charId;
        bool missile;     // a missile in the row, else the opponent shooting in line
        int gauge;
        int reacting;     // cpuReacting afterwards
        int intent;
        bool walkDrawn;   // walkDir drawn from 0..1
    };
    const Case cases[] = {
        {CHAR_BAKUZAN, false, 0, 0, -1, true},
        {CHAR_BAKUZAN, true, 0, 0, -1, true},
        {CHAR_OUHAN, false, 0, 1, INTENT_SPECIAL2, false},  // the guard instead
        {CHAR_SODAME, true, 60, 1, INTENT_SUPER1, false},   // the parry
        {CHAR_SODAME, true, 40, 0, -1, false},              // below half a gauge: nothing at all
        {CHAR_HOUJU, false, 0, 0, INTENT_SPECIAL1, false},  // the absorb stance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "character " << c.charId << (c.missile ? " missile" : " shot"));
        EnterComputerBout(c.charId, CHAR_SOUIN);
        PlaceFighter(gP1, 2, 2);
        PlaceFighter(gP2, 2, 5);
        gP1.superGauge = c.gauge;
        gP1.walkDir = WALK_RIGHT;
        gP1.cpuA = 1;  // charging: no choice of move this frame
        if (c.missile) {
            PlaceFighter(gP2, 1, 5);
            gMissilesA[2][0].active = 1;
            gMissilesA[2][0].row = 2;
        } else {
            gP2.action = ACTION_SHOT;
        }
        gP1.action = ACTION_SHOT;  // busy: no random walk, and the act waits
        FakeScriptRand({0});
        UpdateCpuOpponent(gP1, gP2);
        EXPECT_EQ(gP1.cpuReacting, c.reacting);
        if (c.intent >= 0) {
            EXPECT_EQ(gP1.cpuIntent, c.intent);
        }
        EXPECT_EQ(gP1.walkDir, c.walkDrawn ? WALK_UP : WALK_RIGHT);
        if (c.walkDrawn) {
            EXPECT_EQ(FakeRandRequests().front(), 1) << "up or down only";
        }
    }
}

TEST(CpuChoices, ABakuzanWithItsBombInTheAirChargesInstead) {
    EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
    PlaceFighter(gP1, 2, 1);
    PlaceFighter(gP2, 2, 4);
    gP1.bombActive = 1;
    for (int frame = 0; frame < 15; ++frame) {
        FakeScriptRand({1});
        UpdateCpuOpponent(gP1, gP2);
        ASSERT_EQ(gP1.cpuB, 0) << frame;
        ASSERT_EQ(gP1.cpuIntent, INTENT_CHARGE) << frame;
    }
    gP1.bombActive = 0;  // landed
    FakeScriptRand({1});
    UpdateCpuOpponent(gP1, gP2);
    EXPECT_EQ(gP1.cpuB, 1);
}

TEST(CpuChoices, AnInvincibleOpponentIsWalkedAroundButNotAttacked) {
    EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
    PlaceFighter(gP1, 2, 3);
    PlaceFighter(gP2, 2, 4);
    gP2.invincibleTimer = 60;
    gP1.walkDir = WALK_UP;
    for (int frame = 0; frame < 30; ++frame) {
        FakeScriptRand({1, 1, 1});
        UpdateCpuOpponent(gP1, gP2);
        ASSERT_EQ(PressedAttack(gP1), '-') << frame;
        ASSERT_EQ(gP1.cpuUp, 1) << frame;
    }
}

TEST(CpuChoices, AHurtComputerLetsGoOfEveryAttackButton) {
    EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
    gP1.cpuA = gP1.cpuB = gP1.cpuC = gP1.cpuD = 1;
    gP1.cpuAHold = 30;
    gP1.cpuBHold = gP1.cpuCHold = gP1.cpuDHold = 2;
    gP1.action = ACTION_FLINCH;
    UpdateCpuOpponent(gP1, gP2);
    EXPECT_EQ(gP1.cpuA + gP1.cpuB + gP1.cpuC + gP1.cpuD, 0);
    EXPECT_EQ(gP1.cpuAHold + gP1.cpuBHold + gP1.cpuCHold + gP1.cpuDHold, 0);
}

TEST(CpuChoices, TheChargeIsHeldThenLetGoOnlyInLine) {
    // Played through the real frame: the computer charges, waits for the
    // opponent to come into its row and fires the charge shot.
    EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
    PlaceFighter(gP1, 1, 1);
    PlaceFighter(gP2, 3, 6);
    gP1.walkDir = WALK_LEFT;  // against the edge: it stays put
    for (int frame = 0; frame < 80; ++frame) {
        FakeScriptRand({1, 1, 1, 1});
        RunFrames(1);
    }
    EXPECT_EQ(gP1.chargeReady, 1);
    EXPECT_EQ(gP1.cpuA, 1) << "still held while out of line";
    PlaceFighter(gP2, 1, 6);
    int fired = -1;
    for (int frame = 0; frame < 10 && fired < 0; ++frame) {
        FakeScriptRand({1, 1, 1, 1});
        RunFrames(1);
        if (gP1.action == ACTION_CHARGE_SHOT) fired = frame;
    }
    EXPECT_GE(fired, 0) << "the charge shot is fired once in line";
}

TEST(CpuChoices, AHeldSpecialWhosePressWasLostIsPressedAgain) {
    // 放受's charged special 2 and 狙溜's aimed special 1 are held until the
    // move begins. Pressed while the fighter is still stepping, the press is
    // lost; the computer lets go and presses again, and the move begins.
    struct Case {
        int charId;
        int oppRow, oppCol;
        int intent;
        int Fighter::*begun;  // set once the move has begun
    };
    for (const Case& c : {Case{CHAR_HOUJU, 3, 6, INTENT_SPECIAL2, &Fighter::chargeLevel},
                          Case{CHAR_SODAME, 3, 4, INTENT_SPECIAL1, &Fighter::aimHeld}}) {
        SCOPED_TRACE(c.charId);
        EnterComputerBout(c.charId, CHAR_BAKUZAN);
        PlaceFighter(gP1, 2, 2);
        PlaceFighter(gP2, c.oppRow, c.oppCol);
        gP1.action = ACTION_MOVE;  // in the middle of a step
        gP1.animFrame = 2;
        gP1.walkDir = WALK_LEFT;
        gP1.cpuIntent = c.intent;                  // chosen before the step
        FakeScriptRand(std::vector<int>(100, 1));  // no new walking direction
        const int frames = RunUntil([&c] { return gP1.*c.begun != 0; }, 20);
        EXPECT_GT(frames, 4) << "not while stepping";
        EXPECT_GE(frames, 0) << "the move never began";
    }
}

// ---- The confused walker ----

TEST(ConfusedWalker, StepsOnceForEachNewDirectionNeverAttacksAndStaysOnItsHalf) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    gP1.confused = 1;
    gP1.confusionTimer = 80;
    gP1.controlType = CONTROL_CONFUSED;
    gP1.walkDir = WALK_UP;
    Hold(DX_INPUT_KEY, PAD_INPUT_3 | PAD_INPUT_2);  // the player's own keys count for nothing now
    // Up for eleven frames, then down (a 0 draws a new direction) for eight,
    // then right.
    std::vector<int> script(11, 1);
    for (int v : {0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3, 1, 1, 1, 1}) script.push_back(v);
    FakeScriptRand(script);
    std::vector<int> rows, cols;
    for (int frame = 0; frame < 24; ++frame) {
        RunFrames(1);
        rows.push_back(gP1.gridY);
        cols.push_back(gP1.gridX);
    }
    // One step for each new direction, on the frame after it is pressed,
    // however long it stays held.
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(rows[11], 1);
    EXPECT_EQ(rows[12], 2);
    EXPECT_EQ(rows[19], 2);
    EXPECT_EQ(cols[19], 2);
    EXPECT_EQ(cols[20], 3);
    EXPECT_EQ(cols.back(), 3);
    // The rest of the confusion at random: on its own half, never an attack.
    for (int frame = 0; frame < 56; ++frame) {
        RunFrames(1);
        ASSERT_EQ(gPanelSide[gP1.gridY][gP1.gridX], 0) << frame;
        ASSERT_EQ(gP1.cpuA + gP1.cpuB + gP1.cpuC + gP1.cpuD, 0) << frame;
        ASSERT_NE(gP1.action, ACTION_SHOT) << frame;
    }
    // When the confusion runs out the player's keys drive the fighter again.
    RunFrames(2);
    EXPECT_EQ(gP1.confused, 0);
    EXPECT_EQ(gP1.controlType, CONTROL_KEYBOARD);
    EXPECT_EQ(gP1.padType, DX_INPUT_KEY);
    ReleaseAll();
}

TEST(ConfusedWalker, AComputerConfusedWhileChargingLetsGoOfItsShot) {
    EnterComputerBout(CHAR_BAKUZAN, CHAR_OUHAN);
    PlaceFighter(gP1, 1, 1);
    PlaceFighter(gP2, 3, 6);
    FakeScriptRand(std::vector<int>(40, 1));
    RunFrames(20);
    ASSERT_EQ(gP1.charging, 1);
    // A hit of 波転's charge shot confuses it.
    gP1.confused = 1;
    gP1.confusionTimer = 80;
    gP1.controlType = CONTROL_CONFUSED;
    FakeScriptRand(std::vector<int>(200, 1));
    for (int frame = 0; frame < 70; ++frame) {
        RunFrames(1);
        // Its virtual presses are let go: no button is held in the next step.
        ASSERT_EQ(gP1.cpuA + gP1.cpuB + gP1.cpuC + gP1.cpuD, 0) << frame;
        ASSERT_NE(gP1.action, ACTION_CHARGE_SHOT) << frame;
    }
}

// ---- Bouts between two computers ----

TEST(ComputerBouts, AFixedSeedPlaysTheSameBoutTwice) {
    ResetGame();
    FakeSetRecording(false);
    struct Case {
        int p1, p2, stage;
        unsigned seed;
    };
    for (const Case& c : {Case{CHAR_ASSHUKU, CHAR_SODAME, STAGE_RANDOM_PANELS, 3}, Case{CHAR_HOUJU, CHAR_OUHAN, 2, 8},
                          Case{CHAR_SHIMA, CHAR_NINJA, 4, 21}}) {
        StartComputerBout(c.p1, c.p2, c.stage, c.seed);
        const BoutOutcome first = PlayComputerBout(COMPUTER_BOUT_FRAME_LIMIT);
        StartComputerBout(c.p1, c.p2, c.stage, c.seed);
        const BoutOutcome second = PlayComputerBout(COMPUTER_BOUT_FRAME_LIMIT);
        ASSERT_GT(first.frames, 0);
        EXPECT_EQ(first.frames, second.frames);
        EXPECT_EQ(first.p1Won, second.p1Won);
        EXPECT_EQ(first.p1Hp, second.p1Hp);
        EXPECT_EQ(first.p2Hp, second.p2Hp);
        EXPECT_EQ(first.hash, second.hash);
        // Another seed plays another bout.
        StartComputerBout(c.p1, c.p2, c.stage, c.seed + 1);
        EXPECT_NE(PlayComputerBout(COMPUTER_BOUT_FRAME_LIMIT).hash, first.hash);
    }
}

TEST(ComputerBouts, AVersusBoutBetweenTwoComputersPlaysThroughToTheResultScreen) {
    EnterBout(PANEL_FIRE, CHAR_TAIHOU, CHAR_HATEN);
    FakeSetRecording(false);
    gP1.selectedControlType = gP1.controlType = CONTROL_CPU;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    SRand(5);
    int frames = 0;
    while (gScene == SCENE_BATTLE && frames < COMPUTER_BOUT_FRAME_LIMIT) {
        RunFramePass();
        ++frames;
    }
    ASSERT_EQ(gScene, SCENE_RESULT);
    EXPECT_NE(gP1.won, gP2.won);
    EXPECT_EQ(gP1.controlType, CONTROL_CPU);
    EXPECT_EQ(gP2.controlType, CONTROL_CPU);
}
