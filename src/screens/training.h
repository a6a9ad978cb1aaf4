// The training scene: a bout against a dummy (side 2) that never ends, with
// the training menu, the dummy's behaviours, its recording and the displays.
//
// Everything that changes the bout goes through its step: the settings and
// commands as the frame's training word (bout/training.h), the dummy's
// behaviours as its side's buttons in its own layout. So a session is
// recorded and replays like any bout. What the scene keeps itself (the
// menu, the recording of the dummy's buttons, the input history, the frame
// step) never enters the bout.
#pragma once

#include <cstdint>

#include "bout/bout_step.h"
#include "bout/training.h"

// What the dummy does, as the menu offers it.
enum DummyMode {
    DUMMY_STAND = 0,
    DUMMY_WALK = 1,        // a step in a random direction now and then
    DUMMY_COMPUTER = 2,    // the computer plays it, at computerLevel
    DUMMY_PLAYBACK = 3,    // the recording, in a loop
};
constexpr int DUMMY_MODES = 4;

// The dummy's answer the moment it is hit or its flinch ends.
enum DummyResponse {
    RESPONSE_NONE = 0,
    RESPONSE_SHOT,
    RESPONSE_SPECIAL1,
    RESPONSE_SPECIAL2,
    RESPONSE_SUPER,
    RESPONSE_STEP_FORWARD,  // toward the player
    RESPONSE_STEP_BACK,
    RESPONSE_STEP_UP,
    RESPONSE_STEP_DOWN,
};
constexpr int DUMMY_RESPONSES = 9;

// What the displays show; each on or off.
struct TrainingDisplay {
    int inputs = 1;   // each side's last input changes with their frame counts
    int marks = 1;    // the attack marks and warnings on every panel
    int moves = 1;    // each fighter's action with its frame count
    int damage = 1;   // the last hit's damage and the combo's

    bool operator==(const TrainingDisplay&) const = default;
};

// The settings: kept from session to session (across resets and a change of
// fighters) until the game ends.
struct TrainingSettings {
    int dummyMode = DUMMY_STAND;
    int computerLevel = 2;   // the dummy computer's strength: 1 weak .. 3 strong
    int response = RESPONSE_NONE;
    TrainingSideSettings sides[3];  // the gauges by side; [0] unused
    TrainingDisplay display;

    bool operator==(const TrainingSettings&) const = default;
};

// The buttons a history entry shows: the four directions, A, B, C, D as
// bits 0..7 (ButtonIndex order).
constexpr int PLAY_BUTTONS = 0xFF;
constexpr int INPUT_HISTORY = 20;

// A side's last input changes: each entry the buttons held and for how many
// frames, newest first.
struct InputHistory {
    int buttons[INPUT_HISTORY] = {};
    int frames[INPUT_HISTORY] = {};
    int count = 0;

    bool operator==(const InputHistory&) const = default;
};

constexpr int DUMMY_RECORD_FRAMES = 600;  // ten seconds

// The dummy's buttons as the player played them (play buttons only, in
// ButtonIndex bits), and the playback's place in them.
struct DummyRecording {
    int buttons[DUMMY_RECORD_FRAMES] = {};
    int length = 0;
    int recording = 0;   // 1 while the player plays the dummy
    int playAt = -1;     // the next frame played; -1: the frame with nothing held that begins every loop

    bool operator==(const DummyRecording&) const = default;
};

// Where leaving the session goes.
enum TrainingExit {
    TRAINING_TO_SELECT = 0,
    TRAINING_TO_TITLE = 1,
};

struct TrainingScreen {
    TrainingSettings settings;
    DummyRecording recording;
    InputHistory history[3];  // by side; [0] unused
    int menuOpen = 0;
    int menuCursor = 0;
    int frozen = 0;           // frame step: the bout stands still, each R press steps one frame
    int playerPrev = 0;       // the player's buttons last pass (ButtonIndex bits), for presses
    int resetAsked = 0;       // the next step carries a reset
    int leaveAsked = 0;       // the next step carries the leave
    int exitTo = TRAINING_TO_SELECT;
    int walkWait = 0;         // steps until the walking dummy's next move
    std::uint32_t walkRand = 1;  // the walk's own numbers (the bits are recorded, not the numbers)
    int responseDue = 0;      // the dummy answers on the next step
    int dummyFlinching = 0;   // the dummy flinched after the last step

    bool operator==(const TrainingScreen&) const = default;
};
extern TrainingScreen gTraining;

// Sets up the bout from the fighters and field the selection chose (side 1
// the player, side 2 the dummy), the session's own state fresh and the
// settings kept, and enters the training scene.
void StartTrainingScene();
// One pass: the player's buttons as read after the last pass, the menu or
// the quick keys, a step of the bout unless the menu is open or the frame
// step holds it, then the drawing.
void TrainingScene();

// The input of the session's next step: the player's side from its buttons
// (standing still while the player records the dummy), the dummy's from its
// behaviour, which moves on one frame, and the training word of the
// settings and the commands asked, which it takes.
BoutInput TrainingInput(int playerButtons);
// After a step: the input histories and the dummy's response due.
void AfterTrainingStep();
// The training word of the settings and the commands asked.
std::uint32_t TrainingWordNow();

// Starts and stops recording the dummy (the L button).
void ToggleDummyRecording();
// The next step resets the bout; the playback starts its loop again.
void AskTrainingReset();

// The training menu (training_menu.cpp): its input on one pass, given the
// player's newly pressed buttons, and its drawing.
void TrainingMenuInput(int pressed);
void DrawTrainingMenu();

// The displays (training_overlay.cpp): a side's buttons this frame into its
// history, and the drawing of whatever the settings show; drawing only reads.
void NoteInputs(InputHistory& history, int buttons);
int HeldButtons(int side);
void DrawTrainingOverlays(const TrainingDisplay& show, const InputHistory (&history)[3]);
// The recording's and the frame step's line along the bottom of the field.
void DrawTrainingStatus();
