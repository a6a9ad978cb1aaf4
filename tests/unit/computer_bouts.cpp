/*
 * Sets up and plays bouts where both sides are the computer. StartComputerBout resets the global
 * bout, seeds the kit's generator and puts the bout straight into the fight phase.
 * StepComputerFrame advances one frame with empty input. PlayComputerBout repeats that until the
 * end phase or the frame limit and gathers both fighters' results along with a hash of the final
 * state.
 */
#include "computer_bouts.h"

#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"

void StartComputerBout(int p1Char, int p2Char, int stageKind, unsigned seed) {
    // From the program's start, so that nothing of an earlier bout (the frame
    // count, a charge kind, a copied timing row) plays into this one.
    gBout = Bout();
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    for (Fighter* f : {&gP1, &gP2}) {
        f->selectedControlType = CONTROL_CPU;
        f->controlType = CONTROL_CPU;
        f->isBoss = 0;
        ClearButtonState(f);
    }
    gArcadeMode = 0;
    gStageKind = stageKind;
    gBackgroundKind = stageKind == STAGE_RANDOM_PANELS ? 0 : stageKind;
    // The bout's seed is the generator state just after SRand, so the same seed argument always
    // gives the same start.
    SRand(static_cast<int>(seed));
    BoutStart start;
    start.seed = GetRandState();
    SetUpBout(start);
    gBout.fade = 0;
    gScene = SCENE_BATTLE;
    gFadeAlpha = 0;
    gFadingOut = 0;
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
    gPhaseTimer = 0;
}

void StepComputerFrame() { StepBout(BoutInput()); }

BoutOutcome PlayComputerBout(int frameLimit) {
    BoutOutcome out;
    // -1 remains if the loop reaches frameLimit without the end phase.
    out.frames = -1;
    for (int frame = 1; frame <= frameLimit; ++frame) {
        StepComputerFrame();
        if (gBattlePhase == PHASE_END) {
            out.frames = frame;
            break;
        }
    }
    out.p1Won = gP1.won;
    out.p2Won = gP2.won;
    out.p1Hp = gP1.hp;
    out.p2Hp = gP2.hp;
    out.hash = HashBout(SaveBout());
    return out;
}
