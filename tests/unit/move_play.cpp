/*
 * Builds panel masks by scanning the grid field chosen by a member pointer, prints them for
 * failure messages, and drives a super from its D press through the cut-in.
 */
#include "move_play.h"

#include "bout_driver.h"

PanelSet PanelsWith(HitMark field, int value) {
    PanelSet set = 0;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col)
            if (gPanelGrid[row][col].*field == value) set |= Panel(row, col);
    return set;
}

std::string Describe(PanelSet set) {
    std::string text;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col)
            if (set & Panel(row, col)) {
                // Digits are '0' plus the index, so the text is right only for single-digit rows
                // and columns, as on this grid.
                const char cell[] = {'(', static_cast<char>('0' + row), ',', static_cast<char>('0' + col), ')', ' ', '\0'};
                text.append(cell);
            }
    return text.empty() ? "none" : text;
}

bool StartSuperAction(Fighter& f, int gauge) {
    f.sp = 50;
    f.superGauge = gauge;
    const bool side1 = f.side == 1;
    StepBout(side1 ? BTN_D : 0, side1 ? 0 : BTN_D);
    // The press gets up to 100 frames to turn into a super action before this gives up.
    for (int frame = 0; frame < 100; ++frame) {
        if (f.action == ACTION_SUPER1 || f.action == ACTION_SUPER2) {
            StepBout();  // the cut-in turns into the execution; the clock stands on this frame
            return gSuperPhase == SUPER_EXEC && f.animFrame == 0;
        }
        StepBout();
    }
    return false;
}
