// The per-frame action machine: holds, ends and cancels actions, launches
// the shot and the charge shot, keeps the charge sounds and starts the super
// action once the cut-in is over. Each special attack's and super move's own
// steps run from here too.
#include "actions/action_common.h"
#include "actions/techniques.h"
#include "actions/super_moves.h"
#include "kit/kit.h"
#include "shell/assets.h"

namespace {

// True only when the game is not paused and no super phase runs; the time bomb, the hold countdown
// and the haste countdown wait on it.
bool Unfrozen() { return gPaused == 0 && gSuperPhase == SUPER_NONE; }

// Only the action and its frame are reset; warp states and move kinds are left for the callers to
// clear.
void EndAction(Fighter& self) {
    self.animFrame = 0;
    self.action = ACTION_IDLE;
}

// Moves the fighter to a grid position, freeing the panel it leaves.
void PlaceAt(Fighter& self, int posX, int posY, int gridX, int gridY) {
    // OwnPanel is read before the grid fields change, so it is the panel being left that is
    // cleared.
    OwnPanel(self).occupant = 0;
    self.posX = posX;
    self.posY = posY;
    self.gridX = gridX;
    self.gridY = gridY;
}

// Step a: the attached time bomb and the hold of a hurt action.
void TickTimeBombAndHold(Fighter& self, const Fighter& opponent) {
    // While frozen this returns early, so the hit stun does not count down either.
    if (!Unfrozen()) return;
    if (gBattlePhase == PHASE_FIGHT && self.timeBombAttached == 1) {
        self.timeBombTimer -= 1;
        // The blast goes off on the fighter's own panel, credited to the opponent's side.
        if (self.timeBombTimer < 1) {
            self.timeBombAttached = 0;
            self.timeBombTimer = 0;
            PanelCell& own = OwnPanel(self);
            own.explosionActive = 1;
            own.hitTimeBombBlast = opponent.side;
            PlayOnce(gSndExplosion);
        }
    }
    // While the stun lasts the frame is clamped to duration minus 2: with a duration of 10, frame
    // 9 snaps back to 8, so step b never sees the action finish.
    self.hitStun -= 1;
    if (self.hitStun > 0) {
        // Held short of its end; never below the first frame.
        int limit = TimingOf(self, self.action).duration - 2;
        if (limit < 0) limit = 0;
        if (self.animFrame > limit) self.animFrame = limit;
    } else {
        // Keeps the stun from running below 0 across later frames.
        self.hitStun = 0;
    }
}

// Rule 5 of the move end: 忍者's warp appears in front of or behind the opponent.
void EndNinjaVanish(Fighter& self, const Fighter& opponent) {
    // The spot is beside the opponent: with the opponent at column 4 and special1Kind 10, side 1
    // aims at column 3 and side 2 at column 5; other kinds take the opposite column.
    const bool first = self.special1Kind == 10;
    self.warpTargetX = opponent.gridX;
    self.warpTargetY = opponent.gridY;
    self.warpDir = first ? -1 : 1;
    if (self.side == 2) self.warpDir = -self.warpDir;
    const PanelCell* spot = CellAt(self.warpTargetY, self.warpTargetX + self.warpDir);
    // A null, blocked or occupied spot falls through and the warp is dropped.
    if (spot && spot->blocker == 0 && spot->occupant == 0) {
        self.warpBusy = 1;
        self.warpState = 2;
        self.animFrame = 0;
        if (first) {
            self.action = ACTION_SPECIAL1;
        } else {
            self.action = ACTION_SPECIAL2;
            self.facingFlipped = 1;
        }
        return;
    }
    self.warpState = 0;
    EndAction(self);
    self.special1Kind = 0;
    self.special2Kind = 0;  // the move is lost, its cost too
}

void ReturnFromWarp(Fighter& self) {
    PlaceAt(self, self.warpSavedPosX, self.warpSavedPosY, self.warpSavedGridX, self.warpSavedGridY);
    self.warpHoldTimer = 0;
    self.warpBusy = 0;
    self.warpState = 0;
}

// The end of a move action: the vanish and reappear steps of the warps.
void EndMoveAction(Fighter& self, const Fighter& opponent) {
    // Branch order matters: the super warp is checked before special2Kind 7, and both before the
    // kind-10 warp and the decoy, since one warpState serves all of them.
    const bool warpSuper = self.super2Kind == 7 && self.superActive == 1;
    if (self.warpState == 1 && warpSuper) {
        self.warpState = 2;
        self.action = ACTION_SUPER2;
        self.animFrame = 0;
    } else if (self.warpState == 3 && warpSuper) {
        // Two columns back toward the own side; a place off the field is not taken.
        const int col = self.gridX - 2 * ForwardStep(self);
        // With a forward step of +1 and gridX 4 the fighter lands on column 2, PANEL_W * 2 further
        // back.
        if (col >= 1 && col <= 6) PlaceAt(self, self.posX - 2 * PANEL_W * ForwardStep(self), self.posY, col, self.gridY);
        self.warpState = 0;
        EndAction(self);
    } else if (self.warpState == 1 && self.special2Kind == 7) {
        // Two columns forward: from column 2 with a forward step of +1 the target is column 4.
        self.warpTargetX = self.gridX + 2 * ForwardStep(self);
        self.warpTargetY = self.gridY;
        const PanelCell* target = CellAt(self.warpTargetY, self.warpTargetX);
        if (target && target->blocker == 0 && target->occupant == 0) {
            self.warpBusy = 1;
            self.warpState = 2;
            self.action = ACTION_SPECIAL2;
            self.animFrame = 0;
        } else {
            self.warpState = 0;
            EndAction(self);
        }
    } else if (self.warpState == 3 && self.special2Kind == 7) {
        // Goes back to the place saved before the warp, then clears the move kind.
        ReturnFromWarp(self);
        self.special2Kind = 0;
        EndAction(self);
    } else if (self.warpState == 1) {
        EndNinjaVanish(self, opponent);
    } else if (self.warpState == 3) {
        // Only a kind-10 warp ends here; otherwise the move action is left as it is.
        if (self.special1Kind == 10 || self.special2Kind == 10) {
            ReturnFromWarp(self);
            self.special1Kind = 0;
            self.special2Kind = 0;
            self.facingFlipped = 0;
            EndAction(self);
        }
    } else if (self.decoyState == 2) {
        // The decoy aims at the opponent's cell as it is on this frame, then runs the second super
        // action facing the other way.
        self.decoyTargetX = opponent.gridX;
        self.decoyTargetY = opponent.gridY;
        self.warpBusy = 1;
        self.decoyState = 3;
        self.action = ACTION_SUPER2;
        self.animFrame = 0;
        self.facingFlipped = 1;
    } else if (self.decoyState == 4) {
        // Returns to the place saved for the decoy and clears super1Kind.
        PlaceAt(self, self.decoySavedPosX, self.decoySavedPosY, self.decoySavedGridX, self.decoySavedGridY);
        self.warpHoldTimer = 0;
        self.super1Kind = 0;
        self.warpBusy = 0;
        self.decoyState = 0;
        self.facingFlipped = 0;
        EndAction(self);
    } else {
        EndAction(self);
    }
}

// Step b.
void EndFinishedAction(Fighter& self, const Fighter& opponent) {
    // An action ends only once its frame reaches its duration; a flinch or super action during the
    // execution phase is held on its last frame instead.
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

// Step c.
void LaunchShot(Fighter& self) {
    // The shot leaves on the first frame of the third image, so it fires once per action; with 4
    // frames per image, that is frame 8.
    if (self.action != ACTION_SHOT || self.animFrame != 2 * FramesPerImage(self, ACTION_SHOT)) return;
    self.shotActive = 1;
    self.shotMoving = 1;
    self.shotTravel = 0;
    self.shotRow = self.gridY;
    PlayWhileRunning(gSndShot);
}

// 使魔's charge shot: its clone, three columns ahead.
void PlaceClone(Fighter& self) {
    // One clone per side slot; its old panel is freed before the new place is checked.
    Clone& clone = gClones[SideSlot(self)];
    if (clone.active) {
        if (PanelCell* old = CellAt(clone.row, clone.col)) old->occupant = 0;
    }
    // From column 1 with a forward step of +1 the clone goes to column 4; no clone is placed while
    // standing on the front column.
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
    // Occupant 3 marks the panel as held by the clone.
    target.occupant = 3;
}

// Step d.
void FireChargeShot(Fighter& self) {
    // Fires on the same frame as the plain shot, and only while a charge shot is pending.
    if (self.action != ACTION_CHARGE_SHOT || self.animFrame != 2 * FramesPerImage(self, ACTION_CHARGE_SHOT) ||
        self.chargeShotPending != 1)
        return;
    PlayWhileRunning(gSndChargeShot);
    // Kind 12 returns at once, so it skips clearing the pending flag and setting the active fields
    // below.
    if (self.chargeKind == 12) {
        PlaceClone(self);
        return;
    }
    self.chargeShotPending = 0;
    if (self.chargeKind == 9) {
        self.shurikenActive = 1;
        self.shurikenFrame = 0;
        // The shuriken starts off the far screen edge, 30 above the fighter's panel.
        self.shurikenX = self.side == 2 ? -96 : 640;
        self.shurikenY = OwnPanel(self).y - 30;
    } else if (self.chargeKind == 10) {
        // The wave starts one column ahead, on the fighter's row.
        self.wave2Col = self.gridX + ForwardStep(self);
        self.wave2Row = self.gridY;
        self.wave2Y = self.posY + 55;
        self.wave2Active = 1;
        self.wave2Armed = 1;
        self.wave2Frame = 0;
    } else if (self.chargeKind == 11) {
        self.bomb2TargetY = self.gridY;
        self.bomb2Active = 1;
        self.bomb2X = self.posX + (self.side == 2 ? 50 : 130);
        self.bomb2Y = self.posY + 65;
    } else {
        // Kinds without a branch of their own use the travelling charge shot.
        self.chargeShotMoving = 1;
        self.chargeShotTravel = 0;
    }
    self.chargeShotActive = 1;
    self.chargeShotRow = self.gridY;
}

void FollowChargeWave(Fighter& self) {
    if (self.wave2Active != 1) return;
    // The wave's x follows the panel of its column, 8 in; a null cell leaves x as it was.
    if (const PanelCell* cell = CellAt(self.wave2Row, self.wave2Col)) self.wave2X = cell->x + 8;
}

// Passing 0 stops each of the three level sounds whose handle is not 0.
void StopChargeLevelSoundsBut(int keep) {
    const int levels[3] = {gSndChargeSpecial1, gSndChargeSpecial2, gSndChargeSpecial3};
    for (int handle : levels)
        if (handle != keep) StopSoundMem(handle);
}

// Step e.
void KeepChargeBooks(Fighter& self, const Fighter& opponent) {
    // Unless paused, any action but idle or move clears the charge.
    if (gPaused == 0 && self.action != ACTION_IDLE && self.action != ACTION_MOVE) {
        self.chargeFrames = 0;  // any other action cancels a charge
        self.charging = 0;
        self.chargeReady = 0;
    }
    // Outside a running bout, every charge sound is stopped and no new one starts.
    if (!BattleRunning()) {
        StopSoundMem(gSndCharge);
        StopSoundMem(gSndChargeDone);
        StopChargeLevelSoundsBut(0);
        return;
    }
    if (self.chargeCycles == 1) PlayOnce(gSndCharge);
    // The charge sound is shared, so it stops only when neither fighter is charging.
    if (self.charging == 0 && opponent.charging == 0) StopSoundMem(gSndCharge);
    // The charge-done sound plays on the frame the charge reaches chargeTime exactly.
    if (self.charging == 1 && self.chargeFrames == self.chargeTime) PlayOnce(gSndChargeDone);
    // On a level's first frame its sound plays and the other two stop, so only one level sound is
    // heard.
    if (self.chargeLevelFrames == 1 && self.chargeLevel >= 1 && self.chargeLevel <= 3) {
        const int levels[3] = {gSndChargeSpecial1, gSndChargeSpecial2, gSndChargeSpecial3};
        PlayOnce(levels[self.chargeLevel - 1]);
        StopChargeLevelSoundsBut(levels[self.chargeLevel - 1]);
    }
}

// Step h: the super action starts when the cut-in is over, and ends with
// the execution phase.
void StartOrEndSuperAction(Fighter& self) {
    // Acts only on the frame the super timer reaches 0, for the fighter using the super.
    if (gSuperTimer != 0 || self.superActive != 1) return;
    self.animFrame = 0;
    if (gSuperPhase == SUPER_CUTIN) {
        if (self.super2Kind == 7) {
            // That vanish is turned into the second super action by EndMoveAction in step b.
            self.action = ACTION_MOVE;  // a vanish first
            self.warpState = 1;
        } else {
            self.action = self.superTier == 2 ? ACTION_SUPER2 : ACTION_SUPER1;
        }
    } else if (gSuperPhase == SUPER_EXEC) {
        // The end of the execution phase clears the super flags and returns the fighter to idle.
        self.superActive = 0;
        self.superValid = 0;
        self.action = ACTION_IDLE;
    }
}

// Step j: a hit or paralysis breaks off every move in progress.
void BreakOffMoves(Fighter& self, Fighter& opponent) {
    // The move kinds are cleared only after both break-off calls have run.
    if (self.paralyzed != 1 && self.action != ACTION_FLINCH) return;
    BreakOffSpecials(self);
    BreakOffSupers(self, opponent);
    self.special1Kind = 0;
    self.special2Kind = 0;
    self.super1Kind = 0;
    self.super2Kind = 0;
}

void CountDownHaste(Fighter& self) {
    // Haste counts down only on unfrozen frames and stops at 0.
    if (Unfrozen() && self.hasteTimer > 0) self.hasteTimer -= 1;
}

}  // namespace

// Runs each step once per fighter per frame in this order; the hold clamp in step a comes before
// step b, so a stunned action is not ended early.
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
