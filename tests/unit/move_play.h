// Helpers for the move tests: sets of panels as bit masks, so a test can say
// which panels a move marks on which frame and print them when it fails, and
// a way to play a super through its cut-in.
#pragma once

#include <cstdint>
#include <string>

#include "bout/battle_state.h"

// A set of cells of the 5 x 8 grid: bit row * 8 + col.
using PanelSet = std::uint64_t;

constexpr PanelSet Panel(int row, int col) { return PanelSet{1} << (row * GRID_COLS + col); }
// Rows `fromRow`..`toRow` of one column.
constexpr PanelSet ColumnPanels(int col, int fromRow = 1, int toRow = 3) {
    PanelSet set = 0;
    for (int row = fromRow; row <= toRow; ++row) set |= Panel(row, col);
    return set;
}

// The cells whose `field` holds `value`.
PanelSet PanelsWith(HitMark field, int value);
// "(2,3) (2,4)", or "none".
std::string Describe(PanelSet set);

// Gives the side a full sp and the super gauge, presses D and plays the
// cut-in up to the first frame of the execution: the super's action stands
// at animFrame 0, and each further frame moves it on by one. False when no
// super action started.
bool StartSuperAction(Fighter& f, int gauge);
