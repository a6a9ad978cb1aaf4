// 使魔, move kind 13: the thrust, the burst, ホーリーパネル and ライフモーイング.
// Both specials strike from the fighter and again from its clone (placed by
// its charge shot), counted from the clone's panel toward the opponent.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_SHIMA;
constexpr int STRIKE_IMAGES = 6;       // both specials strike at fpi x 6
constexpr int CLONE_STARTS_FRAME = 1;  // the clone's attack animation starts here
constexpr int HOLY_PANEL_IMAGES = 6;   // ホーリーパネル at fpi x 6
constexpr int LIFE_MOWING_IMAGES = 4;  // ライフモーイング at fpi x 4

// The clone of the fighter's side while it stands on the field.
Clone* ActiveClone(const Fighter& self) {
    Clone& clone = gClones[SideSlot(self)];
    return clone.active ? &clone : nullptr;
}

// The absorption effect stands on column +1, drawn mirrored from column +2
// on side 2.
int AbsorptionColumn(const Fighter& self) { return ColumnAhead(self, self.side == 2 ? 2 : 1); }

// Sets a field on columns +1 and +2 of a row, counted from `col` toward the
// opponent; cells off the grid are left alone.
void SetThrustPanels(int row, int col, int forward, HitMark field, int value) {
    for (int ahead = 1; ahead <= 2; ++ahead)
        if (PanelCell* cell = CellAt(row, col + ahead * forward)) cell->*field = value;
}

// Sets a field on the panels of the column +1 block counted from (row, col)
// that lie on the field: the border ring is never struck, and a warning or
// mark left there would stay for the rest of the bout.
void SetBurstPanels(int row, int col, int forward, HitMark field, int value) {
    for (int rows = -1; rows <= 1; ++rows)
        if (OnField(row + rows, col + forward)) gPanelGrid[row + rows][col + forward].*field = value;
}

// The burst on the column +1 block counted from (row, col).
void Explode(int row, int col, int forward, int side) {
    SetBurstPanels(row, col, forward, &PanelCell::hitSp2Kind13, side);
    SetBurstPanels(row, col, forward, &PanelCell::explosionActive, 1);
}

// At frame 1 of either special the clone starts its attack animation.
void StartCloneAttack(const Fighter& self) {
    Clone* clone = ActiveClone(self);
    if (clone && self.animFrame == CLONE_STARTS_FRAME) clone->aux = 1;
}

// Special 1: a thrust on columns +1 and +2 of the fighter's row, and the same
// from the clone, warned until it lands. The absorption effect's end takes
// this side's marks back with their warnings.
void ThrustSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND)) return;
    StartCloneAttack(self);
    const int strike = STRIKE_IMAGES * FramesPerImage(self, ACTION_SPECIAL1);
    const int forward = ForwardStep(self);
    Clone* clone = ActiveClone(self);
    if (self.animFrame < strike) {
        SetThrustPanels(self.gridY, self.gridX, forward, &PanelCell::danger, 1);
        if (clone) SetThrustPanels(clone->row, clone->col, forward, &PanelCell::danger, 1);
    } else if (self.animFrame == strike) {
        self.absorbFxActive = 1;
        self.absorbFxFrame = 0;
        self.absorbFxRow = self.gridY;
        self.absorbFxCol = AbsorptionColumn(self);
        SetThrustPanels(self.gridY, self.gridX, forward, &PanelCell::hitSp1Kind13, self.side);
        if (clone) {
            self.cloneAbsorbFxActive = 1;
            self.cloneAbsorbFxFrame = 0;
            SetThrustPanels(clone->row, clone->col, forward, &PanelCell::hitSp1Kind13, self.side);
        }
        PlayWhileRunning(SOUND_SLASH);
    }
}

// Special 2: the column +1 block bursts, and the one in front of the clone.
// Only panels on the field are warned, explode and take the mark, which their
// explosion clears again with the warning.
void BurstSteps(Fighter& self, Fighter&) {
    if (!InSpecial2(self, KIND)) return;
    StartCloneAttack(self);
    const int strike = STRIKE_IMAGES * FramesPerImage(self, ACTION_SPECIAL2);
    const int forward = ForwardStep(self);
    const Clone* clone = ActiveClone(self);
    if (self.animFrame < strike) {
        SetBurstPanels(self.gridY, self.gridX, forward, &PanelCell::danger, 1);
        if (clone) SetBurstPanels(clone->row, clone->col, forward, &PanelCell::danger, 1);
    } else if (self.animFrame == strike) {
        Explode(self.gridY, self.gridX, forward, self.side);
        if (clone) Explode(clone->row, clone->col, forward, self.side);
        PlayWhileRunning(SOUND_EXPLOSION);
    }
}

// A hit or paralysis takes the warnings of either special off the field.
void BreakOffThrust(Fighter& self) {
    if (self.special1Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

void BreakOffBurst(Fighter& self) {
    if (self.special2Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// ホーリーパネル: the fighter's own panel becomes a light panel, which halves
// the damage it takes there.
void HolyPanelSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != HOLY_PANEL_IMAGES * FramesPerImage(self, ACTION_SUPER1)) return;
    PanelChange(self.gridX, self.gridY, PANEL_LIGHT, self);
}

// ライフモーイング: a super strike on columns +1 and +2 of the fighter's row,
// shown with the absorption effect; a hit heals the fighter by half its
// damage (the hit resolution's).
void LifeMowingSteps(Fighter& self, Fighter&) {
    if (!InSuper2(self, KIND) || self.animFrame != LIFE_MOWING_IMAGES * FramesPerImage(self, ACTION_SUPER2)) return;
    self.absorbFxActive = 1;
    self.absorbFxFrame = 0;
    self.absorbFxRow = self.gridY;
    self.absorbFxCol = AbsorptionColumn(self);
    SetThrustPanels(self.gridY, self.gridX, ForwardStep(self), &PanelCell::hitSuper, 1);
    if (gPaused == 0) PlaySound(SOUND_SLASH);
}

// The thrust waits until its last effect has ended.
bool ThrustAllowed(const Fighter& self) { return self.absorbFxActive == 0; }

// ライフモーイング heals its user by half the damage it deals.
void HealOnHit(Fighter& self, Fighter&, int damage) {
    self.hp += damage / 2;
    self.healEffectActive = 1;
    self.healEffectFrame = 0;
    if (gPaused == 0) PlaySound(SOUND_HEAL);
}

}  // namespace

const KindMoves SHIMA_MOVES = {
    .special1 = {.allowed = ThrustAllowed, .steps = ThrustSteps, .breakOff = BreakOffThrust},
    .special2 = {.steps = BurstSteps, .breakOff = BreakOffBurst},
    .super1 = {.steps = HolyPanelSteps},
    .super2 = {.steps = LifeMowingSteps, .onHit = HealOnHit},
};
