// The battle's own words, shared by every part of a bout and every move: the
// field's geometry in pixels, the panels around a fighter, the column under
// a screen x, the side's slot in the per-side pools, the missile-slot
// queries, the action timing lookups, the gauges' limits, the lengths of the
// super freeze and of the bout's end, and the pause window.
#pragma once

#include "bout/battle_state.h"

// Panels in screen pixels. Column c starts at PanelLeft(c) and row r at
// PanelTop(r), the border ring included; a step moves the sprite by one panel.
constexpr int PANEL_W = 96;
constexpr int PANEL_H = 60;
constexpr int GRID_LEFT = -64;  // x of column 0 (column 1, the first playable one, starts at 32)
constexpr int GRID_TOP = 120;   // y of row 0 (row 1 starts at 180)
constexpr int PanelLeft(int col) { return GRID_LEFT + PANEL_W * col; }
constexpr int PanelTop(int row) { return GRID_TOP + PANEL_H * row; }

// bombActive: the thrown bomb in flight, by kind.
enum ThrownBomb {
    BOMB_NONE = 0,
    BOMB_BLAST = 1,      // 爆斬's special 1: a blast on the column three ahead
    BOMB_DARKENING = 2,  // 大砲's special 2: the landing panel turns dark
};

// Gauges.
constexpr int SP_MAX = 50;               // special points; a super needs exactly this much
constexpr int SUPER_GAUGE_MAX = 100;     // a full gauge gives the level-2 super
constexpr int SUPER_GAUGE_LEVEL1 = 50;   // the level-1 super needs at least this much

// The super freeze: the cut-in shows the move's name, then the move executes.
constexpr int SUPER_CUTIN_FRAMES = 60;
constexpr int SUPER_EXEC_FRAMES = 90;

// The end of a bout: the knocked-out fighter bursts at this end-phase frame,
// and the scene fades out at the last.
constexpr int END_KO_BURST_FRAME = 40;
constexpr int END_EXIT_FRAME = 120;

// The pause window grows from a thin closed box to its open rectangle.
constexpr int PAUSE_OPEN_LEFT = 180, PAUSE_OPEN_RIGHT = 460, PAUSE_OPEN_TOP = 120, PAUSE_OPEN_BOTTOM = 360;
constexpr int PAUSE_CLOSED_LEFT = 320, PAUSE_CLOSED_RIGHT = 320, PAUSE_CLOSED_TOP = 237, PAUSE_CLOSED_BOTTOM = 243;
// The menu shows its cursor and listens only once the window is fully open.
inline bool PauseWindowOpen() { return gPauseTop == PAUSE_OPEN_TOP; }

// The slot of a fighter's side in the per-side pools (gClones, gMissilesA,
// gMissilesB, gKoPieces): 1 or 2; slot 0 is never used.
inline int SideSlot(const Fighter& f) { return f.side == 2 ? 2 : 1; }

// These small lookups are asked dozens of times a frame: inline.

// The cell at (row, col), or null when that lies off the 5 x 8 grid.
inline PanelCell* CellAt(int row, int col) { return InGrid(row, col) ? &gPanelGrid[row][col] : nullptr; }
// A playable panel: on the grid and not a border cell.
inline bool OnField(int row, int col) { return InGrid(row, col) && gPanelSide[row][col] != -1; }
// The column `ahead` columns toward the opponent from the fighter's.
inline int ColumnAhead(const Fighter& f, int ahead) { return f.gridX + ahead * ForwardStep(f); }
// The cell `ahead` columns toward the opponent in the fighter's row (column
// +ahead as the moves count it), or null off the grid.
inline PanelCell* PanelAhead(const Fighter& f, int ahead) { return CellAt(f.gridY, ColumnAhead(f, ahead)); }
// The cell at column +ahead, `rows` rows below the fighter's row (-1 is the
// row above), or null off the grid: the panels of a "column +ahead block".
inline PanelCell* PanelNear(const Fighter& f, int ahead, int rows) {
    return CellAt(f.gridY + rows, ColumnAhead(f, ahead));
}

// The column of a row whose panel spans the screen x px (both edges
// excluded). Panels never overlap, so at most one matches; a px on a panel
// edge or off the field matches none and gives back `current`, the column the
// caller had.
int ColumnAt(int row, int px, int current);

// True when any slot of a side's missile pool is in flight.
template <int N>
bool AnySlotActive(const MissileSlot (&slots)[N]) {
    for (const MissileSlot& slot : slots)
        if (slot.active) return true;
    return false;
}
// Neither of the side's two gMissilesA slots (双隕's missiles) is in flight.
inline bool MissilesAFree(const Fighter& f) { return !AnySlotActive(gMissilesA[SideSlot(f)]); }
// None of the side's three gMissilesB slots (the boss's missiles) is in flight.
inline bool BossMissilesIdle(const Fighter& f) { return !AnySlotActive(gMissilesB[SideSlot(f)]); }

// Whether any block record is in use. Read without stopping at the first,
// it is a handful of instructions for the empty pool of most bouts.
inline bool AnyBlockPlaced() {
    int placed = 0;
    for (const Block& block : gBlocks) placed |= block.placed;
    return placed != 0;
}

// The actions, ActionTiming and the table gActionTiming come with the bout's
// records (bout/action_timing.h, through battle_state.h).

// The table's entry for a row and column, or null outside the table.
const ActionTiming* TimingEntry(int charId, int entry);
// The timing entry of a fighter's action: 圧縮's own copy, the table's row
// for the others; ids out of range read row 0 or the idle entry.
inline const ActionTiming& TimingOf(const Fighter& f, int action) {
    const int column = action < 0 || action >= ACTION_COUNT ? ACTION_IDLE : action;
    if (f.charId == CHAR_ASSHUKU) return f.drawnTiming[column];
    const int row = f.charId < 0 || f.charId > CHAR_BOSS ? 0 : f.charId;
    return gActionTiming[row][column];
}
// The charge shots of 爆斬 to 斧槍 fly along the row as the shot does, one
// panel a frame; the others (忍者's shuriken, 双刃's wave, 放受's time bomb,
// 使魔's clone) are pieces of their own.
inline bool ChargeShotSweeps(const Fighter& f) { return f.chargeKind >= CHAR_BAKUZAN && f.chargeKind <= CHAR_FUSOU; }

// Frames per image of a fighter's action (never below 1): the unit in which
// the moves time their steps.
inline int FramesPerImage(const Fighter& f, int action) {
    const int fpi = TimingOf(f, action).framesPerImage;
    return fpi < 1 ? 1 : fpi;
}
