/*
 * Resolves a screen x to a row's column and reads the action timing table with bounds checks.
 */
#include "bout/battle_words.h"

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
    // CHAR_BOSS itself is a valid row; anything outside gives null.
    if (charId < 0 || charId > CHAR_BOSS || entry < 0 || entry >= ACTION_COUNT) return nullptr;
    return &gActionTiming[charId][entry];
}
