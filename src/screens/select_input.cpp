// The selection screen's input: the menu read-out (control types, computer
// sides, both-computer stage choice) and each human side's own buttons.
#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/screen_common.h"
#include "screens/select.h"
#include "screens/online_state.h"
#include "screens/select_texts.h"
#include "services/assets.h"
#include "services/input.h"
#include "screens/scene_machine.h"
#include "services/sounds.h"

namespace {

constexpr int VERSUS_CONTROL_TYPES = 3;  // keyboard, pad, computer
constexpr int ARCADE_CONTROL_TYPES = 2;  // keyboard, pad
constexpr int DEFAULT_DIFFICULTY = 2;

bool IsHuman(const Fighter& f) { return f.controlType == CONTROL_KEYBOARD || f.controlType == CONTROL_PAD; }

bool MenuSpacePressed() { return (gMenuPadPressed & PAD_INPUT_10) != 0; }
bool MenuEscPressed() { return (gMenuPadPressed & PAD_INPUT_9) != 0; }

void MovePointer(Fighter& f, bool up, bool down, bool left, bool right) {
    if (up) f.cursorY -= SELECT_POINTER_STEP;
    if (down) f.cursorY += SELECT_POINTER_STEP;
    if (left) f.cursorX -= SELECT_POINTER_STEP;
    if (right) f.cursorX += SELECT_POINTER_STEP;
}

void MoveByOwnButtons(Fighter& f) {
    MovePointer(f, f.heldUp != 0, f.heldDown != 0, f.heldLeft != 0, f.heldRight != 0);
}

void MoveByMenuPad(Fighter& f) {
    MovePointer(f, (gMenuPadNow & PAD_INPUT_UP) != 0, (gMenuPadNow & PAD_INPUT_DOWN) != 0,
                (gMenuPadNow & PAD_INPUT_LEFT) != 0, (gMenuPadNow & PAD_INPUT_RIGHT) != 0);
}

void Decide(Fighter& f) {
    f.decided = 1;
    f.flashRecharge = 0;
    PlayOnce(gSndDecide);
}

void Undecide(Fighter& f) {
    f.decided = 0;
    f.flashRecharge = 1;
}

}  // namespace

void EnterCharacterStep() {
    gP1.cursorX = 70;
    gP1.cursorY = 330;
    gP2.cursorX = 514;
    gP2.cursorY = 330;
    gSelectStep = SELECT_CHARACTERS;
    gSelectPanelShown = 0;
    if (OneSideChoosesControl()) gP2.controlType = CONTROL_CPU;
    gArcadeDifficulty = DEFAULT_DIFFICULTY;
}

namespace {

// Back from the characters to a control-type step. Neither side keeps a
// decision: a confirm and a cancel in the same frame would otherwise carry
// a decided side into the next visit of the character step.
void LeaveCharacterStep(int step) {
    gSelectPanelShown = 1;
    gSelectStep = step;
    Undecide(gP1);
    Undecide(gP2);
    PlayOnce(gSndCancel);
}

// Back from the stage to the characters, both sides undecided.
void LeaveStageStep() {
    Undecide(gP1);
    Undecide(gP2);
    gSelectStep = SELECT_CHARACTERS;
    gSelectPanelShown = 0;
    PlayOnce(gSndCancel);
}

void StepStageCursor(bool left, bool right) {
    if (left) {
        gStageCursor = WrapPrev(gStageCursor, STAGE_CHOICES);
        PlayOnce(gSndSelect);
    }
    if (right) {
        gStageCursor = WrapNext(gStageCursor, STAGE_CHOICES);
        PlayOnce(gSndSelect);
    }
}

void StartBout() {
    gSelectPanelShown = 0;
    gFadingOut = 1;
    gSelectStep = SELECT_DONE;
    PlayOnce(gSndBattleStart);
}

// The control-type steps: left and right pick the control type of the
// step's side; the held confirm and cancel repeat only once their sound has
// ended.
void ControlTypeInput() {
    Fighter& side = gSelectStep == SELECT_P2_CONTROL ? gP2 : gP1;
    const int types = OneSideChoosesControl() ? ARCADE_CONTROL_TYPES : VERSUS_CONTROL_TYPES;
    if (gMenuPadPressed & PAD_INPUT_LEFT) {
        side.controlType = WrapPrev(side.controlType, types);
        PlayOnce(gSndSelect);
    } else if (gMenuPadPressed & PAD_INPUT_RIGHT) {
        side.controlType = WrapNext(side.controlType, types);
        PlayOnce(gSndSelect);
    }
    bool advanced = false;
    if (MenuConfirmHeld() && !SoundPlaying(gSndNg) && !SoundPlaying(gSndDecide)) {
        // Two sides on one keyboard would read the same keys.
        const bool bothKeyboard = gP1.controlType == CONTROL_KEYBOARD && gP2.controlType == CONTROL_KEYBOARD;
        if (gSelectStep == SELECT_P2_CONTROL && bothKeyboard) {
            PlayOnce(gSndNg);
        } else {
            gSelectStep += 1;
            PlayOnce(gSndDecide);
            if (OneSideChoosesControl() || gSelectStep >= SELECT_CHARACTERS) EnterCharacterStep();
            advanced = true;
        }
        gP1.selectedControlType = gP1.controlType;
        gP2.selectedControlType = gP2.controlType;
    }
    // A cancel held with the confirm that just moved on would step back into
    // a control-type step whose panel is already closing, and nothing could
    // be chosen any more: the confirm takes the frame.
    if (advanced) return;
    if (MenuCancelHeld() && !SoundPlaying(gSndCancel)) {
        gSelectStep -= 1;
        if (gSelectStep < 0) {
            gFadingOut = 1;  // back to the title
            gSelectStep = SELECT_P1_CONTROL;
            gSelectPanelShown = 0;
        }
        PlayOnce(gSndCancel);
    }
}

// One computer side steered from the menu pad by whoever plays, once the
// human side has chosen.
void SteerComputerSide(Fighter& computer, const Fighter& human) {
    if (computer.decided == 0 && human.decided == 1) {
        MoveByMenuPad(computer);
        if (MenuSpacePressed() && computer.onCharacter == 1) Decide(computer);
    } else if (computer.decided == 1 && human.decided == 0) {
        if (MenuEscPressed() || (MenuSpacePressed() && computer.onBack == 1)) {
            Undecide(computer);
            PlayOnce(gSndCancel);
        }
    }
    if (computer.decided == 1 && human.decided == 1) {
        gSelectPanelShown = 1;
        gSelectStep = SELECT_STAGE;
    }
}

// Both sides computer: the menu pad steers player 1, then player 2.
void SteerBothComputers() {
    if (gP1.decided == 0) {
        MoveByMenuPad(gP1);
        if (MenuSpacePressed() && gP1.onCharacter == 1) Decide(gP1);
        if (MenuEscPressed() || (MenuSpacePressed() && gP1.onBack == 1)) LeaveCharacterStep(SELECT_P2_CONTROL);
        return;
    }
    if (gP2.decided == 0) {
        MoveByMenuPad(gP2);
        if (MenuSpacePressed() && gP2.onCharacter == 1) Decide(gP2);
    }
    if (MenuEscPressed() || (MenuSpacePressed() && gP2.onBack == 1)) {
        Undecide(gP1);
        PlayOnce(gSndCancel);
    }
}

void ComputerCharacterInput() {
    const bool cpu1 = gP1.controlType == CONTROL_CPU;
    const bool cpu2 = gP2.controlType == CONTROL_CPU;
    if (cpu1 && cpu2) SteerBothComputers();
    else if (cpu1) SteerComputerSide(gP1, gP2);
    else if (cpu2) SteerComputerSide(gP2, gP1);
}

// Both sides computer: the menu pad chooses the stage. The Space that starts
// the bout takes the frame, so an Esc with it cannot undo a fade already begun.
void ComputerStageInput() {
    if (gP1.controlType != CONTROL_CPU || gP2.controlType != CONTROL_CPU) return;
    StepStageCursor((gMenuPadPressed & PAD_INPUT_LEFT) != 0, (gMenuPadPressed & PAD_INPUT_RIGHT) != 0);
    if (MenuSpacePressed()) StartBout();
    else if (MenuEscPressed()) LeaveStageStep();
}

// Online, a choice both players have made is final, and backing out of
// the character step leaves the session.
bool OnlineChoiceFinal(const Fighter& self, const Fighter& other) {
    return gOnline.active == 1 && self.decided == 1 && other.decided == 1;
}

// The character step, one side's own buttons.
void CharacterSideInput(Fighter& self, Fighter& other) {
    const bool confirm = SideConfirmPressed(self);
    const bool cancel = SideCancelPressed(self) && !OnlineChoiceFinal(self, other);
    if (gOnline.active == 1 && self.decided == 0 && other.decided == 0 &&
        (cancel || (self.onBack == 1 && confirm))) {
        gOnline.request = ONLINE_REQUEST_LEAVE;
        PlayOnce(gSndCancel);
        return;
    }
    if (self.decided == 0) {
        if (IsHuman(self)) MoveByOwnButtons(self);
        if (self.onCharacter == 1 && confirm) {
            self.decided = 1;
            self.flashRecharge = 0;
            if (other.controlType == CONTROL_CPU && gOnline.active == 0) Undecide(other);
            PlayOnce(gSndDecide);
            // The arcade pick ends the screen; a cancel in the same frame must
            // not turn the fade-out into a return to the title.
            if (gArcadeMode == 1) {
                gFadingOut = 1;
                gSelectStep = SELECT_DONE;
                return;
            }
        }
        if (gDifficultyHover != 0 && confirm) {
            gArcadeDifficulty = gDifficultyHover;
            PlayOnce(gSndDecide);
        }
        if (other.decided == 0 && (cancel || (self.onBack == 1 && confirm))) {
            LeaveCharacterStep(OneSideChoosesControl() ? SELECT_P1_CONTROL : SELECT_P2_CONTROL);
        }
    }
    if (self.decided == 1) {
        if (other.decided == 0 && (cancel || (self.onBack == 1 && confirm))) {
            Undecide(self);
            PlayOnce(gSndCancel);
        }
        if (other.decided == 1) {
            gSelectPanelShown = 1;
            gSelectStep = SELECT_STAGE;
        }
    }
}

// The stage step, one side's own buttons: either human side may steer (the
// host alone online, where there is no going back). The confirm that starts
// the bout takes the frame.
void StageSideInput(Fighter& self) {
    if (!IsHuman(self)) return;
    if (gOnline.active == 1) {
        if (!gOnline.host) return;
        StepStageCursor(self.framesLeft == 1, self.framesRight == 1);
        if (SideConfirmPressed(self)) StartBout();
        return;
    }
    StepStageCursor(self.framesLeft == 1, self.framesRight == 1);
    if (SideConfirmPressed(self)) {
        StartBout();
    } else if (SideCancelPressed(self)) {
        LeaveStageStep();
        // Reset so that the panel opens again next time.
        gStagePanelX1 = PANEL_CLOSED_X1;
        gStagePanelY1 = PANEL_CLOSED_Y1;
        gStagePanelX2 = PANEL_CLOSED_X2;
        gStagePanelY2 = PANEL_CLOSED_Y2;
    }
}

}  // namespace

void SelectMenuInput() {
    ReadMenuPad();
    switch (gSelectStep) {
        case SELECT_P1_CONTROL:
        case SELECT_P2_CONTROL: ControlTypeInput(); break;
        case SELECT_CHARACTERS: ComputerCharacterInput(); break;
        case SELECT_STAGE: ComputerStageInput(); break;
        default: break;
    }
}

// Online, the computer (or a choice made on the command line) picks at once:
// the fighter given, or one at random; the host's stage, likewise.
void OnlinePresetInput(Fighter& self) {
    if (gSelectStep == SELECT_CHARACTERS && self.decided == 0 && (gOnline.localComputer || gOnline.presetFighter >= 0)) {
        self.charId = gOnline.presetFighter >= 0 ? gOnline.presetFighter : GetRand(PLAYABLE_CHARACTERS - 1);
        self.portrait = self.charId;
        self.onCharacter = 1;
        Decide(self);
    }
    if (gSelectStep == SELECT_STAGE && gOnline.host && (gOnline.localComputer || gOnline.presetStage >= 0)) {
        gStageCursor = gOnline.presetStage >= 0 ? gOnline.presetStage : 0;
        StartBout();
    }
}

void SelectOnlineInput() {
    Fighter& self = gOnline.localSide == 0 ? gP1 : gP2;
    Fighter& other = gOnline.localSide == 0 ? gP2 : gP1;
    OnlinePresetInput(self);
    if (gSelectStep == SELECT_CHARACTERS && self.decided == 1 && other.decided == 1) {
        gSelectPanelShown = 1;
        gSelectStep = SELECT_STAGE;
    }
    if (!gOnline.localComputer) SelectSideInput(&self, &other);
}

void SelectSideInput(Fighter* self, Fighter* other) {
    if (gSelectStep == SELECT_CHARACTERS) CharacterSideInput(*self, *other);
    else if (gSelectStep == SELECT_STAGE) StageSideInput(*self);
}
