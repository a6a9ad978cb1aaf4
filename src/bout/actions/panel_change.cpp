// Changing a panel's type (at most three changed panels per half, first in
// first out) and the panel steal of 双隕's charge shot.
#include "bout/actions/action_common.h"

namespace {

constexpr int CHANGED_PANELS_MAX = 3;
constexpr int STEAL_TIME = 600;
constexpr int STEAL_FALL_SPEED = 30;

void StartChangeAnimation(PanelCell& cell, int row) {
    cell.panelChangeY = row * 61 + 111;
    cell.panelChangeFrame = 5;
    cell.panelChangeActive = 1;
}

// The oldest change of the owner's half turns back to a normal panel.
void UndoOldestChange(const Fighter& owner) {
    const int half = owner.side - 1;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            if (gPanelSide[row][col] != half) continue;
            PanelCell& cell = gPanelGrid[row][col];
            if (cell.changeAge == 1) {
                StartChangeAnimation(cell, row);
                gPanelTypes[row][col] = PANEL_NORMAL;
            }
            if (cell.changeAge > 0) cell.changeAge -= 1;
        }
}

// The panel 双隕's charge shot takes in the attacker's row: the front
// column of the opponent's half, or one of its own taken earlier.
int StealColumn(const Fighter& self, int row) {
    if (self.side == 2) return gPanelSide[row][4] == 0 ? 4 : 3;
    return gPanelSide[row][3] == 1 ? 3 : 4;
}

}  // namespace

void TakePanel(const Fighter& self, const Fighter& opponent, int row, int col) {
    PanelCell& cell = gPanelGrid[row][col];
    const int own = self.side - 1;
    const int theirs = opponent.side - 1;
    if (gPanelSide[row][col] == theirs) {
        if (cell.stolen == 0) {
            cell.stealTimer = STEAL_TIME;
            cell.stolen = 1;
            cell.homeOwner = theirs;
        } else {
            cell.stealTimer = 0;  // a panel taken back returns for good
            cell.stolen = 0;
        }
    } else if (cell.stolen == 1) {
        cell.stealTimer = STEAL_TIME;
    }
    gPanelSide[row][col] = own;
    cell.shownOwner = own;
}

bool StandsOn(const Fighter& f, int row, int col) {
    if ((f.gridX == col && f.gridY == row) || gPanelGrid[row][col].occupant == f.side) return true;
    // Away on a warp strike or the decoy's counter, a fighter still holds the
    // panel it comes back to, so that it never comes back onto the other half.
    if (f.warpState != 0 && f.warpSavedGridX == col && f.warpSavedGridY == row) return true;
    return f.decoyState >= 2 && f.decoySavedGridX == col && f.decoySavedGridY == row;
}

void PanelChange(int column, int row, int newType, Fighter& owner) {
    PanelCell* cell = CellAt(row, column);
    if (!cell) return;
    if (owner.isBoss == 1 && cell->occupant >= 1) return;
    StartChangeAnimation(*cell, row);
    if (gPaused == 0 && gBattlePhase == PHASE_FIGHT) PlaySound(SOUND_PANEL_CHANGE2);
    if (gPanelTypes[row][column] == newType) return;
    if (owner.changedPanelCount < CHANGED_PANELS_MAX) {
        owner.changedPanelCount += 1;
    } else {
        UndoOldestChange(owner);
    }
    gPanelTypes[row][column] = newType;
    cell->changeAge = owner.changedPanelCount;
}

void UpdatePanelSteal(Fighter& self, Fighter& opponent) {
    if (self.rowAttackActive != 1) return;
    const int row = self.rowAttackRow;
    if (row < 1 || row > 3) {  // no playable row: nothing to take
        self.rowAttackActive = 0;
        return;
    }
    const int col = StealColumn(self, row);
    PanelCell& cell = gPanelGrid[row][col];
    const int landedY = row * 61 + 111;
    gStealStep += 1;
    if (gStealStep == 1) {
        cell.panelChangeY = row * 61 - 114;
        cell.panelChangeActive = 1;
        PlayWhileRunning(SOUND_PANEL_CHANGE1);
    }
    if (cell.panelChangeActive == 1) {
        if (gPaused == 0 && gSuperPhase == SUPER_NONE) cell.panelChangeY += STEAL_FALL_SPEED;
        if (cell.panelChangeFrame > 2 && cell.panelChangeY < landedY) cell.panelChangeFrame = 3;
        if (cell.panelChangeY >= landedY) {
            cell.panelChangeY = landedY;
            if (cell.panelChangeFrame == 4) PlayWhileRunning(SOUND_PANEL_CHANGE2);
        }
    }
    if (cell.panelChangeFrame <= 9) return;
    if (StandsOn(opponent, row, col)) {
        cell.panelChangeFrame = 11;
    } else {
        TakePanel(self, opponent, row, col);
    }
    gStealStep = 0;
    self.rowAttackActive = 0;
}
