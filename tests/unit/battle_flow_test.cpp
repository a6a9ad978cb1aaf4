/*
 * Tests the battle's frame-by-frame timing: the ready countdown and start banner, the pause window
 * and its menu, the super freeze, the knock-out and end banner, the music and the background
 * animation. Most tests start a bout with EnterBout and jump past the countdown with SkipToFight.
 * They then set fighter or global fields directly, and either run whole frames with RunFrames or
 * call one routine such as UpdateBattle, HandlePauseInput or UpdateSuperPhase. Input goes through
 * Hold, ReleaseAll and the local Tap. Results are read from globals and from the fake log of
 * draws, sound plays and volume changes. The P1_ and P2_ constants name the bits each side's
 * start, confirm and cancel arrive on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bout_view/bout_view.h"
#include "bout/actions/actions.h"
#include "bout/flow.h"
#include "bout/movement.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

// Holds the bits for one frame (read at its end), then lets go for the
// frame that acts on them.
void Tap(int source, int bits) {
    Hold(source, bits);
    RunFrames(1);
    ReleaseAll();
    // A Tap therefore uses two frames, and frame counts in the tests include both.
    RunFrames(1);
}

// Player 1 presses come from DX_INPUT_KEY and player 2's from DX_INPUT_PAD1. P1_CANCEL and
// P2_START share a bit, as do P1_CONFIRM and P2_CANCEL, so each is told apart only by its source.
constexpr int P1_START = PAD_INPUT_10;  // space
constexpr int P1_CONFIRM = PAD_INPUT_3;  // C key: the keyboard A button
constexpr int P1_CANCEL = PAD_INPUT_9;   // Esc: the keyboard SELECT button
constexpr int P2_START = PAD_INPUT_9;    // pad Start
constexpr int P2_CONFIRM = PAD_INPUT_2;  // circle: the pad C button
constexpr int P2_CANCEL = PAD_INPUT_3;   // cross: the pad B button

// The 12 frames after the tap bring gPauseTop to 120. At that point the menu starts taking input,
// as MenuIgnoresInputUntilFullyOpen shows.
void OpenPauseFully() {
    Tap(DX_INPUT_KEY, P1_START);
    ASSERT_EQ(gPaused, 1);
    RunFrames(12);
    ASSERT_EQ(gPauseTop, 120);
}

// Returns the value of the last ChangeVolumeSoundMem call on this handle since FakeClearCalls, or
// -1 if there was none.
int VolumeOfLastChange(int handle) {
    int volume = -1;
    for (const FakeCall& c : FakeCallsOf(FakeOp::ChangeVolumeSoundMem))
        if (c.handle == handle) volume = c.value;
    return volume;
}

}  // namespace

// Countdown timeline: after 73 frames gReadyCount is 1, and frame 74 zeroes it. Frame 75 draws the
// start banner instead of the ready image. 72 more frames stay in PHASE_READY, and the next one
// starts the fight with gReadyCount -1. That totals 148 frames, the count the full versus test
// runs.
TEST(BattleCountdown, ReadyGaugeThenStartBannerThenFight) {
    EnterBout(PANEL_NORMAL);
    RunFrames(73);
    EXPECT_EQ(gReadyCount, 1);
    EXPECT_EQ(gPhaseTimer, 365);
    RunFrames(1);
    EXPECT_EQ(gReadyCount, 0);
    EXPECT_EQ(gBattlePhase, PHASE_READY);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_TRUE(FakeDrawsOf(gImgReady).empty());
    EXPECT_EQ(FakeDrawsOf(gImgBattleStart[0]).size(), 1u);
    RunFrames(72);
    EXPECT_EQ(gBattlePhase, PHASE_READY);
    RunFrames(1);
    EXPECT_EQ(gBattlePhase, PHASE_FIGHT);
    EXPECT_EQ(gReadyCount, -1);
    EXPECT_EQ(gPhaseTimer, 0);
}

TEST(BattleCountdown, StartBannerSweepsInCreepsAndSweepsOut) {
    EnterBout(PANEL_NORMAL);
    RunFrames(74);  // the banner's first move happens on this frame
    // The banner moves 70 pixels per frame on both axes on its first frames. Four steps from -148
    // give -148 + 4 × 70 = 132.
    EXPECT_EQ(gStartBannerX, -148 + 70);
    EXPECT_EQ(gStartBannerY, 480 - 70);
    RunFrames(3);
    EXPECT_EQ(gStartBannerX, 132);  // its middle reached 206: now it creeps
    RunFrames(1);
    EXPECT_EQ(gStartBannerX, 133);
    // Once creeping, it moves one pixel per frame: x goes from 132 to 133 and y from 200 to 199.
    EXPECT_EQ(gStartBannerY, 480 - 4 * 70 - 1);
}

TEST(BattleCountdown, WaitsForTheFadeIn) {
    EnterBout(PANEL_NORMAL);
    // With the fade put back to full, the countdown timer stays at 0 for 13 frames. The first
    // frame after the fade adds 5.
    gBout.fade = 255;
    RunFrames(13);
    EXPECT_EQ(gPhaseTimer, 0);
    RunFrames(1);
    EXPECT_EQ(gPhaseTimer, 5);
}

TEST(BattleCountdown, StartPressesDuringTheCountdownOrTheEndDoNothing) {
    EnterBout(PANEL_NORMAL);
    // A start press during the countdown is ignored. After SkipToFight, hp 0 moves the bout to
    // PHASE_END in one frame, and start presses from either side are ignored there too.
    Tap(DX_INPUT_KEY, P1_START);
    EXPECT_EQ(gPaused, 0);
    SkipToFight();
    gP2.hp = 0;
    RunFrames(1);
    ASSERT_EQ(gBattlePhase, PHASE_END);
    Tap(DX_INPUT_KEY, P1_START);
    Tap(DX_INPUT_PAD1, P2_START);
    EXPECT_EQ(gPaused, 0);
}

TEST(BattlePause, BothPlayersPressingStartInOneFrameOpenAndCloseIt) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    // Both start presses land in the same frame. The pause opens and closes again, playing the
    // decide and cancel sounds once each. Holding the keys afterwards causes no further toggles,
    // since only a new press counts.
    Hold(DX_INPUT_KEY, P1_START);
    Hold(DX_INPUT_PAD1, P2_START);
    RunFrames(1);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_EQ(gPaused, 0);
    EXPECT_EQ(gMenuCursor, 0);
    EXPECT_EQ(FakePlayCount(gSndDecide), 1);
    EXPECT_EQ(FakePlayCount(gSndCancel), 1);
    RunFrames(5);  // still held: no further toggles
    EXPECT_EQ(gPaused, 0);
}

TEST(BattlePause, OnePressTogglesOnceEvenWhileHeld) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Hold(DX_INPUT_KEY, P1_START);
    RunFrames(10);
    EXPECT_EQ(gPaused, 1);
    ReleaseAll();
    RunFrames(1);
    Tap(DX_INPUT_KEY, P1_START);
    EXPECT_EQ(gPaused, 0);
}

TEST(BattlePause, WindowWidensThenGrowsAndIsOpenOnTheTwelfthFrame) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Tap(DX_INPUT_KEY, P1_START);
    ASSERT_EQ(gPaused, 1);
    // Widening: each side moves 20 per frame, so 320 - 20 = 300 on frame 1 and 320 - 7 × 20 = 180
    // on frame 7. Growing starts on that same frame 7: 237 - 20 = 217, and 137 on frame 11. On
    // frame 12 it stops at 120 instead of 117.
    EXPECT_EQ(gPauseLeft, 320);  // the press is read after this frame's window step
    struct Row {
        int frame, left, right, top, bottom;
    };
    const Row rows[] = {
        {1, 300, 340, 237, 243}, {6, 200, 440, 237, 243}, {7, 180, 460, 217, 263},
        {11, 180, 460, 137, 343}, {12, 180, 460, 120, 360},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(gPauseLeft, row.left) << "frame " << row.frame;
        EXPECT_EQ(gPauseRight, row.right) << "frame " << row.frame;
        EXPECT_EQ(gPauseTop, row.top) << "frame " << row.frame;
        EXPECT_EQ(gPauseBottom, row.bottom) << "frame " << row.frame;
    }
    // After closing, a single frame puts the window back at its closed size.
    Tap(DX_INPUT_KEY, P1_START);
    RunFrames(1);
    EXPECT_EQ(gPauseLeft, 320);
    EXPECT_EQ(gPauseTop, 237);
}

TEST(BattlePause, MenuEntriesLeaveToTheirScenes) {
    struct Case {
        const char* name;
        int source, down, confirm;
        int cursorSteps;  // presses of down
        int scene;
        int paused;
    };
    // The cursor starts on resume. One down press selects the selection screen, two the title
    // (SCENE_OPENING), and a third wraps back to resume. Up from the top wraps to the title entry.
    // The 20 frames after the confirm cover the fade and the scene change.
    const Case cases[] = {
        {"P1 resume", DX_INPUT_KEY, PAD_INPUT_DOWN, P1_CONFIRM, 0, SCENE_BATTLE, 0},
        {"P1 to selection", DX_INPUT_KEY, PAD_INPUT_DOWN, P1_CONFIRM, 1, SCENE_SELECT, 0},
        {"P1 to title", DX_INPUT_KEY, PAD_INPUT_DOWN, P1_CONFIRM, 2, SCENE_OPENING, 0},
        {"P1 wraps back to resume", DX_INPUT_KEY, PAD_INPUT_DOWN, P1_CONFIRM, 3, SCENE_BATTLE, 0},
        {"P2 pad to selection", DX_INPUT_PAD1, PAD_INPUT_DOWN, P2_CONFIRM, 1, SCENE_SELECT, 0},
        {"P2 pad up wraps to title", DX_INPUT_PAD1, PAD_INPUT_UP, P2_CONFIRM, 1, SCENE_OPENING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        OpenPauseFully();
        for (int i = 0; i < c.cursorSteps; ++i) Tap(c.source, c.down);
        Tap(c.source, c.confirm);
        RunFrames(20);  // the fade-out and the transition
        EXPECT_EQ(gScene, c.scene);
        if (c.scene == SCENE_BATTLE) {
            EXPECT_EQ(gPaused, c.paused);
        }
    }
}

TEST(BattlePause, CancelOrStartResumesWithTheCursorBackOnTop) {
    struct Case {
        const char* name;
        int source, bits;
    };
    const Case cases[] = {
        {"P1 Esc", DX_INPUT_KEY, P1_CANCEL},
        {"P1 space", DX_INPUT_KEY, P1_START},
        {"P2 cross", DX_INPUT_PAD1, P2_CANCEL},
        {"P2 start", DX_INPUT_PAD1, P2_START},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        OpenPauseFully();
        // The cursor is moved to 1 first, so its reset to 0 shows. Each way of closing resumes
        // without starting a fade.
        Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
        ASSERT_EQ(gMenuCursor, 1);
        Tap(c.source, c.bits);
        EXPECT_EQ(gPaused, 0);
        EXPECT_EQ(gMenuCursor, 0);
        EXPECT_EQ(gFadingOut, 0);
    }
}

TEST(BattlePause, MenuIgnoresInputUntilFullyOpen) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Tap(DX_INPUT_KEY, P1_START);
    // These presses come inside the 12 frames the window takes to open, so they change neither the
    // cursor nor the pause.
    Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
    Tap(DX_INPUT_KEY, P1_CONFIRM);
    EXPECT_EQ(gMenuCursor, 0);
    EXPECT_EQ(gPaused, 1);
}

TEST(BattlePause, ComputerSidesCannotSteerAndConfusedOnesCannotChoose) {
    struct Case {
        const char* name;
        int controlType;
        int cursorAfterDown;
        int pausedAfterConfirm;
    };
    const Case cases[] = {
        {"keyboard", CONTROL_KEYBOARD, 1, 0},
        {"computer", CONTROL_CPU, 0, 1},
        {"confused", CONTROL_CONFUSED, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        // gPauseTop at 120 counts as fully open. HandlePauseInput runs directly on a local Fighter
        // whose frame counters stand for fresh presses. A computer side cannot move the cursor. A
        // confused side can move it, but its confirm leaves the game paused.
        gPaused = 1;
        gPauseTop = 120;
        Fighter f;
        f.controlType = c.controlType;
        f.framesDown = 1;
        HandlePauseInput(f);
        EXPECT_EQ(gMenuCursor, c.cursorAfterDown);
        gMenuCursor = 0;
        f.framesDown = 0;
        f.framesA = 1;
        f.framesSelect = 1;
        HandlePauseInput(f);
        EXPECT_EQ(gPaused, c.pausedAfterConfirm);
    }
}

// With both sides on CPU the keyboard runs the pause. Start opens it once even while held. Cancel
// closes it with the cursor reset. Up from the top entry wraps to entry 2, and confirming there
// starts the fade-out.
TEST(BattlePause, BothComputerSidesUseTheKeyboard) {
    EnterBout(PANEL_NORMAL);
    gP1.selectedControlType = gP1.controlType = CONTROL_CPU;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    SkipToFight();
    Hold(DX_INPUT_KEY, P1_START);
    RunFrames(1);
    EXPECT_EQ(gPaused, 1);
    RunFrames(3);  // held: pressed only once
    EXPECT_EQ(gPaused, 1);
    ReleaseAll();
    RunFrames(12);
    Hold(DX_INPUT_KEY, PAD_INPUT_DOWN);
    RunFrames(1);
    ReleaseAll();
    RunFrames(1);
    EXPECT_EQ(gMenuCursor, 1);
    Hold(DX_INPUT_KEY, P1_CANCEL);
    RunFrames(1);
    EXPECT_EQ(gPaused, 0);
    EXPECT_EQ(gMenuCursor, 0);
    ReleaseAll();
    RunFrames(1);
    Hold(DX_INPUT_KEY, P1_START);
    RunFrames(1);
    ReleaseAll();
    RunFrames(12);
    Hold(DX_INPUT_KEY, PAD_INPUT_UP);
    RunFrames(1);
    ReleaseAll();
    RunFrames(1);
    Hold(DX_INPUT_KEY, P1_CONFIRM);
    RunFrames(1);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(gMenuCursor, 2);
}

TEST(BattlePause, EverythingStandsStillButTheFrameCounterAndMusicIsQuiet) {
    // On a fire stage with the pause open, 40 frames advance only gBattleFrame. hp, invincibility
    // and sp stay as set, the main music's volume is lowered to 25, and resuming sets it back to
    // 255.
    EnterBout(PANEL_FIRE);
    SkipToFight();
    OpenPauseFully();
    const int hp = gP1.hp - 5;
    gP1.hp = hp;
    gP1.invincibleTimer = 30;
    gP1.sp = 10;
    gP1.framesRight = 0;
    const int frame = gBattleFrame;
    FakeClearCalls();
    RunFrames(40);
    EXPECT_EQ(gBattleFrame, frame + 40);
    EXPECT_EQ(gP1.hp, hp);  // no fire damage
    EXPECT_EQ(gP1.invincibleTimer, 30);
    EXPECT_EQ(gP1.sp, 10);
    EXPECT_EQ(VolumeOfLastChange(gBgmMain), 25);
    Tap(DX_INPUT_KEY, P1_START);
    EXPECT_EQ(VolumeOfLastChange(gBgmMain), 255);
}

// Which routines run in each state, seen through what each one changes.
TEST(BattleFrameOrder, WhatRunsWhilePausedDuringAFreezeAndOtherwise) {
    enum State { RUNNING, PAUSED, CUTIN, EXEC };
    struct Case {
        const char* name;
        State state;
        bool steps, burns, buildsBlocks, slides, regenerates, countsInvincibility, clocks, countsSuper;
    };
    // Running does everything except count the super timer. Paused does none of these, only the hp
    // clamp. A cut-in builds blocks and counts the super timer. Execution also runs the animation
    // clock.
    const Case cases[] = {
        {"running", RUNNING, true, true, true, true, true, true, true, false},
        {"paused", PAUSED, false, false, false, false, false, false, false, false},
        {"cut-in", CUTIN, false, false, true, false, false, false, false, true},
        {"execution", EXEC, false, false, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gBattleFrame = 9;  // the next frame is a multiple of 10: fire burns
        SetPanelType(3, 2, PANEL_FIRE);  // where the step lands
        gP1.hp = 500;
        gP1.sp = 10;
        // A fresh down press for player 1, so a step happens only in states where movement runs.
        gP1.framesDown = 1;
        gP2.slideKind = 1;
        // A slide target 96 pixels left, so any slide step changes posX.
        gP2.slideTargetX = gP2.posX - 96;
        gP2.invincibleTimer = 30;
        gP2.hp = gP2.maxHp + 40;  // clamped every frame, whatever the state
        gBlocks[0].placed = 1;
        gBlocks[0].durability = 300;
        gBlocks[0].life = 1500;
        gBlocks[0].row = 1;
        gBlocks[0].col = 1;
        gP2.action = ACTION_SPECIAL1;  // long enough that the action machine keeps it
        gPaused = c.state == PAUSED;
        if (c.state == CUTIN || c.state == EXEC) {
            gSuperPhase = c.state == CUTIN ? SUPER_CUTIN : SUPER_EXEC;
            gSuperTimer = 30;
            gP2.superActive = 0;
            gP1.superActive = 1;
            gP1.action = ACTION_SUPER1;
        }
        const int posX2 = gP2.posX;
        gBattleFrame += 1;
        UpdateBattle();
        EXPECT_EQ(gP1.gridY == 3, c.steps);
        // Fire burns once on a frame number that is a multiple of 10, so 500 becomes 499 only in
        // states where panel effects run.
        EXPECT_EQ(gP1.hp == 499, c.burns);
        EXPECT_EQ(gBlocks[0].buildFrame == 1, c.buildsBlocks);
        EXPECT_EQ(gP2.posX != posX2, c.slides);
        EXPECT_EQ(gP1.sp == 11, c.regenerates);
        EXPECT_EQ(gP2.invincibleTimer == 29, c.countsInvincibility);
        EXPECT_EQ(gP1.animFrame + gP2.animFrame > 0, c.clocks);
        EXPECT_EQ(gSuperTimer == 29, c.countsSuper);
        EXPECT_EQ(gP2.hp, gP2.maxHp);
    }
}

TEST(BattleFrameOrder, PanelEffectsFollowTheStepInTheSameFrame) {
    EnterBout(PANEL_WATER);
    SkipToFight();
    // A fresh right press read by the UpdateBattle call below. The test calls it without
    // RunFrames, so no input polling takes place.
    gP1.framesRight = 1;
    UpdateBattle();
    ASSERT_EQ(gP1.gridX, 3);
    // The step set the lock and the same frame's panel effect counted it once;
    // the animation clock had already run, so the step starts at 0.
    EXPECT_EQ(gP1.waterLock, 19);
    EXPECT_EQ(gP1.animFrame, 0);
    EXPECT_EQ(gPanelGrid[2][3].occupant, 1);  // the upkeep marks the new panel
    EXPECT_EQ(gPanelGrid[2][2].occupant, 0);
}

TEST(BattleFrameOrder, OpponentsSuperFreezesTheClockButNotAFlinch) {
    struct Case {
        const char* name;
        int action, isBoss, haste, expected;
    };
    // While player 1's super executes, player 2's animation clock stands still unless it is
    // flinching. A flinch advances it 1 per frame, a flinch with haste 2, and a boss flinch 0. The
    // user's own clock keeps running.
    const Case cases[] = {
        {"standing", ACTION_IDLE, 0, 0, 0},
        {"flinching", ACTION_FLINCH, 0, 0, 1},
        {"flinching in haste", ACTION_FLINCH, 0, 5, 2},
        {"boss flinching", ACTION_FLINCH, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gSuperPhase = SUPER_EXEC;
        gSuperTimer = 50;
        gP1.superActive = 1;
        gP1.action = ACTION_SUPER1;
        gP2.action = c.action;
        gP2.isBoss = c.isBoss;
        gP2.hasteTimer = c.haste;
        UpdateBattle();
        EXPECT_EQ(gP2.animFrame, c.expected);
        EXPECT_EQ(gP1.animFrame, 1);
    }
}

TEST(SuperFreeze, CutInSixtyFramesThenExecutionNinetyThenClear) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gP1.superActive = 1;
    gP1.superTier = 1;
    gP1.super1Kind = 3;
    gP2.super2Kind = 5;
    gSuperPhase = SUPER_CUTIN;
    gSuperTimer = SUPER_CUTIN_FRAMES;
    gPanelGrid[1][4].hitSuper = 1;
    gMeteors[3].active = 1;
    // SUPER_CUTIN_FRAMES calls keep the cut-in. The 61st call switches to execution with
    // gSuperTimer already counted down to 89.
    for (int i = 0; i < 60; ++i) UpdateBattle();
    EXPECT_EQ(gSuperPhase, SUPER_CUTIN);
    UpdateBattle();
    EXPECT_EQ(gSuperPhase, SUPER_EXEC);
    EXPECT_EQ(gSuperTimer, 89);
    for (int i = 0; i < 89; ++i) UpdateBattle();
    EXPECT_EQ(gSuperPhase, SUPER_EXEC);
    // The call after execution ends clears the super-hit marks on panels, active meteors and both
    // sides' super kinds. superActive goes to 0 one call later.
    UpdateBattle();
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gPanelGrid[1][4].hitSuper, 0);
    EXPECT_EQ(gMeteors[3].active, 0);
    EXPECT_EQ(gP1.super1Kind, 0);
    EXPECT_EQ(gP2.super2Kind, 0);
    UpdateBattle();
    EXPECT_EQ(gP1.superActive, 0);
}

TEST(SuperFreeze, AHitOrParalysisCancelsTheCutInButNotTheExecution) {
    struct Case {
        const char* name;
        int phase, action, paralyzed;
        int expectedPhase;
    };
    const Case cases[] = {
        {"flinch in cut-in", SUPER_CUTIN, ACTION_FLINCH, 0, SUPER_NONE},
        {"paralysed in cut-in", SUPER_CUTIN, ACTION_IDLE, 1, SUPER_NONE},
        {"flinch in execution", SUPER_EXEC, ACTION_FLINCH, 0, SUPER_EXEC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        gSuperPhase = c.phase;
        gSuperTimer = 40;
        gP2.superActive = 1;
        gP2.action = c.action;
        gP2.paralyzed = c.paralyzed;
        gP2.paralysisTimer = c.paralyzed ? 30 : 0;
        gP2.decoyState = 1;
        // The blackout sound is marked as playing, and PlayEventsSoFar flushes queued sound events
        // before the check. Only a cancelled cut-in stops the sound and clears superActive,
        // decoyState and paralysisTimer.
        FakeSetSoundPlaying(gSndBlackout, true);
        UpdateSuperPhase(gP2, gP1);
        EXPECT_EQ(gSuperPhase, c.expectedPhase);
        const bool cancelled = c.expectedPhase == SUPER_NONE;
        EXPECT_EQ(gP2.superActive, cancelled ? 0 : 1);
        EXPECT_EQ(gP2.decoyState, cancelled ? 0 : 1);
        EXPECT_EQ(gP2.paralysisTimer, cancelled ? 0 : gP2.paralysisTimer);
        PlayEventsSoFar();
        EXPECT_EQ(CheckSoundMem(gSndBlackout), cancelled ? 0 : 1);
    }
}

TEST(BattleEnd, KnockOutRunsTheEndBannerAndOpensTheResult) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gP2.hp = 0;
    RunFrames(1);
    EXPECT_EQ(gBattlePhase, PHASE_END);
    EXPECT_EQ(gP1.won, 1);
    EXPECT_EQ(gP2.won, 0);
    EXPECT_EQ(gP2.action, ACTION_KO);
    EXPECT_EQ(FakeDrawsOf(gImgBattleEnd).size(), 1u);
    // The end phase begins on the knock-out frame. 120 frames later the fade-out starts, and 13
    // frames after that the result scene is showing.
    RunFrames(119);
    EXPECT_EQ(gFadingOut, 0);
    RunFrames(1);
    EXPECT_EQ(gFadingOut, 1);
    RunFrames(13);
    EXPECT_EQ(gScene, SCENE_RESULT);
}

TEST(BattleEnd, EndBannerSweepsThenCreepsThroughTheMiddle) {
    EnterBout(PANEL_NORMAL);
    gBattlePhase = PHASE_END;
    const int expected[] = {70, 71, 72, 73};
    for (int x : expected) {
        // The first UpdateReadyAndEnd call places the end banner at x = 70. Each later call moves
        // it one pixel.
        UpdateReadyAndEnd();
        EXPECT_EQ(gEndBannerX, x);
    }
}

TEST(BattleEnd, DoubleKnockOutMakesBothWinners) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gP1.hp = 0;
    // Both sides at or below 0 in one frame both count as winners. Negative hp is clamped to 0.
    gP2.hp = -30;
    UpdateBattle();
    EXPECT_EQ(gBattlePhase, PHASE_END);
    EXPECT_EQ(gP1.won, 1);
    EXPECT_EQ(gP2.won, 1);
    EXPECT_EQ(gP1.hp, 0);
    EXPECT_EQ(gP2.hp, 0);
}

TEST(BattleEnd, KnockOutDuringAFreezeEndsTheBoutOnlyAfterIt) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gSuperPhase = SUPER_EXEC;
    gSuperTimer = 10;
    gP1.superActive = 1;
    gP2.hp = 0;
    // During a freeze the winner is marked at once, but the bout stays in PHASE_FIGHT. The ten
    // calls run gSuperTimer down, and the eleventh clears the freeze and enters PHASE_END.
    for (int i = 0; i < 10; ++i) UpdateBattle();
    EXPECT_EQ(gBattlePhase, PHASE_FIGHT);
    EXPECT_EQ(gP1.won, 1);  // already marked
    UpdateBattle();
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gBattlePhase, PHASE_END);
    EXPECT_EQ(gP2.action, ACTION_KO);
}

TEST(BattleEnd, KoBurstAtEndTimerFortyAndTheFighterStaysHidden) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    gP2.hp = 0;
    RunFrames(1);
    ASSERT_EQ(gBattlePhase, PHASE_END);
    FakeClearCalls();
    RunFrames(39);
    EXPECT_EQ(gPhaseTimer, 39);
    EXPECT_EQ(gP2.visible, 1);
    EXPECT_EQ(gKoPieces[2][0].active, 0);
    // On end-phase frame 40 player 2 is hidden, and the KO sound plays. Every piece in
    // gKoPieces[2] starts at its panel's x + 48, y + 36, while gKoPieces[1] stays inactive.
    // Neither the hiding nor the sound repeats in the following 30 frames.
    RunFrames(1);
    EXPECT_EQ(gP2.visible, 0);
    EXPECT_EQ(FakePlayCount(gSndKo), 1);
    const PanelCell& own = gPanelGrid[2][5];
    for (const KoPiece& piece : gKoPieces[2]) {
        EXPECT_EQ(piece.active, 1);
        EXPECT_EQ(piece.x, own.x + 48);
        EXPECT_EQ(piece.y, own.y + 36);
    }
    EXPECT_EQ(gKoPieces[1][0].active, 0);
    RunFrames(30);
    EXPECT_EQ(gP2.visible, 0);
    EXPECT_EQ(gP1.visible, 1);
    EXPECT_EQ(FakePlayCount(gSndKo), 1);
}

TEST(BattleEnd, AConfusedSideGetsItsOwnControlTypeBackForTheRematch) {
    struct Case {
        const char* name;
        bool loserConfused;
    };
    const Case cases[] = {{"knocked-out side confused", true}, {"winner confused", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        Fighter& confused = c.loserConfused ? gP2 : gP1;
        confused.controlType = CONTROL_CONFUSED;
        confused.confused = 1;
        confused.confusionTimer = 60;
        gP2.hp = 0;
        // 140 frames take the bout through the end to the result. Whichever side was confused, the
        // selected control types come back as keyboard for player 1 and pad for player 2.
        RunFrames(140);
        ASSERT_EQ(gScene, SCENE_RESULT);
        EXPECT_EQ(gP1.selectedControlType, CONTROL_KEYBOARD);
        EXPECT_EQ(gP2.selectedControlType, CONTROL_PAD);
    }
}

TEST(BattleMusic, LoopsFromTheStartAndFallsSilentAtTheEnd) {
    EnterBout(PANEL_NORMAL);
    RunFrames(1);
    const std::vector<FakeCall> plays = FakeCallsOf(FakeOp::PlaySoundMem);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].handle, gBgmMain);
    // The main theme starts on the first frame as a loop and is not replayed later. Within three
    // frames of a knock-out it stops without being restarted.
    EXPECT_EQ(plays[0].value, DX_PLAYTYPE_LOOP);
    RunFrames(5);
    EXPECT_EQ(FakePlayCount(gBgmMain), 1);
    SkipToFight();
    gP1.hp = 0;
    RunFrames(3);
    EXPECT_EQ(FakePlayCount(gBgmMain), 1);
    EXPECT_EQ(CheckSoundMem(gBgmMain), 0);
}

TEST(BattleScene, HudStripsSlideInOverTenFrames) {
    EnterBout(PANEL_NORMAL);
    // The HUD strips are at -5 and 5 after nine frames and at 0 after ten, and they stay there.
    RunFrames(9);
    EXPECT_EQ(gUiTopY, -5);
    EXPECT_EQ(gUiBottomY, 5);
    RunFrames(1);
    EXPECT_EQ(gUiTopY, 0);
    EXPECT_EQ(gUiBottomY, 0);
    RunFrames(1);
    EXPECT_EQ(gUiTopY, 0);
}

TEST(BattleScene, BackgroundsAnimateByKind) {
    struct Case {
        int kind;
        int frames;
        int scroll, scrollY, bgFrame;
        int startBgFrame;
    };
    // Normal scrolls 80 in 8 frames, and light 30 in 3. Fire shows 12 pictures, one every 4
    // frames, so 48 frames wrap to 0 and 44 end on 11. Water has 6 pictures: 24 frames wrap to 0,
    // and starting from 11 gives 1 after 4 frames. Iron scrolls y by +1 per frame and dark by -1.
    const Case cases[] = {
        {PANEL_NORMAL, 8, 80, 0, 0, 0},
        {PANEL_LIGHT, 3, 30, 0, 0, 0},
        {PANEL_FIRE, 48, 0, 0, 0, 0},   // twelve pictures, one every 4th frame
        {PANEL_FIRE, 44, 0, 0, 11, 0},
        {PANEL_WATER, 24, 0, 0, 0, 0},  // six pictures
        {PANEL_WATER, 4, 0, 0, 1, 11},  // left past its end by a fire stage
        {PANEL_IRON, 7, 0, 7, 0, 0},
        {PANEL_DARK, 7, 0, -7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EnterBout(c.kind);
        gBattleFrame = 0;
        gBgFrame = c.startBgFrame;
        RunFrames(c.frames);
        EXPECT_EQ(gBgScroll, c.scroll);
        EXPECT_EQ(gBgScrollY, c.scrollY);
        EXPECT_EQ(gBgFrame, c.bgFrame);
    }
}

TEST(BattleScene, AVersusBoutFromTheCountdownThroughKeysToTheResult) {
    EnterBout(PANEL_NORMAL);
    // 148 frames finish the countdown. Each Tap moves its fighter one cell: player 1 right by 96
    // in x, player 2 down by 60 in y. Then 140 frames after player 1's knock-out reach the result,
    // with player 2 as the winner.
    RunFrames(148);
    ASSERT_EQ(gBattlePhase, PHASE_FIGHT);
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    EXPECT_EQ(gP1.gridX, 3);
    EXPECT_EQ(gP1.posX, 110 + 96);
    Tap(DX_INPUT_PAD1, PAD_INPUT_DOWN);
    EXPECT_EQ(gP2.gridY, 3);
    EXPECT_EQ(gP2.posY, 150 + 60);
    gP1.hp = 0;
    RunFrames(140);
    EXPECT_EQ(gScene, SCENE_RESULT);
    EXPECT_EQ(gP2.won, 1);
    EXPECT_EQ(gP1.won, 0);
}
