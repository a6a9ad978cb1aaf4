#include "bout_driver.h"

#include "actions/actions.h"
#include "actions/statuses.h"
#include "battle/battle_state.h"
#include "battle/setup.h"
#include "combat/hits.h"
#include "test_support.h"

namespace {

struct ButtonFields {
    int bit;
    int Fighter::*held;
    int Fighter::*frames;
};
const ButtonFields kButtons[] = {
    {BTN_UP, &Fighter::heldUp, &Fighter::framesUp},       {BTN_DOWN, &Fighter::heldDown, &Fighter::framesDown},
    {BTN_LEFT, &Fighter::heldLeft, &Fighter::framesLeft}, {BTN_RIGHT, &Fighter::heldRight, &Fighter::framesRight},
    {BTN_A, &Fighter::heldA, &Fighter::framesA},          {BTN_B, &Fighter::heldB, &Fighter::framesB},
    {BTN_C, &Fighter::heldC, &Fighter::framesC},          {BTN_D, &Fighter::heldD, &Fighter::framesD},
};

void AdvanceClock(Fighter& self, const Fighter& opponent) {
    if (opponent.superActive == 0 || (self.action == ACTION_FLINCH && self.isBoss == 0))
        self.animFrame += self.hasteTimer != 0 ? 2 : 1;
}

void SuperPhaseUpkeep(Fighter& self) {
    if (gSuperPhase == SUPER_CUTIN && self.superActive == 1 && (self.paralyzed == 1 || self.action == ACTION_FLINCH)) {
        gSuperPhase = SUPER_NONE;
        gSuperTimer = 0;
        self.superActive = 0;
        self.paralyzed = 0;
        self.paralysisTimer = 0;
        self.decoyState = 0;
    }
    if (gSuperTimer > 0) return;
    if (gSuperPhase == SUPER_NONE) {
        gSuperTimer = 0;
        self.superActive = 0;
    } else if (gSuperPhase == SUPER_CUTIN) {
        gSuperPhase = SUPER_EXEC;
        gSuperTimer = 90;
    } else {
        gSuperPhase = SUPER_NONE;
        gSuperTimer = 0;
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row) cell.hitSuper = 0;
        gP1.super1Kind = gP1.super2Kind = gP2.super1Kind = gP2.super2Kind = 0;
    }
}

// The direction step of the movement code, then the action starts.
void Control(Fighter& self, Fighter& opponent) {
    if (self.action == ACTION_IDLE && self.slideKind == 0) {
        int row = self.gridY, col = self.gridX, dx = 0, dy = 0;
        if (self.framesUp == 1) dy = -1;
        else if (self.framesDown == 1) dy = 1;
        else if (self.framesLeft == 1) dx = -1;
        else if (self.framesRight == 1) dx = 1;
        row += dy;
        col += dx;
        if ((dx || dy) && InGrid(row, col) && gPanelSide[row][col] == self.side - 1 &&
            gPanelGrid[row][col].occupant != opponent.side && gPanelGrid[row][col].occupant != 3 &&
            gPanelGrid[row][col].blocker == 0) {
            OwnPanel(self).occupant = 0;
            self.posX += 96 * dx;
            self.posY += 60 * dy;
            self.gridX = col;
            self.gridY = row;
            self.animFrame = 0;
            self.action = ACTION_MOVE;
        }
    }
    StartFighterActions(self, opponent);
}

void ForcedSlide(Fighter& self) {
    if (self.slideKind == 0) return;
    const bool right = (self.slideKind == 1) == (self.side == 1);
    const int speed = self.slideKind == 2 && self.knockedBack ? 125 : 25;
    self.posX += right ? speed : -speed;
    if ((right && self.posX >= self.slideTargetX) || (!right && self.posX <= self.slideTargetX)) {
        self.posX = self.slideTargetX;
        self.slideKind = 0;
        self.knockedBack = 0;
    }
}

void Upkeep(Fighter& self, Fighter& opponent) {
    if (self.hp > self.maxHp) self.hp = self.maxHp;
    if (self.superGauge > 100) self.superGauge = 100;
    if (self.hp <= 0) {
        self.hp = 0;
        self.charging = 0;
        if (gSuperPhase == SUPER_NONE) {
            gBattlePhase = PHASE_END;
            self.action = ACTION_KO;
        }
        opponent.won = 1;
    }
    OwnPanel(self).occupant = self.side;
    const Clone& clone = gClones[self.side];
    if (clone.active && InGrid(clone.row, clone.col)) gPanelGrid[clone.row][clone.col].occupant = 3;
    if (gPaused == 0 && self.invincibleTimer > 0 && gSuperPhase == SUPER_NONE) self.invincibleTimer -= 1;
    if (gSuperPhase == SUPER_NONE && self.action != ACTION_SPECIAL1 && self.action != ACTION_SPECIAL2 &&
        self.chargeLevel == 0 && self.sp < 50)
        self.sp += 1;
    if (self.sp < 0) self.sp = 0;
}

void PanelUpkeep() {
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            PanelCell& cell = gPanelGrid[row][col];
            if (gPanelSide[row][col] >= 0) cell.panelImage = 2 * gPanelTypes[row][col] + (cell.shownOwner ? 1 : 0);
            if (gPaused == 0 && cell.panelChangeActive && gBattleFrame % 2 == 0) {
                cell.panelChangeFrame += 1;
                if (cell.panelChangeFrame >= 11) {
                    cell.panelChangeActive = 0;
                    cell.panelChangeFrame = 0;
                }
            }
        }
}

}  // namespace

void StartBout(int p1Char, int p2Char, int stageKind) {
    ResetGame();
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gStageKind = stageKind;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gBattlePhase = PHASE_FIGHT;
    PanelUpkeep();
    OwnPanel(gP1).occupant = 1;
    OwnPanel(gP2).occupant = 2;
}

void SetButtons(Fighter& f, int buttons) {
    for (const ButtonFields& b : kButtons) {
        if (buttons & b.bit) {
            f.*b.frames += 1;
            f.*b.held = 1;
        } else {
            f.*b.frames = 0;
            f.*b.held = 0;
        }
    }
}

void StepBout(int p1Buttons, int p2Buttons) {
    SetButtons(gP1, p1Buttons);
    SetButtons(gP2, p2Buttons);
    gBattleFrame += 1;
    if (gPaused == 0) {
        if (gSuperPhase != SUPER_CUTIN) {
            AdvanceClock(gP1, gP2);
            AdvanceClock(gP2, gP1);
        }
        SuperPhaseUpkeep(gP1);
        SuperPhaseUpkeep(gP2);
        if (gSuperPhase == SUPER_NONE) {
            if (gBattlePhase == PHASE_FIGHT) {
                if (gP1.waterLock == 0 && gP1.paralyzed == 0) Control(gP1, gP2);
                if (gP2.waterLock == 0 && gP2.paralysisTimer == 0) Control(gP2, gP1);
                TickStatuses(gP1);
                TickStatuses(gP2);
                MoveShots(gP1, gP2);
                MoveShots(gP2, gP1);
            }
        } else {
            gSuperTimer -= 1;
        }
        if (gBattlePhase == PHASE_FIGHT && gSuperPhase == SUPER_NONE) {
            ForcedSlide(gP1);
            ForcedSlide(gP2);
        }
        TickMoveEffects(gP1);
        TickMoveEffects(gP2);
        if (gBattlePhase == PHASE_FIGHT) {
            if (gP2.invincibleTimer == 0) ResolveFighterHits(gP2, gP1);
            if (gP1.invincibleTimer == 0) ResolveFighterHits(gP1, gP2);
        }
        FollowGauges(gP1);
        FollowGauges(gP2);
    }
    PanelUpkeep();
    UpdateFighterActions(gP1, gP2);
    UpdateFighterActions(gP2, gP1);
    Upkeep(gP1, gP2);
    Upkeep(gP2, gP1);
}

void StepBouts(int frames, int p1Buttons, int p2Buttons) {
    for (int i = 0; i < frames; ++i) StepBout(p1Buttons, p2Buttons);
}
