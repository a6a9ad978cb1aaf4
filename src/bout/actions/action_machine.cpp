// The per-frame action machine: holds, ends and cancels actions, launches
// the shot and the charge shot, keeps the charge sounds and starts the super
// action once the cut-in is over. Each special attack's and super move's own
// steps run from here too.
#include "bout/actions/action_common.h"
#include "bout/moves/moves.h"

namespace {


// The attached time bomb, and the hold of an action while hitStun lasts.
void TickTimeBombAndHold(Fighter& self, const Fighter& opponent) {
    if (!Unfrozen()) return;
    if (gBattlePhase == PHASE_FIGHT && self.timeBombAttached == 1) {
        self.timeBombTimer -= 1;
        if (self.timeBombTimer < 1) {
            self.timeBombAttached = 0;
            self.timeBombTimer = 0;
            PanelCell& own = OwnPanel(self);
            own.explosionActive = 1;
            own.hitTimeBombBlast = opponent.side;
            PlaySound(SOUND_EXPLOSION);
        }
    }
    self.hitStun -= 1;
    if (self.hitStun > 0) {
        // Held short of its end; never below the first frame.
        int limit = TimingOf(self, self.action).duration - 2;
        if (limit < 0) limit = 0;
        if (self.animFrame > limit) self.animFrame = limit;
    } else {
        self.hitStun = 0;
    }
}

// The end of a move action: a step ends, and so does a vanish no move claims.
void EndMoveAction(Fighter& self, const Fighter& opponent) {
    if (!EndVanish(self, opponent)) EndAction(self);
}

// An action that has run its course ends; a flinch or a super action stays
// on its last frame while the execution phase lasts.
void EndFinishedAction(Fighter& self, const Fighter& opponent) {
    const int duration = TimingOf(self, self.action).duration;
    if (self.animFrame < duration) return;
    switch (self.action) {
        case ACTION_FLINCH:
        case ACTION_SUPER1:
        case ACTION_SUPER2:
            if (gSuperPhase == SUPER_EXEC) {
                self.animFrame = duration - 1;  // stays on the last frame
            } else {
                EndAction(self);
            }
            break;
        case ACTION_MOVE: EndMoveAction(self, opponent); break;
        default: EndAction(self); break;
    }
}

// The shot leaves two images into its action.
void LaunchShot(Fighter& self) {
    if (self.action != ACTION_SHOT || self.animFrame != 2 * FramesPerImage(self, ACTION_SHOT)) return;
    // A shot still flying from the last press gives way, its mark with it.
    if (self.shotActive == 1)
        if (PanelCell* last = CellAt(self.shotRow, self.shotMarkCol)) last->hitShot = 0;
    self.shotActive = 1;
    self.shotMoving = 1;
    self.shotTravel = 0;
    self.shotRow = self.gridY;
    PlayWhileRunning(SOUND_SHOT);
}

// 使魔's charge shot: its clone, three columns ahead.
void PlaceClone(Fighter& self) {
    Clone& clone = gClones[SideSlot(self)];
    if (clone.active) {
        if (PanelCell* old = CellAt(clone.row, clone.col)) old->occupant = 0;
    }
    const int col = self.gridX + 3 * ForwardStep(self);
    const int frontColumn = self.side == 2 ? 4 : 3;
    if (!OnField(self.gridY, col) || self.gridX == frontColumn) return;
    PanelCell& target = gPanelGrid[self.gridY][col];
    if (target.occupant != 0 || target.blocker != 0) return;
    clone.active = 1;
    clone.col = col;
    clone.row = self.gridY;
    clone.x = self.posX + 3 * PANEL_W * ForwardStep(self);
    clone.y = self.posY;
    clone.frame = self.side == 2 ? 10 : 0;
    clone.aux = 0;
    clone.durability = 300;
    target.occupant = 3;
}

// The charge shot leaves two images into its action, as what its kind
// fires: a shot along the row, the shuriken, the wave, the time bomb or the clone.
void FireChargeShot(Fighter& self) {
    if (self.action != ACTION_CHARGE_SHOT || self.animFrame != 2 * FramesPerImage(self, ACTION_CHARGE_SHOT) ||
        self.chargeShotPending != 1)
        return;
    PlayWhileRunning(SOUND_CHARGE_SHOT);
    if (self.chargeKind == CHAR_SHIMA) {
        PlaceClone(self);
        return;
    }
    self.chargeShotPending = 0;
    if (self.chargeKind == CHAR_NINJA) {
        self.shurikenActive = 1;
        self.shurikenFrame = 0;
        self.shurikenX = self.side == 2 ? -96 : 640;
        self.shurikenY = OwnPanel(self).y - 30;
    } else if (self.chargeKind == CHAR_SOUHA) {
        self.wave2Col = self.gridX + ForwardStep(self);
        self.wave2Row = self.gridY;
        self.wave2Y = self.posY + 55;
        self.wave2Active = 1;
        self.wave2Armed = 1;
        self.wave2Frame = 0;
    } else if (self.chargeKind == CHAR_HOUJU) {
        self.bomb2TargetY = self.gridY;
        self.bomb2Col = self.gridX;
        self.bomb2Active = 1;
        self.bomb2X = self.posX + (self.side == 2 ? 50 : 130);
        self.bomb2Y = self.posY + 65;
    } else {
        self.chargeShotMoving = 1;
        self.chargeShotTravel = 0;
    }
    self.chargeShotActive = 1;
    self.chargeShotRow = self.gridY;
}

void FollowChargeWave(Fighter& self) {
    if (self.wave2Active != 1) return;
    if (const PanelCell* cell = CellAt(self.wave2Row, self.wave2Col)) self.wave2X = cell->x + 8;
}

// The sound of each of 放受's charge levels 1..3.
constexpr BoutSound CHARGE_LEVEL_SOUNDS[3] = {SOUND_CHARGE_SPECIAL1, SOUND_CHARGE_SPECIAL2, SOUND_CHARGE_SPECIAL3};

// Stops the charge-level sounds but `keep` (BOUT_SOUND_COUNT: all of them).
void StopChargeLevelSoundsBut(BoutSound keep) {
    for (BoutSound sound : CHARGE_LEVEL_SOUNDS)
        if (sound != keep) StopSound(sound);
}

// Any other action cancels a charge; the charge sounds start and stop.
void KeepChargeBooks(Fighter& self, const Fighter& opponent) {
    if (gPaused == 0 && self.action != ACTION_IDLE && self.action != ACTION_MOVE) {
        self.chargeFrames = 0;  // any other action cancels a charge
        self.charging = 0;
        self.chargeReady = 0;
    }
    if (!BattleRunning()) {
        StopSound(SOUND_CHARGE);
        StopSound(SOUND_CHARGE_DONE);
        StopChargeLevelSoundsBut(BOUT_SOUND_COUNT);
        return;
    }
    if (self.chargeCycles == 1) PlaySound(SOUND_CHARGE);
    if (self.charging == 0 && opponent.charging == 0) StopSound(SOUND_CHARGE);
    if (self.charging == 1 && self.chargeFrames == self.chargeTime) PlaySound(SOUND_CHARGE_DONE);
    if (self.chargeLevelFrames == 1 && self.chargeLevel >= 1 && self.chargeLevel <= 3) {
        const BoutSound level = CHARGE_LEVEL_SOUNDS[self.chargeLevel - 1];
        PlaySound(level);
        StopChargeLevelSoundsBut(level);
    }
}

// The super action starts when the cut-in is over, and ends with
// the execution phase.
void StartOrEndSuperAction(Fighter& self) {
    if (gSuperTimer != 0 || self.superActive != 1) return;
    self.animFrame = 0;
    if (gSuperPhase == SUPER_CUTIN) {
        // Kinds stay set after their moves, so this asks the level-2 kind
        // whatever the level in play, as the end of the vanish does.
        const SuperMove* second = SuperOf(self.super2Kind, 2);
        if (second && second->opening == SUPER_OPENS_WITH_VANISH) {
            self.action = ACTION_MOVE;  // a vanish first
            self.warpState = 1;
        } else {
            self.action = self.superTier == 2 ? ACTION_SUPER2 : ACTION_SUPER1;
        }
    } else if (gSuperPhase == SUPER_EXEC) {
        self.superActive = 0;
        self.superValid = 0;
        self.action = ACTION_IDLE;
    }
}

// A hit or paralysis breaks off every move in progress.
void BreakOffMoves(Fighter& self, Fighter& opponent) {
    if (self.paralyzed != 1 && self.action != ACTION_FLINCH) return;
    BreakOffSpecials(self);
    BreakOffSupers(self, opponent);
    self.special1Kind = 0;
    self.special2Kind = 0;
    self.super1Kind = 0;
    self.super2Kind = 0;
}

void CountDownHaste(Fighter& self) {
    if (Unfrozen() && self.hasteTimer > 0) self.hasteTimer -= 1;
}

}  // namespace

void UpdateFighterActions(Fighter& self, Fighter& opponent) {
    TickTimeBombAndHold(self, opponent);
    EndFinishedAction(self, opponent);
    LaunchShot(self);
    FireChargeShot(self);
    FollowChargeWave(self);
    KeepChargeBooks(self, opponent);
    UpdatePanelSteal(self, opponent);
    RunSpecialAttackSteps(self, opponent);
    StartOrEndSuperAction(self);
    RunSuperMoveSteps(self, opponent);
    BreakOffMoves(self, opponent);
    CountDownHaste(self);
}
