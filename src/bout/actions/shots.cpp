// Flight of the shot, the charge shot, the shuriken and the boss's orb.
#include "bout/actions/action_common.h"

namespace {

constexpr int SHURIKEN_SPEED = 20;
constexpr int ORB_SPEED = 5;

// One sweep step of a mark that travels one column per frame along a row,
// counted from the shooter's current column. Returns false when it ends.
// The mark of the last sweep is taken off the panel it stands on: a shooter
// that stepped, warped or was thrown since carries the count along, and the
// mark would otherwise stay behind as a shot that is no longer there.
bool SweepMark(const Fighter& self, HitMark mark, int& travel, int& markCol, int row, int moving) {
    const int step = ForwardStep(self);
    if (moving == 1 && OnField(row, self.gridX + travel)) travel += step;
    if (PanelCell* last = CellAt(row, markCol)) last->*mark = 0;
    markCol = -1;
    PanelCell* cell = CellAt(row, self.gridX + travel);
    // A shooter that jumped far (a warp) can leave its shot off the grid: it ends there.
    if (!cell || gPanelSide[row][self.gridX + travel] == -1) {
        if (cell) cell->*mark = 0;
        if (PanelCell* behind = CellAt(row, self.gridX + travel - step)) behind->*mark = 0;
        return false;
    }
    cell->*mark = 1;
    markCol = self.gridX + travel;
    if (PanelCell* behind = CellAt(row, self.gridX + travel - step)) behind->*mark = 0;
    return true;
}

void MoveShot(Fighter& self) {
    if (self.shotActive == 1) {
        if (!SweepMark(self, &PanelCell::hitShot, self.shotTravel, self.shotMarkCol, self.shotRow, self.shotMoving))
            self.shotActive = 0;
        return;
    }
    self.shotMoving = 0;
    self.shotTravel = 0;
    self.shotRow = 0;
}

void MoveChargeShot(Fighter& self) {
    if (self.chargeShotActive == 1) {
        if (!SweepMark(self, &PanelCell::hitChargeShot, self.chargeShotTravel, self.chargeShotMarkCol,
                       self.chargeShotRow, self.chargeShotMoving))
            self.chargeShotActive = 0;
        return;
    }
    self.chargeShotMoving = 0;
    self.chargeShotTravel = 0;
    self.chargeShotRow = 0;
}

// 忍者's charge shot flies in from behind the opponent toward the shooter.
void MoveShuriken(Fighter& self) {
    const bool gone = self.side == 2 ? self.shurikenX > 639 : self.shurikenX < -95;
    if (gone) {
        self.chargeShotActive = 0;
        self.shurikenActive = 0;
        return;
    }
    self.shurikenX += self.side == 2 ? SHURIKEN_SPEED : -SHURIKEN_SPEED;
    const int row = self.chargeShotRow;
    const int col = ColumnAt(row, self.shurikenX + 48, self.chargeShotTravel);
    PanelCell* cell = CellAt(row, col);
    if (!cell) return;
    self.chargeShotTravel = col;
    if (PanelCell* left = CellAt(row, col - 1)) left->hitChargeShot = 0;
    if (PanelCell* right = CellAt(row, col + 1)) right->hitChargeShot = 0;
    cell->hitChargeShot = gPanelSide[row][col] == -1 ? 0 : 1;
    if (self.gridX == col && self.gridY == row) {
        cell->hitChargeShot = 0;  // caught by its thrower
        self.chargeShotActive = 0;
        self.shurikenActive = 0;
    }
}

void ClearOrbMarks(const Fighter& boss) {
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row)
            if (cell.hitBossShot == boss.side) cell.hitBossShot = 0;
}

// The boss's orb marks one panel at a time as it drifts across the field.
void MoveOrb(Fighter& self) {
    if (self.tardusActive == 1) {
        self.tardusX += self.side == 2 ? -ORB_SPEED : ORB_SPEED;
        if (self.tardusX > 639 || self.tardusX < 1) self.tardusActive = 0;
        self.tardusAux1 = ColumnAt(self.tardusAux2, self.tardusX, self.tardusAux1);
        if (PanelCell* cell = CellAt(self.tardusAux2, self.tardusAux1))
            cell->hitBossShot = gPanelSide[self.tardusAux2][self.tardusAux1] == -1 ? 0 : self.side;
        int marked = 0;
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row)
                if (cell.hitBossShot == self.side) ++marked;
        if (marked > 1) ClearOrbMarks(self);
    }
    if (self.tardusActive == 0) ClearOrbMarks(self);
}

}  // namespace

void MoveShots(Fighter& self, Fighter&) {
    MoveShot(self);
    if (self.shurikenActive == 1) {
        MoveShuriken(self);
    } else if (self.chargeShotActive == 0 || ChargeShotSweeps(self)) {
        MoveChargeShot(self);  // 双刃's wave and 放受's time bomb fly as projectiles
    }
    if (self.isBoss == 1 || self.tardusActive == 1) MoveOrb(self);
}
