// The invariants a bout keeps on every frame, whatever is pressed and
// whoever presses it: checked by the random-input tests, the sync test and
// the computer-versus-computer lab. Each check answers nullptr while
// everything holds, else one line saying what broke; the line stays valid
// until the next check.
#pragma once

struct Fighter;

constexpr int LONGEST_ACTION = 400;  // a super freeze plus a held hurt action stays well below
constexpr int WATCHED_MARKS = 40;    // the hit marks and warnings a panel can hold
constexpr int LONGEST_MARK = 1200;   // running frames one may stand on a panel; the longest lived stay far below

// Frames each side has spent busy, and with a charge shot out, in a row;
// frames each mark or warning has stood on each panel, in a row.
struct Watch {
    int busyFrames[3] = {0, 0, 0};
    int chargeShotFrames[3] = {0, 0, 0};
    int hitStun[3] = {0, 0, 0};  // each side's hold of its action by a hit, as last seen
    int markFrames[5][8][WATCHED_MARKS] = {};
    bool counting[5][8] = {};  // a panel some mark stood on when last seen
};

// A fighter's choices (character, control types) are in range.
const char* BrokenChoiceInvariant(const Fighter& f, int side);
// Its choices are in range and it stands on its own half of the field (but
// while a warp strike or the decoy's counter takes it to the other half or
// the border column) with its hit points, sp, gauge and action in range.
const char* BrokenFighterInvariant(const Fighter& f, int side);
// In a bout: no fighter leaves the grid or (outside a warp) its half, sticks
// in an action or pushes a gauge or a shot out of range. Counts the busy
// frames in `watch`, so it is called once a frame for each side.
const char* BrokenActionInvariant(const Fighter& f, Watch& watch);
// A hit restarts the hurt action, and holds an action a hit does not break
// off (放受's absorb stance) near its end: a fighter hit again and again, as
// by a rapid fire, is held in it, not stuck. Called before the action check.
void ForgiveRenewedFlinch(const Fighter& f, Watch& watch);
// In a bout: the grid keeps its border and halves, every mark holds a side
// or 1 and none stands for ever, each blocked panel has its block, and
// every object of the pools and every fighter's projectile is on the grid.
// Counts the marks' frames in `watch`, so it is called once a frame.
const char* BrokenFieldInvariant(Watch& watch);
// Everything above for a bout's frame: the field chosen, both fighters, both
// sides' actions (with a renewed hurt forgiven), the super freeze and the field.
const char* BrokenBoutInvariant(Watch& watch);
