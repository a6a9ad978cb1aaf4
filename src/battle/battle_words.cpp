/*
 * Grid lookups relative to a fighter, access to the timing table clamped to its bounds, and sound
 * playback gated on the battle's state.
 */
#include "battle/battle_words.h"

#include "shell/sounds.h"

// Returns null outside the grid, so callers must check before writing a cell.
PanelCell* CellAt(int row, int col) { return InGrid(row, col) ? &gPanelGrid[row][col] : nullptr; }

bool OnField(int row, int col) { return InGrid(row, col) && gPanelSide[row][col] != -1; }

PanelCell* PanelAhead(const Fighter& f, int ahead) { return CellAt(f.gridY, ColumnAhead(f, ahead)); }

// Side 2 steps left. A fighter on side 2 at column 5, looking 2 ahead, gets column 3.
int ColumnAhead(const Fighter& f, int ahead) { return f.gridX + ahead * ForwardStep(f); }

PanelCell* PanelNear(const Fighter& f, int ahead, int rows) { return CellAt(f.gridY + rows, ColumnAhead(f, ahead)); }

// The bounds are strict, so a px exactly on a panel edge matches neither panel. If the row is out
// of range or nothing matches, current is returned unchanged.
int ColumnAt(int row, int px, int current) {
    if (row < 0 || row >= GRID_ROWS) return current;
    int found = current;
    for (int col = 0; col < GRID_COLS; ++col) {
        const PanelCell& cell = gPanelGrid[row][col];
        if (cell.x < px && px < cell.x + PANEL_W) found = col;  // the rightmost match wins
    }
    return found;
}

const ActionTiming* TimingEntry(int charId, int entry) {
    if (charId < 0 || charId > CHAR_BOSS || entry < 0 || entry >= ACTION_COUNT) return nullptr;
    return &gActionTiming[charId][entry];
}

// Unlike TimingEntry, it never returns null: a bad charId falls back to row 0 and a bad action to
// idle.
const ActionTiming& TimingOf(const Fighter& f, int action) {
    const int row = f.charId < 0 || f.charId > CHAR_BOSS ? 0 : f.charId;
    const int column = action < 0 || action >= ACTION_COUNT ? ACTION_IDLE : action;
    return gActionTiming[row][column];
}

int FramesPerImage(const Fighter& f, int action) {
    const int fpi = TimingOf(f, action).framesPerImage;
    return fpi < 1 ? 1 : fpi;
}

void PlayWhileRunning(int handle) {
    if (BattleRunning()) PlayOnce(handle);
}

// Unlike PlayWhileRunning, this also plays during a super phase.
void PlayInFight(int handle) {
    if (gPaused == 0 && gBattlePhase == PHASE_FIGHT) PlayOnce(handle);
}
