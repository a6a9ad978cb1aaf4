#include "screens/training.h"

#include "bout/battle_state.h"
#include "bout/buttons.h"
#include "bout_view/bout_pictures.h"
#include "bout_view/bout_view.h"
#include "bout_view/render.h"
#include "kit/kit.h"
#include "screens/battle_scene.h"
#include "screens/scene_machine.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "services/input.h"
#include "services/sounds.h"

TrainingScreen gTraining;

namespace {

constexpr int WALK_WAIT_MIN = 20;     // steps between the walking dummy's moves: 20 ..
constexpr int WALK_WAIT_SPREAD = 40;  // .. 59

constexpr int Bit(ButtonIndex button) { return 1 << button; }

bool Pressed(int pressed, ButtonIndex button) { return (pressed & Bit(button)) != 0; }

// The walk's own small generator (xorshift): only its bits are recorded, so
// it needs no share of the bout's numbers.
int WalkNumber(int below) {
    std::uint32_t x = gTraining.walkRand != 0 ? gTraining.walkRand : 1;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    gTraining.walkRand = x;
    return static_cast<int>(x % static_cast<std::uint32_t>(below));
}

// A step in a random direction now and then; nothing between.
int WalkButtons() {
    if (gTraining.walkWait > 0) {
        gTraining.walkWait -= 1;
        return 0;
    }
    gTraining.walkWait = WALK_WAIT_MIN + WalkNumber(WALK_WAIT_SPREAD);
    constexpr int STEPS[4] = {Bit(BUTTON_UP), Bit(BUTTON_DOWN), Bit(BUTTON_LEFT), Bit(BUTTON_RIGHT)};
    return STEPS[WalkNumber(4)];
}

// Every loop of the playback begins with a frame with nothing held, so that
// its first buttons are pressed anew whatever the last loop ended with.
int PlaybackButtons() {
    DummyRecording& r = gTraining.recording;
    if (r.length <= 0) return 0;
    if (r.playAt < 0 || r.playAt >= r.length) {
        r.playAt = 0;
        return 0;
    }
    const int buttons = r.buttons[r.playAt];
    r.playAt += 1;
    if (r.playAt >= r.length) r.playAt = -1;
    return buttons;
}

// The dummy is side 2: the player stands to its left.
int ResponseButtons(int response) {
    switch (response) {
        case RESPONSE_SHOT: return Bit(BUTTON_A);
        case RESPONSE_SPECIAL1: return Bit(BUTTON_B);
        case RESPONSE_SPECIAL2: return Bit(BUTTON_C);
        case RESPONSE_SUPER: return Bit(BUTTON_D);
        case RESPONSE_STEP_FORWARD: return Bit(BUTTON_LEFT);
        case RESPONSE_STEP_BACK: return Bit(BUTTON_RIGHT);
        case RESPONSE_STEP_UP: return Bit(BUTTON_UP);
        case RESPONSE_STEP_DOWN: return Bit(BUTTON_DOWN);
        default: return 0;
    }
}

// The dummy's buttons on the next step; its behaviour moves on one frame.
// A response due replaces them for that frame.
int DummyButtons() {
    const TrainingSettings& s = gTraining.settings;
    int buttons = 0;
    if (s.dummyMode == DUMMY_WALK) buttons = WalkButtons();
    else if (s.dummyMode == DUMMY_PLAYBACK) buttons = PlaybackButtons();
    if (gTraining.responseDue != 0) {
        gTraining.responseDue = 0;
        if (s.response != RESPONSE_NONE) buttons = ResponseButtons(s.response);
    }
    return buttons;
}

// The computer's strength 1 (weak) .. 3 (strong) as the bout's pace: 3 acts
// on every frame, 1 on one in 15.
int ComputerPace(int level) {
    const int clamped = level < 1 ? 1 : (level > TRAINING_COMPUTER_LEVELS ? TRAINING_COMPUTER_LEVELS : level);
    return TRAINING_COMPUTER_LEVELS + 1 - clamped;
}

void StopRecording() {
    gTraining.recording.recording = 0;
    gTraining.recording.playAt = -1;
}

// The keys of a session while its menu is closed: START opens the menu,
// SELECT resets, L records the dummy, R freezes the bout and then steps it
// one frame a press. True when this pass is to step a frozen bout.
bool TrainingKeys(int pressed) {
    if (Pressed(pressed, BUTTON_START)) {
        gTraining.menuOpen = 1;
        PlayOnce(gSndDecide);
        return false;
    }
    if (Pressed(pressed, BUTTON_SELECT)) AskTrainingReset();
    if (Pressed(pressed, BUTTON_L)) ToggleDummyRecording();
    if (!Pressed(pressed, BUTTON_R)) return false;
    if (gTraining.frozen == 0) {
        gTraining.frozen = 1;
        return false;
    }
    return true;
}

bool DummyWasHit() {
    for (int i = 0; i < gBoutEvents.count; ++i)
        if (gBoutEvents.list[i].kind == EVENT_HIT && gBoutEvents.list[i].side == 1) return true;
    return false;
}

}  // namespace

void StartTrainingScene() {
    gP2.selectedControlType = gP2.controlType = TRAINING_DUMMY_LAYOUT;
    BoutStart start;
    start.seed = GetRandState();
    start.pausePadNow = gMenuPadNow;
    start.pausePadPrev = gMenuPadPrev;
    SetUpBout(start);
    EnterBoutView();
    PrepareBoutPictures();
    // The settings and the recording stay; the rest is the session's own.
    const TrainingSettings settings = gTraining.settings;
    const std::uint32_t walkRand = gTraining.walkRand;
    gTraining.recording.recording = 0;
    gTraining.recording.playAt = -1;
    const DummyRecording recording = gTraining.recording;
    gTraining = TrainingScreen();
    gTraining.settings = settings;
    gTraining.recording = recording;
    gTraining.walkRand = walkRand;
    gScene = SCENE_TRAINING;
}

std::uint32_t TrainingWordNow() {
    const TrainingSettings& s = gTraining.settings;
    TrainingWord word;
    word.reset = gTraining.resetAsked != 0;
    word.leave = gTraining.leaveAsked != 0;
    // While the player plays the dummy, the computer lets go of it.
    if (s.dummyMode == DUMMY_COMPUTER && gTraining.recording.recording == 0)
        word.dummyComputer = ComputerPace(s.computerLevel);
    word.sides[1] = s.sides[1];
    word.sides[2] = s.sides[2];
    return EncodeTrainingWord(word);
}

BoutInput TrainingInput(int playerButtons) {
    BoutInput input;
    const int play = playerButtons & PLAY_BUTTONS;
    DummyRecording& r = gTraining.recording;
    if (r.recording != 0) {
        // The player's buttons go to the dummy; the player's own side stands.
        input.side2 = static_cast<std::uint32_t>(BitsOfButtons(play, TRAINING_DUMMY_LAYOUT));
        if (r.length < DUMMY_RECORD_FRAMES) {
            r.buttons[r.length] = play;
            r.length += 1;
        }
        if (r.length >= DUMMY_RECORD_FRAMES) StopRecording();
    } else {
        input.side1 = static_cast<std::uint32_t>(BitsOfButtons(play, gP1.selectedControlType));
        input.side2 = static_cast<std::uint32_t>(BitsOfButtons(DummyButtons(), TRAINING_DUMMY_LAYOUT));
    }
    input.training = TrainingWordNow();
    gTraining.resetAsked = 0;
    gTraining.leaveAsked = 0;
    return input;
}

void AfterTrainingStep() {
    for (int side = 1; side <= 2; ++side) NoteInputs(gTraining.history[side], HeldButtons(side));
    // The dummy answers the moment a hit leaves it free to act, or its flinch ends.
    const bool flinching = gP2.action == ACTION_FLINCH;
    if ((DummyWasHit() && !flinching) || (gTraining.dummyFlinching != 0 && !flinching)) gTraining.responseDue = 1;
    gTraining.dummyFlinching = flinching ? 1 : 0;
}

void AskTrainingReset() {
    gTraining.resetAsked = 1;
    // The playback starts its loop again with the fighters.
    gTraining.recording.playAt = -1;
    gTraining.responseDue = 0;
}

void ToggleDummyRecording() {
    DummyRecording& r = gTraining.recording;
    if (r.recording != 0) {
        StopRecording();
        return;
    }
    r.recording = 1;
    r.length = 0;
    r.playAt = -1;
}

void TrainingScene() {
    // The menus' read-out stays current, for the screens after the session.
    ReadMenuPad();
    const int buttons = ButtonsOfBits(static_cast<int>(gBattleScreen.sidesRead.side1), gP1.selectedControlType);
    const int pressed = buttons & ~gTraining.playerPrev;
    gTraining.playerPrev = buttons;
    bool stepOnce = false;
    if (gBout.fade <= 0 && gBout.leaving == 0) {
        if (gTraining.menuOpen != 0) TrainingMenuInput(pressed);
        else stepOnce = TrainingKeys(pressed);
    }
    // The bout stands while the menu is open or the frame step holds it; a
    // fade, a reset and the leave always run.
    const bool free = gTraining.menuOpen == 0 && (gTraining.frozen == 0 || stepOnce);
    const bool runs = free || gBout.fade > 0 || gBout.leaving != 0 || gTraining.resetAsked != 0 ||
                      gTraining.leaveAsked != 0;
    gBattleScreen.stepped = 0;
    if (runs) {
        gLastBoutInput = TrainingInput(buttons);
        const BoutEvents& events = StepBout(gLastBoutInput);
        gBattleScreen.stepped = 1;
        AfterTrainingStep();
        PlayBoutEvents(events);
    }
    DrawBattle();
    DrawTrainingOverlays(gTraining.settings.display, gTraining.history);
    DrawTrainingStatus();
    if (gTraining.menuOpen != 0) DrawTrainingMenu();
    AdvanceBoutView();
}
