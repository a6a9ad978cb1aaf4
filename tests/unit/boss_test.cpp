// The arcade boss: each of its attacks played through the real frame, its
// super 灼熱の鎮魂歌, its knock-out, its control's pace and its choice with a
// full gauge, and the sixth arcade stage from the warning to the end of the run.
#include <gtest/gtest.h>

#include <vector>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout/combat/boss.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/arcade_vs.h"
#include "screens/result.h"
#include "screens/select.h"
#include "screen_helpers.h"
#include "services/assets.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

// The boss's buttons in the pad layout (the boss side reads pad 1 in these
// tests, so each button can be pressed on the frame a test wants).
constexpr int PAD_ORB = PAD_INPUT_4;
constexpr int PAD_BEAM = PAD_INPUT_3;
constexpr int PAD_MISSILES = PAD_INPUT_2;
constexpr int PAD_SUPER = PAD_INPUT_1;
constexpr int PAD_SELECT = PAD_INPUT_10;

// Player 1 on the keyboard against the boss on the pad, fighting.
void EnterBossBout(int row = 2, int col = 2) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    SkipToFight();
    PlaceFighter(gP1, row, col);
}

// Holds the boss's buttons for one frame: the input read at its end gives
// the presses, which the boss acts on in the next frame.
void PressBoss(int bits) {
    Hold(DX_INPUT_PAD1, bits);
    RunFrames(1);
    Hold(DX_INPUT_PAD1, 0);
}

bool BossMissilesIdleForTest() {
    return !gMissilesB[2][0].active && !gMissilesB[2][1].active && !gMissilesB[2][2].active;
}

// Runs until the boss's attack of this action leaves it; false if it never does.
bool RunToFireFrame(int action) {
    return RunUntil([action] { return gP2.action == action && gP2.animFrame == BOSS_FIRE_FRAME; }, 40) >= 0;
}

}  // namespace

TEST(BossOrb, IsAimedAtTheOpponentsRowFromThePanelInFrontAndHitsThere) {
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EnterBossBout(row, 1);
        PressBoss(PAD_ORB);
        ASSERT_TRUE(RunToFireFrame(BOSS_SHOT));
        EXPECT_EQ(gP2.tardusActive, 1);
        EXPECT_EQ(gP2.tardusAux2, row);
        EXPECT_EQ(gP2.tardusAux1, 4) << "the panel in front of the boss's own";
        EXPECT_EQ(gP2.tardusX, gPanelGrid[row][4].x + 50);
        EXPECT_EQ(gP2.tardusY, gPanelGrid[row][4].y - 14);
        // A second orb waits for the first: the press is lost.
        ASSERT_GE(RunUntil([] { return gP2.action == BOSS_IDLE; }, 20), 0);
        ASSERT_EQ(gP2.tardusActive, 1);
        PressBoss(PAD_ORB);
        RunFrames(1);
        EXPECT_EQ(gP2.action, BOSS_IDLE);
        ASSERT_GE(RunUntil([] { return gP2.tardusActive == 0; }, 200), 0);
        EXPECT_EQ(gP1.hp, gP1.maxHp - 60);
    }
    // Fired at one row, it misses a player who has left it.
    EnterBossBout(1, 2);
    PressBoss(PAD_ORB);
    ASSERT_TRUE(RunToFireFrame(BOSS_SHOT));
    PlaceFighter(gP1, 3, 2);
    RunUntil([] { return gP2.tardusActive == 0; }, 200);
    EXPECT_EQ(gP1.hp, gP1.maxHp);
}

TEST(BossBeam, WarnsTheFrontCentreStrikesThereAndSendsTheWaveDownTheRow) {
    struct Case {
        int row, col;
        int damage;  // the beam's strike and the wave's pass
    };
    for (const Case& c : {Case{2, 3, 120}, Case{2, 1, 60}, Case{1, 3, 0}, Case{3, 2, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
        EnterBossBout(c.row, c.col);
        PressBoss(PAD_BEAM);
        ASSERT_TRUE(RunToFireFrame(BOSS_BEAM));
        EXPECT_EQ(gP2.sp, 30) << "paid 20 sp";
        EXPECT_EQ(gP2.radius1Active, 1);
        EXPECT_EQ(gPanelGrid[2][3].danger, 1);
        EXPECT_EQ(gP2.radius1X, gPanelGrid[2][3].x + 92);
        ASSERT_GE(RunUntil([] { return gP2.radius1Fired == 1; }, 20), 0);
        RunUntil([] { return gP2.radius1Active == 0 && gP2.radius2Active == 0; }, 100);
        EXPECT_EQ(gP1.hp, gP1.maxHp - c.damage);
        // The beam's end takes its mark and warning away.
        EXPECT_EQ(gPanelGrid[2][3].hitBossBeam, 0);
        EXPECT_EQ(gPanelGrid[2][3].danger, 0);
        for (int col = 0; col < GRID_COLS; ++col) EXPECT_EQ(gPanelGrid[2][col].hitBossWave, 0) << col;
    }
}

TEST(BossBeam, APressWhileTheBeamOrWaveIsOutSkipsTheRestOfTheFrame) {
    struct Case {
        int radius1, radius2;
        int action;  // after special 1 and special 2 pressed together
        int sp;
    };
    // Both pressed: the missiles' action replaces the beam's; both are paid.
    for (const Case& c : {Case{0, 0, BOSS_MISSILES, 10}, Case{1, 0, BOSS_IDLE, 50}, Case{0, 1, BOSS_IDLE, 50}}) {
        EnterBossBout();
        gP2.radius1Active = c.radius1;
        gP2.radius2Active = c.radius2;
        gP2.radius2X = 300;
        gP2.radius2Row = 2;
        PressBoss(PAD_BEAM | PAD_MISSILES);
        RunFrames(1);
        EXPECT_EQ(gP2.action, c.action);
        EXPECT_EQ(gP2.sp, c.sp);
    }
}

TEST(BossMissiles, ThreeLeaveTenFramesApartOnRowsOneThreeTwoAndHit) {
    EnterBossBout(3, 1);
    PressBoss(PAD_MISSILES);
    ASSERT_TRUE(RunToFireFrame(BOSS_MISSILES));
    std::vector<int> launchFrames;
    std::vector<int> rows;
    int seen = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        RunFrames(1);
        for (int slot = seen; slot < MISSILES_B; ++slot) {
            const MissileSlot& m = gMissilesB[2][slot];
            if (!m.active && m.row == 0) break;
            launchFrames.push_back(frame);
            rows.push_back(m.row);
            ++seen;
        }
    }
    ASSERT_EQ(launchFrames, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 2}));
    RunUntil([] { return !gMissilesB[2][0].active && !gMissilesB[2][1].active && !gMissilesB[2][2].active; }, 100);
    EXPECT_EQ(gP1.hp, gP1.maxHp - 60) << "the row-3 missile only";
    for (const auto& row : gPanelGrid)
        for (const PanelCell& cell : row) EXPECT_EQ(cell.hitBossMissile, 0);
}

TEST(BossMissiles, TheFirstLeavesFromThePanelInFrontOfTheBoss) {
    EnterBossBout(2, 1);
    PressBoss(PAD_MISSILES);
    ASSERT_TRUE(RunToFireFrame(BOSS_MISSILES));
    RunUntil([] { return gMissilesB[2][0].active == 1; }, 20);
    const MissileSlot& m = gMissilesB[2][0];
    // Launched at panel (1, 3) + 3 and already one frame on its way.
    EXPECT_EQ(m.x, gPanelGrid[1][3].x + 3 - 20);
    EXPECT_EQ(m.y, gPanelGrid[1][3].y + 3);
    EXPECT_EQ(m.row, 1);
    // Meanwhile the boss gains no sp.
    const int sp = gP2.sp;
    RunFrames(5);
    EXPECT_EQ(gP2.sp, sp);
}

TEST(BossBurst, PlusCrossPlusTwentyFramesApartWithTheCentreHitOnceAtTheStart) {
    struct Case {
        int row, col;
        int damage;
    };
    // The centre takes the core's 100; the plus panels two bursts of 50,
    // the cross panels one; the front corners of the cross too.
    for (const Case& c : {Case{2, 2, 100}, Case{1, 2, 100}, Case{1, 1, 50}, Case{3, 3, 50}, Case{3, 2, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
        EnterBossBout(c.row, c.col);
        PressBoss(PAD_SELECT);
        ASSERT_TRUE(RunToFireFrame(BOSS_BURST));
        RunFrames(1);
        EXPECT_EQ(gP2.rondoActive, 1);
        if (!(c.row == 2 && c.col == 2)) {
            EXPECT_EQ(gPanelGrid[2][2].hitBossCore, 2);
        }
        std::vector<int> burstFrames;
        for (int frame = 2; frame <= 70; ++frame) {
            const int count = gP2.bossBurstCount;
            RunFrames(1);
            if (gP2.bossBurstCount != count) burstFrames.push_back(frame);
            if (frame == 20) {
                EXPECT_EQ(gPanelGrid[1][1].explosionActive, 0) << "the first burst is a plus";
            }
            if (frame == 40) {
                EXPECT_EQ(gPanelGrid[1][2].explosionActive, 0) << "the second a cross";
            }
        }
        EXPECT_EQ(burstFrames, (std::vector<int>{20, 40, 60}));
        EXPECT_EQ(gP2.bossBurstActive, 0);
        EXPECT_EQ(gP2.rondoActive, 0);
        EXPECT_EQ(gPanelGrid[2][2].hitBossCore, 0);
        RunFrames(20);
        EXPECT_EQ(gP1.hp, gP1.maxHp - c.damage);
    }
}

TEST(BossRequiem, NeedsOnlyAFullGaugeEmptiesSpAndShowsItsName) {
    EnterBossBout();
    gP2.superGauge = 99;
    PressBoss(PAD_SUPER);
    RunFrames(1);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    gP2.superGauge = 100;
    gP2.sp = 0;
    PressBoss(PAD_SUPER);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_EQ(gSuperPhase, SUPER_CUTIN);
    EXPECT_EQ(gP2.superActive, 1);
    EXPECT_EQ(gP2.superGauge, 0);
    EXPECT_EQ(gP2.sp, 0);
    EXPECT_EQ(TextsAt(425, 415).size(), 1u);
    EXPECT_EQ(TextsAt(425, 415).front().text, "灼熱の鎮魂歌");
}

TEST(BossRequiem, BurnsTheLeftHalfButMissesItsFrontCorners) {
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 3; ++col) {
            SCOPED_TRACE(::testing::Message() << row << "," << col);
            const bool spared = col == 3 && row != 2;
            EnterBossBout(row, col);
            gP2.superGauge = 100;
            PressBoss(PAD_SUPER);
            // Cut-in, then the super action fires on its eighth frame.
            const int frames = RunUntil([] { return gPanelGrid[2][2].requiemActive == 1; }, 200);
            ASSERT_GE(frames, 60);
            EXPECT_EQ(gSuperPhase, SUPER_EXEC);
            RunFrames(2);
            EXPECT_EQ(gP1.hp, spared ? gP1.maxHp : gP1.maxHp - 500);
            EXPECT_EQ(gPanelGrid[1][3].requiemActive + gPanelGrid[3][3].requiemActive, 0);
            // The execution ends with the boss idle and the freeze over.
            RunUntil([] { return gSuperPhase == SUPER_NONE; }, 200);
            EXPECT_EQ(gP2.action, BOSS_IDLE);
            EXPECT_EQ(gP2.superActive, 0);
            for (const auto& cells : gPanelGrid)
                for (const PanelCell& cell : cells) EXPECT_EQ(cell.hitRequiem, 0);
        }
    }
}

TEST(BossKnockOut, AShotOnItsBodyEndsTheBoutAndItBurstsFortyFramesLater) {
    EnterBossBout(1, 2);
    gP2.hp = 1;
    Hold(DX_INPUT_KEY, PAD_INPUT_3);  // player 1's shot
    RunFrames(1);
    ReleaseAll();
    ASSERT_GE(RunUntil([] { return gBattlePhase == PHASE_END; }, 20), 0);
    EXPECT_EQ(gP2.hp, 0);
    EXPECT_EQ(gP1.won, 1);
    EXPECT_EQ(gP2.won, 0);
    RunFrames(1);
    EXPECT_EQ(gP2.action, BOSS_DEFEATED);
    RunUntil([] { return gPhaseTimer >= 41; }, 60);
    EXPECT_EQ(gP2.visible, 0);
    EXPECT_EQ(gKoPieces[2][0].active, 1);
    EXPECT_EQ(gP2.action, BOSS_DEFEATED);
}

// The one drawing of a picture in the last frame, or a failure.
FakeCall OnlyDrawOf(int handle) {
    const std::vector<FakeCall> draws = FakeDrawsOf(handle);
    EXPECT_EQ(draws.size(), 1u);
    return draws.empty() ? FakeCall{} : draws.front();
}

void ExpectCentredAt(int handle, int x, int y) {
    const FakeCall draw = OnlyDrawOf(handle);
    EXPECT_EQ(draw.op, FakeOp::DrawRotaGraph);
    EXPECT_EQ(draw.x, x);
    EXPECT_EQ(draw.y, y);
    EXPECT_DOUBLE_EQ(draw.scale, 1.0);
    EXPECT_EQ(draw.turn, 0) << "the boss's effects are not mirrored";
}

TEST(BossDrawing, EachAttackIsDrawnWhereItsFieldsSay) {
    EnterBossBout(2, 1);
    // The orb, the beam and its wave.
    PressBoss(PAD_ORB);
    ASSERT_TRUE(RunToFireFrame(BOSS_SHOT));
    FakeClearCalls();
    RunFrames(1);
    ExpectCentredAt(gImgTardus[gP2.tardusFrame], gP2.tardusX, gP2.tardusY);
    ASSERT_GE(RunUntil([] { return gP2.action == BOSS_IDLE; }, 20), 0);
    PressBoss(PAD_BEAM);
    ASSERT_GE(RunUntil([] { return gP2.radius2Active == 1; }, 40), 0);
    FakeClearCalls();
    RunFrames(1);
    ExpectCentredAt(gImgRadius1[gP2.radius1Frame], gP2.radius1X, gP2.radius1Y);
    ExpectCentredAt(gImgRadius2, gP2.radius2X, gP2.radius2Y);
    // The missiles, facing the player.
    ASSERT_GE(RunUntil([] { return gP2.action == BOSS_IDLE && gP2.sp >= 20 && gP2.radius2Active == 0; }, 200), 0);
    PressBoss(PAD_MISSILES);
    ASSERT_GE(RunUntil([] { return gMissilesB[2][0].active == 1; }, 40), 0);
    FakeClearCalls();
    RunFrames(1);
    const FakeCall missile = OnlyDrawOf(gImgMissile1[1]);
    EXPECT_EQ(missile.op, FakeOp::DrawTurnGraph);
    EXPECT_EQ(missile.x, gMissilesB[2][0].x);
    EXPECT_EQ(missile.y, gMissilesB[2][0].y);
    // The burst's centre.
    ASSERT_GE(RunUntil([] { return gP2.action == BOSS_IDLE && gP2.sp >= 20 && BossMissilesIdleForTest(); }, 200), 0);
    PressBoss(PAD_SELECT);
    ASSERT_GE(RunUntil([] { return gP2.rondoActive == 1; }, 40), 0);
    FakeClearCalls();
    RunFrames(1);
    ExpectCentredAt(gImgRondo[gP2.rondoFrame], gPanelGrid[2][2].x + 49, gPanelGrid[2][2].y + 30);
}

TEST(BossDrawing, TheRequiemBurnsOnItsSevenPanels) {
    EnterBossBout();
    gP2.superGauge = 100;
    PressBoss(PAD_SUPER);
    ASSERT_GE(RunUntil([] { return gPanelGrid[2][2].requiemActive == 1; }, 200), 0);
    FakeClearCalls();
    RunFrames(1);
    const int frame = gPanelGrid[2][2].requiemFrame;  // the drawing shows the bout its step left
    const std::vector<FakeCall> flames = FakeDrawsOf(gImgRequiem[frame]);
    EXPECT_EQ(flames.size(), 7u);
    for (const FakeCall& flame : flames) {
        bool onABurningPanel = false;
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row)
                onABurningPanel |= cell.requiemActive == 1 && flame.x == cell.requiemX && flame.y == cell.requiemY;
        EXPECT_TRUE(onABurningPanel) << flame.x << "," << flame.y;
    }
}

// ---- The boss's control ----

TEST(BossAi, PressesAtMostOncePerThirtyOrTwentyIdleFramesOrEveryOneByDifficulty) {
    struct Case {
        int arcade, difficulty;
        int presses;  // in 120 idle frames
    };
    for (const Case& c : {Case{0, 3, 120}, Case{1, 1, 120}, Case{1, 2, 6}, Case{1, 3, 4}}) {
        SCOPED_TRACE(::testing::Message() << "arcade " << c.arcade << " difficulty " << c.difficulty);
        EnterBossBout();
        gBout.computerPace = c.arcade != 0 ? c.difficulty : 0;
        // Intents drawn by turns: the orb, then the beam, and so on.
        std::vector<int> intents;
        for (int i = 0; i < 120; ++i) intents.push_back(i % 2);
        FakeScriptRand(intents);
        int presses = 0;
        for (int frame = 0; frame < 120; ++frame) {
            UpdateBossAi(gP1, gP2);  // the boss stays idle: nothing turns the presses into actions
            const int fresh = (gP2.cpuAHold == 1) + (gP2.cpuBHold == 1) + (gP2.cpuCHold == 1) + (gP2.cpuDHold == 1) +
                              (gP2.cpuSelectHold == 1);
            ASSERT_LE(fresh, 1);
            presses += fresh;
        }
        EXPECT_EQ(presses, c.presses);
    }
}

TEST(BossAi, TheSameButtonOnTwoFramesInARowIsLetGoBetween) {
    // Every press has to reach the input read as a fresh one.
    EnterBossBout();
    FakeScriptRand(std::vector<int>(10, 0));  // the orb every time
    std::vector<int> held;
    for (int frame = 0; frame < 6; ++frame) {
        UpdateBossAi(gP1, gP2);
        held.push_back(gP2.cpuA);
    }
    EXPECT_EQ(held, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST(BossAi, ABusyBossNeitherChoosesNorPresses) {
    EnterBossBout();
    gP2.action = BOSS_BEAM;
    gP2.cpuIntent = 3;
    for (int frame = 0; frame < 30; ++frame) UpdateBossAi(gP1, gP2);
    EXPECT_EQ(gP2.cpuIntent, 3);
    EXPECT_EQ(gP2.cpuA + gP2.cpuB + gP2.cpuC + gP2.cpuD + gP2.cpuSelect, 0);
}

TEST(BossAi, WithAFullGaugeItShootsOrbsUntilThePlayerStepsIntoTheFire) {
    EnterBossBout(1, 3);  // a spared corner
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    gP2.superGauge = 100;
    gP2.cpuIntent = 2;  // whatever it wanted before: pressed once, then only orbs
    int orbs = 0;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames(1);
        ASSERT_EQ(gSuperPhase, SUPER_NONE) << frame;
        ASSERT_NE(gP2.action, BOSS_BEAM);
        ASSERT_NE(gP2.action, BOSS_BURST);
        orbs += gP2.action == BOSS_SHOT && gP2.animFrame == 0;
        gP2.superGauge = 100;  // the orbs' hits would raise it past; keep it full
        gP1.hp = gP1.maxHp;
    }
    EXPECT_GT(orbs, 2);
    PlaceFighter(gP1, 2, 3);
    ASSERT_GE(RunUntil([] { return gSuperPhase == SUPER_CUTIN; }, 40), 0);
    EXPECT_EQ(gP2.superActive, 1);
}

TEST(BossAi, ItsPressesStartTheAttacksThroughTheRealFrame) {
    // On the computer at difficulty 1 the boss uses every attack it has.
    EnterBossBout();
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    gBout.computerPace = 1;
    gBout.randState = 3;
    bool used[7] = {};
    for (int frame = 0; frame < 3000; ++frame) {
        RunFrames(1);
        if (gP2.action >= 0 && gP2.action < 7) used[gP2.action] = true;
        gP1.hp = gP1.maxHp;
        if (frame == 1500) gP2.superGauge = 100;
    }
    for (int action = BOSS_SHOT; action <= BOSS_REQUIEM; ++action) EXPECT_TRUE(used[action]) << action;
}

// ---- The sixth stage of the arcade run ----

namespace {

// The arcade run at the result of its fifth stage, won by player 1.
void WinFifthStage() {
    ResetGame();
    gArcadeMode = 1;
    gArcadeDifficulty = 1;
    gArcadeStage = 5;
    for (int i = 0; i < 5; ++i) gArcadeOpponents[i] = i + 1;
    gP1.charId = CHAR_BAKUZAN;
    gP1.selectedControlType = gP1.controlType = CONTROL_KEYBOARD;
    gP2.charId = 5;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    EnterArcadeVersus();
    gFadeAlpha = 0;
    Tap(DX_INPUT_KEY, PAD_INPUT_10);  // confirm: the stage-5 bout
    ASSERT_GE(RunUntil([] { return gScene == SCENE_BATTLE && gBattlePhase == PHASE_FIGHT; }, 400), 0);
    gP2.hp = 0;
    ASSERT_GE(RunUntil([] { return gScene == SCENE_RESULT && gResultPanel3X == 0 && gFadeAlpha == 0; }, 600), 0);
}

}  // namespace

TEST(ArcadeBossStage, FromTheWarningThroughTheBossFightToTheEndOfTheRun) {
    WinFifthStage();
    ASSERT_EQ(gMenuCursor, 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    EXPECT_EQ(gArcadeWarning, 1);
    EXPECT_GT(FakePlayCount(gSndBossStormed), 0);
    // The warning runs 90 frames, then fades into the versus screen of stage 6.
    ASSERT_GE(RunUntil([] { return gScene == SCENE_ARCADE_VS && gFadeAlpha == 0; }, 200), 0);
    EXPECT_EQ(gArcadeStage, 6);
    EXPECT_EQ(gP2.charId, CHAR_BOSS);
    EXPECT_EQ(gArcadeOpponents[5], CHAR_BOSS);
    EXPECT_EQ(CheckSoundMem(gBgmBossArcade), 1);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_BATTLE && gBattlePhase == PHASE_FIGHT; }, 400), 0);
    EXPECT_EQ(gP2.isBoss, 1);
    EXPECT_EQ(gP2.controlType, CONTROL_CPU);
    EXPECT_EQ(gP2.hp, 3000);
    EXPECT_EQ(gStageKind, 0);

    // The boss fights: its attacks land on a player who stands still, and
    // its super comes once its gauge is full. The player is kept alive.
    int hitsTaken = 0;
    bool usedRequiem = false;
    for (int frame = 0; frame < 2400; ++frame) {
        gP1.hp = gP1.maxHp;
        RunFrames(1);
        hitsTaken += gP1.hp < gP1.maxHp;
        usedRequiem |= gP2.action == BOSS_REQUIEM;
        ASSERT_EQ(gScene, SCENE_BATTLE);
    }
    EXPECT_GT(hitsTaken, 10);
    EXPECT_TRUE(usedRequiem);

    // Player 1 finishes it with shots.
    gP2.hp = 3;
    for (int frame = 0; frame < 600 && gBattlePhase != PHASE_END; ++frame) {
        Hold(DX_INPUT_KEY, frame % 8 < 2 ? PAD_INPUT_3 : 0);
        gP1.hp = gP1.maxHp;
        RunFrames(1);
    }
    ReleaseAll();
    ASSERT_EQ(gBattlePhase, PHASE_END);
    EXPECT_EQ(gP1.won, 1);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_RESULT && gResultPanel3X == 0 && gFadeAlpha == 0; }, 600), 0);
    // The run is cleared: only the way to the title is left.
    FakeClearCalls();
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgArcadeClear));
    Tap(DX_INPUT_KEY, PAD_INPUT_UP);
    EXPECT_EQ(gMenuCursor, 2);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_TITLE; }, 400), 0);
}

TEST(ArcadeBossStage, LosingToTheBossReplaysItFromTheFirstItem) {
    WinFifthStage();
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_ARCADE_VS && gFadeAlpha == 0; }, 200), 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_BATTLE && gBattlePhase == PHASE_FIGHT; }, 400), 0);
    // Standing still, player 1 is beaten by the boss alone.
    ASSERT_GE(RunUntil([] { return gBattlePhase == PHASE_END; }, 20000), 0);
    EXPECT_EQ(gP2.won, 1);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_RESULT && gResultPanel3X == 0 && gFadeAlpha == 0; }, 600), 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_BATTLE && gFadeAlpha == 0; }, 200), 0);
    EXPECT_EQ(gArcadeStage, 6);
    EXPECT_EQ(gP2.isBoss, 1);
    EXPECT_EQ(gP2.hp, 3000);
}
