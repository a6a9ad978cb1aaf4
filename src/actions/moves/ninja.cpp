// 忍者, move kind 10: the warp strikes in front of and behind the opponent,
// 剣山 and 移瞬 (the decoy), with the ends of their vanishes.
#include "actions/moves/moves.h"

namespace {

constexpr int KIND = CHAR_NINJA + 1;
constexpr int DECOY_FRAMES = 600;

void WarpFrontSteps(Fighter&, Fighter&) {}  // built with the special attacks
void WarpBehindSteps(Fighter&, Fighter&) {}  // built with the special attacks

// 剣山: the spikes rise one column after another.
void StartSpikeBed(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

void SpikeBedSteps(Fighter&, Fighter&) {}  // built with the super moves

// 移瞬: the decoy lasts until its time runs out or it is broken.
void StartDecoy(Fighter& self) { self.decoyTimer = DECOY_FRAMES; }

void DecoySteps(Fighter&, Fighter&) {}  // built with the super moves

// The end of the warp's vanish: the fighter appears in front of the opponent
// (special 1) or behind it (special 2) if that spot is free; otherwise the
// move is lost, and its cost with it.
void AppearBesideOpponent(Fighter& self, const Fighter& opponent) {
    const bool first = self.special1Kind == KIND;
    self.warpTargetX = opponent.gridX;
    self.warpTargetY = opponent.gridY;
    self.warpDir = first ? -1 : 1;
    if (self.side == 2) self.warpDir = -self.warpDir;
    const PanelCell* spot = CellAt(self.warpTargetY, self.warpTargetX + self.warpDir);
    if (spot && spot->blocker == 0 && spot->occupant == 0) {
        self.warpBusy = 1;
        self.warpState = 2;
        self.animFrame = 0;
        if (first) {
            self.action = ACTION_SPECIAL1;
        } else {
            self.action = ACTION_SPECIAL2;
            self.facingFlipped = 1;
        }
        return;
    }
    self.warpState = 0;
    EndAction(self);
    self.special1Kind = 0;
    self.special2Kind = 0;
}

// The end of the return vanish puts the fighter back where it was.
void ReturnFromWarp(Fighter& self) {
    if (self.special1Kind != KIND && self.special2Kind != KIND) return;
    ReturnToWarpPosition(self);
    self.special1Kind = 0;
    self.special2Kind = 0;
    self.facingFlipped = 0;
    EndAction(self);
}

// The broken decoy's vanish ends in the counter strike, turned toward the
// opponent's panel.
void StartDecoyStrike(Fighter& self, const Fighter& opponent) {
    self.decoyTargetX = opponent.gridX;
    self.decoyTargetY = opponent.gridY;
    self.warpBusy = 1;
    self.decoyState = 3;
    self.action = ACTION_SUPER2;
    self.animFrame = 0;
    self.facingFlipped = 1;
}

// After the strike the fighter returns to the panel the decoy saved.
void ReturnFromDecoy(Fighter& self) {
    PlaceAt(self, self.decoySavedPosX, self.decoySavedPosY, self.decoySavedGridX, self.decoySavedGridY);
    self.warpHoldTimer = 0;
    self.super1Kind = 0;
    self.warpBusy = 0;
    self.decoyState = 0;
    self.facingFlipped = 0;
    EndAction(self);
}

// 波転's warps are asked first; any warp vanish left to here is this kind's
// (also one whose kind a hit has already cleared), and so are the decoy's.
bool EndNinjaVanish(Fighter& self, const Fighter& opponent) {
    if (self.warpState == 1) {
        AppearBesideOpponent(self, opponent);
    } else if (self.warpState == 3) {
        ReturnFromWarp(self);
    } else if (self.decoyState == 2) {
        StartDecoyStrike(self, opponent);
    } else if (self.decoyState == 4) {
        ReturnFromDecoy(self);
    } else {
        return false;
    }
    return true;
}

}  // namespace

const MoveKind NINJA_MOVES = {
    .special1 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpFrontSteps},
    .special2 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpBehindSteps},
    .super1 = {.start = StartSpikeBed, .steps = SpikeBedSteps},
    .super2 = {.start = StartDecoy, .steps = DecoySteps},
    .vanishEnd = EndNinjaVanish,
};
