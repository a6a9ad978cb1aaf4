// The projectiles that step one panel per animation cycle: 波転's wave,
// 双刃's charge-shot wave and 竹風's tree. Each marks the panel it stands on
// with its owner's side. Its animation counter, advanced by the effect timers,
// is the step clock: when it reaches the trigger the projectile moves one
// column on and the counter starts again.
#include "bout/battle_words.h"
#include "bout/combat/projectile_parts.h"

namespace {

constexpr int WAVE_TRIGGER = 7;
constexpr int TREE_TRIGGER = 4;

// One stepping projectile's fields in its owner's record.
struct SteppingFields {
    int Fighter::*running;
    int Fighter::*alive;
    int Fighter::*col;
    int Fighter::*row;
    int Fighter::*step;
    int trigger;
    HitMark mark;
    bool chargeShot;  // 双刃's wave is its owner's charge shot
};

constexpr SteppingFields WAVE = {&Fighter::waveActive, &Fighter::waveArmed,   &Fighter::waveCol,
                                 &Fighter::waveRow,    &Fighter::waveFrame,   WAVE_TRIGGER,
                                 &PanelCell::hitSp1Kind7, false};
constexpr SteppingFields CHARGE_WAVE = {&Fighter::wave2Active, &Fighter::wave2Armed,   &Fighter::wave2Col,
                                        &Fighter::wave2Row,    &Fighter::wave2Frame,   WAVE_TRIGGER,
                                        &PanelCell::hitChargeKind10, true};
constexpr SteppingFields TREE = {&Fighter::treeActive, &Fighter::treeArmed,   &Fighter::treeCol,
                                 &Fighter::treeRow,    &Fighter::treeFrame,   TREE_TRIGGER,
                                 &PanelCell::hitSp2Kind3, false};

// A projectile that has hit keeps its place in the flight but marks nothing;
// one that crosses into a new panel has two marks for a frame and loses both.
void Step(Fighter& owner, const SteppingFields& p) {
    if (owner.*p.running != 1) {
        SweepOwnMarks(p.mark, owner.side);
        return;
    }
    if (owner.*p.step == p.trigger) {
        owner.*p.col += ForwardStep(owner);
        owner.*p.step = 0;
    }
    const int row = owner.*p.row;
    const int col = owner.*p.col;
    if (OnField(row, col)) {
        gPanelGrid[row][col].*p.mark = owner.side;
    } else {
        owner.*p.running = 0;
        owner.*p.alive = 0;
        if (p.chargeShot) owner.chargeShotActive = 0;
    }
    if (owner.*p.alive == 0) {
        SweepOwnMarks(p.mark, owner.side);
    } else {
        KeepSingleMark(p.mark, owner.side);
    }
}

}  // namespace

void MoveSteppingProjectiles(Fighter& owner) {
    Step(owner, WAVE);
    Step(owner, CHARGE_WAVE);
    Step(owner, TREE);
}
