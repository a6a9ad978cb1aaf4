/*
 * Wraps the bout driver for move tests: starting a fight past its countdown, stepping one side,
 * pressing a super into execution, and holding then releasing a charge shot.
 */
#include "move_waits.h"

#include "bout/actions/actions.h"
#include "bout/battle_words.h"

void StartMoveBout(int p1Char, int p2Char) {
    EnterBout(PANEL_NORMAL, p1Char, p2Char);
    SkipToFight();
}

void StepSide(const Fighter& f, int buttons) {
    if (f.side == 2) StepBout(0, buttons);
    else StepBout(buttons, 0);
}

bool PlayIntoSuper(Fighter& f, int gauge) {
    f.sp = 50;
    f.superGauge = gauge;
    StepSide(f, BTN_D);
    if (f.superActive != 1) return false;
    return StepUntil([] { return gSuperPhase == SUPER_EXEC; }, 80);
}

bool FireChargeShot(Fighter& f) {
    for (int i = 0; i < 100 && f.chargeReady == 0; ++i) StepSide(f, BTN_A);
    if (f.chargeReady == 0) return false;
    // Stepping with no buttons releases the shot button; the shot leaves at animFrame twice the
    // frames per image.
    const int fires = 2 * FramesPerImage(f, ACTION_CHARGE_SHOT);
    return StepUntil([&] { return f.action == ACTION_CHARGE_SHOT && f.animFrame == fires; }, 20);
}
