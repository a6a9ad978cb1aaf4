// Projectiles that travel across the field on their own once launched. They
// never test for fighters: each writes its hit mark into the panel it is
// over and clears the ones it leaves; the hit resolution consumes the marks.
#include "bout/combat/projectiles.h"

#include "bout/battle_words.h"
#include "bout/combat/projectile_parts.h"

void UpdateProjectiles(Fighter& owner, Fighter& other) {
    MoveThrownBomb(owner, other);
    MoveTimeBombShot(owner);
    MoveReleaseShot(owner);
    MoveCyclone(owner);
    MoveMissiles(owner);
    MoveSteppingProjectiles(owner);
    MoveSickle(owner);
    FireBossBeam(owner);
    MoveBossWave(owner);
    MoveBossMissiles(owner);
    MoveBossBurst(owner);
}

// The projectiles with a side-coded mark of their own write it on field
// panels only (a border panel gets 0), so only those are counted and swept:
// the border ring never holds one.
void KeepSingleMark(HitMark mark, int side) {
    int count = 0;
    for (int row = 1; row < GRID_ROWS - 1; ++row)
        for (int col = 1; col < GRID_COLS - 1; ++col)
            if (gPanelGrid[row][col].*mark == side) ++count;
    if (count > 1) SweepOwnMarks(mark, side);
}

void SweepOwnMarks(HitMark mark, int side) {
    for (int row = 1; row < GRID_ROWS - 1; ++row)
        for (int col = 1; col < GRID_COLS - 1; ++col)
            if (gPanelGrid[row][col].*mark == side) gPanelGrid[row][col].*mark = 0;
}

void FlyMissile(MissileSlot& slot, int side, HitMark mark) {
    if (!slot.active) return;
    if (side == 2) {
        if (slot.x > -92) slot.x -= 20;
        else slot.active = 0;
    } else {
        if (slot.x < 640) slot.x += 20;
        else slot.active = 0;
    }
    slot.col = ColumnAt(slot.row, slot.x + 46, slot.col);
    if (PanelCell* left = CellAt(slot.row, slot.col - 1)) left->*mark = 0;
    if (PanelCell* right = CellAt(slot.row, slot.col + 1)) right->*mark = 0;
    if (PanelCell* under = CellAt(slot.row, slot.col)) under->*mark = OnField(slot.row, slot.col) ? 1 : 0;
}
