// 大砲, move kind 6: the cannonball, the darkening bomb, アッドキャノン and
// アディショナルキャノン.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_TAIHOU;
constexpr int CANNONBALL_IMAGES = 6;   // the ball leaves at fpi x 6
constexpr int BOMB_IMAGES = 4;         // the bomb is thrown at fpi x 4
constexpr int BEAM_IMAGES = 5;         // the super's shot leaves at fpi x 5


// The cannon is loaded on the press and fires later in the action.
void StartCannonball(Fighter& self) {
    self.cannonShotArmed = 0;
    PlayWhileRunning(SOUND_CANNON_READY);
}

// The ball runs along its row one panel a frame, counted from the fighter's
// column, until the border or a hit ends it. It flies on after the action,
// and after a hit on its thrower.
void FlyCannonball(Fighter& self) {
    if (self.cannonShotArmed != 1) {
        self.cannonOffset = 0;
        self.cannonRow = 0;
        return;
    }
    if (OnField(self.cannonRow, ColumnAhead(self, self.cannonOffset)) && Unfrozen()) self.cannonOffset += 1;
    const int col = ColumnAhead(self, self.cannonOffset);
    if (PanelCell* at = CellAt(self.cannonRow, col)) {
        if (OnField(self.cannonRow, col)) {
            at->hitSp1Kind6 = 1;
        } else {
            at->hitSp1Kind6 = 0;
            self.cannonShotArmed = 0;
        }
    } else {
        self.cannonShotArmed = 0;
    }
    if (PanelCell* behind = CellAt(self.cannonRow, ColumnAhead(self, self.cannonOffset - 1))) behind->hitSp1Kind6 = 0;
    if (gSuperPhase != SUPER_NONE) {
        if (PanelCell* own = CellAt(self.cannonRow, self.gridX)) own->hitSp1Kind6 = 0;
    }
}

void CannonballSteps(Fighter& self, Fighter&) {
    if (InSpecial1(self, KIND) && self.animFrame == CANNONBALL_IMAGES * FramesPerImage(self, ACTION_SPECIAL1) &&
        self.cannonShotArmed == 0) {
        self.cannonShotArmed = 1;
        self.cannonOffset = 0;
        self.cannonRow = self.gridY;
        PlayWhileRunning(SOUND_CANNON_FIRE);
    }
    FlyCannonball(self);
}

// Special 2: the darkening bomb leaves as 爆斬's bomb does; its flight turns
// the panel it lands on dark.
void DarkeningBombSteps(Fighter& self, Fighter&) {
    if (InSpecial2(self, KIND) && self.animFrame == BOMB_IMAGES * FramesPerImage(self, ACTION_SPECIAL2))
        ThrowBomb(self, BOMB_DARKENING);
}

// Both cannon supers fire their shot once, later in the action. A blast left
// pending by a shot that was broken off belongs to that super, not this one.
void StartCannonBeam(Fighter& self) {
    self.cannonBeamActive = 0;
    self.cannonBeamDone = 0;
}

// The super's shot runs along the fighter's row one panel a frame, whatever
// the action: a hit on the fighter does not stop it. The border, or a target
// thrown to its back column by the hit, ends it with the blast to follow.
void FlyCannonBeam(Fighter& self) {
    if (self.cannonBeamActive != 1) {
        self.cannonBeamOffset = 0;
        return;
    }
    const int row = self.gridY;
    if (OnField(row, ColumnAhead(self, self.cannonBeamOffset)) && gPaused == 0 && gBattlePhase == PHASE_FIGHT)
        self.cannonBeamOffset += 1;
    const int col = ColumnAhead(self, self.cannonBeamOffset);
    PanelCell* at = CellAt(row, col);
    if (at && OnField(row, col)) {
        at->hitSuper = 1;
    } else {
        if (at) at->hitSuper = 0;
        self.cannonBeamActive = 0;
        self.cannonBeamDone = 1;
    }
    if (PanelCell* behind = CellAt(row, ColumnAhead(self, self.cannonBeamOffset - 1))) behind->hitSuper = 0;
}

// The blast on the opponent's back column (and, for the level-2 super, the
// column before it) once the shot is done, unless the opponent is in a super
// of its own.
void BlastBackColumns(Fighter& self, const Fighter& opponent, int columns) {
    if (gSuperPhase != SUPER_EXEC || self.cannonBeamDone != 1) return;
    if (opponent.superActive != 1) {
        const int back = self.side == 2 ? 1 : 6;
        for (int i = 0; i < columns; ++i) {
            const int col = back - i * ForwardStep(self);
            for (int row = 1; row <= 3; ++row) {
                gPanelGrid[row][col].hitSuper = 1;
                gPanelGrid[row][col].explosionActive = 1;
            }
        }
        if (gPaused == 0) PlaySound(SOUND_EXPLOSION);
    }
    self.cannonBeamDone = 0;
}

void RunCannonSuper(Fighter& self, const Fighter& opponent, int action, int blastColumns) {
    if (self.animFrame == 1 && gPaused == 0) PlaySound(SOUND_CANNON_READY);
    if (self.animFrame == BEAM_IMAGES * FramesPerImage(self, action) && self.cannonBeamActive == 0) {
        self.cannonBeamActive = 1;
        self.cannonBeamOffset = 0;
        if (gPaused == 0) PlaySound(SOUND_CANNON_FIRE);
    }
    FlyCannonBeam(self);
    BlastBackColumns(self, opponent, blastColumns);
}

// The level-1 hook also flies the shot of either level once its action is
// over or broken off.
void AddCannonSteps(Fighter& self, Fighter& opponent) {
    if (InSuper1(self, KIND)) RunCannonSuper(self, opponent, ACTION_SUPER1, 1);
    else if (!InSuper2(self, KIND)) FlyCannonBeam(self);
}

void AdditionalCannonSteps(Fighter& self, Fighter& opponent) {
    if (InSuper2(self, KIND)) RunCannonSuper(self, opponent, ACTION_SUPER2, 2);
}

// The blast that follows the shot hurts less than the shot itself.
int CannonDamage(const Fighter& self) { return self.cannonBeamActive == 0 ? 50 : 300 + 2 * self.comboCount; }

}  // namespace

const KindMoves TAIHOU_MOVES = {
    .special1 = {.start = StartCannonball, .steps = CannonballSteps},
    .special2 = {.steps = DarkeningBombSteps},
    .super1 = {.start = StartCannonBeam, .steps = AddCannonSteps, .damage = CannonDamage},
    .super2 = {.start = StartCannonBeam, .steps = AdditionalCannonSteps, .damage = CannonDamage},
};
