/*
 * Drives the selection screen frame by frame through fake input, sound and drawing services, then
 * checks its state globals and the calls it recorded. The helpers build on each other: OpenSelect
 * fades the screen in, ReachCharacters confirms the control types, and ReachStage settles both
 * characters. Each helper ends by clearing the call log, so a test counts only its own sounds and
 * draws. Tests often set globals such as gSelectStep, cursors or control types directly, run
 * frames, and compare gP1, gP2, the panel geometry and the recorded calls. The groups cover
 * control types, texts, the character grid, computer sides, the stage, training, arcade, the
 * intro, drawing and a seeded random walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "bout/battle_state.h"
#include "fuzz_settings.h"
#include "screen_helpers.h"
#include "screens/arcade_vs.h"
#include "screens/select.h"
#include "screens/select_texts.h"
#include "services/assets.h"
#include "services/input.h"
#include "bout/training.h"

namespace {

// The keyboard and pad read-outs share one bit layout, but confirm and cancel use different bits
// per source; SideConfirm picks the confirm bit from the side's control type.
constexpr int kSpace = PAD_INPUT_10;   // keyboard confirm
constexpr int kEsc = PAD_INPUT_9;      // keyboard cancel
constexpr int kCircle = PAD_INPUT_2;   // pad confirm (button C)
constexpr int kCross = PAD_INPUT_3;    // pad cancel (button B)

// A panel counts as open only when it is fully opaque and its top-left corner has reached the
// origin; the intro and stage tests show that corner starting at 320,237 while the panel is shut.
bool ControlPanelOpen() { return gSelectPanelAlpha == 255 && gCtrlPanelX1 == 0 && gCtrlPanelY1 == 0; }
bool StagePanelOpen() { return gSelectPanelAlpha == 255 && gStagePanelX1 == 0 && gStagePanelY1 == 0; }

// The selection screen faded in with its control-type panel open. Effects
// last two frames, so a held confirm may fire again soon.
void OpenSelect(int arcade) {
    // Starts from ResetGame, so loops over cases can call this once per case without state from
    // the previous case.
    ResetGame();
    FakeSetSoundFrames(2);
    EnterSelectScreen();
    // The mode is set after entering the screen; 1 gives the arcade layout, 0 versus.
    gArcadeMode = arcade;
    // The intro holds still while gFadeAlpha is non-zero, as NothingMovesWhileTheScreenFadesIn
    // checks, so the fade is skipped to let the panel open.
    gFadeAlpha = 0;
    // A negative RunUntil result means the panel did not open within its frame limit.
    ASSERT_GE(RunUntil(ControlPanelOpen), 0);
}

// Taps Space on the keyboard read-out, then runs one more frame before the caller checks
// gSelectStep.
void MenuConfirm() {
    Tap(DX_INPUT_KEY, kSpace);
    RunFrames(1);
}

// Through the control-type steps into the character step, its input open.
void ReachCharacters(int p1Type, int p2Type, int arcade) {
    OpenSelect(arcade);
    gP1.controlType = p1Type;
    MenuConfirm();
    // Arcade has no player-2 control step, so a single confirm reaches the characters; versus
    // needs a second confirm after player 2's type is set.
    if (arcade == 0) {
        ASSERT_EQ(gSelectStep, SELECT_P2_CONTROL);
        gP2.controlType = p2Type;
        MenuConfirm();
    }
    ASSERT_EQ(gSelectStep, SELECT_CHARACTERS);
    // The character step is used only after the control panel has faded to alpha 0.
    ASSERT_GE(RunUntil([] { return gSelectPanelAlpha == 0; }), 0);
    // With the log cleared here, later counts cover only the test's own actions; for example the
    // versus test expects exactly two decide sounds, one per side.
    FakeClearCalls();
}

// Top-left corner inside a character slot (column 0..2, row 0..4).
void PointAtSlot(Fighter& f, int column, int row) {
    // Slot origins are 80 apart in x from 202 and 64 apart in y from 80, so column 2, row 4 puts
    // the cursor at 372,346.
    const int xs[3] = {202, 282, 362};
    const int ys[5] = {80, 144, 208, 272, 336};
    f.cursorX = xs[column] + 10;
    f.cursorY = ys[row] + 10;
}

// A side's own confirm: Space on the keyboard, circle on a pad.
void SideConfirm(const Fighter& f) {
    // Any padType other than DX_INPUT_PAD2 taps pad 1, so two pad sides confirm separately only
    // when one holds pad 2.
    if (f.controlType == CONTROL_KEYBOARD) Tap(DX_INPUT_KEY, kSpace);
    else Tap(f.padType == DX_INPUT_PAD2 ? DX_INPUT_PAD2 : DX_INPUT_PAD1, kCircle);
}

// Versus, player 1 on the keyboard and player 2 on pad 1, both decided.
void ReachStage() {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    PointAtSlot(gP1, 0, 0);
    PointAtSlot(gP2, 2, 4);
    // One frame lets each side's hover register its slot before the confirms.
    RunFrames(1);
    SideConfirm(gP1);
    SideConfirm(gP2);
    // Once both sides are decided the step moves straight to SELECT_STAGE, and the stage panel
    // then grows open over several frames.
    ASSERT_EQ(gSelectStep, SELECT_STAGE);
    ASSERT_GE(RunUntil(StagePanelOpen), 0);
    FakeClearCalls();
}

// ---- control types ----

struct ControlCase {
    // arcade is the mode flag; step is 0 for player 1's control step and 1 for player 2's; start
    // is the type before the press; pressed holds the pad-1 bits; type is the expected result.
    int arcade;
    int step;
    int start;
    int pressed;
    int type;
};

// Versus offers three types and arcade two, so left from 0 gives 2 in versus but 1 in arcade. Left
// and right pressed together from 1 end at 0.
TEST(SelectControlTypes, LeftAndRightWrapOverTheModesChoices) {
    const ControlCase cases[] = {
        {0, 0, 0, PAD_INPUT_LEFT, 2},  {0, 0, 2, PAD_INPUT_RIGHT, 0}, {0, 0, 1, PAD_INPUT_RIGHT, 2},
        {0, 0, 1, PAD_INPUT_LEFT | PAD_INPUT_RIGHT, 0},
        {0, 1, 0, PAD_INPUT_LEFT, 2},  {0, 1, 2, PAD_INPUT_RIGHT, 0},
        {1, 0, 0, PAD_INPUT_LEFT, 1},  {1, 0, 1, PAD_INPUT_RIGHT, 0}, {1, 0, 0, PAD_INPUT_RIGHT, 1},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arcade << " " << c.step << " " << c.start << " " << c.pressed);
        OpenSelect(c.arcade);
        gSelectStep = c.step;
        // Step 1 edits player 2, so the check reads the side that the step belongs to.
        Fighter& side = c.step == 1 ? gP2 : gP1;
        side.controlType = c.start;
        FakeClearCalls();
        // Held, not tapped, so the later check shows the move fires once per press.
        Hold(DX_INPUT_PAD1, c.pressed);
        RunFrames(1);
        EXPECT_EQ(side.controlType, c.type);
        EXPECT_EQ(FakePlayCount(gSndSelect), 1);
        RunFrames(3);  // held: no repeat
        EXPECT_EQ(side.controlType, c.type);
        // The mark sits under the chosen type, 120 apart from 160 in versus and 200 apart from 180
        // in arcade; arcade type 1 gives 380 and versus type 2 gives 400.
        const int markX = c.arcade == 1 ? c.type * 200 + 180 : c.type * 120 + 160;
        EXPECT_EQ(side.cursorX, markX);
        EXPECT_EQ(side.cursorY, 175);
    }
}

// Player 2 may not take the keyboard while player 1 holds it (the default); the refusal plays the
// NG sound and keeps the step.
TEST(SelectControlTypes, KeyboardForBothSidesIsRefusedWithTheNgSound) {
    OpenSelect(0);
    // Sounds last 30 frames here so the NG repeat can be timed against a sound's end.
    FakeSetSoundFrames(30);
    MenuConfirm();
    ASSERT_EQ(gSelectStep, SELECT_P2_CONTROL);
    RunFrames(30);  // the decide sound ends
    FakeClearCalls();
    // With Space held, the first NG plays at the press and the next only once that 30-frame sound
    // has ended, which the single extra frame below shows.
    Hold(DX_INPUT_KEY, kSpace);
    RunFrames(30);
    EXPECT_EQ(gSelectStep, SELECT_P2_CONTROL);
    EXPECT_EQ(FakePlayCount(gSndNg), 1);  // not again while it plays
    EXPECT_EQ(FakePlayCount(gSndDecide), 0);
    RunFrames(1);
    EXPECT_EQ(FakePlayCount(gSndNg), 2);
    ReleaseAll();
    RunFrames(30);
    // Right moves player 2 from the keyboard to the pad; with player 1 on the keyboard, player 2
    // is given pad 1.
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    EXPECT_EQ(gP2.controlType, CONTROL_PAD);
    MenuConfirm();
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    EXPECT_EQ(gP2.selectedControlType, CONTROL_PAD);
    EXPECT_EQ(gP2.padType, DX_INPUT_PAD1);
}

// In both modes the pointers start at 70,330 and 514,330 and difficulty resets to 2. Arcade forces
// player 2 to the computer whatever was passed, and selectedControlType records the confirmed
// types.
TEST(SelectControlTypes, EnteringTheCharacterStepPlacesBothPointers) {
    for (int arcade : {0, 1}) {
        ReachCharacters(CONTROL_PAD, CONTROL_KEYBOARD, arcade);
        EXPECT_EQ(gP1.cursorX, 70);
        EXPECT_EQ(gP1.cursorY, 330);
        EXPECT_EQ(gP2.cursorX, 514);
        EXPECT_EQ(gP2.cursorY, 330);
        EXPECT_EQ(gArcadeDifficulty, 2);
        EXPECT_EQ(gP2.controlType, arcade == 1 ? CONTROL_CPU : CONTROL_KEYBOARD);
        EXPECT_EQ(gP1.selectedControlType, gP1.controlType);
        EXPECT_EQ(gP2.selectedControlType, gP2.controlType);
    }
}

TEST(SelectControlTypes, CancelStepsBackAndLeavesForTheTitleFromStepZero) {
    OpenSelect(0);
    MenuConfirm();
    ASSERT_EQ(gSelectStep, SELECT_P2_CONTROL);
    // Cross on pad 1 cancels in the control steps, taking player 2's step back to player 1's.
    Tap(DX_INPUT_PAD1, kCross);
    RunFrames(1);
    EXPECT_EQ(gSelectStep, SELECT_P1_CONTROL);
    gP1.controlType = CONTROL_CPU;
    // Esc at player 1's step starts the fade to the opening without changing the step and closes
    // the panel; after the fade, player 1's type reads keyboard even though it was set to CPU just
    // before.
    Tap(DX_INPUT_KEY, kEsc);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(gSelectStep, SELECT_P1_CONTROL);
    EXPECT_EQ(gSelectPanelShown, 0);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_OPENING);
    EXPECT_EQ(gP1.controlType, CONTROL_KEYBOARD);
}

// Space and Esc pressed in the same frame: the confirm that moved on takes
// the frame, so no step is left with its panel closing and no input open.
TEST(SelectControlTypes, ConfirmAndCancelTogetherNeverStrandTheScreen) {
    // Player 1 on a pad and, in versus, player 2 left at its default keyboard makes the final
    // confirm valid, so the combined press must land in the character step.
    for (int arcade : {0, 1}) {
        SCOPED_TRACE(arcade);
        OpenSelect(arcade);
        gP1.controlType = CONTROL_PAD;
        if (arcade == 0) {
            MenuConfirm();
            ASSERT_EQ(gSelectStep, SELECT_P2_CONTROL);
        }
        Hold(DX_INPUT_KEY, kSpace | kEsc);
        RunFrames(1);
        ReleaseAll();
        EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
        EXPECT_EQ(gSelectPanelShown, 0);
        // No cancel sound shows the cancel bit was dropped in the frame the confirm won.
        EXPECT_EQ(FakePlayCount(gSndCancel), 0);
        ASSERT_GE(RunUntil([] { return gSelectPanelAlpha == 0; }), 0);
        PointAtSlot(gP1, 0, 0);
        RunFrames(1);
        // Player 1 on a pad confirms with circle on pad 1, proving the character step takes input
        // after the combined press.
        Tap(DX_INPUT_PAD1, kCircle);
        EXPECT_EQ(gP1.decided, 1);
    }
}

// Held together for long, confirm and cancel take turns as their sounds end;
// every step they pass through keeps its panel.
TEST(SelectControlTypes, ConfirmAndCancelHeldTogetherTakeTurns) {
    OpenSelect(0);
    gP1.controlType = CONTROL_PAD;
    Hold(DX_INPUT_KEY, kSpace | kEsc);
    // For 60 frames the step must stay at or below the characters, and each control step it passes
    // through must keep its panel; the cancel sound shows cancel did win some frames.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_LE(gSelectStep, SELECT_CHARACTERS);
        if (gSelectStep <= SELECT_P2_CONTROL) {
            ASSERT_EQ(gSelectPanelShown, 1);
        }
    }
    EXPECT_GT(FakePlayCount(gSndCancel), 0);
}

// ---- texts ----

struct Line {
    // Text expected at an exact screen position.
    int x, y;
    std::string text;
};

// Each line must match exactly one string drawn at its position, in the given color; the expected
// text is printed when the count differs.
void ExpectLines(const std::vector<Line>& lines, unsigned int color) {
    for (const Line& l : lines) {
        const std::vector<FakeCall> at = TextsAt(l.x, l.y);
        ASSERT_EQ(at.size(), 1u) << l.text;
        EXPECT_EQ(at[0].text, l.text);
        EXPECT_EQ(at[0].color, color);
    }
}

// The lines of a control type's guide, as the game's own table has them.
std::vector<Line> GuideLines(int controlType) {
    // Copies the first count entries of the game's guide table, so the test checks positions and
    // colors without copying the wording.
    const GuideText& guide = kControlGuides[controlType];
    std::vector<Line> lines;
    for (int i = 0; i < guide.count; ++i) lines.push_back({guide.lines[i].x, guide.lines[i].y, guide.lines[i].text});
    return lines;
}

struct GuideCase {
    // The guide follows the type of the side whose step it is. Counts include headers: player 2's
    // step with player 1 on the keyboard draws the pad guide plus the warning, 8 strings against 7
    // at player 1's step.
    int arcade;
    int step;
    int p1Type;
    int p2Type;
    int guide;     // the control type whose guide is drawn
    size_t texts;  // every string drawn in the frame
};

TEST(SelectTexts, GuideFollowsTheTypeUnderTheCurrentSidesMark) {
    const GuideCase cases[] = {
        {0, 0, CONTROL_KEYBOARD, CONTROL_PAD, CONTROL_KEYBOARD, 8},
        {0, 0, CONTROL_PAD, CONTROL_KEYBOARD, CONTROL_PAD, 7},
        {0, 0, CONTROL_CPU, CONTROL_KEYBOARD, CONTROL_CPU, 4},
        {0, 1, CONTROL_KEYBOARD, CONTROL_PAD, CONTROL_PAD, 8},
        {0, 1, CONTROL_PAD, CONTROL_CPU, CONTROL_CPU, 4},
        {1, 0, CONTROL_PAD, CONTROL_KEYBOARD, CONTROL_PAD, 6},
        {1, 0, CONTROL_KEYBOARD, CONTROL_KEYBOARD, CONTROL_KEYBOARD, 7},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arcade << " " << c.step << " " << c.p1Type << " " << c.p2Type);
        OpenSelect(c.arcade);
        gSelectStep = c.step;
        gP1.controlType = c.p1Type;
        gP2.controlType = c.p2Type;
        // This frame is run and discarded so that the frame checked next is drawn with the new
        // types in place.
        RunFrames(1);
        FakeClearCalls();
        RunFrames(1);
        ExpectLines(GuideLines(c.guide), ColorWhite);
        // Arcade with the keyboard draws 7 strings against 8 in versus because arcade has no
        // player header.
        EXPECT_EQ(FakeCallsOf(FakeOp::DrawString).size(), c.texts);
        // Once the panel is open, each string is drawn at blend 255.
        for (const FakeCall& t : FakeCallsOf(FakeOp::DrawString)) EXPECT_EQ(t.blendParam, 255);
    }
}

TEST(SelectTexts, HeadersNameTheSideAndWarnAboutTheKeyboard) {
    OpenSelect(0);
    RunFrames(1);
    // Player 1's step shows a red header and no keyboard warning.
    ExpectLines({{10, 240, kHeaderPlayer1}}, ColorRed);
    EXPECT_TRUE(TextsAt(310, 240).empty());

    gSelectStep = SELECT_P2_CONTROL;
    FakeClearCalls();
    RunFrames(1);
    ExpectLines({{10, 240, kHeaderPlayer2}}, ColorBlue);
    // The warning appears at player 2's step while player 1 holds the keyboard and goes away once
    // player 1 is on a pad.
    ExpectLines({{310, 240, kHeaderNoKeyboard}}, ColorYellow);

    gP1.controlType = CONTROL_PAD;
    FakeClearCalls();
    RunFrames(1);
    EXPECT_TRUE(TextsAt(310, 240).empty());

    OpenSelect(1);
    RunFrames(1);
    // Arcade draws no player header at all.
    EXPECT_TRUE(TextsAt(10, 240).empty());
}

TEST(SelectTexts, NothingIsWrittenUntilThePanelHasOpened) {
    ResetGame();
    EnterSelectScreen();
    gFadeAlpha = 0;
    int frames = 0;
    // Up to 200 frames while the panel grows; any frame whose panel corner is off the origin must
    // draw no string.
    while (!ControlPanelOpen() && frames < 200) {
        FakeClearCalls();
        RunFrames(1);
        ++frames;
        if (gCtrlPanelX1 != 0 || gCtrlPanelY1 != 0) {
            EXPECT_TRUE(FakeCallsOf(FakeOp::DrawString).empty()) << frames;
        }
    }
    EXPECT_TRUE(ControlPanelOpen());
}

TEST(SelectTexts, EachStageChoiceShowsItsDescription) {
    ReachStage();
    for (int choice = 0; choice < 8; ++choice) {
        SCOPED_TRACE(choice);
        gStageCursor = choice;
        RunFrames(1);  // the mark moves after this frame's drawing
        FakeClearCalls();
        RunFrames(1);
        std::vector<Line> lines;
        for (int i = 0; i < STAGE_TEXT_LINES; ++i) {
            const char* text = kStageTexts[choice][i];
            if (text != nullptr) lines.push_back({10, 255 + 15 * i, text});
        }
        ASSERT_GE(lines.size(), 2u) << "a name and a description";
        ExpectLines(lines, ColorWhite);
        EXPECT_EQ(FakeCallsOf(FakeOp::DrawString).size(), lines.size());
        // The stage mark moves 80 pixels per choice, so choice 7 is drawn at x 560.
        const std::vector<FakeCall> mark = FakeDrawsOf(gImgSelectIcon2[3]);
        ASSERT_EQ(mark.size(), 1u);
        EXPECT_EQ(mark[0].x, choice * 80);
        EXPECT_EQ(mark[0].y, 175);
    }
}

// ---- characters ----

struct BoundsCase {
    // Keys that player 1 holds, and where its pointer must end after 80 frames.
    int bits;
    int x, y;
};

// At 10 pixels a frame, 80 frames reach every edge from 70,330; the far right edge at 584 is 514
// away, which takes 52 frames. Opposite directions cancel, leaving the pointer at its start.
TEST(SelectCharacters, PointerStaysInsideTheScreenArea) {
    const BoundsCase cases[] = {
        {PAD_INPUT_UP | PAD_INPUT_LEFT, 0, 0},
        {PAD_INPUT_DOWN | PAD_INPUT_RIGHT, 584, 424},
        {PAD_INPUT_UP | PAD_INPUT_RIGHT, 584, 0},
        {PAD_INPUT_DOWN | PAD_INPUT_LEFT, 0, 424},
        {PAD_INPUT_UP | PAD_INPUT_DOWN | PAD_INPUT_LEFT | PAD_INPUT_RIGHT, 70, 330},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.bits);
        ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
        Hold(DX_INPUT_KEY, c.bits);
        for (int i = 0; i < 80; ++i) {
            RunFrames(1);
            ASSERT_GE(gP1.cursorX, 0);
            ASSERT_LE(gP1.cursorX, SELECT_POINTER_MAX_X);
            ASSERT_GE(gP1.cursorY, 0);
            ASSERT_LE(gP1.cursorY, SELECT_POINTER_MAX_Y);
        }
        EXPECT_EQ(gP1.cursorX, c.x);
        EXPECT_EQ(gP1.cursorY, c.y);
        EXPECT_EQ(gP2.cursorX, 514);  // pad 1 is player 2's, and it was not touched
    }
}

// In versus, with player 1 on the keyboard, pad 1 belongs to player 2, so pad-1 presses move only
// player 2's pointer.
TEST(SelectCharacters, HeldDirectionMovesTenPixelsAFrame) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    Hold(DX_INPUT_PAD1, PAD_INPUT_UP);
    RunFrames(5);  // read at the end of the first frame, moved from the second
    EXPECT_EQ(gP2.cursorY, 330 - 40);
    EXPECT_EQ(gP1.cursorY, 330);
}

TEST(SelectCharacters, HoverShowsThePortraitOfTheSlot) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    // Ids run row by row from 0 to 13; the middle of row 2, marked -1, is the random slot, which
    // shows RANDOM_SLOT_PORTRAIT and has no fixed id to check.
    const int ids[5][3] = {{0, 1, 2}, {3, 4, 5}, {6, -1, 7}, {8, 9, 10}, {11, 12, 13}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            PointAtSlot(gP1, column, row);
            // One frame registers the hover, then a cleared frame shows the portrait drawn once at
            // 10,70.
            RunFrames(1);
            FakeClearCalls();
            RunFrames(1);
            const int portrait = ids[row][column] < 0 ? RANDOM_SLOT_PORTRAIT : ids[row][column];
            EXPECT_EQ(gP1.onCharacter, 1);
            EXPECT_EQ(gP1.portrait, portrait);
            if (ids[row][column] >= 0) {
                EXPECT_EQ(gP1.charId, ids[row][column]);
            }
            const std::vector<FakeCall> drawn = FakeDrawsOf(gImgCharPortrait[portrait]);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0].x, 10);
            EXPECT_EQ(drawn[0].y, 70);
        }
    }
    // Between the slots: nothing hovered, the id stays.
    gP1.cursorX = 280;
    gP1.cursorY = 100;
    RunFrames(1);
    EXPECT_EQ(gP1.onCharacter, 0);
    // The id stays at 13, the last real slot hovered (row 4, column 2).
    EXPECT_EQ(gP1.charId, 13);
}

TEST(SelectCharacters, RandomSlotRedrawsEveryThirdFrameAndConfirmsTheLastDraw) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    // A known starting id, so the test can tell when the first random draw replaces it.
    gP1.charId = 3;
    PointAtSlot(gP1, 1, 2);
    const std::vector<int> draws = {9, 1, 12, 4, 7, 2, 11};
    // The scripted values are taken one per redraw, in order, so the expected charId after each
    // redraw is the next entry.
    FakeScriptRand(draws);
    int drawsSeen = 0;
    int last = gP1.charId;
    // A redraw happens only when the count player 1 sees is a multiple of 3, so 9 frames use
    // exactly 3 values.
    for (int frame = 0; frame < 9; ++frame) {
        const int before = FakeScriptedRandLeft();
        const int p1Count = gSelectFrame + 1;  // the value player 1's update will see
        RunFrames(1);
        // A draw is detected by the script's remaining count changing during the frame.
        const bool drew = before != FakeScriptedRandLeft();
        EXPECT_EQ(drew, p1Count % 3 == 0) << "frame " << frame;
        if (drew) last = draws[drawsSeen++];
        EXPECT_EQ(gP1.charId, last);
    }
    EXPECT_EQ(drawsSeen, 3);
    Hold(DX_INPUT_KEY, kSpace);
    RunFrames(1);
    const int atPress = gP1.charId;  // may still change in the press frame
    RunFrames(1);
    ReleaseAll();
    EXPECT_EQ(gP1.decided, 1);
    EXPECT_EQ(gP1.charId, atPress);
    // After deciding, the remaining count must not change over 9 more frames.
    const int left = FakeScriptedRandLeft();
    RunFrames(9);
    EXPECT_EQ(gP1.charId, atPress);  // decided: no more draws for this side
    EXPECT_EQ(FakeScriptedRandLeft(), left);
}

TEST(SelectCharacters, RandomSlotNeverPassesOnANonPlayableId) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    // The first frame on the random slot replaces the leftover id with the scripted 6.
    gP2.charId = CHAR_BOSS;  // left over from an arcade run
    PointAtSlot(gP2, 1, 2);
    FakeScriptRand({6, 6, 6});
    RunFrames(1);
    EXPECT_EQ(gP2.charId, 6);
}

TEST(SelectCharacters, VersusBothDecideThenTheStagePanelOpens) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    // From the grid above, column 0 row 1 is id 3 and column 2 row 3 is id 10.
    PointAtSlot(gP1, 0, 1);
    PointAtSlot(gP2, 2, 3);
    RunFrames(1);
    SideConfirm(gP1);
    EXPECT_EQ(gP1.decided, 1);
    EXPECT_EQ(gP1.flashRecharge, 0);
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    // A decided side stays put.
    Hold(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    RunFrames(3);
    ReleaseAll();
    // 212 is the slot point set before the confirm (202 + 10); three frames of right did not move
    // the decided side.
    EXPECT_EQ(gP1.cursorX, 212);
    SideConfirm(gP2);
    EXPECT_EQ(gSelectStep, SELECT_STAGE);
    EXPECT_EQ(gSelectPanelShown, 1);
    EXPECT_EQ(gP1.charId, 3);
    EXPECT_EQ(gP2.charId, 10);
    EXPECT_EQ(FakePlayCount(gSndDecide), 2);
}

// The first cancel undoes player 1's choice and recharges its flash. With neither side decided,
// player 2's cross goes back to its control step with the panel shown, so two cancel sounds are
// counted.
TEST(SelectCharacters, CancelUndecidesFirstThenStepsBack) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    PointAtSlot(gP1, 0, 1);
    RunFrames(1);
    SideConfirm(gP1);
    ASSERT_EQ(gP1.decided, 1);
    Tap(DX_INPUT_KEY, kEsc);
    EXPECT_EQ(gP1.decided, 0);
    EXPECT_EQ(gP1.flashRecharge, 1);
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    Tap(DX_INPUT_PAD1, kCross);  // player 2's cancel, both undecided
    EXPECT_EQ(gSelectStep, SELECT_P2_CONTROL);
    EXPECT_EQ(gSelectPanelShown, 1);
    EXPECT_EQ(FakePlayCount(gSndCancel), 2);
}

TEST(SelectCharacters, ConfirmOnTheBackIconStepsBack) {
    ReachCharacters(CONTROL_PAD, CONTROL_KEYBOARD, 1);
    // 20,20 lies over the back icon, which the next frame registers and draws.
    gP1.cursorX = 20;
    gP1.cursorY = 20;
    RunFrames(1);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_EQ(gP1.onBack, 1);
    EXPECT_TRUE(Drawn(gImgBackIcon));
    Tap(DX_INPUT_PAD1, kCircle);
    EXPECT_EQ(gSelectStep, SELECT_P1_CONTROL);  // the arcade mode has no player-2 control step
}

// Both sides on pads: player 2 gets pad 2, which is never pressed here. Pad 1 moves only player 1,
// three moves in four frames (70 + 30). Player 2 staying undecided does not block player 1's
// confirm or cancel.
TEST(SelectCharacters, MissingPadReadsNothingAndDoesNotHoldUpTheOtherSide) {
    ReachCharacters(CONTROL_PAD, CONTROL_PAD, 0);
    EXPECT_EQ(gP2.padType, DX_INPUT_PAD2);
    Hold(DX_INPUT_PAD1, PAD_INPUT_RIGHT);
    RunFrames(4);
    ReleaseAll();
    EXPECT_EQ(gP1.cursorX, 70 + 30);
    EXPECT_EQ(gP2.cursorX, 514);
    PointAtSlot(gP1, 1, 1);
    RunFrames(1);
    Tap(DX_INPUT_PAD1, kCircle);
    EXPECT_EQ(gP1.decided, 1);
    EXPECT_EQ(gP2.decided, 0);
    Tap(DX_INPUT_PAD1, kCross);
    EXPECT_EQ(gP1.decided, 0);
}

// ---- computer sides ----

struct ComputerCase {
    // Each case pairs a human side with a computer side, in either order.
    int p1Type;
    int p2Type;
};

// The menu keys move the human pointer first; once the human decides, the same keys steer the
// computer pointer, and Space confirms it.
TEST(SelectComputer, HumanConfirmHandsTheMenuPadToTheComputerSide) {
    const ComputerCase cases[] = {{CONTROL_KEYBOARD, CONTROL_CPU}, {CONTROL_CPU, CONTROL_KEYBOARD}};
    for (const ComputerCase& c : cases) {
        SCOPED_TRACE(c.p1Type);
        ReachCharacters(c.p1Type, c.p2Type, 0);
        Fighter& human = c.p1Type == CONTROL_CPU ? gP2 : gP1;
        Fighter& computer = c.p1Type == CONTROL_CPU ? gP1 : gP2;
        // Before the human has chosen, the keys move only the human pointer.
        Hold(DX_INPUT_KEY, PAD_INPUT_LEFT);
        RunFrames(2);
        ReleaseAll();
        RunFrames(1);
        // Saved to show the computer pointer did not move while the human was still choosing.
        const int computerX = computer.cursorX;
        PointAtSlot(human, 0, 0);
        RunFrames(1);
        SideConfirm(human);
        ASSERT_EQ(human.decided, 1);
        EXPECT_EQ(computer.decided, 0);
        EXPECT_EQ(computer.cursorX, computerX);
        Hold(DX_INPUT_KEY, PAD_INPUT_UP);
        RunFrames(3);
        ReleaseAll();
        EXPECT_EQ(computer.cursorY, 330 - 30);
        PointAtSlot(computer, 2, 2);
        RunFrames(1);
        Tap(DX_INPUT_KEY, kSpace);
        EXPECT_EQ(computer.decided, 1);
        // Column 2, row 2 is the slot expected to give CHAR_OOKAMA.
        EXPECT_EQ(computer.charId, CHAR_OOKAMA);
        EXPECT_EQ(gSelectStep, SELECT_STAGE);
    }
}

// With two computer sides, the menu keys steer player 1 until it is decided (70 + 20 = 90 after
// two frames) and player 2 only after that; pad 1 also steers player 2 (514 - 20 = 494).
TEST(SelectComputer, BothComputersAreSteeredOneAfterTheOther) {
    ReachCharacters(CONTROL_CPU, CONTROL_CPU, 0);
    Hold(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    RunFrames(2);
    ReleaseAll();
    EXPECT_EQ(gP1.cursorX, 90);
    EXPECT_EQ(gP2.cursorX, 514);
    PointAtSlot(gP1, 1, 0);
    RunFrames(1);
    Tap(DX_INPUT_KEY, kSpace);
    EXPECT_EQ(gP1.decided, 1);
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    Hold(DX_INPUT_PAD1, PAD_INPUT_LEFT);  // pad 1 works on the menu read-out too
    RunFrames(2);
    ReleaseAll();
    EXPECT_EQ(gP2.cursorX, 494);
    Tap(DX_INPUT_KEY, kEsc);  // undoes player 1
    EXPECT_EQ(gP1.decided, 0);
    EXPECT_EQ(gP1.flashRecharge, 1);
    Tap(DX_INPUT_KEY, kSpace);  // still on its slot
    ASSERT_EQ(gP1.decided, 1);
    PointAtSlot(gP2, 0, 4);
    RunFrames(1);
    Tap(DX_INPUT_KEY, kSpace);
    EXPECT_EQ(gP2.decided, 1);
    EXPECT_EQ(gSelectStep, SELECT_STAGE);
    EXPECT_EQ(gP1.charId, CHAR_OUHAN);
    EXPECT_EQ(gP2.charId, CHAR_HOUJU);
}

TEST(SelectComputer, EscBeforePlayerOneIsDecidedGoesBackToStepOne) {
    ReachCharacters(CONTROL_CPU, CONTROL_CPU, 0);
    // Player 1 is placed on a real slot, so Space on its own would have decided it.
    PointAtSlot(gP1, 1, 0);
    RunFrames(1);
    Hold(DX_INPUT_KEY, kSpace | kEsc);  // both at once: back, and nobody stays decided
    RunFrames(1);
    ReleaseAll();
    EXPECT_EQ(gSelectStep, SELECT_P2_CONTROL);
    EXPECT_EQ(gP1.decided, 0);
    EXPECT_EQ(gP2.decided, 0);
}

// Computer sides pick the stage through the menu read-out. Esc there undoes both choices but
// leaves the stage panel open, unlike the human cancel in SelectStage; Space with Esc then starts
// the bout.
TEST(SelectComputer, BothComputersChooseTheStageFromTheMenuPad) {
    ReachCharacters(CONTROL_CPU, CONTROL_CPU, 0);
    PointAtSlot(gP1, 0, 0);
    PointAtSlot(gP2, 1, 1);
    RunFrames(1);
    Tap(DX_INPUT_KEY, kSpace);
    Tap(DX_INPUT_KEY, kSpace);
    ASSERT_EQ(gSelectStep, SELECT_STAGE);
    ASSERT_GE(RunUntil(StagePanelOpen), 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_LEFT);
    EXPECT_EQ(gStageCursor, 7);
    Tap(DX_INPUT_KEY, kEsc);
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    EXPECT_EQ(gP1.decided + gP2.decided, 0);
    EXPECT_EQ(gStagePanelX1, 0);  // this way back leaves the panel open
    ASSERT_GE(RunUntil([] { return gSelectPanelAlpha == 0; }), 0);
    // Two Space taps decide both sides again. The cursor is still at 7, so right wraps to 0.
    Tap(DX_INPUT_KEY, kSpace);
    Tap(DX_INPUT_KEY, kSpace);
    ASSERT_EQ(gSelectStep, SELECT_STAGE);
    ASSERT_GE(RunUntil(StagePanelOpen), 0);
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    EXPECT_EQ(gStageCursor, 0);
    Hold(DX_INPUT_KEY, kSpace | kEsc);
    RunFrames(1);
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(FakePlayCount(gSndBattleStart), 1);
}

// ---- stage ----

TEST(SelectStage, CursorWrapsAndEitherSideMayConfirm) {
    // Left from 0 wraps to 7, and pad 1 can move the cursor as well; three moves give three select
    // sounds.
    ReachStage();
    Tap(DX_INPUT_KEY, PAD_INPUT_LEFT);
    EXPECT_EQ(gStageCursor, 7);
    Tap(DX_INPUT_PAD1, PAD_INPUT_RIGHT);
    EXPECT_EQ(gStageCursor, 0);
    Tap(DX_INPUT_PAD1, PAD_INPUT_RIGHT);
    EXPECT_EQ(gStageCursor, 1);
    EXPECT_EQ(FakePlayCount(gSndSelect), 3);
    Tap(DX_INPUT_PAD1, kCircle);
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    EXPECT_EQ(gFadingOut, 1);
    EXPECT_EQ(gSelectPanelShown, 0);
    EXPECT_EQ(FakePlayCount(gSndBattleStart), 1);
}

// The human cancel clears both choices, gives each side a flash recharge, and snaps the stage
// panel back to its closed seam from 320,237 to 320,243.
TEST(SelectStage, CancelReturnsToTheCharactersAndClosesThePanel) {
    ReachStage();
    Tap(DX_INPUT_KEY, kEsc);
    EXPECT_EQ(gSelectStep, SELECT_CHARACTERS);
    EXPECT_EQ(gP1.decided + gP2.decided, 0);
    EXPECT_EQ(gP1.flashRecharge + gP2.flashRecharge, 2);
    EXPECT_EQ(gStagePanelX1, 320);
    EXPECT_EQ(gStagePanelY1, 237);
    EXPECT_EQ(gStagePanelX2, 320);
    EXPECT_EQ(gStagePanelY2, 243);
}

// Two frames of Space with Esc end at SELECT_DONE with no cancel sound, and the fade leads into
// the battle scene.
TEST(SelectStage, ConfirmWithCancelStartsTheBout) {
    ReachStage();
    Hold(DX_INPUT_KEY, kSpace | kEsc);
    RunFrames(2);
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    EXPECT_EQ(FakePlayCount(gSndCancel), 0);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_BATTLE);
}

// ---- training ----

// Player 1 alone chooses a control type (the keyboard or a pad); the
// dummy's fighter is chosen with the menu pad once the player's is, as a
// computer side's in versus; then the stage, and the session begins with
// the dummy in its own layout.
TEST(SelectTraining, OneControlStepThenBothFightersAndTheStageBeginASession) {
    ResetGame();
    FakeSetSoundFrames(2);
    // Training is switched on before entering the screen, so the entry sees the mode.
    gTrainingMode = 1;
    EnterSelectScreen();
    gFadeAlpha = 0;
    ASSERT_GE(RunUntil(ControlPanelOpen), 0);
    FakeClearCalls();
    RunFrames(1);
    EXPECT_TRUE(Drawn(gImgControlSelectTraining));
    EXPECT_TRUE(Drawn(gImgModeName[2]));
    // Only keyboard and pad are offered, so two moves right come back to the keyboard.
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    EXPECT_EQ(gP1.controlType, CONTROL_PAD);
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    EXPECT_EQ(gP1.controlType, CONTROL_KEYBOARD) << "no computer for the player";
    MenuConfirm();
    ASSERT_EQ(gSelectStep, SELECT_CHARACTERS);
    // The dummy side is set to the computer, so it is steered with the menu keys once player 1 is
    // decided.
    EXPECT_EQ(gP2.controlType, CONTROL_CPU);
    ASSERT_GE(RunUntil([] { return gSelectPanelAlpha == 0; }), 0);

    PointAtSlot(gP1, 0, 1);
    RunFrames(1);
    SideConfirm(gP1);
    ASSERT_EQ(gP1.decided, 1);
    // Column 2, row 2 is the slot expected to give CHAR_OOKAMA for the dummy.
    PointAtSlot(gP2, 2, 2);
    RunFrames(1);
    Tap(DX_INPUT_KEY, kSpace);
    ASSERT_EQ(gSelectStep, SELECT_STAGE);
    ASSERT_GE(RunUntil(StagePanelOpen), 0);
    // Two steps right from the stage cursor's start pick the stage checked below as PANEL_WATER.
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    Tap(DX_INPUT_KEY, PAD_INPUT_RIGHT);
    SideConfirm(gP1);
    ASSERT_EQ(gSelectStep, SELECT_DONE);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_TRAINING);
    EXPECT_EQ(gP1.charId, CHAR_SODAME);
    EXPECT_EQ(gP2.charId, CHAR_OOKAMA);
    EXPECT_EQ(gStageKind, PANEL_WATER);
    EXPECT_EQ(gP1.selectedControlType, CONTROL_KEYBOARD);
    // The dummy keeps TRAINING_DUMMY_LAYOUT as its stored type, not CONTROL_CPU.
    EXPECT_EQ(gP2.selectedControlType, TRAINING_DUMMY_LAYOUT);
}

// ---- arcade ----

TEST(SelectArcade, DifficultyIconsThenTheCharacterEndsTheScreen) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_KEYBOARD, 1);
    // Arcade gives player 2 to the computer even though the keyboard was passed.
    EXPECT_EQ(gP2.controlType, CONTROL_CPU);
    FakeClearCalls();
    RunFrames(1);
    // Difficulty starts at 2, so only icon index 1 is drawn in its selected place at y 270.
    ASSERT_EQ(FakeDrawsOf(gImgDifficultyIcon[1]).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgDifficultyIcon[1])[0].y, 270);
    // Icon tops are 100 apart from 170. Hovering 5 below a top at x 510 selects that difficulty,
    // and the chosen icon is then drawn at x 501.
    const int iconY[3] = {170, 270, 370};
    for (int d : {3, 1}) {
        gP1.cursorX = 510;
        gP1.cursorY = iconY[d - 1] + 5;
        RunFrames(1);
        EXPECT_EQ(gDifficultyHover, d);
        Tap(DX_INPUT_KEY, kSpace);
        EXPECT_EQ(gArcadeDifficulty, d);
        FakeClearCalls();
        RunFrames(1);
        ASSERT_EQ(FakeDrawsOf(gImgDifficultyIcon[d - 1]).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgDifficultyIcon[d - 1])[0].x, 501);
        EXPECT_EQ(FakeDrawsOf(gImgDifficultyIcon[d - 1])[0].y, iconY[d - 1]);
    }
    PointAtSlot(gP1, 2, 0);
    RunFrames(1);
    EXPECT_EQ(gDifficultyHover, 0);
    // The opponent comes from the script: 11 becomes player 2's id and the first arcade opponent.
    FakeScriptRand({11});
    Tap(DX_INPUT_KEY, kSpace);
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    EXPECT_EQ(gFadingOut, 1);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
    EXPECT_EQ(gArcadeStage, 1);
    // Column 2, row 0 is the slot expected to give CHAR_CHIKUFUU.
    EXPECT_EQ(gP1.charId, CHAR_CHIKUFUU);
    EXPECT_EQ(gP2.charId, 11);
    EXPECT_EQ(gArcadeOpponents[0], 11);
    EXPECT_EQ(gArcadeDifficulty, 1);
}

TEST(SelectArcade, ConfirmWithCancelStillStartsTheRun) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_KEYBOARD, 1);
    PointAtSlot(gP1, 0, 0);
    RunFrames(1);
    // Space and Esc held together after player 1 hovers a slot still end the screen and lead into
    // the arcade versus scene.
    Hold(DX_INPUT_KEY, kSpace | kEsc);
    RunFrames(2);
    ReleaseAll();
    EXPECT_EQ(gSelectStep, SELECT_DONE);
    FinishFadeOut();
    EXPECT_EQ(gScene, SCENE_ARCADE_VS);
}

TEST(SelectVersus, DifficultyHoverLeftFromArcadeHasNoEffect) {
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    // A hover left over from arcade is cleared in versus on the next frame, so the confirm below
    // decides a character, leaves difficulty at 2 and plays one decide sound.
    gDifficultyHover = 3;
    RunFrames(1);
    EXPECT_EQ(gDifficultyHover, 0);
    PointAtSlot(gP1, 0, 0);
    RunFrames(1);
    Tap(DX_INPUT_KEY, kSpace);
    EXPECT_EQ(gArcadeDifficulty, 2);
    EXPECT_EQ(FakePlayCount(gSndDecide), 1);
}

// ---- intro and drawing ----

// Each piece of the intro waits for the one before it: the layers slide in
// one after another, then the menu layer and banners, then the control-type
// panel widens and only then grows in height. The stage panel stays shut
// until the stage step, where it opens the same way.
TEST(SelectIntro, EachPieceWaitsForTheOneBeforeIt) {
    ResetGame();
    EnterSelectScreen();
    gFadeAlpha = 0;
    const int* layers[5] = {&gLayerX1, &gLayerX2, &gLayerX3, &gLayerX4, &gLayerX5};
    for (int update = 1; update <= 200; ++update) {
        SCOPED_TRACE(update);
        // The intro update is called directly, alternating the two sides, for 200 updates.
        UpdateSelectSide(update % 2 == 1 ? &gP1 : &gP2);
        // Layer i+1 stays at -300 until layer i reaches 0. The menu layer, banners and tips frame
        // wait for layer 5. The control panel stays a seam at x 320 until the banner arrives and
        // grows in height only after its width is full.
        for (int i = 0; i < 4; ++i)
            if (*layers[i] != 0) {
                EXPECT_EQ(*layers[i + 1], -300);
            }
        if (gLayerX5 != 0) {
            EXPECT_EQ(gMenuLayerAlpha, 0);
            EXPECT_EQ(gMenuLayerY, -100);
            EXPECT_EQ(gP1BannerX, -100);
            EXPECT_EQ(gP2BannerX, 100);
            EXPECT_EQ(gTipsFrameY, 480);
        }
        if (gP1BannerX != 0) {
            EXPECT_EQ(gCtrlPanelX1, 320);
            EXPECT_EQ(gCtrlPanelX2, 320);
        }
        if (gCtrlPanelX1 != 0) {
            EXPECT_EQ(gCtrlPanelY1, 237);
            EXPECT_EQ(gCtrlPanelY2, 243);
        }
    }
    EXPECT_EQ(gLayerAlpha, 255);
    EXPECT_EQ(gMenuLayerAlpha, 255);
    EXPECT_EQ(gMenuLayerY, 0);
    EXPECT_EQ(gP2BannerX, 0);
    EXPECT_EQ(gTipsFrameY, 400);
    EXPECT_EQ(gCtrlPanelX1 + gCtrlPanelY1, 0);
    EXPECT_EQ(gCtrlPanelX2, 640);
    EXPECT_EQ(gCtrlPanelY2, 480);
    EXPECT_EQ(gStagePanelX1, 320);  // shut outside the stage step

    // Moving to the stage step opens the stage panel in the same order, width before height.
    gSelectStep = SELECT_STAGE;
    for (int update = 0; update < 60; ++update) {
        UpdateSelectSide(&gP1);
        if (gStagePanelX1 != 0) {
            EXPECT_EQ(gStagePanelY1, 237);
        }
    }
    EXPECT_EQ(gStagePanelX1 + gStagePanelY1, 0);
    EXPECT_EQ(gStagePanelX2, 640);
    EXPECT_EQ(gStagePanelY2, 480);
}

TEST(SelectIntro, NothingMovesWhileTheScreenFadesIn) {
    ResetGame();
    EnterSelectScreen();
    // With gFadeAlpha at 100, twenty updates must leave the layers, alpha and panel at their
    // starting values.
    gFadeAlpha = 100;
    for (int update = 0; update < 20; ++update) UpdateSelectSide(&gP1);
    EXPECT_EQ(gLayerAlpha, 0);
    EXPECT_EQ(gLayerX1, -300);
    EXPECT_EQ(gCtrlPanelX1, 320);
}

// The pictures that differ between the modes, where they are drawn, and the
// menu layer's alpha over the banners.
TEST(SelectDrawing, ModePicturesAndTheirPlaces) {
    // Arcade draws the arcade banner, mode name 0 and the arcade control panel; versus draws the
    // other banner and mode name 1. The banner's alpha follows gMenuLayerAlpha, and the mode name
    // sits 10 below gMenuLayerY at x 512.
    for (int arcade : {0, 1}) {
        SCOPED_TRACE(arcade);
        OpenSelect(arcade);
        FakeClearCalls();
        RunFrames(1);
        const int banner = arcade == 1 ? gImgCharSelectP2Arcade : gImgCharSelectP2;
        const int otherBanner = arcade == 1 ? gImgCharSelectP2 : gImgCharSelectP2Arcade;
        ASSERT_EQ(FakeDrawsOf(banner).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(banner)[0].blendParam, gMenuLayerAlpha);
        EXPECT_FALSE(Drawn(otherBanner));
        ASSERT_EQ(FakeDrawsOf(gImgModeName[arcade == 1 ? 0 : 1]).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgModeName[arcade == 1 ? 0 : 1])[0].x, 512);
        EXPECT_EQ(FakeDrawsOf(gImgModeName[arcade == 1 ? 0 : 1])[0].y, gMenuLayerY + 10);
        EXPECT_FALSE(Drawn(gImgModeName[arcade == 1 ? 1 : 0]));
        const int panel = arcade == 1 ? gImgControlSelectArcade : gImgControlSelect;
        ASSERT_EQ(FakeDrawsOf(panel).size(), 1u);
        // The control panel is stretched to the full 640 by 480 screen once open.
        EXPECT_EQ(FakeDrawsOf(panel)[0].op, FakeOp::DrawExtendGraph);
        EXPECT_EQ(FakeDrawsOf(panel)[0].x2, 640);
        EXPECT_EQ(FakeDrawsOf(panel)[0].y2, 480);
        // The second select icon is drawn only in versus.
        EXPECT_EQ(Drawn(gImgSelectIcon2[1]), arcade == 0);
        ASSERT_EQ(FakeDrawsOf(gImgTipsFrame).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgTipsFrame)[0].x, 202);
        EXPECT_EQ(FakeDrawsOf(gImgTipsFrame)[0].y, gTipsFrameY);
        // Tips, pointers and portraits wait for the character step.
        EXPECT_FALSE(Drawn(gImgTips[gTipIndex]));
        EXPECT_FALSE(Drawn(gImgSelectIcon[0]));
    }
}

// In the character step: both pointers in versus play, only player 1's in the
// arcade mode, and each decided side's picture at its own flash alpha.
TEST(SelectDrawing, PointersAndDecidedPictures) {
    for (int arcade : {0, 1}) {
        SCOPED_TRACE(arcade);
        ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, arcade);
        RunFrames(1);
        ASSERT_EQ(FakeDrawsOf(gImgSelectIcon[0]).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgSelectIcon[0])[0].x, gP1.cursorX);
        EXPECT_EQ(FakeDrawsOf(gImgSelectIcon[0])[0].y, gP1.cursorY);
        // Player 2's pointer is drawn only in versus, and tips appear at y 400 in both modes.
        EXPECT_EQ(Drawn(gImgSelectIcon[1]), arcade == 0);
        ASSERT_EQ(FakeDrawsOf(gImgTips[gTipIndex]).size(), 1u);
        EXPECT_EQ(FakeDrawsOf(gImgTips[gTipIndex])[0].y, 400);
        EXPECT_FALSE(Drawn(gImgDecidedP1));
        EXPECT_FALSE(Drawn(gImgDecidedP2));
    }
    ReachCharacters(CONTROL_KEYBOARD, CONTROL_PAD, 0);
    gP2.decided = 1;
    gP2.flashAlpha = 120;
    gP2.flashRecharge = 1;
    // Drawing is called directly, without a frame update that could change the flash alpha, so the
    // decided picture's blend must equal the 120 set above.
    DrawSelectScreen();
    ASSERT_EQ(FakeDrawsOf(gImgDecidedP2).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgDecidedP2)[0].blendParam, 120);
    EXPECT_FALSE(Drawn(gImgDecidedP1));
}

// ---- any mix of input ----

// Random held keys and pad buttons on every source, each frame, in both
// modes: every index stays in range and no step is left without input.
// SELECT_FUZZ_FRAMES and SELECT_FUZZ_SEED change the length and the seed of
// the walk (the arcade walk takes the seed after it).
TEST(SelectRobustness, AnyMixOfHeldButtonsKeepsEveryValueInRange) {
    // Reads the frame count and seed from variables with the SELECT_FUZZ prefix, falling back to
    // 6000 frames and seed 7.
    const FuzzSettings settings = ReadFuzzSettings("SELECT_FUZZ", 6000, 7);
    SCOPED_TRACE(Describe(settings));
    // Each bit with its chance 1 in n per frame; cancels are rarer so that
    // the walk also gets far into the screen.
    struct Bit {
        int bits, n;
    };
    // Each bit is held with a chance of 1 in n per frame, so directions come 1 in 4, confirms 1 in
    // 3 and cancels 1 in 60.
    const Bit pool[] = {{PAD_INPUT_UP, 4}, {PAD_INPUT_DOWN, 4}, {PAD_INPUT_LEFT, 4}, {PAD_INPUT_RIGHT, 4},
                        {kSpace, 3},       {kCircle, 3},        {kEsc, 60},         {kCross, 60},
                        {PAD_INPUT_4, 8},  {PAD_INPUT_1, 8}};
    for (int arcade : {0, 1}) {
        OpenSelect(arcade);
        // Call recording is turned off for the long walk, which checks only state globals.
        FakeSetRecording(false);
        SRand(static_cast<int>(settings.seed) + arcade);
        int steps[5] = {};
        for (long frame = 0; frame < settings.frames; ++frame) {
            // Every source, pad 2 included, gets its own random bits each frame.
            for (int source : {DX_INPUT_KEY, DX_INPUT_PAD1, DX_INPUT_PAD2}) {
                int bits = 0;
                for (const Bit& b : pool)
                    if (GetRand(b.n - 1) == 0) bits |= b.bits;
                Hold(source, bits);
            }
            RunFrames(1);
            if (gScene != SCENE_SELECT) {
                // A bout or the title: come back to the selection.
                FinishFadeOut();
                EnterSelectScreen();
                gArcadeMode = arcade;
                continue;
            }
            // Counts the frames spent in each step, used after the walk to show it reached the
            // later steps.
            ++steps[gSelectStep];
            ASSERT_GE(gSelectStep, 0);
            ASSERT_LE(gSelectStep, SELECT_DONE);
            for (const Fighter* f : {&gP1, &gP2}) {
                ASSERT_GE(f->controlType, 0);
                ASSERT_LE(f->controlType, CONTROL_CPU);
                ASSERT_GE(f->portrait, 0);
                ASSERT_LE(f->portrait, RANDOM_SLOT_PORTRAIT);
                // A decided side must hold a playable id, whatever the random slot or leftover ids
                // did.
                if (f->decided == 1) {
                    ASSERT_GE(f->charId, 0);
                    ASSERT_LT(f->charId, PLAYABLE_CHARACTERS);
                }
            }
            // Arcade never offers player 1 the computer and never reaches player 2's control step.
            if (arcade == 1) {
                ASSERT_LE(gP1.controlType, CONTROL_PAD);
                ASSERT_NE(gSelectStep, SELECT_P2_CONTROL);
            }
            if (gSelectStep == SELECT_CHARACTERS) {
                for (const Fighter* f : {&gP1, &gP2}) {
                    ASSERT_GE(f->cursorX, 0);
                    ASSERT_LE(f->cursorX, SELECT_POINTER_MAX_X);
                    ASSERT_GE(f->cursorY, 0);
                    ASSERT_LE(f->cursorY, SELECT_POINTER_MAX_Y);
                }
            }
            // A control step keeps its panel unless the screen is fading out, and no side is
            // decided there.
            if (gSelectStep <= SELECT_P2_CONTROL) {
                ASSERT_TRUE(gSelectPanelShown == 1 || gFadingOut == 1) << "a control step without its panel";
                ASSERT_EQ(gP1.decided + gP2.decided, 0);
            }
            if (gSelectStep == SELECT_STAGE) {
                ASSERT_EQ(gSelectPanelShown, 1);
            }
            ASSERT_GE(gStageCursor, 0);
            ASSERT_LE(gStageCursor, 7);
            ASSERT_GE(gArcadeDifficulty, 1);
            ASSERT_LE(gArcadeDifficulty, 3);
            ASSERT_GE(gTipIndex, 0);
            ASSERT_LT(gTipIndex, TIP_COUNT);
        }
        // Runs shorter than the full length skip the reach checks.
        if (!settings.fullRun) continue;
        // The walk did reach the later steps.
        EXPECT_GT(steps[SELECT_CHARACTERS], 0);
        if (arcade == 0) {
            EXPECT_GT(steps[SELECT_STAGE], 0);
        }
    }
}

}  // namespace
