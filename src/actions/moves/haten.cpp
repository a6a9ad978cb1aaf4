// 波転, move kind 7: the wave, the warp slash, ニレンストライク and
// デブリクロスカット, with the ends of its two warps.
#include "actions/moves/moves.h"

namespace {

constexpr int KIND = CHAR_HATEN + 1;
constexpr int WARP_COLUMNS = 2;  // both warps jump two columns ahead and back

// One wave at a time.
bool WaveAllowed(const Fighter& self) { return self.waveActive == 0; }

void WaveSteps(Fighter&, Fighter&) {}  // built with the special attacks
void WarpSlashSteps(Fighter&, Fighter&) {}  // built with the special attacks

// ニレンストライク: the twin waves run along the rows beside the fighter's.
void StartTwinStrike(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

void TwinStrikeSteps(Fighter&, Fighter&) {}  // built with the super moves

// デブリクロスカット needs room: the panel three columns ahead on the field
// and the one two columns ahead, where the fighter lands, free.
SuperCheck CheckDebrisCrossCut(const Fighter& self, const Fighter&) {
    const PanelCell* landing = PanelAhead(self, WARP_COLUMNS);
    const bool threeOnField = OnField(self.gridY, self.gridX + 3 * ForwardStep(self));
    return threeOnField && landing && landing->blocker == 0 && landing->occupant == 0 ? SUPER_VALID
                                                                                      : SUPER_INVALID;
}

void DebrisCrossCutSteps(Fighter&, Fighter&) {}  // built with the super moves

// The super's warp: the fighter shows up again for its strike, and its
// return steps it two columns back (never off the playable columns).
bool EndCrossCutVanish(Fighter& self) {
    if (self.super2Kind != KIND || self.superActive != 1) return false;
    if (self.warpState == 1) {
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

const MoveKind HATEN_MOVES = {
    .special1 = {.allowed = WaveAllowed, .steps = WaveSteps},
    .special2 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpSlashSteps},
    .super1 = {.start = StartTwinStrike, .steps = TwinStrikeSteps},
    .super2 = {.check = CheckDebrisCrossCut, .opening = SUPER_OPENS_WITH_VANISH, .steps = DebrisCrossCutSteps},
    .vanishEnd = EndHatenVanish,
};
