/*
 * Tests the arcade versus screen and the screen flow that leads to it, stepping the game one frame
 * at a time through the helpers' fake input, fake draw and sound log, and scripted random numbers.
 * StartVersus builds the screen directly from global game state. The ArcadeVersus tests use it to
 * check the emblem and portrait animation, the blinking prompt, the opponent row, the choice of
 * music and which presses start the bout. The ScreenFlow tests instead walk from the title through
 * selection with taps and holds. Between presses they wait on panel positions and sounds, so each
 * press arrives when the screen reads it. Each test resets the game first, either directly or
 * through StartVersus.
 */
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "screen_helpers.h"
#include "screens/arcade_vs.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/assets.h"

namespace {

// The versus screen of one arcade stage, already faded in.
void StartVersus(int stage, int p1Type = CONTROL_KEYBOARD) {
    // Clears state left by an earlier test. The arcade globals below must be set before
    // EnterArcadeVersus, which reads them.
    ResetGame();
    gArcadeMode = 1;
    gArcadeStage = stage;
    // met is the opponent faced at each of stages 1 to 6. The loop fills gArcadeOpponents only for
    // stages already passed, so stage 3 fills indices 0 and 1, and the current opponent goes to
    // gP2.charId. OpponentRowListsEveryStageSoFar checks that the screen then records that
    // opponent at index stage - 1.
    const int met[6] = {4, 9, 0, 13, 7, CHAR_BOSS};
    for (int i = 0; i < stage - 1; ++i) gArcadeOpponents[i] = met[i];
    gP1.charId = CHAR_SOUHA;
    gP1.controlType = gP1.selectedControlType = p1Type;
    gP2.charId = met[stage - 1];
    gP2.controlType = gP2.selectedControlType = CONTROL_CPU;
    EnterArcadeVersus();
    // Zeroing the fade skips the fade-in, so the first RunFrames already advances the screen's
    // animation.
    gFadeAlpha = 0;
}

TEST(ArcadeVersus, EmblemShrinksToOneInEightFramesAndPortraitsArriveInNine) {
    StartVersus(1);
    // Twelve frames cover the eight-frame shrink, the frame the portraits land on, and three more
    // frames that show both staying put.
    double scales[12];
    for (int frame = 0; frame < 12; ++frame) {
        FakeClearCalls();
        RunFrames(1);
        const std::vector<FakeCall> vs = FakeDrawsOf(gImgArcadeVs);
        ASSERT_EQ(vs.size(), 1u);
        EXPECT_EQ(vs[0].x, 320);
        EXPECT_EQ(vs[0].y, 240);
        scales[frame] = vs[0].scale;
        // Index 8 is the ninth RunFrames call. It is the first frame with the portraits at rest;
        // before it they are still sliding in from outside.
        if (frame == 8) {
            EXPECT_EQ(gVsP1X, 10);
            EXPECT_EQ(gVsP2X, 370);
        } else if (frame < 8) {
            EXPECT_LT(gVsP1X, 10);
            EXPECT_GT(gVsP2X, 370);
        }
    }
    // The scale drops 0.5 per frame: 5.0 at index 0, then 5.0 - 7 × 0.5 = 1.5 at index 7, and 1.0
    // from index 8 on.
    EXPECT_DOUBLE_EQ(scales[0], 5.0);  // drawn before the step
    EXPECT_DOUBLE_EQ(scales[7], 1.5);
    EXPECT_DOUBLE_EQ(scales[8], 1.0);
    EXPECT_DOUBLE_EQ(scales[11], 1.0);
    // FakeClearCalls runs at the top of each loop pass, so only the last frame's draws are left.
    // That gives exactly one portrait draw, at its resting place.
    const std::vector<FakeCall> p1 = FakeDrawsOf(gImgResultChar[CHAR_SOUHA]);
    ASSERT_EQ(p1.size(), 1u);
    EXPECT_EQ(p1[0].x, 10);
    EXPECT_EQ(p1[0].y, 110);
}

TEST(ArcadeVersus, ButtonPromptShows30FramesOf60) {
    StartVersus(2);
    // Resetting the blink counter lines the 60-frame cycle up with this loop. Frames 1 to 30 show
    // the prompt and 31 to 60 hide it. Frame 61 gives (61 - 1) % 60 = 0, so it is shown again.
    gVsBlink = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        FakeClearCalls();
        RunFrames(1);
        EXPECT_EQ(Drawn(gImgPressButton), (frame - 1) % 60 < 30) << frame;
    }
}

TEST(ArcadeVersus, OpponentRowListsEveryStageSoFar) {
    // Icons sit on row y = 10 from x = 345, 30 pixels apart. A draw at x = 405 is index (405 -
    // 345) / 30 = 2, the third stage's opponent. Draws off that row are skipped.
    for (int stage = 1; stage <= ARCADE_BOSS_STAGE; ++stage) {
        SCOPED_TRACE(stage);
        StartVersus(stage);
        RunFrames(1);
        const int met[6] = {4, 9, 0, 13, 7, CHAR_BOSS};
        int icons = 0;
        for (const FakeCall& c : FakeCallsOf(FakeOp::DrawGraph)) {
            if (c.y != 10 || c.x < 345) continue;
            const int i = (c.x - 345) / 30;
            // Checking the index before met[i] keeps the lookup in range, and it shows no icon is
            // drawn past the current stage.
            ASSERT_LT(i, stage);
            EXPECT_EQ(c.handle, gImgArcadeCharName[met[i]]);
            ++icons;
        }
        EXPECT_EQ(icons, stage);
        ASSERT_EQ(FakeDrawsOf(gImgStageNumber[stage - 1]).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgStageNumber[stage - 1])[0].x, 90);
        EXPECT_EQ(gArcadeOpponents[stage - 1], met[stage - 1]);
    }
}

TEST(ArcadeVersus, MusicIsTheBossTuneOnlyAtStageSix) {
    for (int stage : {1, 5, 6}) {
        StartVersus(stage);
        // Two frames give the screen a second pass at starting the tune. A play count of 1 shows
        // it does not restart a tune that is already playing.
        RunFrames(2);
        const int tune = stage == ARCADE_BOSS_STAGE ? gBgmBossArcade : gBgmArcade;
        const int other = stage == ARCADE_BOSS_STAGE ? gBgmArcade : gBgmBossArcade;
        EXPECT_EQ(CheckSoundMem(tune), 1);
        EXPECT_EQ(CheckSoundMem(other), 0);
        EXPECT_EQ(FakePlayCount(tune), 1);  // not restarted while it plays
    }
}

// One confirm attempt: player 1's control type, the source and bits tapped, and whether that tap
// should start the fade-out and the start sound.
struct ConfirmCase {
    int p1Type;
    int source;
    int bits;
    bool confirms;
};

TEST(ArcadeVersus, OnlyPlayerOnesConfirmStartsTheBout) {
    // A keyboard player 1 confirms only with PAD_INPUT_10 from the keyboard, and a pad player 1
    // only with PAD_INPUT_2 from pad 1. The same bits from the other device, or from pad 2, are
    // ignored.
    const ConfirmCase cases[] = {
        {CONTROL_KEYBOARD, DX_INPUT_KEY, PAD_INPUT_10, true},
        {CONTROL_KEYBOARD, DX_INPUT_KEY, PAD_INPUT_3, false},   // C key is the shot, not a confirm here
        {CONTROL_KEYBOARD, DX_INPUT_PAD1, PAD_INPUT_2, false},
        {CONTROL_PAD, DX_INPUT_PAD1, PAD_INPUT_2, true},
        {CONTROL_PAD, DX_INPUT_KEY, PAD_INPUT_10, false},
        {CONTROL_PAD, DX_INPUT_PAD2, PAD_INPUT_2, false},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1Type << " " << c.source << " " << c.bits);
        StartVersus(3, c.p1Type);
        Tap(c.source, c.bits);
        RunFrames(1);
        EXPECT_EQ(gFadingOut, c.confirms ? 1 : 0);
        EXPECT_EQ(FakePlayCount(gSndBattleStart), c.confirms ? 1 : 0);
        if (!c.confirms) continue;
        // The scripted 4 is drawn when the fade-out ends, and the checks below show it becomes
        // both the stage kind and the background kind.
        FakeScriptRand({4});
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_BATTLE);
        EXPECT_EQ(gStageKind, 4);
        EXPECT_EQ(gBackgroundKind, 4);
    }
}

TEST(ArcadeVersus, WaitsForPlayerOneWithoutATimeLimit) {
    StartVersus(1);
    RunFrames(2000);
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gFadingOut, 0);
}

TEST(ArcadeVersus, ConfirmHeldThroughTheFadeInPassesAtOnce) {
    StartVersus(6);
    // Restoring full fade makes the held key span the whole fade-in, which shows a press held
    // through the fade is read as soon as it ends.
    gFadeAlpha = 255;
    Hold(DX_INPUT_KEY, PAD_INPUT_10);
    const int frames = RunUntil([] { return gFadingOut == 1; });
    EXPECT_EQ(frames, 14);  // 13 frames of fade-in, the read, then the confirm
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
    // The stage-6 opponent in StartVersus is CHAR_BOSS. The bout starts with isBoss set and stage
    // kind 0, with no random draw scripted.
    EXPECT_EQ(gP2.isBoss, 1);
    EXPECT_EQ(gStageKind, 0);
}

// ---- whole flows through the frame pass ----

// From the title's PRESS START to a versus bout on the chosen stage, with
// real keys only: player 1 keyboard, player 2 pad 1.
struct StageFlowCase {
    // stageChoice is the number of right presses on the stage cursor. Choices 0, 3 and 5 give the
    // same stage and background with no draws. Choice 6 keeps stage 6 and draws background 2.
    // Choice 7 draws 4 for both.
    int stageChoice;
    std::vector<int> rand;  // draws after the screen: backgrounds / random stage
    int stageKind;
    int background;
};

// Runs frames until neither the decide sound nor the select sound is playing. The flow tests call
// it between some presses.
void WaitForSounds() { RunUntil([] { return CheckSoundMem(gSndDecide) == 0 && CheckSoundMem(gSndSelect) == 0; }); }

TEST(ScreenFlow, TitleToAVersusBoutOnTheChosenStage) {
    const StageFlowCase cases[] = {
        {0, {}, 0, 0}, {3, {}, 3, 3}, {5, {}, 5, 5}, {6, {2}, 6, 2}, {7, {4}, 4, 4},
    };
    for (const StageFlowCase& c : cases) {
        SCOPED_TRACE(c.stageChoice);
        ResetGame();
        gScene = SCENE_OPENING;
        // Setting the timer to OPENING_FRAMES lets the opening finish. The wait then runs until
        // the title has fully faded in.
        gOpeningTimer = OPENING_FRAMES;
        RunUntil([] { return gScene == SCENE_TITLE && gFadeAlpha == 0; });
        Tap(DX_INPUT_KEY, PAD_INPUT_3);  // PRESS START
        WaitForSounds();
        // One down press from the first title entry selects versus. An untouched cursor picks
        // arcade, as ArcadePickLeadsToTheFirstVersusScreen shows.
        Tap(DX_INPUT_KEY, PAD_INPUT_DOWN);  // versus
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        FinishFadeOut();
        ASSERT_EQ(gScene, SCENE_SELECT);
        ASSERT_EQ(gArcadeMode, 0);
        // Waits for the control panel to finish fading in and sliding into place.
        RunUntil([] { return gSelectPanelAlpha == 255 && gCtrlPanelX1 == 0 && gCtrlPanelY1 == 0; });
        WaitForSounds();
        Tap(DX_INPUT_KEY, PAD_INPUT_10);  // player 1: keyboard
        WaitForSounds();
        // A right press moves player 2's control from its default to pad before the second
        // confirm, as the later controlType checks show.
        Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);  // player 2: pad
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        ASSERT_EQ(gSelectStep, SELECT_CHARACTERS);
        RunUntil([] { return gSelectPanelAlpha == 0; });
        // Player 1 from (70, 330) right to the 双刃 slot (362..438 x 272..332).
        Hold(DX_INPUT_KEY, PAD_INPUT_RIGHT);
        RunUntil([] { return gP1.cursorX >= 370; });
        ReleaseAll();
        // The extra frame after release lets the hovered slot become charId before the check and
        // the confirm.
        RunFrames(1);
        ASSERT_EQ(gP1.charId, CHAR_SOUHA);
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        // Player 2 from (514, 330) up, then left to the 竹風 slot (362..438 x 80..140).
        Hold(DX_INPUT_PAD1, PAD_INPUT_UP);
        RunUntil([] { return gP2.cursorY <= 130; });
        Hold(DX_INPUT_PAD1, PAD_INPUT_LEFT);
        RunUntil([] { return gP2.cursorX <= 430; });
        ReleaseAll();
        RunFrames(1);
        ASSERT_EQ(gP2.charId, CHAR_CHIKUFUU);
        Tap(DX_INPUT_PAD1, PAD_INPUT_2);
        ASSERT_EQ(gSelectStep, SELECT_STAGE);
        RunUntil([] { return gSelectPanelAlpha == 255 && gStagePanelX1 == 0 && gStagePanelY1 == 0; });
        // Player 2 moves the stage cursor from pad 1, while player 1 confirms from the keyboard.
        for (int i = 0; i < c.stageChoice; ++i) Tap(DX_INPUT_PAD1, PAD_INPUT_RIGHT);
        ASSERT_EQ(gStageCursor, c.stageChoice);
        Tap(DX_INPUT_KEY, PAD_INPUT_10);
        ASSERT_EQ(gSelectStep, SELECT_DONE);
        ASSERT_EQ(gFadingOut, 1);
        FakeScriptRand(c.rand);
        FakeClearCalls();
        RunFrames(1);
        EXPECT_EQ(FakeCallsOf(FakeOp::DrawBox).back().color, ColorWhite);  // into a bout through white
        FinishFadeOut();
        EXPECT_EQ(gScene, SCENE_BATTLE);
        EXPECT_EQ(gStageKind, c.stageKind);
        EXPECT_EQ(gBackgroundKind, c.background);
        EXPECT_EQ(gP1.charId, CHAR_SOUHA);
        EXPECT_EQ(gP2.charId, CHAR_CHIKUFUU);
        EXPECT_EQ(gP1.controlType, CONTROL_KEYBOARD);
        EXPECT_EQ(gP2.controlType, CONTROL_PAD);
        EXPECT_EQ(gP2.selectedControlType, CONTROL_PAD);
        EXPECT_EQ(gSelectStep, SELECT_DONE);  // set-up leaves the selection screen's state to the screen
    }
}

TEST(ScreenFlow, ArcadePickLeadsToTheFirstVersusScreen) {
    ResetGame();
    gScene = SCENE_TITLE;
    gFadeAlpha = 0;
    // Opening the menu directly skips the PRESS START step. Confirming with the cursor untouched
    // picks arcade.
    gTitleMenuOpen = 1;
    Tap(DX_INPUT_PAD1, PAD_INPUT_2);  // arcade, on pad 1
    FinishFadeOut();
    ASSERT_EQ(gScene, SCENE_SELECT);
    ASSERT_EQ(gArcadeMode, 1);
    RunUntil([] { return gSelectPanelAlpha == 255 && gCtrlPanelX1 == 0 && gCtrlPanelY1 == 0; });
    WaitForSounds();
    // In arcade mode player 2 is set to CPU, and pad 1 steers player 1's control choice.
    Tap(DX_INPUT_PAD1, PAD_INPUT_RIGHT);  // pad
    EXPECT_EQ(gP1.controlType, CONTROL_PAD);
    Tap(DX_INPUT_PAD1, PAD_INPUT_2);
    ASSERT_EQ(gSelectStep, SELECT_CHARACTERS);
    EXPECT_EQ(gP2.controlType, CONTROL_CPU);
    RunUntil([] { return gSelectPanelAlpha == 0; });
    Hold(DX_INPUT_PAD1, PAD_INPUT_RIGHT);
    // Holding right from the starting cursor until x reaches 210 lands on the CHAR_FUSOU slot.
    RunUntil([] { return gP1.cursorX >= 210; });
    ReleaseAll();
    RunFrames(1);
    ASSERT_EQ(gP1.charId, CHAR_FUSOU);
    // The draw is scripted before the final confirm. The checks below show it becomes the first
    // opponent, stored both in gP2.charId and in gArcadeOpponents[0].
    FakeScriptRand({12});
    Tap(DX_INPUT_PAD1, PAD_INPUT_2);
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_EQ(FakeCallsOf(FakeOp::DrawBox).back().color, ColorBlack);  // the arcade leaves through black
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gArcadeStage, 1);
    EXPECT_EQ(gP2.charId, 12);
    EXPECT_EQ(gArcadeOpponents[0], 12);
    EXPECT_EQ(gArcadeDifficulty, 2);
    // One more frame so the versus screen draws both portraits and the opponent's name.
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgResultChar[CHAR_FUSOU]));
    EXPECT_TRUE(Drawn(gImgResultChar[12]));
    EXPECT_TRUE(Drawn(gImgArcadeCharName[12]));
}

}  // namespace
