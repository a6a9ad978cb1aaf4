// 狙溜, move kind 4: the aimed blast, the rapid fire, パリフレクション and
// ドリームオーラ.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_SODAME;
constexpr int PARRY_FRAMES = 30;
constexpr int AIM_STEP_FRAMES = 4;  // the sight moves when its tick exceeds this
constexpr int AIM_COLUMNS = 3;      // the sight cycles over columns +1, +2, +3
constexpr int RAPID_FIRE_BULLETS = 10;
constexpr int BARRIER_BASE = 100;

// The sight starts on the column in front and follows B while it is held.
void StartAim(Fighter& self) {
    self.aimHeld = 1;
    self.aimTick = 0;
    self.aimColumn = 1;
}

// Sets `field` to `value` on the panels of the sighted block that are on the field.
void SetOnSightedBlock(const Fighter& self, HitMark field, int value) {
    const int col = ColumnAhead(self, self.aimColumn);
    for (int row = self.gridY - 1; row <= self.gridY + 1; ++row)
        if (OnField(row, col)) gPanelGrid[row][col].*field = value;
}

// While B is held the action loops over its aiming images and the sight
// moves one column every five running frames, wrapping after column +3.
void Aim(Fighter& self, int fpi) {
    if (self.animFrame >= 5 * fpi - 1) self.animFrame = 2 * fpi;
    if (BattleRunning()) {
        self.aimTick += 1;
        if (self.aimTick > AIM_STEP_FRAMES) {
            self.aimTick = 0;
            MarkBlock(self, self.aimColumn, &PanelCell::magnumMark, 0);
            self.aimColumn = self.aimColumn % AIM_COLUMNS + 1;
            PlaySound(SOUND_ITEM_SWITCH);
        }
    }
    SetOnSightedBlock(self, &PanelCell::magnumMark, 1);
}

// Let go (the action jumps to its fifth image), the sight turns into a
// warning for one image and the sighted block explodes.
void Fire(Fighter& self, int fpi) {
    const int blast = 6 * fpi + (self.hasteTimer > 0 ? 1 : 0);
    const int col = ColumnAhead(self, self.aimColumn);
    for (int row = self.gridY - 1; row <= self.gridY + 1; ++row) {
        if (!OnField(row, col)) continue;
        PanelCell& cell = gPanelGrid[row][col];
        if (self.animFrame >= fpi && self.animFrame < 6 * fpi && cell.magnumMark == 1) {
            cell.danger = 1;
            cell.magnumMark = 0;
        }
        if (self.animFrame == blast && cell.danger == 1) {
            cell.hitSp1Kind4 = 1;
            cell.explosionActive = 1;
        }
    }
    if (self.animFrame == blast) PlayWhileRunning(SOUND_EXPLOSION);
}

void BreakOffAim(Fighter& self);

void AimedBlastSteps(Fighter& self, Fighter&) {
    // Another action can take the aim's over (圧縮 letting go of a charged
    // 放受 special 2): the aim ends as a hit would end it, so that neither the
    // sight stays nor letting go of B later jumps that other action along.
    if (self.special1Kind == KIND && self.aimHeld == 1 && self.action != ACTION_SPECIAL1) BreakOffAim(self);
    if (!InSpecial1(self, KIND)) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL1);
    if (self.aimHeld == 1) {
        Aim(self, fpi);
    } else {
        Fire(self, fpi);
    }
}

void BreakOffAim(Fighter& self) {
    if (self.special1Kind != KIND) return;
    ClearOnEveryPanel(&PanelCell::danger);
    ClearOnEveryPanel(&PanelCell::magnumMark);
    self.aimHeld = 0;
    self.aimColumn = 0;
}

// No bullet yet: the burst starts on the first image.
void StartRapidFire(Fighter& self) {
    self.rapidFireActive = 0;
    self.rapidFireShotNo = 0;
    self.rapidFireOffset = 0;
}

void NextBullet(Fighter& self) {
    self.rapidFireShotNo += 1;
    self.rapidFireOffset = 0;
    self.rapidFireBulletAlive = 1;
}

// The burst stops and the bullet in flight goes with its mark.
void EndRapidFire(Fighter& self) {
    ClearOnEveryPanel(&PanelCell::hitSp2Kind4);
    self.rapidFireActive = 0;
}

// The bullet in flight moves one panel a frame along the row; at the border,
// or once it has hit, the next bullet leaves the fighter.
void MoveBullet(Fighter& self) {
    const bool running = gPaused == 0 && gSuperPhase == SUPER_NONE;
    if (OnField(self.gridY, ColumnAhead(self, self.rapidFireOffset)) && running && self.rapidFireBulletAlive == 1)
        self.rapidFireOffset += 1;
    if (PanelCell* behind = PanelAhead(self, self.rapidFireOffset - 1)) behind->hitSp2Kind4 = 0;
    PanelCell* at = PanelAhead(self, self.rapidFireOffset);
    const bool border = !OnField(self.gridY, ColumnAhead(self, self.rapidFireOffset));
    if (border || self.rapidFireBulletAlive != 1) {
        if (at) at->hitSp2Kind4 = 0;
        NextBullet(self);
    } else {
        at->hitSp2Kind4 = 1;
    }
}

// The burst: ten bullets along the row from the first image on, one after
// the other, while the action loops; the tenth ends the action.
void FireBullets(Fighter& self, int fpi) {
    const int duration = TimingOf(self, ACTION_SPECIAL2).duration;
    if (self.rapidFireShotNo == 0) {  // once, on the first image
        self.rapidFireActive = 1;
        self.rapidFireOffset = 0;
        self.rapidFireBulletAlive = 1;
        NextBullet(self);
    }
    if (self.rapidFireActive == 0 && self.rapidFireOffset != 0) {
        // Stopped by a blocked hit: the bullet in flight goes.
        if (PanelCell* at = PanelAhead(self, self.rapidFireOffset)) at->hitSp2Kind4 = 0;
        self.rapidFireOffset = 0;
    }
    if (self.rapidFireActive == 1 && self.rapidFireShotNo <= RAPID_FIRE_BULLETS) {
        MoveBullet(self);
        if (self.animFrame >= duration - 2) self.animFrame = fpi;
    }
    if (self.animFrame % 2 == 1) PlayWhileRunning(SOUND_VULCAN);
    if (self.rapidFireShotNo > RAPID_FIRE_BULLETS) {
        self.animFrame = duration - 1;
        self.rapidFireActive = 0;
    }
}

void RapidFireSteps(Fighter& self, Fighter&) {
    // The action can end before the tenth bullet without a hit: two 圧縮
    // share one timing row, so the other one drawing its special 2 can cut
    // this action short. The burst ends as a hit would end it, so that its
    // bullet's mark does not stay on the field.
    if (self.rapidFireActive == 1 && !InSpecial2(self, KIND)) EndRapidFire(self);
    if (!InSpecial2(self, KIND)) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL2);
    if (self.animFrame >= fpi) FireBullets(self, fpi);
    OwnPanel(self).hitSp2Kind4 = 0;  // never on the shooter
}

void BreakOffRapidFire(Fighter& self) {
    if (self.special2Kind == KIND) EndRapidFire(self);
}

// パリフレクション cannot start while the fighter is still invincible.
SuperCheck CheckParry(const Fighter& self, const Fighter&) {
    return self.invincibleTimer < 1 ? SUPER_VALID : SUPER_INVALID;
}

// The parry stance, raised at once without a freeze.
void RaiseParry(Fighter& self) {
    const PanelCell& own = OwnPanel(self);
    self.hitSparkActive = 1;
    self.hitSparkX = own.x + 48;
    self.hitSparkY = own.y - 14;
    self.guardActive = 1;
    self.guardTime = PARRY_FRAMES;
    PlayWhileRunning(SOUND_COUNTER);
}

// The stance holds the first image for 30 running frames. A hit it blocks
// starts the freeze (the hit resolution does that); in the execution the
// counter runs as a row of explosions from the fighter to the border.
void ParrySteps(Fighter& self, Fighter&) {
    LowerStrayGuard(self);
    if (!InSuper1(self, KIND)) return;
    if (self.guardActive == 1) {
        self.animFrame = 0;
        if (BattleRunning()) {
            self.guardTime -= 1;
            if (self.guardTime < 1) {
                self.guardActive = 0;
                self.action = ACTION_IDLE;
                self.comboCount = 0;
            }
        }
    }
    if (gSuperPhase == SUPER_NONE) {
        self.counterWaveActive = 0;
        self.counterWaveOffset = 0;
    }
    if (self.action != ACTION_SUPER1 || self.animFrame < 5 * FramesPerImage(self, ACTION_SUPER1)) return;
    if (self.counterWaveActive == 1 && OnField(self.gridY, ColumnAhead(self, self.counterWaveOffset))) {
        if (gPaused == 0) self.counterWaveOffset += 1;
    } else {
        self.comboCount = 0;
    }
    if (PanelCell* at = PanelAhead(self, self.counterWaveOffset)) {
        if (OnField(self.gridY, ColumnAhead(self, self.counterWaveOffset))) {
            at->hitSuper = 1;
            at->explosionActive = 1;
            PlayInFight(SOUND_EXPLOSION);
        } else {
            at->hitSuper = 0;
        }
    }
    if (PanelCell* behind = PanelAhead(self, self.counterWaveOffset - 1)) behind->hitSuper = 0;
}

void BreakOffParry(Fighter& self, Fighter&) {
    if (self.super1Kind == KIND) self.guardActive = 0;
}

// ドリームオーラ: a barrier worth the combo plus 100 hit points.
void DreamAuraSteps(Fighter& self, Fighter&) {
    if (!InSuper2(self, KIND) || self.animFrame != 1) return;
    self.barrierActive = 1;
    self.barrierHp = self.comboCount + BARRIER_BASE;
    if (gPaused == 0) PlaySound(SOUND_BARRIER);
    self.comboCount = 0;
}

// パリフレクション turns a blocked hit into its counter: the defender's cut-in starts.
void CounterOnBlock(Fighter& self, Fighter& attacker) {
    self.superActive = 1;
    attacker.framesC -= 1;
    attacker.framesD -= 1;
    gSuperPhase = SUPER_CUTIN;
    gSuperTimer = SUPER_CUTIN_FRAMES;
    attacker.superActive = 0;
    if (gPaused == 0) PlaySound(SOUND_BLACKOUT);
}

}  // namespace

void ReleaseAim(Fighter& self) {
    if (self.aimHeld == 1 && self.heldB == 0) {
        self.aimHeld = 0;
        self.animFrame = 5 * FramesPerImage(self, self.action);
    }
}

const KindMoves SODAME_MOVES = {
    .special1 = {.start = StartAim, .steps = AimedBlastSteps, .breakOff = BreakOffAim},
    .special2 = {.start = StartRapidFire, .steps = RapidFireSteps, .breakOff = BreakOffRapidFire},
    .super1 = {.check = CheckParry,
               .arm = RaiseParry,
               .opening = SUPER_OPENS_AT_ONCE,
               .steps = ParrySteps,
               .breakOff = BreakOffParry,
               .onBlock = CounterOnBlock},
    .super2 = {.steps = DreamAuraSteps},
};
