// 波転, move kind 7: the wave, the warp slash, ニレンストライク and
// デブリクロスカット, with the ends of its two warps.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_HATEN;
constexpr int WARP_COLUMNS = 2;     // both warps jump two columns ahead and back
constexpr int WAVE_IMAGES = 6;      // the wave leaves at fpi x 6
constexpr int WAVE_OFFSET_X = 8;    // drawn this far into its panel
constexpr int WAVE_OFFSET_Y = 55;
constexpr int WARP_SLASH_IMAGES = 7;  // the warp slash strikes at fpi x 7
constexpr int SWORD_OFFSET_Y = 56;  // the slash effect stands this far above the panel
constexpr int TWIN_STRIKE_IMAGES = 6;  // ニレンストライク's waves set off at fpi x 6
constexpr int CROSS_CUT_IMAGES = 5;    // デブリクロスカット cuts at fpi x 5
constexpr int WARP_HOLD_FRAMES = 15;   // frames on the strike image before the return

bool PlayingOn() { return gPaused == 0 && gBattlePhase == PHASE_FIGHT; }

// One wave at a time.
bool WaveAllowed(const Fighter& self) { return self.waveActive == 0; }

// Special 1: the wave leaves from the panel in front and steps along the row
// on its own; its picture follows the panel it is on.
void WaveSteps(Fighter& self, Fighter&) {
    if (InSpecial1(self, KIND) && self.animFrame == WAVE_IMAGES * FramesPerImage(self, ACTION_SPECIAL1) &&
        self.waveActive == 0) {
        self.waveCol = ColumnAhead(self, 1);
        self.waveRow = self.gridY;
        self.waveY = self.posY + WAVE_OFFSET_Y;
        self.waveActive = 1;
        self.waveArmed = 1;
        self.waveFrame = 0;
        PlayWhileRunning(SOUND_SLASH);
    }
    if (self.waveActive == 1) self.waveX = PanelLeft(self.waveCol) + WAVE_OFFSET_X;
}

// The warp slash shows up two columns ahead, where the vanish's end found
// the panel free.
void AppearForWarpSlash(Fighter& self) {
    if (self.gridX == self.warpTargetX) return;  // already there
    if (PanelCell* saved = CellAt(self.warpSavedGridY, self.warpSavedGridX)) saved->occupant = 0;
    self.posX += WARP_COLUMNS * PANEL_W * ForwardStep(self);
    self.gridX = self.warpTargetX;
    WarnBlock(self, 1);
}

// The strike's marks on the block in front; they take its warnings.
void MarkWarpSlash(const Fighter& self, int value) {
    MarkBlock(self, 1, &PanelCell::hitSp2Kind7, value);
    if (value) MarkBlock(self, 1, &PanelCell::danger, 0);
}

// Special 2, once the fighter has appeared: it slashes the three panels in
// front, stands on its strike image a while and vanishes back.
void WarpSlashSteps(Fighter& self, Fighter& opponent) {
    if (!InSpecial2(self, KIND) || self.decoyState == 3 || !Unfrozen()) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL2);
    const int duration = TimingOf(self, ACTION_SPECIAL2).duration;
    const bool haste = self.hasteTimer > 0;
    if (self.animFrame == (haste ? 0 : 1)) AppearForWarpSlash(self);
    if (self.animFrame == WARP_SLASH_IMAGES * fpi) {
        self.wideSwordActive = 1;
        self.wideSwordX = PanelLeft(ColumnAhead(self, 1)) + 1;
        self.wideSwordY = PanelTop(self.gridY) - SWORD_OFFSET_Y;
        MarkWarpSlash(self, 1);
        if (gBattlePhase == PHASE_FIGHT) PlaySound(SOUND_SLASH);
    }
    if (self.animFrame == (haste ? duration - 2 : duration - 3)) {
        MarkWarpSlash(self, 0);
        self.warpHoldTimer = WARP_HOLD_FRAMES;
    }
    HoldThenReturn(self, opponent, ACTION_SPECIAL2);
}

// ニレンストライク: the twin waves run along the rows beside the fighter's.
void StartTwinStrike(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

// The waves move one column a frame from fpi x 6 on, marking the rows above
// and below the fighter's, up to the border.
void TwinStrikeSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND)) return;
    const int start = TWIN_STRIKE_IMAGES * FramesPerImage(self, ACTION_SUPER1);
    if (self.animFrame == start && PlayingOn()) PlaySound(SOUND_SLASH);
    if (self.animFrame >= start) {
        if (self.runActive == 1 && OnField(self.gridY, ColumnAhead(self, self.runOffset))) {
            if (gPaused == 0) self.runOffset += 1;
        } else {
            self.comboCount = 0;
        }
        const int col = ColumnAhead(self, self.runOffset);
        const bool border = !OnField(self.gridY, col);
        for (int dr = -1; dr <= 1; dr += 2) {
            if (PanelCell* cell = CellAt(self.gridY + dr, col)) {
                cell->hitSuper = border ? 0 : 1;
                if (!border) cell->waveFxActive = 1;
            }
            if (PanelCell* behind = CellAt(self.gridY + dr, col - ForwardStep(self))) behind->hitSuper = 0;
        }
    }
    if (gSuperPhase == SUPER_NONE) {
        self.runActive = 0;
        self.runOffset = 0;
    }
}

// デブリクロスカット needs room: the panel three columns ahead on the field
// and the one two columns ahead, where the fighter lands, free.
SuperCheck CheckDebrisCrossCut(const Fighter& self, const Fighter&) {
    const PanelCell* landing = PanelAhead(self, WARP_COLUMNS);
    const bool threeOnField = OnField(self.gridY, self.gridX + 3 * ForwardStep(self));
    return threeOnField && landing && landing->blocker == 0 && landing->occupant == 0 ? SUPER_VALID
                                                                                      : SUPER_INVALID;
}

// The forward warp of デブリクロスカット has been made: the fighter stands on
// the landing column its vanish chose.
bool CrossCutWarped(const Fighter& self) {
    return (self.warpState == 2 || self.warpState == 3) && self.gridX == self.warpTargetX;
}

// Steps the fighter two columns back toward its own side.
void StepBackTwoColumns(Fighter& self) {
    const int back = -WARP_COLUMNS * ForwardStep(self);
    PlaceAt(self, self.posX + back * PANEL_W, self.posY, self.gridX + back, self.gridY);
}

// The X-shaped cut around the panel in front: the fighter's own column and
// two ahead in the rows beside its own, one ahead in its own row.
void CutCross(const Fighter& self) {
    const int cuts[5][2] = {{-1, 0}, {1, 0}, {0, 1}, {-1, 2}, {1, 2}};  // (row, columns ahead)
    for (const auto& cut : cuts)
        if (PanelCell* cell = CellAt(self.gridY + cut[0], ColumnAhead(self, cut[1]))) {
            cell->hitSuper = 1;
            cell->slashFxActive = 1;
        }
}

// A hit or paralysis while the fighter is in the super (or the opponent's
// パリフレクション runs) takes it back two columns, but only once it has made
// its forward warp: paralysed on the press frame it is still on its own panel.
void InterruptCrossCut(Fighter& self, const Fighter& opponent) {
    if (self.super2Kind != KIND || (self.paralyzed != 1 && self.action != ACTION_FLINCH)) return;
    const bool parried = opponent.super1Kind == MOVE_SODAME && opponent.action == ACTION_SUPER1;
    if ((self.superActive != 1 && !parried) || !PlayingOn()) return;
    if (CrossCutWarped(self)) StepBackTwoColumns(self);
    self.wideSwordActive = 0;
    ClearOnEveryPanel(&PanelCell::hitSuper);
    self.warpHoldTimer = 0;
    self.warpState = 0;
}

// After the vanish: the fighter steps two columns ahead, cuts the X, stands
// a while and vanishes again; the end of that vanish steps it back.
void DebrisCrossCutSteps(Fighter& self, Fighter& opponent) {
    if (InSuper2(self, KIND)) {
        const int duration = TimingOf(self, ACTION_SUPER2).duration;
        if (self.animFrame == 1 && self.warpState == 2 && self.gridX != self.warpTargetX) {
            PlaceAt(self, self.posX + WARP_COLUMNS * PANEL_W * ForwardStep(self), self.posY, self.warpTargetX,
                    self.gridY);
        }
        if (self.animFrame == CROSS_CUT_IMAGES * FramesPerImage(self, ACTION_SUPER2)) {
            CutCross(self);
            if (PlayingOn()) PlaySound(SOUND_SLASH);
        }
        if (self.animFrame == duration - 3) self.warpHoldTimer = WARP_HOLD_FRAMES;
        if (PlayingOn()) {
            if (self.warpHoldTimer > 0) self.warpHoldTimer -= 1;
            if (self.warpHoldTimer == 1) {
                self.comboCount = 0;
                self.animFrame = 0;
                self.action = ACTION_MOVE;
                self.warpHoldTimer = 0;
                self.warpState = 3;
            }
        }
    }
    InterruptCrossCut(self, opponent);
}

// The super's warp: the fighter shows up again for its strike, and its
// return steps it two columns back (never off the playable columns).
bool EndCrossCutVanish(Fighter& self) {
    if (self.super2Kind != KIND || self.superActive != 1) return false;
    if (self.warpState == 1) {
        SaveWarpPosition(self);  // where a warp broken off anyhow goes back to
        self.warpTargetX = self.gridX + WARP_COLUMNS * ForwardStep(self);  // where it will land
        self.warpTargetY = self.gridY;
        self.warpState = 2;
        self.action = ACTION_SUPER2;
        self.animFrame = 0;
        return true;
    }
    if (self.warpState == 3) {
        const int col = self.gridX - WARP_COLUMNS * ForwardStep(self);
        if (col >= 1 && col <= 6)
            PlaceAt(self, self.posX - WARP_COLUMNS * PANEL_W * ForwardStep(self), self.posY, col, self.gridY);
        self.warpState = 0;
        EndAction(self);
        return true;
    }
    return false;
}

// The special's warp: the fighter appears two columns ahead if that panel is
// free (else the move is lost), and its return puts it back where it was.
bool EndWarpSlashVanish(Fighter& self) {
    if (self.special2Kind != KIND) return false;
    if (self.warpState == 1) {
        self.warpTargetX = self.gridX + WARP_COLUMNS * ForwardStep(self);
        self.warpTargetY = self.gridY;
        const PanelCell* target = CellAt(self.warpTargetY, self.warpTargetX);
        if (target && target->blocker == 0 && target->occupant == 0) {
            self.warpBusy = 1;
            self.warpState = 2;
            self.action = ACTION_SPECIAL2;
            self.animFrame = 0;
        } else {
            self.warpState = 0;
            EndAction(self);
        }
        return true;
    }
    if (self.warpState == 3) {
        ReturnToWarpPosition(self);
        self.special2Kind = 0;
        EndAction(self);
        return true;
    }
    return false;
}

// The super's warp is asked first, then the special's.
bool EndHatenVanish(Fighter& self, const Fighter&) { return EndCrossCutVanish(self) || EndWarpSlashVanish(self); }

}  // namespace

const KindMoves HATEN_MOVES = {
    .special1 = {.allowed = WaveAllowed, .steps = WaveSteps},
    .special2 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpSlashSteps},
    .super1 = {.start = StartTwinStrike, .steps = TwinStrikeSteps},
    .super2 = {.check = CheckDebrisCrossCut, .opening = SUPER_OPENS_WITH_VANISH, .steps = DebrisCrossCutSteps},
    .vanishEnd = EndHatenVanish,
};
