#include "bout/movement.h"

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/bout_random.h"

namespace {

constexpr int WATER_LOCK_FRAMES = 20;
constexpr int IRON_CHANCE = 120;  // paralysis when BoutRand(120) is 0
constexpr int PARALYSIS_FRAMES = 60;
constexpr int FIRE_PERIOD = 10;
constexpr int OCCUPIED_BY_OBJECT = 3;  // a clone, or the boss's half
constexpr int STEAL_BLINK_TIME = 200;  // a stolen panel blinks in its last 200 timer units
constexpr int FORCED_SLIDE_SPEED = 25;
constexpr int KNOCKBACK_SLIDE_SPEED = 125;
constexpr int BOSS_ACTION_DEFEATED = 6;  // the boss's own action numbers

// The own-coloured image of a panel type: only that one acts on the fighter.
int OwnImage(const Fighter& f, int type) { return 2 * type + (f.side - 1); }

// A step onto (row, col) needs the fighter's own half, no opponent or
// object on it, and no block.
bool StepAllowed(const Fighter& self, const Fighter& opponent, int row, int col) {
    if (!InGrid(row, col)) return false;
    if (gPanelSide[row][col] != self.side - 1) return false;
    const PanelCell& target = gPanelGrid[row][col];
    if (target.occupant == opponent.side || target.occupant == OCCUPIED_BY_OBJECT) return false;
    return target.blocker == 0;
}

// Stolen panels count down only once the neighbour toward their own half has
// returned, so a stolen strip gives its panels back one after the other.
void CountDownStolen(int row, int col) {
    PanelCell& cell = gPanelGrid[row][col];
    const int neighbour = cell.homeOwner == 0 ? col - 1 : col + 1;
    const int neighbourTimer = InGrid(row, neighbour) ? gPanelGrid[row][neighbour].stealTimer : 0;
    if (neighbourTimer == 0) cell.stealTimer -= 1;
}

// A panel cannot go back from under someone, nor while a warp holds a cell.
void TryReturnStolen(PanelCell& cell, int row, int col) {
    if (gP1.warpBusy == 0 && gP2.warpBusy == 0 && cell.occupant == 0) {
        cell.stolen = 0;
        gPanelSide[row][col] = cell.homeOwner;
        cell.shownOwner = cell.homeOwner;
        cell.stealTimer = 0;
    } else {
        cell.stealTimer = 1;
    }
}

void BlinkReturning(PanelCell& cell) {
    cell.stealBlink += 1;
    cell.shownOwner = cell.stealBlink < 10 ? 0 : 1;
    if (cell.stealBlink >= 20) cell.stealBlink = 0;
}

void RefreshPanelImage(PanelCell& cell, int type) {
    if (type >= PANEL_NORMAL && type <= PANEL_DARK) cell.panelImage = 2 * type + (cell.shownOwner == 0 ? 0 : 1);
}

// All 16 pieces of the side burst from the middle of its panel.
void StartKoBurst(Fighter& self) {
    const PanelCell& own = OwnPanel(self);
    self.visible = 0;
    for (KoPiece& piece : gKoPieces[SideSlot(self)]) {
        piece.active = 1;
        piece.x = own.x + 48;
        piece.y = own.y + 36;
    }
    PlaySound(SOUND_KO);
}

// The battle ends only outside a super freeze; a knock-out in a freeze waits.
void KnockOut(Fighter& self, Fighter& opponent) {
    self.hp = 0;
    self.charging = 0;
    if (gSuperPhase == SUPER_NONE) {
        gBattlePhase = PHASE_END;
        self.action = self.isBoss == 1 ? BOSS_ACTION_DEFEATED : ACTION_KO;
    }
    self.barrierActive = 0;
    self.poisoned = 0;
    self.confused = 0;
    // Confusion ends here, so its control type must end with it.
    if (self.controlType == CONTROL_CONFUSED) self.controlType = self.selectedControlType;
    self.decoyState = 0;
    self.invincibleTimer = 0;
    self.hasteTimer = 0;
    opponent.won = 1;
    if (gBattlePhase == PHASE_END && gPhaseTimer == END_KO_BURST_FRAME) StartKoBurst(self);
}

void PlaceHudNumbers(Fighter& self) {
    const int panelX = OwnPanel(self).x;
    if (self.hpShown >= 1000) self.hpNumberX = panelX + 68;
    else if (self.hpShown >= 100) self.hpNumberX = panelX + 58;
    else if (self.hpShown >= 10) self.hpNumberX = panelX + 48;
    else self.hpNumberX = panelX + 38;

    if (self.side == 1) {
        if (self.comboCount >= 100) self.comboShownX = 75;
        else if (self.comboCount >= 10) self.comboShownX = 45;
        else self.comboShownX = 15;
        if (self.comboCount >= 2) self.comboSlide = self.comboSlide + 30 > 0 ? 0 : self.comboSlide + 30;
    } else {
        self.comboShownX = 510;
        if (self.comboCount >= 2) self.comboSlide = self.comboSlide - 30 < 0 ? 0 : self.comboSlide - 30;
    }
}

void MarkOccupancy(const Fighter& self) {
    if (self.isBoss == 1) {
        for (int row = 1; row <= 3; ++row)
            for (int col = 4; col <= 6; ++col) gPanelGrid[row][col].occupant = self.side;
    } else {
        OwnPanel(self).occupant = self.side;
    }
    const Clone& clone = gClones[SideSlot(self)];
    if (clone.active && InGrid(clone.row, clone.col)) gPanelGrid[clone.row][clone.col].occupant = OCCUPIED_BY_OBJECT;
}

// Blink while invincible: hidden on count 1 and shown again on count 7, so
// the fighter shows on one frame in seven.
void UpdateInvincibility(Fighter& self, const Fighter& opponent) {
    if (self.invincibleTimer > 0 && gPaused == 0) {
        const bool cannonPush = (opponent.super1Kind == MOVE_TAIHOU || opponent.super2Kind == MOVE_TAIHOU) && self.slideKind == 2;
        if (cannonPush) {
            self.invincibleTimer = 0;
            self.blinkCounter = 0;
            self.visible = 1;
        } else {
            if (gSuperPhase == SUPER_NONE && self.invincibleTimer > 0) self.invincibleTimer -= 1;
            self.blinkCounter += 1;
            if (self.blinkCounter == 1 || self.blinkCounter == 2) self.visible = 0;
            if (self.blinkCounter >= 7) {
                self.blinkCounter = 0;
                self.visible = 1;
            }
        }
    }
    if (self.invincibleTimer <= 0) {
        if (self.decoyState != 1) {
            self.blinkCounter = 0;
            if (self.hp > 0) self.visible = 1;
        }
        self.invincibleTimer = 0;
    }
}

// Nothing of the fighter's own may be out on the field while sp refills.
bool MovesIdle(const Fighter& self) {
    const int busy = self.bombActive | self.whirlwindOut | self.waveActive | self.treeActive | self.ritasizeActive |
                     self.wideSwordActive | self.warpBusy | self.warpState | self.decoyState | self.spearTipActive |
                     self.accumActive | self.chargeLevel | self.kogarashiActive | self.absorbFxActive |
                     self.cloneAbsorbFxActive | self.radius1Active | self.radius2Active | self.bossBurstActive;
    return busy == 0 && MissilesAFree(self) && BossMissilesIdle(self);
}

bool ActionLetsSpRefill(const Fighter& self) {
    if (self.isBoss == 1) return self.action < 2 || self.action > 5;
    return self.action != ACTION_SPECIAL1 && self.action != ACTION_SPECIAL2;
}

void RegenerateSp(Fighter& self) {
    if (gSuperPhase == SUPER_NONE && MovesIdle(self) && ActionLetsSpRefill(self))
        self.sp = self.sp + 1 > SP_MAX ? SP_MAX : self.sp + 1;
}

}  // namespace

// Only the first direction pressed this frame counts, in the order up,
// down, left, right, even when that step is refused.
void StepByDirection(Fighter& self, const Fighter& opponent) {
    int dRow = 0;
    int dCol = 0;
    if (self.framesUp == 1) dRow = -1;
    else if (self.framesDown == 1) dRow = 1;
    else if (self.framesLeft == 1) dCol = -1;
    else if (self.framesRight == 1) dCol = 1;
    else return;

    const int row = self.gridY + dRow;
    const int col = self.gridX + dCol;
    if (!StepAllowed(self, opponent, row, col)) return;

    PanelCell& left = OwnPanel(self);
    if (gPanelGrid[row][col].panelImage == OwnImage(self, PANEL_WATER)) self.waterLock = WATER_LOCK_FRAMES;
    self.posX += PANEL_W * dCol;
    self.posY += PANEL_H * dRow;
    self.gridX = col;
    self.gridY = row;
    self.animFrame = 0;
    self.action = ACTION_MOVE;
    left.occupant = 0;
    // Taken at once: a stolen panel whose time is up must not return to the
    // other half under the fighter before the upkeep marks it occupied.
    gPanelGrid[row][col].occupant = self.side;
}

void TickPanelEffects(Fighter& self) {
    const int image = OwnPanel(self).panelImage;
    if (image == OwnImage(self, PANEL_FIRE)) {
        if (self.hp > 1 && gBattleFrame % FIRE_PERIOD == 0) self.hp -= 1;
    } else if (image == OwnImage(self, PANEL_WATER)) {
        if (self.waterLock > 0) self.waterLock -= 1;
    } else if (image == OwnImage(self, PANEL_IRON)) {
        if (self.paralyzed == 0) {
            const int roll = BoutRand(IRON_CHANCE);
            if (roll == 0 && self.decoyState < 2) {
                self.paralyzed = 1;
                self.paralysisTimer = PARALYSIS_FRAMES;
            }
        }
    }
    // Leaving the water panel (or being pushed off it) frees the fighter at once.
    if (image != OwnImage(self, PANEL_WATER)) self.waterLock = 0;
}

void UpdatePanelOwnership(Fighter& self) {
    if (self.hp > self.maxHp) self.hp = self.maxHp;
    if (self.barrierHp <= 0) {
        self.barrierHp = 0;
        self.barrierActive = 0;
    }
    const bool ticking = gPaused == 0 && gSuperPhase == SUPER_NONE && gBattlePhase == PHASE_FIGHT;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLS; ++col) {
            PanelCell& cell = gPanelGrid[row][col];
            if (ticking && cell.stolen) CountDownStolen(row, col);
            if (cell.stolen && cell.stealTimer <= 0) TryReturnStolen(cell, row, col);
            if (gPaused == 0 && cell.stolen && cell.stealTimer <= STEAL_BLINK_TIME) BlinkReturning(cell);
            RefreshPanelImage(cell, gPanelTypes[row][col]);
        }
    }
}

void UpdateFighterUpkeep(Fighter& self, Fighter& opponent) {
    if (self.superGauge > SUPER_GAUGE_MAX) self.superGauge = SUPER_GAUGE_MAX;
    if (self.superGaugeShown > SUPER_GAUGE_MAX) self.superGaugeShown = SUPER_GAUGE_MAX;
    if (self.hp <= 0) KnockOut(self, opponent);
    PlaceHudNumbers(self);
    MarkOccupancy(self);
    UpdateInvincibility(self, opponent);
    if (gPaused == 0) RegenerateSp(self);
    if (self.sp < 0) self.sp = 0;
}

void UpdateForcedSlide(Fighter& self) {
    if (self.slideKind != 1 && self.slideKind != 2) return;
    const int direction = self.side == 1 ? 1 : -1;  // toward the opponent
    int step = FORCED_SLIDE_SPEED;
    if (self.slideKind == 2) step = -(self.knockedBack == 1 ? KNOCKBACK_SLIDE_SPEED : FORCED_SLIDE_SPEED);
    self.posX += direction * step;
    const bool movingRight = direction * step > 0;
    const bool arrived = movingRight ? self.posX >= self.slideTargetX : self.posX <= self.slideTargetX;
    if (!arrived) return;
    self.posX = self.slideTargetX;
    if (self.slideKind == 2) self.knockedBack = 0;
    self.slideKind = 0;
}
