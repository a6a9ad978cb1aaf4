// 忍者, move kind 10: the warp strikes in front of and behind the opponent,
// 剣山 and 移瞬 (the decoy), with the ends of their vanishes.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_NINJA;
constexpr int STRIKE_IMAGES = 7;        // the warp strike cuts at fpi x 7
constexpr int WARP_HOLD_FRAMES = 15;    // frames on the strike image before the return
constexpr int BEHIND_SHIFT = 48;        // a sprite behind the opponent stands this much further back
constexpr int SPIKE_IMAGES = 6;         // 剣山's spikes start rising at fpi x 6
constexpr int SPIKE_REACH = 3;          // columns +1..+3
constexpr int DECOY_FRAMES = 600;
constexpr int DECOY_HP = 100;
constexpr int DECOY_ALPHA = 127;        // the fighter is drawn half transparent
constexpr int OPAQUE = 255;
constexpr int DECOY_BLINK_HIDDEN = 3;   // hidden while the blink counter is below this
constexpr int DECOY_BLINK_LAST = 6;     // the counter starts again after this
constexpr int DECOY_STRIKE_IMAGES = 2;  // the counter strike cuts at fpi x 2
constexpr int DECOY_HOLD_FRAMES = 30;
constexpr int SWORD_OFFSET_Y = 56;      // the slash effect stands this far above the panel


// The frame a warp strike shows up on: its first, or frame 0 at double speed
// (which passes over frame 1).
int AppearFrame(const Fighter& self) { return self.hasteTimer > 0 ? 0 : 1; }

// The end of a strike comes three frames before the action's end, two at
// double speed. Any later frame of the strike that has not ended yet ends it
// too, so that the haste running out in between never lets the strike action
// end on the opponent's half with nothing to bring the fighter back.
bool StrikeIsOver(const Fighter& self, int action) {
    return self.warpHoldTimer == 0 && self.animFrame >= TimingOf(self, action).duration - 3;
}

// While the hold lasts the fighter stands on its strike image, also through
// another fighter's freeze: only the countdown waits for the freeze to end.
// Nor does the strike action run past that image before its end has been
// taken: a double-speed frame can run the clock on the frame a freeze starts,
// when the steps wait, and the action would otherwise end under the fighter,
// leaving it on the opponent's half with its warp never returning.
void StandOnStrikeImage(Fighter& self, int action) {
    const int stand = TimingOf(self, action).duration - 3;
    if (self.warpHoldTimer > 0 || self.animFrame > stand) self.animFrame = stand;
}

// The warp strikes. Special 1 appears in front of the opponent and cuts
// forward; special 2 appears behind it, turned round, and cuts back. The
// vanish's end chose the panel (warpTargetX + warpDir) and found it free.
void WarpStrikeSteps(Fighter& self, const Fighter& opponent, bool behind) {
    const int action = behind ? ACTION_SPECIAL2 : ACTION_SPECIAL1;
    const bool inMove = behind ? InSpecial2(self, KIND) : InSpecial1(self, KIND);
    if (!inMove || self.decoyState == 3) return;
    StandOnStrikeImage(self, action);
    if (!Unfrozen()) return;
    const int toward = ForwardStep(self);
    self.warpDir = behind ? toward : -toward;
    self.strikeDir = -self.warpDir;
    const int col = self.warpTargetX + self.warpDir;
    const bool appeared = self.gridX == col && self.gridY == self.warpTargetY;
    if (!appeared && self.animFrame >= AppearFrame(self)) {
        // Counted from the saved panel, where the fighter vanished.
        const int shift = behind ? -BEHIND_SHIFT * toward : 0;
        if (PanelCell* saved = CellAt(self.warpSavedGridY, self.warpSavedGridX)) saved->occupant = 0;
        self.posX = self.warpSavedPosX + (col - self.warpSavedGridX) * PANEL_W + shift;
        self.posY = self.warpSavedPosY + (self.warpTargetY - self.warpSavedGridY) * PANEL_H;
        self.gridX = col;
        self.gridY = self.warpTargetY;
    }
    PanelCell* struck = CellAt(self.gridY, self.gridX + self.strikeDir);
    if (self.animFrame == STRIKE_IMAGES * FramesPerImage(self, action)) {
        if (struck) struck->hitWarpSlash = 1;
        if (gBattlePhase == PHASE_FIGHT) PlaySound(SOUND_SLASH);
    }
    if (StrikeIsOver(self, action)) {
        if (struck) struck->hitWarpSlash = 0;
        self.warpHoldTimer = WARP_HOLD_FRAMES;
    }
    HoldThenReturn(self, opponent, action);
}

// Runs for every fighter on every frame, whatever its kinds: so it also
// keeps the warps of other kinds (波転's) from being left half started.
void WarpFrontSteps(Fighter& self, Fighter& opponent) { WarpStrikeSteps(self, opponent, false); }
void WarpBehindSteps(Fighter& self, Fighter& opponent) { WarpStrikeSteps(self, opponent, true); }

// 剣山: the spikes rise one column after another.
void StartSpikeBed(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

// From the sixth frame the spikes rise on columns +1, +2 and +3, one a frame;
// each carries a super mark while it is the newest, and the spikes' own end
// clears it too.
void SpikeBedSteps(Fighter& self, Fighter&) {
    if (self.super1Kind == KIND && gSuperPhase == SUPER_NONE) {
        self.runActive = 0;
        self.runOffset = 0;
    }
    if (!InSuper1(self, KIND)) return;
    const int start = SPIKE_IMAGES * FramesPerImage(self, ACTION_SUPER1);
    if (self.animFrame < start) return;
    if (self.animFrame == start) PlayInFight(SOUND_SLASH);
    if (self.runActive == 1 && self.runOffset < SPIKE_REACH) {
        if (gPaused == 0) self.runOffset += 1;
    } else {
        self.comboCount = 0;
        self.runActive = 0;
    }
    if (PanelCell* at = PanelAhead(self, self.runOffset)) {
        if (self.runActive == 1 && OnField(self.gridY, ColumnAhead(self, self.runOffset))) {
            at->hitSuper = 1;
            at->spikesActive = 1;
        } else {
            at->hitSuper = 0;
        }
    }
    if (PanelCell* behind = PanelAhead(self, self.runOffset - 1)) behind->hitSuper = 0;
}

// 移瞬: the decoy lasts until its time runs out or it is broken.
void StartDecoy(Fighter& self) { self.decoyTimer = DECOY_FRAMES; }

// Through its own freeze the fighter shows no super action; during the
// execution the decoy goes up, whole again on every frame.
void HoldDecoyThroughFreeze(Fighter& self) {
    if (self.super2Kind != KIND || self.superTier != 2 || self.superActive != 1) return;
    self.action = ACTION_IDLE;
    self.animFrame = 0;
    if (gSuperPhase == SUPER_EXEC) {
        self.decoyState = 1;
        self.decoyHp = DECOY_HP;
    }
}

// The decoy breaks: the fighter vanishes, to strike from behind the
// opponent when the vanish ends, and will come back to the panel it stands
// on now. A warp strike under way gives way to it first (the fighter goes
// back to the panel it warped from), so the decoy's vanish and return are
// the only ones left to end.
void BreakDecoy(Fighter& self) {
    if (self.warpState != 0) BreakOffWarp(self);
    // A push or pull under way has already moved the fighter's panel; its
    // sprite is saved where that slide ends.
    self.decoySavedPosX = self.slideKind != 0 ? self.slideTargetX : self.posX;
    self.decoySavedPosY = self.posY;
    self.decoySavedGridX = self.gridX;
    self.decoySavedGridY = self.gridY;
    self.blinkCounter = 0;
    self.visible = 1;
    self.decoyHp = 0;
    self.decoyState = 2;
    self.animFrame = 0;
    self.action = ACTION_MOVE;
}

// While the decoy is up the fighter is drawn half transparent and blinks,
// hits come off the decoy's hit points, and its time runs out.
void KeepDecoy(Fighter& self) {
    if (self.decoyState == 1) {
        self.alpha = DECOY_ALPHA;
        if (gPaused == 0) {
            self.blinkCounter += 1;
            if (self.blinkCounter < DECOY_BLINK_HIDDEN) self.visible = 0;
            if (self.blinkCounter > DECOY_BLINK_LAST) {
                self.blinkCounter = 0;
                self.visible = 1;
            }
        }
        if (Unfrozen()) {
            self.decoyTimer -= 1;
            if (self.decoyTimer < 1) {
                self.decoyState = 0;
                self.decoyTimer = 0;
                self.blinkCounter = 0;
                self.visible = 1;
            }
        }
        if (self.decoyState == 1 && self.decoyHp < 1 && Unfrozen()) BreakDecoy(self);
    }
    if (self.decoyState != 1) {
        self.alpha = OPAQUE;
        self.decoyHp = 0;
    }
}

// The counter strike shows up behind the opponent's panel, if that is a free
// field panel (else it vanishes and comes back), the sprite turned round
// and 48 pixels back as the warp behind stands. The place is counted from
// the panel the decoy left, whatever became of a warp since.
void PlaceDecoyStrike(Fighter& self) {
    const int toward = ForwardStep(self);
    const int row = self.decoyTargetY;
    const int col = self.decoyTargetX + toward;
    if (self.gridX == col && self.gridY == row) return;  // already there
    const PanelCell* behind = CellAt(row, col);
    if (!OnField(row, col) || behind->blocker != 0 || behind->occupant != 0) {
        self.decoyState = 4;
        self.animFrame = 0;
        self.action = ACTION_MOVE;
        self.warpState = 0;
        return;
    }
    if (self.special1Kind == KIND || self.special2Kind == KIND) {
        OwnPanel(self).occupant = 0;
        self.special1Kind = 0;
        self.special2Kind = 0;
    }
    if (PanelCell* saved = CellAt(self.decoySavedGridY, self.decoySavedGridX)) saved->occupant = 0;
    self.posX = self.decoySavedPosX + (col - self.decoySavedGridX) * PANEL_W - BEHIND_SHIFT * toward;
    self.posY = self.decoySavedPosY + (row - self.decoySavedGridY) * PANEL_H;
    self.gridX = col;
    self.gridY = row;
    self.warpState = 0;
}

// The decoy's counter (decoyState 3, in the super's action): it appears
// behind the opponent, cuts the opponent's column with a super mark, stands
// a while and vanishes to return to the decoy's panel.
void DecoyStrikeSteps(Fighter& self, const Fighter& opponent) {
    if (self.decoyState != 3) return;
    StandOnStrikeImage(self, ACTION_SUPER2);
    if (!Unfrozen()) return;
    if (self.animFrame >= AppearFrame(self)) PlaceDecoyStrike(self);
    if (self.decoyState != 3) return;
    if (self.animFrame == DECOY_STRIKE_IMAGES * FramesPerImage(self, ACTION_SUPER2)) {
        self.wideSwordActive = 1;
        self.wideSwordX = self.posX + 1;
        self.wideSwordY = PanelTop(self.gridY) - SWORD_OFFSET_Y;
        MarkBlock(self, -1, &PanelCell::hitSuper, 1);
        if (gBattlePhase == PHASE_FIGHT) PlaySound(SOUND_SLASH);
    }
    if (StrikeIsOver(self, ACTION_SUPER2)) {
        MarkBlock(self, -1, &PanelCell::hitSuper, 0);
        self.warpHoldTimer = DECOY_HOLD_FRAMES;
    }
    StandOnStrikeImage(self, ACTION_SUPER2);
    if (self.warpHoldTimer > 0) self.warpHoldTimer -= 1;
    if (self.warpHoldTimer == 1 || WarpCollides(self, opponent)) {
        self.decoyState = 4;
        self.animFrame = 0;
        self.action = ACTION_MOVE;
    }
}

void DecoySteps(Fighter& self, Fighter& opponent) {
    HoldDecoyThroughFreeze(self);
    KeepDecoy(self);
    DecoyStrikeSteps(self, opponent);
}

// A hit or paralysis after the decoy broke: the counter's marks go and the
// fighter is put back on the decoy's panel.
void BreakOffDecoy(Fighter& self, Fighter&) {
    if (self.decoyState <= 1) return;
    ClearOnEveryPanel(&PanelCell::hitSuper);
    if (gPaused != 0) return;  // the return waits for an unpaused frame
    // A throw to the back column has already put it on its own half.
    if (self.slideKind == 0)
        PlaceAt(self, self.decoySavedPosX, self.decoySavedPosY, self.decoySavedGridX, self.decoySavedGridY);
    self.warpHoldTimer = 0;
    self.decoyState = 0;
    self.wideSwordActive = 0;
    self.warpBusy = 0;
    self.facingFlipped = 0;
}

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

const KindMoves NINJA_MOVES = {
    .special1 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpFrontSteps},
    .special2 = {.start = SaveWarpPosition, .opening = SPECIAL_OPENS_WITH_VANISH, .steps = WarpBehindSteps},
    .super1 = {.start = StartSpikeBed, .steps = SpikeBedSteps},
    .super2 = {.start = StartDecoy, .steps = DecoySteps, .breakOff = BreakOffDecoy},
    .vanishEnd = EndNinjaVanish,
};
