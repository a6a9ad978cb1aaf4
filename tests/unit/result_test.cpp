/*
 * Tests the screen shown after a bout ends: the outcome text's zoom, the bars and panels sliding
 * in, the menu's cursor and where each choice leads, the arcade variants, and the warning before
 * the boss. Each test begins with StartResult. It puts the shared globals into an ended battle and
 * lets UpdateFadeAndTransitions switch scenes, just as the real game loop does. Tests then advance
 * time with RunFrames, Hold and Tap, and read the fake kit's log of draws and sound plays.
 * StartResultMenu also waits until the slide has finished, which is the first point where the menu
 * reads input.
 */
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "screen_helpers.h"
#include "screens/arcade_vs.h"
#include "screens/result.h"
#include "services/assets.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"

namespace {

// The result screen as the end of a bout opens it, already faded in.
void StartResult(int p1Won, int p2Won, int arcade = 0, int stage = 0) {
    // Resetting first matters because the table-driven tests call this several times in one test,
    // and each case must start from fresh globals.
    ResetGame();
    gArcadeMode = arcade;
    gArcadeStage = stage;
    gP1.won = p1Won;
    gP2.won = p2Won;
    gP1.charId = CHAR_NINJA;
    gP2.charId = CHAR_SHIMA;
    // Player 2 is a computer only in arcade mode. Otherwise it is a pad side, so the cursor tests
    // can steer it from pad 1.
    gP2.controlType = gP2.selectedControlType = arcade == 1 ? CONTROL_CPU : CONTROL_PAD;
    // The bout's end hands over through the scene machine's own transition.
    gScene = SCENE_BATTLE;
    gBattlePhase = PHASE_END;
    gMenuCursor = 0;
    gBout.leaving = 1;  // the bout has faded out
    gBout.fade = 255;
    // With the battle in its end phase and its fade-out complete, this call makes the scene
    // machine's own switch to the result screen.
    UpdateFadeAndTransitions();
    // Dropping the screen's fade-in means the first frame that runs already draws the result
    // screen fully opaque.
    gFadeAlpha = 0;
}

// The third panel arriving is the last step of the slide. The menu cursor appears only after this,
// one frame later.
bool MenuOpen() { return gResultPanel3X == 0; }

void StartResultMenu(int p1Won, int p2Won, int arcade = 0, int stage = 0) {
    StartResult(p1Won, p2Won, arcade, stage);
    // RunUntil gives -1 if the condition is still false after its 600-frame limit, which fails
    // here.
    ASSERT_GE(RunUntil(MenuOpen), 0);
    // Clearing the log means later checks count only the sounds and draws made once the menu is
    // open.
    FakeClearCalls();
}

TEST(ResultZoom, OutcomeShrinksFastThenSlowThenSlidesAwayWithinFiftyFrames) {
    StartResult(1, 0);
    int frame = 0;
    int shiftStart = 0;
    double lastScale = 6.0;
    // Phase 1 is the zoom. The frame cap keeps a stuck phase from looping forever.
    while (gResultZoomPhase == 1 && frame < 100) {
        FakeClearCalls();
        RunFrames(1);
        ++frame;
        const std::vector<FakeCall> text = FakeDrawsOf(gImgResultText[0]);
        if (text.empty()) continue;  // the frame the phase ended
        ASSERT_EQ(text.size(), 1u);
        EXPECT_LT(text[0].scale, lastScale);
        EXPECT_EQ(text[0].y, 240);
        lastScale = text[0].scale;
        // The frame where the shift first becomes positive is where the slide and fade-out began.
        if (shiftStart == 0 && gResultZoomShift > 0) shiftStart = frame;
    }
    // Eleven fast steps (the tenth leaves the stored value just above 2.0),
    // then 0.01 steps from just above 1.7 until it is no longer above 1.5,
    // where the slide and fade-out begin.
    EXPECT_EQ(shiftStart, 32);
    EXPECT_LT(frame, 50);
    // 13 frames to fade out, and the phase ends in the frame after alpha 0.
    EXPECT_EQ(frame, shiftStart + 13);
    // The shift grows 15 per frame, counting the frame it started in. For example, shiftStart 32
    // and frame 45 give 15 × 14 = 210.
    EXPECT_EQ(gResultZoomShift, 15 * (frame - shiftStart + 1));
    EXPECT_EQ(gResultZoomAlpha, 0);
}

TEST(ResultZoom, FirstFramesStepByPointThree) {
    StartResult(0, 1);
    RunFrames(1);
    ASSERT_EQ(FakeDrawsOf(gImgResultText[1]).size(), 1u);
    // The zoom starts at 5.0, and a fast step of 0.3 leaves 4.7 stored after the first frame.
    EXPECT_DOUBLE_EQ(FakeDrawsOf(gImgResultText[1])[0].scale, 5.0);  // drawn before the step
    EXPECT_DOUBLE_EQ(gResultZoom, 4.7);
    EXPECT_EQ(FakeDrawsOf(gImgResultText[1])[0].blendParam, 255);
}

TEST(ResultSlide, BarsThenPanelsInTurnThenTheMenuOpens) {
    StartResult(1, 0);
    ASSERT_GE(RunUntil([] { return gResultZoomPhase == 0; }), 0);
    // The zoom phase ended in the last frame, which already ran one slide step.
    int slideFrames = 1;
    int topAt = 0, panel1At = 0, panel2At = 0, portraitAt = 0;
    while (!MenuOpen() && slideFrames < 100) {
        // Each marker keeps the first frame its element reached its resting place. The expected
        // values 6, 11, 16 and 21 show the elements arriving five frames apart.
        if (topAt == 0 && gResultTopX == 0) topAt = slideFrames;
        if (panel1At == 0 && gResultPanel1X == 0) panel1At = slideFrames;
        if (panel2At == 0 && gResultPanel2X == 0) panel2At = slideFrames;
        if (portraitAt == 0 && gResultPortraitX == 350) portraitAt = slideFrames;
        RunFrames(1);
        ++slideFrames;
    }
    EXPECT_EQ(topAt, 6);
    EXPECT_EQ(gResultBottomX, 0);
    EXPECT_EQ(panel1At, 11);
    EXPECT_EQ(panel2At, 16);
    EXPECT_EQ(slideFrames, 21);
    // The portrait lands at x 350 in the same frame as the first panel.
    EXPECT_EQ(portraitAt, 11);
    EXPECT_EQ(gResultBarsAlpha, 255);
    EXPECT_EQ(gResultPanel3Alpha, 120);  // still climbing when it arrives
    FakeClearCalls();
    RunFrames(1);
    // Item 0's cursor is drawn at 80,115. Item 1 sits at y 200, as the cursor test below shows.
    ASSERT_EQ(FakeDrawsOf(gImgResultCursor[0]).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgResultCursor[0])[0].x, 80);
    EXPECT_EQ(FakeDrawsOf(gImgResultCursor[0])[0].y, 115);
}

// cell indexes gImgResultText. A lone player 1 win gives 0, a lone player 2 win gives 1, and both
// flags set gives 2. A portrait appears only for a lone winner.
struct OutcomeCase {
    int p1Won, p2Won;
    int cell;      // -1: no outcome text
    int portrait;  // charId shown, -1: none
};

TEST(ResultOutcome, CellAndPortraitFollowTheWonFlags) {
    const OutcomeCase cases[] = {
        {1, 0, 0, CHAR_NINJA}, {0, 1, 1, CHAR_SHIMA}, {1, 1, 2, -1}, {0, 0, -1, -1},
    };
    for (const OutcomeCase& c : cases) {
        // The trace labels a failure with the two flags run together, for example "10".
        SCOPED_TRACE(testing::Message() << c.p1Won << c.p2Won);
        StartResult(c.p1Won, c.p2Won);
        // One frame in, the text is still in its zoom. Once the menu is open, it sits at 125,400
        // and the winner's portrait at 350,80.
        RunFrames(1);
        for (int cell = 0; cell < 3; ++cell) {
            EXPECT_EQ(FakeDrawsOf(gImgResultText[cell]).size(), cell == c.cell ? 1u : 0u);
        }
        ASSERT_GE(RunUntil(MenuOpen), 0);
        FakeClearCalls();
        RunFrames(1);
        for (int cell = 0; cell < 3; ++cell) {
            const std::vector<FakeCall> drawn = FakeDrawsOf(gImgResultText[cell]);
            ASSERT_EQ(drawn.size(), cell == c.cell ? 1u : 0u);
            if (!drawn.empty()) {
                EXPECT_EQ(drawn[0].x, 125);
                EXPECT_EQ(drawn[0].y, 400);
            }
        }
        for (int id : {CHAR_NINJA, CHAR_SHIMA}) {
            const std::vector<FakeCall> drawn = FakeDrawsOf(gImgResultChar[id]);
            ASSERT_EQ(drawn.size(), id == c.portrait ? 1u : 0u);
            if (!drawn.empty()) {
                EXPECT_EQ(drawn[0].x, 350);
                EXPECT_EQ(drawn[0].y, 80);
            }
        }
    }
}

// cursor is the item confirmed, and scene is where the game is once the fade-out has finished.
struct ConfirmCase {
    int arcade;
    int p1Won, p2Won;
    int cursor;
    const int* sound;  // the handle is known only once the sounds are loaded
    int scene;
};

TEST(ResultMenu, ConfirmSoundAndWhereEachItemLeads) {
    const ConfirmCase cases[] = {
        {0, 1, 0, 0, &gSndBattleStart, SCENE_BATTLE},
        {0, 0, 1, 1, &gSndDecide, SCENE_SELECT},
        {0, 1, 0, 2, &gSndDecide, SCENE_OPENING},
        {1, 0, 1, 0, &gSndDecide, SCENE_BATTLE},       // arcade loss: the same opponent again
        {1, 1, 0, 0, &gSndDecide, SCENE_ARCADE_VS},    // arcade win: the next stage
        {1, 1, 0, 1, &gSndDecide, SCENE_SELECT},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arcade << " " << c.cursor);
        StartResultMenu(c.p1Won, c.p2Won, c.arcade, c.arcade == 1 ? 2 : 0);
        gMenuCursor = c.cursor;
        // PAD_INPUT_10 is the confirm button in these tests.
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        EXPECT_EQ(gFadingOut, 1);
        EXPECT_EQ(FakePlayCount(*c.sound), 1);
        // Exactly one confirm sound plays. The battle-start sound is used only for the first item
        // outside arcade mode.
        EXPECT_EQ(FakePlayCount(gSndBattleStart) + FakePlayCount(gSndDecide), 1);
        FinishFadeOut();
        EXPECT_EQ(gScene, c.scene);
    }
}

// Up from item 0 wraps to item 2, and down from item 2 wraps back to 0. The keyboard drives player
// 1 and pad 1 drives player 2.
TEST(ResultMenu, CursorWrapsWithTheSidesOwnButtons) {
    StartResultMenu(1, 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_UP);
    EXPECT_EQ(gMenuCursor, 2);
    Tap(DX_INPUT_PAD1, PAD_INPUT_DOWN);  // player 2 on pad 1
    EXPECT_EQ(gMenuCursor, 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 1);
    EXPECT_EQ(gResultCursorY, 200);
    // Each of the three moves plays the select sound once.
    EXPECT_EQ(FakePlayCount(gSndSelect), 3);
    Tap(DX_INPUT_KEY, PAD_INPUT_UP | PAD_INPUT_DOWN);  // up wins
    EXPECT_EQ(gMenuCursor, 0);
}

// Holding confirm through the first 30 frames, during the zoom and slide, neither starts a fade
// nor plays a sound.
TEST(ResultMenu, NoInputBeforeThePanelsHaveArrived) {
    StartResult(1, 0);
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    RunFrames(30);
    EXPECT_EQ(gFadingOut, 0);
    EXPECT_EQ(FakePlayCount(gSndBattleStart), 0);
}

TEST(ResultMenu, AComputerSideNeverMovesTheCursor) {
    StartResultMenu(1, 0);
    gP2.controlType = CONTROL_CPU;
    // Even with cpuDown left set, the computer side's presses are not read by the menu.
    gP2.cpuDown = 1;  // a virtual press left over does not count here
    RunFrames(3);
    EXPECT_EQ(gMenuCursor, 0);
    Tap(DX_INPUT_PAD1, PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 0);
}

// With neither side under human control, the keyboard and pad 1 still steer: two downs take the
// cursor from 0 to 2.
TEST(ResultMenu, BothComputersAreSteeredFromTheKeyboardAndPadOne) {
    StartResultMenu(0, 1);
    gP1.controlType = CONTROL_CPU;
    gP2.controlType = CONTROL_CONFUSED;
    Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
    Tap(DX_INPUT_PAD1, PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 2);
    Tap(DX_INPUT_PAD1, PAD_INPUT_10);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(FakePlayCount(gSndDecide), 1);
}

// Confirm and down are held together. The confirm starts the fade-out, after which the down no
// longer moves the cursor, so item 0 leads back to battle.
TEST(ResultMenu, PlayerTwoCannotMoveTheCursorPlayerOneHasConfirmed) {
    StartResultMenu(1, 0);
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    Hold(DX_INPUT_PAD1, PAD_INPUT_DOWN);
    RunFrames(2);
    ReleaseAll();
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(gMenuCursor, 0);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
}

TEST(ResultMusic, ResultTunePlaysExceptDuringTheWarning) {
    StartResult(1, 0);
    RunFrames(1);
    EXPECT_EQ(CheckSoundMem(gBgmResult), 1);
    // The result tune is started in loop mode.
    EXPECT_EQ(FakeCallsOf(FakeOp::PlaySoundMem).back().value, DX_PLAYTYPE_LOOP);
}

// ---- arcade ----

TEST(ResultArcade, AfterTheBossOnlyTheTitleCanBeChosen) {
    // After beating the boss, the clear image replaces the menu panels and cursors. The cursor is
    // fixed on item 2, and moving it plays no sound. Confirming returns to the opening.
    StartResultMenu(1, 0, 1, ARCADE_BOSS_STAGE);
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgArcadeClear));
    EXPECT_FALSE(Drawn(gImgResult1Arcade));
    EXPECT_FALSE(Drawn(gImgResult2));
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(Drawn(gImgArcadeResultCursor[c]));
    Tap(DX_INPUT_KEY, PAD_INPUT_UP);
    EXPECT_EQ(gMenuCursor, 2);
    Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 2);
    EXPECT_EQ(FakePlayCount(gSndSelect), 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    EXPECT_EQ(FakePlayCount(gSndDecide), 1);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_OPENING);
}

TEST(ResultArcade, LastResultTextBlinks30FramesOf60) {
    StartResultMenu(1, 0, 1, ARCADE_BOSS_STAGE);
    // With the counter reset, the text shows in frames 1 to 30 and 61 to 90 and is hidden in the
    // rest.
    gClearBlink = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        FakeClearCalls();
        RunFrames(1);
        EXPECT_EQ(Drawn(gImgLastResultText), (frame - 1) % 60 < 30) << frame;
    }
}

// Losing to the boss keeps the normal menu. Item 0 replays the same bout, so player 2 stays the
// same character.
TEST(ResultArcade, LosingToTheBossLeavesTheMenuFree) {
    StartResultMenu(0, 1, 1, ARCADE_BOSS_STAGE);
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgResult1Normal));
    EXPECT_FALSE(Drawn(gImgArcadeClear));
    Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 1);
    Tap(DX_INPUT_KEY, PAD_INPUT_UP);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gP2.charId, CHAR_SHIMA);
}

TEST(ResultArcade, ArcadeWinUsesTheArcadePanelAndCursor) {
    // A win at a stage other than the boss stage uses the arcade panel and the arcade cursor.
    StartResultMenu(1, 0, 1, 3);
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgResult1Arcade));
    EXPECT_TRUE(Drawn(gImgArcadeResultCursor[0]));
    EXPECT_FALSE(Drawn(gImgResultCursor[0]));
}

TEST(BossWarning, WinningStageFiveWarnsFor90FramesThenFadesToTheBoss) {
    StartResultMenu(1, 0, 1, ARCADE_BOSS_STAGE - 1);
    for (int i = 0; i < 5; ++i) gArcadeOpponents[i] = i;
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    // Confirming the first item after a stage-five win starts the warning instead of a fade-out.
    // The warning plays the stormed sound and sets a 90-frame timer.
    RunFrames(2);
    ReleaseAll();
    ASSERT_EQ(gArcadeWarning, 1);
    EXPECT_EQ(gFadingOut, 0);
    EXPECT_EQ(FakePlayCount(gSndBossStormed), 1);
    EXPECT_EQ(gWarningTimer, 90);
    int frames = 0;
    // Every warning frame keeps the result tune stopped and draws the warning. The fade-out with
    // the battle-start sound begins once the 90 frames have run out.
    while (gFadingOut == 0 && frames < 200) {
        FakeClearCalls();
        RunFrames(1);
        ++frames;
        ASSERT_EQ(CheckSoundMem(gBgmResult), 0);
        ASSERT_TRUE(Drawn(gImgWarning1[0]));
    }
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(FakePlayCount(gSndBattleStart), 1);
    // Input is not read during the warning: a confirm cannot restart it.
    Tap(DX_INPUT_KEY, PAD_INPUT_10 | PAD_INPUT_DOWN);
    EXPECT_EQ(gMenuCursor, 0);
    FinishFadeOut();
    EXPECT_EQ(FakePlayCount(gSndBattleStart), 1);
    EXPECT_EQ(FakePlayCount(gSndBossStormed), 0);  // since the last frame of the warning
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    // The stage advances to the boss, player 2 becomes the boss, and the warning flag is cleared.
    EXPECT_EQ(gArcadeStage, ARCADE_BOSS_STAGE);
    EXPECT_EQ(gP2.charId, CHAR_BOSS);
    EXPECT_EQ(gArcadeWarning, 0);
}

TEST(BossWarning, BandsScrollAndTheLineBlinks) {
    StartResultMenu(1, 0, 1, ARCADE_BOSS_STAGE - 1);
    // The warning is started directly, without going through the confirm.
    StartBossWarning();
    FakeClearCalls();
    RunFrames(1);
    // Drawn before this frame's step: scroll 0, bands still clear.
    const std::vector<FakeCall> bands = FakeDrawsOf(gImgWarning2);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0].x, 0);
    EXPECT_EQ(bands[1].x, 640);
    EXPECT_EQ(bands[2].y, 303);
    EXPECT_EQ(bands[3].x, -640);
    // After the first step, the scroll is 3, the bands' alpha is 40 and the blink's alpha is 10.
    EXPECT_EQ(gWarningScroll, 3);
    EXPECT_EQ(gWarningBandsAlpha, 40);
    EXPECT_EQ(gWarningBlinkAlpha, 10);
    RunFrames(25);
    // After 25 more frames the blink reaches 255 and turns to falling, and the bands are fully
    // opaque.
    EXPECT_EQ(gWarningBlinkAlpha, 255);
    EXPECT_EQ(gWarningBlinkRising, 0);
    EXPECT_EQ(gWarningBandsAlpha, 255);
    RunFrames(26);
    // After another 26 frames the blink is back at 0 and rising again.
    EXPECT_EQ(gWarningBlinkAlpha, 0);
    EXPECT_EQ(gWarningBlinkRising, 1);
    bool box = false;
    FakeClearCalls();
    RunFrames(1);
    // Each frame the warning dims the whole 640×480 screen with a black box at alpha 127.
    for (const FakeCall& c : FakeCallsOf(FakeOp::DrawBox))
        box |= c.x2 == 640 && c.y2 == 480 && c.blendParam == 127 && c.color == ColorBlack;
    EXPECT_TRUE(box);
    gWarningScroll = 639;
    RunFrames(1);
    // 639 plus a step of 3 passes the 640 width, and the scroll comes back as 0, not 2.
    EXPECT_EQ(gWarningScroll, 0);
}

TEST(BossWarning, ADoubleKnockOutAtStageFiveReplaysTheStageWithoutAWarning) {
    // Both won flags set at stage five means no warning: confirming replays the battle, and the
    // stage is unchanged.
    StartResultMenu(1, 1, 1, ARCADE_BOSS_STAGE - 1);
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    EXPECT_EQ(gArcadeWarning, 0);
    EXPECT_EQ(gFadingOut, 1);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gArcadeStage, ARCADE_BOSS_STAGE - 1);
}

TEST(BossWarning, OtherItemsAtStageFiveDoNotWarn) {
    StartResultMenu(1, 0, 1, ARCADE_BOSS_STAGE - 1);
    // Only the first item warns. Item 1 goes straight to a fade-out.
    gMenuCursor = 1;
    Tap(DX_INPUT_KEY, PAD_INPUT_10);
    EXPECT_EQ(gArcadeWarning, 0);
    EXPECT_EQ(gFadingOut, 1);
}

}  // namespace
