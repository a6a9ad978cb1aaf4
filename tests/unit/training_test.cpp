// Training: every setting acts through the real frame pass and the bout's
// step; the dummy's recording plays back button for button, each loop from
// the same start; the displays only read; the frame step advances exactly
// one frame a press; a session replays; the settings outlive resets and a
// change of fighters.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/replay.h"
#include "app/replay_player.h"
#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/buttons.h"
#include "bout_view/render.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/battle_scene.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "screens/training.h"
#include "screen_helpers.h"
#include "test_support.h"

namespace {

// The player's keys (keyboard layout).
constexpr int kUp = PAD_INPUT_UP, kDown = PAD_INPUT_DOWN, kLeft = PAD_INPUT_LEFT, kRight = PAD_INPUT_RIGHT;
constexpr int kShot = PAD_INPUT_3, kSpecial1 = PAD_INPUT_2, kSpecial2 = PAD_INPUT_1;
constexpr int kL = PAD_INPUT_4, kR = PAD_INPUT_6, kStart = PAD_INPUT_10, kSelect = PAD_INPUT_9;

// A session as the selection starts one, the player on the keyboard, the
// fade-in over; the settings as given.
void EnterTraining(int p1Char, int p2Char, const TrainingSettings& settings = TrainingSettings()) {
    ResetGame();
    FakeSetRecording(false);
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = gP1.controlType = CONTROL_KEYBOARD;
    gP2.controlType = CONTROL_CPU;  // as the selection leaves the dummy's side
    gTrainingMode = 1;
    gStageKind = gBackgroundKind = PANEL_NORMAL;
    gTraining.settings = settings;
    StartTrainingScene();
    ASSERT_EQ(gScene, SCENE_TRAINING);
    ASSERT_GE(RunUntil([] { return gBout.fade == 0; }), 0);
}

// Keys held for one pass and let go for the next: the scene reads the keys
// after a pass, so the second pass is the one that sees the press.
void Press(int keys) {
    Hold(DX_INPUT_KEY, keys);
    RunFrames(1);
    Hold(DX_INPUT_KEY, 0);
    RunFrames(1);
}

bool DummyHitThisFrame() {
    for (int i = 0; i < gBoutEvents.count; ++i)
        if (gBoutEvents.list[i].kind == EVENT_HIT && gBoutEvents.list[i].side == 1) return true;
    return false;
}

bool AnyMarkOnTheField() {
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col) {
            const PanelCell& c = gPanelGrid[row][col];
            if (c.danger || c.hitBomb || c.hitSp1Kind8 || c.hitSp2Kind8 || c.hitShot) return true;
        }
    return false;
}

// What a case watches frame by frame.
struct Watched {
    int frames = 0;
    int dummyMoves = 0;         // frames the dummy changed panel
    bool dummyPressedTwo = false;  // two buttons at once, or a button other than a step
    int hitFrame = -1;          // the first frame a hit landed on the dummy
    int flinchEndFrame = -1;    // the first frame the dummy was free again after a flinch
    int responseFrame = -1;     // the first frame the dummy held its response
    int lowestDummyHp = 1 << 30;
    int lowestPlayerSp = 1 << 30;
    int lowestDummySuper = 1 << 30, highestDummySuper = -1;
    bool knockedOut = false;
    bool leftTheScene = false;
};

struct SettingCase {
    const char* name;
    int p1Char, p2Char;
    std::function<void(TrainingSettings&)> set;
    std::function<int(int frame)> keys;  // the player's keys on each pass
    int frames;
    std::function<void()> prepare;       // after entering, before the frames (may be empty)
    std::function<void(const Watched&)> check;
};

// Whether a side's history shows the button held at any time.
bool Held(const InputHistory& history, ButtonIndex button) {
    for (int i = 0; i < history.count; ++i)
        if ((history.buttons[i] & (1 << button)) != 0) return true;
    return false;
}

int Nothing(int) { return 0; }
// 爆斬's bomb from the middle row lands on the dummy's column three ahead.
int BombAt5(int frame) { return frame == 5 || frame == 6 ? kSpecial1 : 0; }
int ShotAt5(int frame) { return frame == 5 || frame == 6 ? kShot : 0; }

Watched RunCase(const SettingCase& c) {
    TrainingSettings settings;
    if (c.set) c.set(settings);
    EnterTraining(c.p1Char, c.p2Char, settings);
    if (c.prepare) c.prepare();
    Watched w;
    int wasCol = gP2.gridX, wasRow = gP2.gridY;
    bool flinched = false;
    for (int frame = 0; frame < c.frames; ++frame) {
        Hold(DX_INPUT_KEY, c.keys(frame));
        RunFrames(1);
        w.frames += 1;
        if (gScene != SCENE_TRAINING) w.leftTheScene = true;
        if (gP2.gridX != wasCol || gP2.gridY != wasRow) w.dummyMoves += 1;
        wasCol = gP2.gridX;
        wasRow = gP2.gridY;
        const int held = HeldButtons(2);
        const int steps = (1 << BUTTON_UP) | (1 << BUTTON_DOWN) | (1 << BUTTON_LEFT) | (1 << BUTTON_RIGHT);
        if ((held & ~steps) != 0 || (held & (held - 1)) != 0) w.dummyPressedTwo = true;
        if (w.hitFrame < 0 && DummyHitThisFrame()) w.hitFrame = frame;
        if (gP2.action == ACTION_FLINCH) flinched = true;
        if (flinched && w.flinchEndFrame < 0 && gP2.action != ACTION_FLINCH) w.flinchEndFrame = frame;
        if (w.responseFrame < 0 && held != 0) w.responseFrame = frame;
        w.lowestDummyHp = std::min(w.lowestDummyHp, gP2.hp);
        w.lowestPlayerSp = std::min(w.lowestPlayerSp, gP1.sp);
        w.lowestDummySuper = std::min(w.lowestDummySuper, gP2.superGauge);
        w.highestDummySuper = std::max(w.highestDummySuper, gP2.superGauge);
        if (gBattlePhase == PHASE_END) w.knockedOut = true;
    }
    return w;
}

TEST(TrainingSettings, EachTakesEffectThroughTheRealFrame) {
    const SettingCase cases[] = {
        {"the standing dummy never moves nor presses", CHAR_BAKUZAN, CHAR_SOUHA, nullptr, Nothing, 300, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(w.dummyMoves, 0);
             EXPECT_EQ(w.responseFrame, -1);
             EXPECT_EQ(gTraining.history[2].count, 1);
             EXPECT_EQ(gBattlePhase, PHASE_FIGHT) << "no countdown";
         }},
        {"the walking dummy steps now and then, one direction at a time", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.dummyMode = DUMMY_WALK; }, Nothing, 300, nullptr,
         [](const Watched& w) {
             EXPECT_GE(w.dummyMoves, 3);
             EXPECT_FALSE(w.dummyPressedTwo);
             EXPECT_GE(gTraining.history[2].count, 8);
         }},
        {"the computer plays the dummy, weak: one decision in 15 frames", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) {
             s.dummyMode = DUMMY_COMPUTER;
             s.computerLevel = 1;
         },
         Nothing, 240, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(gP2.controlType, CONTROL_CPU);
             EXPECT_EQ(gP2.selectedControlType, CONTROL_CPU);
             EXPECT_EQ(gBout.computerPace, 3);
             EXPECT_GT(gTraining.history[2].count, 1) << "it acts";
             EXPECT_FALSE(w.leftTheScene);
         }},
        {"the computer plays the dummy, strong: on every frame", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) {
             s.dummyMode = DUMMY_COMPUTER;
             s.computerLevel = 3;
         },
         Nothing, 60, nullptr,
         [](const Watched&) {
             EXPECT_EQ(gBout.computerPace, 1);
             EXPECT_EQ(gP2.padType, 0);
             // Back to standing: the dummy's own layout again, nothing pressed.
             gTraining.settings.dummyMode = DUMMY_STAND;
             RunFrames(1);
             EXPECT_EQ(gP2.selectedControlType, TRAINING_DUMMY_LAYOUT);
             EXPECT_EQ(gP2.controlType, TRAINING_DUMMY_LAYOUT);
             EXPECT_EQ(gBout.computerPace, 0);
             RunFrames(2);
             EXPECT_EQ(HeldButtons(2), 0);
         }},
        {"a shot that does not make it flinch: the dummy answers on the next frame", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.response = RESPONSE_SPECIAL1; }, ShotAt5, 60, nullptr,
         [](const Watched& w) {
             ASSERT_GE(w.hitFrame, 0);
             EXPECT_EQ(w.responseFrame, w.hitFrame + 1);
             EXPECT_EQ(gTraining.history[2].buttons[1], 1 << BUTTON_B) << "its special, for one frame";
             EXPECT_EQ(gTraining.history[2].frames[1], 1);
         }},
        {"a bomb that makes it flinch: the dummy steps up the frame its flinch ends", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.response = RESPONSE_STEP_UP; }, BombAt5, 90, nullptr,
         [](const Watched& w) {
             ASSERT_GE(w.flinchEndFrame, 0);
             EXPECT_EQ(w.responseFrame, w.flinchEndFrame + 1);
             EXPECT_EQ(gP2.gridY, 1);
             EXPECT_EQ(w.dummyMoves, 1);
         }},
        {"no response set: the dummy stays put after the hit", CHAR_BAKUZAN, CHAR_SOUHA, nullptr, BombAt5, 90, nullptr,
         [](const Watched& w) {
             ASSERT_GE(w.flinchEndFrame, 0);
             EXPECT_EQ(w.responseFrame, -1);
             EXPECT_EQ(w.dummyMoves, 0);
         }},
        {"hit points come back once the combo is over", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.sides[2].refillHp = 1; }, BombAt5, 90, nullptr,
         [](const Watched& w) {
             EXPECT_LT(w.lowestDummyHp, gP2.maxHp) << "the combo took them";
             EXPECT_EQ(gP2.hp, gP2.maxHp);
             EXPECT_EQ(gBout.trainingSides[2].comboHits, 1);
             EXPECT_EQ(gBout.trainingSides[2].comboDamage, gP2.maxHp - w.lowestDummyHp);
             EXPECT_EQ(gBout.trainingSides[2].lastDamage, gP2.maxHp - w.lowestDummyHp);
             EXPECT_EQ(gBout.trainingSides[2].inCombo, 0);
         }},
        {"hit points as played: they stay down", CHAR_BAKUZAN, CHAR_SOUHA, nullptr, BombAt5, 90, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(gP2.hp, w.lowestDummyHp);
             EXPECT_LT(gP2.hp, gP2.maxHp);
         }},
        {"sp always full: a special costs nothing", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.sides[1].fullSp = 1; }, BombAt5, 30, nullptr,
         [](const Watched& w) {
             EXPECT_TRUE(Held(gTraining.history[1], BUTTON_B)) << "the special was pressed";
             EXPECT_EQ(w.lowestPlayerSp, SP_MAX);
         }},
        {"sp as played: a special spends it", CHAR_BAKUZAN, CHAR_SOUHA, nullptr, BombAt5, 30, nullptr,
         [](const Watched& w) { EXPECT_LT(w.lowestPlayerSp, SP_MAX); }},
        {"the super gauge held full", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.sides[2].superGauge = GAUGE_FULL; }, BombAt5, 60, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(w.lowestDummySuper, SUPER_GAUGE_MAX);
             EXPECT_EQ(w.highestDummySuper, SUPER_GAUGE_MAX);
         }},
        {"the super gauge held at half, whatever the hits give", CHAR_BAKUZAN, CHAR_SOUHA,
         [](TrainingSettings& s) { s.sides[2].superGauge = GAUGE_HALF; }, BombAt5, 60, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(w.lowestDummySuper, SUPER_GAUGE_LEVEL1);
             EXPECT_EQ(w.highestDummySuper, SUPER_GAUGE_LEVEL1);
         }},
        {"the super gauge as played: the hit fills it", CHAR_BAKUZAN, CHAR_SOUHA, nullptr, BombAt5, 60, nullptr,
         [](const Watched& w) {
             EXPECT_EQ(w.lowestDummySuper, 0);
             EXPECT_GT(gP2.superGauge, 0);
         }},
        {"SELECT resets: both fighters back on their panels, the field cleared, the settings kept", CHAR_BAKUZAN,
         CHAR_SOUHA,
         [](TrainingSettings& s) {
             s.sides[2].superGauge = GAUGE_HALF;
             s.dummyMode = DUMMY_COMPUTER;
         },
         [](int frame) {
             if (frame < 40) return (frame % 12 == 0 ? kUp : 0) | (frame % 12 == 6 ? kRight : 0);
             return 0;
         },
         41,
         [] {
             gP1.hp = 300;
             gPanelGrid[2][4].hitBomb = 1;
             gPanelGrid[1][5].danger = 1;
         },
         [](const Watched&) {
             ASSERT_NE(gP1.gridX * 10 + gP1.gridY, 22) << "the player has moved";
             Press(kSelect);
             EXPECT_EQ(gP1.gridX, 2);
             EXPECT_EQ(gP1.gridY, 2);
             EXPECT_EQ(gP2.gridX, 5);
             EXPECT_EQ(gP2.gridY, 2);
             EXPECT_EQ(gP1.hp, gP1.maxHp);
             EXPECT_FALSE(AnyMarkOnTheField());
             EXPECT_EQ(gBattlePhase, PHASE_FIGHT);
             EXPECT_EQ(gBout.training, 1);
             EXPECT_EQ(gBout.trainingSides[2].superGauge, GAUGE_HALF);
             EXPECT_EQ(gP2.superGauge, SUPER_GAUGE_LEVEL1);
             EXPECT_EQ(gP2.selectedControlType, CONTROL_CPU);
         }},
        {"a knock-out: the end banner runs, then both fighters start again and the session goes on", CHAR_BAKUZAN,
         CHAR_SOUHA, nullptr, BombAt5, 60 + END_EXIT_FRAME, [] { gP2.hp = gP2.hpShown = 10; },
         [](const Watched& w) {
             EXPECT_TRUE(w.knockedOut);
             EXPECT_FALSE(w.leftTheScene);
             EXPECT_EQ(gScene, SCENE_TRAINING);
             EXPECT_EQ(gBattlePhase, PHASE_FIGHT);
             EXPECT_EQ(gBout.leaving, 0);
             EXPECT_EQ(gP2.hp, gP2.maxHp);
             EXPECT_EQ(gP1.won, 0);
             EXPECT_EQ(gP2.visible, 1);
         }},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Watched watched = RunCase(c);
        c.check(watched);
    }
}

// The settings live in the scene, the bout takes them from every step's
// word: a reset, another session with other fighters and even a knock-out
// keep them.
TEST(TrainingSettings, OutliveResetsAndAChangeOfFighters) {
    TrainingSettings settings;
    settings.dummyMode = DUMMY_COMPUTER;
    settings.computerLevel = 2;
    settings.sides[1].fullSp = 1;
    settings.sides[2].refillHp = 1;
    settings.sides[2].superGauge = GAUGE_FULL;
    settings.display.inputs = 0;
    EnterTraining(CHAR_NINJA, CHAR_HOUJU, settings);
    RunFrames(30);
    // Leave for the selection from the menu, as the player does.
    Press(kStart);
    ASSERT_EQ(gTraining.menuOpen, 1);
    for (int i = 0; i < 2; ++i) Press(kUp);  // wraps to the last rows: to the selection
    Press(kShot);                            // the keyboard confirms with C
    ASSERT_GE(RunUntil([] { return gScene == SCENE_SELECT; }), 0);
    EXPECT_TRUE(gTraining.settings == settings);

    gP1.charId = CHAR_TAIHOU;
    gP2.charId = CHAR_FUSOU;
    StartTrainingScene();
    RunFrames(1);
    EXPECT_EQ(gBout.training, 1);
    EXPECT_EQ(gBout.trainingDummy, 2);
    EXPECT_EQ(gBout.trainingSides[1].fullSp, 1);
    EXPECT_EQ(gBout.trainingSides[2].refillHp, 1);
    EXPECT_EQ(gBout.trainingSides[2].superGauge, GAUGE_FULL);
    EXPECT_EQ(gP2.superGauge, SUPER_GAUGE_MAX);
    EXPECT_TRUE(gTraining.settings == settings);
}

// The menu: opened with the pause button, it holds the bout; a setting
// changed there reaches the bout with the next step; closing lets it run.
TEST(TrainingMenu, HoldsTheBoutAndItsChangesReachTheBoutWithTheNextStep) {
    EnterTraining(CHAR_BAKUZAN, CHAR_SOUHA);
    Press(kStart);
    ASSERT_EQ(gTraining.menuOpen, 1);
    const int frame = gBattleFrame;
    RunFrames(20);
    EXPECT_EQ(gBattleFrame, frame) << "the bout stands while the menu is open";
    EXPECT_EQ(gPaused, 0) << "the bout's own pause menu stays shut";
    // Down to the dummy's super gauge (the tenth row) and two steps right: full.
    for (int i = 0; i < 9; ++i) Press(kDown);
    Press(kRight);
    Press(kRight);
    EXPECT_EQ(gTraining.settings.sides[2].superGauge, GAUGE_FULL);
    EXPECT_EQ(gBout.trainingSides[2].superGauge, GAUGE_AS_PLAYED) << "not before a step";
    Press(kStart);
    EXPECT_EQ(gTraining.menuOpen, 0);
    EXPECT_GT(gBattleFrame, frame);
    EXPECT_EQ(gBout.trainingSides[2].superGauge, GAUGE_FULL);
    EXPECT_EQ(gP2.superGauge, SUPER_GAUGE_MAX);
}

// The dummy's recording: the player's buttons go to the dummy while the
// player's side stands; played back, the dummy gets them again frame by
// frame, every loop beginning with a frame with nothing held, so its first
// buttons are pressed anew each time; a reset starts the loop over.
TEST(TrainingRecording, PlaysBackTheSameButtonsFrameByFrameAndEachLoopStartsAlike) {
    EnterTraining(CHAR_NINJA, CHAR_SOUHA);
    // Something held at both ends, so a loop's end runs into its start.
    std::vector<int> script;
    for (int i = 0; i < 70; ++i) {
        int keys = 0;
        if (i < 6 || i >= 64) keys |= kShot;
        if (i == 10 || i == 30) keys |= kLeft;
        if (i >= 20 && i < 24) keys |= kSpecial2;
        if (i == 40) keys |= kUp;
        if (i >= 50 && i < 52) keys |= kSpecial1 | kDown;
        script.push_back(keys);
    }
    Hold(DX_INPUT_KEY, kL);
    RunFrames(1);
    std::vector<std::uint32_t> recorded;
    for (int keys : script) {
        Hold(DX_INPUT_KEY, keys);
        RunFrames(1);
        ASSERT_EQ(gTraining.recording.recording, 1);
        EXPECT_EQ(gLastBoutInput.side1, 0u) << "the player's own side stands";
        recorded.push_back(gLastBoutInput.side2);
    }
    Hold(DX_INPUT_KEY, kL);
    RunFrames(1);
    recorded.push_back(gLastBoutInput.side2);
    Hold(DX_INPUT_KEY, 0);
    RunFrames(1);
    ASSERT_EQ(gTraining.recording.recording, 0);
    const int length = gTraining.recording.length;
    ASSERT_EQ(length, static_cast<int>(recorded.size()));
    // The first recorded frame is the L press's own (nothing played yet);
    // then the script, each pass's keys as the next pass read them.
    for (std::size_t i = 0; i < script.size(); ++i) EXPECT_EQ(recorded[i + 1], static_cast<std::uint32_t>(script[i]));

    gTraining.settings.dummyMode = DUMMY_PLAYBACK;
    std::mt19937 random(5);
    std::vector<std::uint32_t> played;
    std::vector<int> heldAtLoopStart;
    for (int i = 0; i < 3 * (length + 1); ++i) {
        Hold(DX_INPUT_KEY, static_cast<int>(random() % 2) * kShot);  // the player's keys are not the dummy's
        RunFrames(1);
        played.push_back(gLastBoutInput.side2);
        if (i % (length + 1) == 0) heldAtLoopStart.push_back(HeldButtons(2));
    }
    for (int loop = 0; loop < 3; ++loop) {
        SCOPED_TRACE(loop);
        const std::size_t start = static_cast<std::size_t>(loop * (length + 1));
        EXPECT_EQ(played[start], 0u) << "nothing held as the loop begins";
        EXPECT_EQ(heldAtLoopStart[static_cast<std::size_t>(loop)], 0);
        for (int f = 0; f < length; ++f)
            ASSERT_EQ(played[start + 1 + static_cast<std::size_t>(f)], recorded[static_cast<std::size_t>(f)])
                << "frame " << f;
    }
    // The shot the loop ended with is let go, then pressed anew.
    Hold(DX_INPUT_KEY, 0);
    ASSERT_NE(recorded.back() & static_cast<std::uint32_t>(kShot), 0u);
    ASSERT_NE(recorded[1] & static_cast<std::uint32_t>(kShot), 0u);
    RunFrames(1);
    EXPECT_EQ(gP2.framesA, 0);
    RunFrames(2);
    EXPECT_EQ(gP2.framesA, 1);

    // A reset starts the loop over: the frame that carries it holds nothing.
    RunFrames(17);
    Hold(DX_INPUT_KEY, kSelect);
    RunFrames(1);
    Hold(DX_INPUT_KEY, 0);
    RunFrames(1);
    EXPECT_NE(gLastBoutInput.training & TRAINING_RESET, 0u);
    EXPECT_EQ(gLastBoutInput.side2, 0u);
    for (int f = 0; f < length; ++f) {
        RunFrames(1);
        ASSERT_EQ(gLastBoutInput.side2, recorded[static_cast<std::size_t>(f)]) << f;
    }
}

TEST(TrainingRecording, StopsAtTenSeconds) {
    EnterTraining(CHAR_BAKUZAN, CHAR_SOUHA);
    Press(kL);
    ASSERT_EQ(gTraining.recording.recording, 1);
    RunFrames(DUMMY_RECORD_FRAMES + 30);
    EXPECT_EQ(gTraining.recording.recording, 0);
    EXPECT_EQ(gTraining.recording.length, DUMMY_RECORD_FRAMES);
}

// Frozen by R, the bout takes one step for each further press of R, and
// none while nothing is pressed or R is held; the recorder keeps exactly
// the steps. A direction held while stepping moves on that frame.
TEST(TrainingFrameStep, EachPressAdvancesExactlyOneFrame) {
    EnterTraining(CHAR_BAKUZAN, CHAR_SOUHA);
    gReplayRecorder.on = 1;
    BeginReplayRecording();
    Press(kR);
    ASSERT_EQ(gTraining.frozen, 1);
    for (int presses : {1, 3, 12}) {
        SCOPED_TRACE(presses);
        const int frame = gBattleFrame;
        const std::size_t recorded = gReplayRecorder.replay.frames.size();
        RunFrames(10);
        Hold(DX_INPUT_KEY, kR);
        RunFrames(1);   // read after this pass ...
        RunFrames(20);  // ... the next one steps; held, no more
        Hold(DX_INPUT_KEY, 0);
        RunFrames(1);
        for (int i = 1; i < presses; ++i) Press(kR);
        RunFrames(10);
        EXPECT_EQ(gBattleFrame, frame + presses);
        EXPECT_EQ(gReplayRecorder.replay.frames.size(), recorded + static_cast<std::size_t>(presses));
    }
    // A step with a direction held takes the step on that frame.
    const int col = gP1.gridX;
    Hold(DX_INPUT_KEY, kRight);
    RunFrames(3);
    EXPECT_EQ(gP1.gridX, col);
    Hold(DX_INPUT_KEY, kRight | kR);
    RunFrames(2);
    EXPECT_EQ(gP1.gridX, col + 1);
    Hold(DX_INPUT_KEY, 0);
    RunFrames(1);
    // Frame step off in the menu: the bout runs again.
    gTraining.frozen = 0;
    const int frame = gBattleFrame;
    RunFrames(5);
    EXPECT_EQ(gBattleFrame, frame + 5);
}

// Every display on, over a busy frame (marks on the field, a combo, both
// histories full, a recording under way, the menu open): drawing it changes
// neither the bout nor the scene, and draws what it reads.
TEST(TrainingDisplays, DrawingEveryDisplayLeavesTheBoutAsItWas) {
    EnterTraining(CHAR_OOKAMA, CHAR_TAIHOU);
    // A step right, the scythe lands once; then it swings again and the
    // frame step holds it on its marks.
    Press(kRight);
    RunFrames(10);
    Press(kSpecial1);
    ASSERT_GE(RunUntil([] { return gBout.trainingSides[2].comboHits > 0; }, 120), 0);
    RunFrames(60);
    Hold(DX_INPUT_KEY, kSpecial1);
    ASSERT_GE(RunUntil([] { return AnyMarkOnTheField() && gP1.action == ACTION_SPECIAL1; }, 120), 0);
    gTraining.frozen = 1;
    Hold(DX_INPUT_KEY, 0);
    RunFrames(1);
    gTraining.recording.recording = 1;
    gTraining.menuOpen = 1;
    ASSERT_TRUE(AnyMarkOnTheField());

    const std::uint64_t hash = HashBout(gBout);
    const Bout bout = gBout;
    const TrainingScreen scene = gTraining;
    FakeSetRecording(true);
    FakeClearCalls();
    DrawBattle();
    DrawTrainingOverlays(gTraining.settings.display, gTraining.history);
    DrawTrainingStatus();
    DrawTrainingMenu();
    EXPECT_EQ(HashBout(gBout), hash);
    EXPECT_TRUE(gBout == bout);
    EXPECT_TRUE(gTraining == scene);

    bool moveName = false, warning = false, menu = false, history = false;
    for (const FakeCall& c : FakeCallsOf(FakeOp::DrawString)) {
        moveName |= c.text.find("大鎌斬り") != std::string::npos;
        warning |= c.text == "警告" || c.text == "大鎌";
        menu |= c.text == "トレーニングメニュー";
        history |= c.text == "→";
    }
    EXPECT_TRUE(moveName);
    EXPECT_TRUE(warning);
    EXPECT_TRUE(menu);
    EXPECT_TRUE(history);
}

// A session through the frame pass from the selection's transition, with
// the menu, a reset, a recording and its playback, the computer and the
// frame step, left for the title: the recording holds exactly its steps and
// plays back to the same state.
TEST(TrainingReplay, ASessionIsRecordedAndPlaysBackToTheSameState) {
    ResetGame();
    FakeSetRecording(false);
    gP1.charId = CHAR_ASSHUKU;
    gP2.charId = CHAR_SHIMA;
    gP1.selectedControlType = gP1.controlType = CONTROL_KEYBOARD;
    gP2.controlType = gP2.selectedControlType = CONTROL_CPU;
    gTrainingMode = 1;
    gStageCursor = STAGE_RANDOM_PANELS;
    gScene = SCENE_SELECT;
    gSelectStep = SELECT_DONE;
    gFadeAlpha = 240;
    gFadingOut = 1;
    gReplayRecorder.on = 1;
    RunFramePass();
    ASSERT_EQ(gScene, SCENE_TRAINING);
    ASSERT_EQ(gReplayRecorder.recording, 1);

    std::mt19937 random(17);
    std::vector<std::uint64_t> hashes;
    int steps = 0;
    auto pass = [&](int keys) {
        Hold(DX_INPUT_KEY, keys);
        const bool recording = gReplayRecorder.recording == 1;
        RunFramePass();
        if (!recording || gBattleScreen.stepped == 0) return;
        steps += 1;
        // The last step's hash as the recorder took it: the way out then
        // writes the sides' choices for the title.
        hashes.push_back(gReplayRecorder.recording == 1 ? ReplayStateHash() : gReplayRecorder.replay.hashes.back());
    };
    auto mash = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const int keys[] = {kUp, kDown, kLeft, kRight, kShot, kSpecial1, kSpecial2, PAD_INPUT_5};
            int bits = 0;
            for (int k : keys)
                if (random() % 9 == 0) bits |= k;
            pass(bits);
        }
    };
    auto press = [&](int keys) {
        pass(keys);
        pass(0);
    };
    mash(200);
    press(kStart);  // the menu: the dummy to the computer, both gauges full
    press(kRight);
    press(kRight);
    for (int i = 0; i < 8; ++i) press(kDown);
    press(kRight);
    press(kRight);
    press(kDown);
    press(kRight);
    press(kRight);
    press(kStart);
    mash(300);
    press(kSelect);  // a reset
    mash(100);
    press(kL);  // a recording, then its playback
    mash(120);
    press(kL);
    gTraining.settings.dummyMode = DUMMY_PLAYBACK;
    mash(300);
    press(kR);  // the frame step
    for (int i = 0; i < 15; ++i) press(kR);
    gTraining.frozen = 0;
    mash(100);
    press(kStart);  // the cursor still on the ninth row: down to the last, the title
    for (int i = 0; i < 8; ++i) press(kDown);
    press(kShot);
    for (int i = 0; i < 60 && gReplayRecorder.recording == 1; ++i) pass(0);
    ASSERT_EQ(gReplayRecorder.finished, 1);
    EXPECT_NE(gScene, SCENE_TRAINING);

    const ReplayHeader& header = gReplayRecorder.replay.header;
    EXPECT_EQ(header.training, 1);
    EXPECT_EQ(header.ending, REPLAY_LEFT);
    EXPECT_EQ(header.frames, steps);
    auto replay = std::make_unique<Replay>();
    std::string why;
    ASSERT_TRUE(DecodeReplay(EncodeReplay(gReplayRecorder.replay), replay.get(), &why)) << why;
    ResetGame();
    StartReplay(*replay);
    for (int i = 0; i < replay->header.frames; ++i) {
        ASSERT_TRUE(StepReplay(*replay, i)) << "frame " << i + 1;
        ASSERT_EQ(ReplayStateHash(), hashes[static_cast<std::size_t>(i)]) << "frame " << i + 1;
    }
    EXPECT_TRUE(BoutFinished());
}

// --training: straight from the loading into a session with the fighters
// and the stage asked for.
TEST(TrainingStart, TheCommandLineGoesStraightIntoASession) {
    ResetGame();
    RequestTrainingAtStart(CHAR_SOUHA, CHAR_NINJA, PANEL_WATER);
    ASSERT_GE(RunUntil([] { return gScene == SCENE_TRAINING; }, 10), 0);
    EXPECT_EQ(gP1.charId, CHAR_SOUHA);
    EXPECT_EQ(gP2.charId, CHAR_NINJA);
    EXPECT_EQ(gStageKind, PANEL_WATER);
    EXPECT_EQ(gP1.selectedControlType, CONTROL_KEYBOARD);
    EXPECT_EQ(gP2.selectedControlType, TRAINING_DUMMY_LAYOUT);
    ASSERT_GE(RunUntil([] { return gFadeAlpha == 0; }), 0);
    EXPECT_EQ(gBout.training, 1);
    EXPECT_EQ(gBattlePhase, PHASE_FIGHT);
}

}  // namespace
