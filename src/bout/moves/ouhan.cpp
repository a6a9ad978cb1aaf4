// 殴反, move kind 2: the punch, the guard with its counter wave, オンブロック
// and エリアスチール.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_OUHAN;
constexpr int SMASH_SPEED = 15;  // pixels a frame the drawn fist travels
constexpr int BLOCK_DURABILITY = 300;
constexpr int BLOCK_LIFE = 1500;
constexpr int STEAL_FALL_SPEED = 30;
// The three falling panels of エリアスチール, rows 1..3: where they start and rest.
constexpr int STEAL_START_Y[3] = {-53, 8, 69};
constexpr int STEAL_REST_Y[3] = {172, 233, 294};
constexpr int STEAL_LANDED_FRAME = 4;  // the landing sound plays on this image
constexpr int STEAL_DONE_FRAME = 9;    // past this image the panels change hands

// Frames the action clock moves per frame: two at double speed.
int ClockStep(const Fighter& self) { return self.hasteTimer > 0 ? 2 : 1; }

// The punch: the drawn fist starts at the fighter.
void StartPunch(Fighter& self) { self.smashOffsetX = 0; }

constexpr int PUNCH_REACH = 2;  // the punch covers columns +1 and +2 of the fighter's row

// Another action can take the punch's over after it landed (圧縮 letting go
// of a charged 放受 special 2): its marks, known by their push in this
// fighter's direction, go rather than stay on the field for good.
void ClearTakenOverPunch(const Fighter& self) {
    for (int ahead = 1; ahead <= PUNCH_REACH; ++ahead) {
        PanelCell* cell = PanelAhead(self, ahead);
        if (!cell || cell->pushDir != self.side) continue;
        cell->hitSp1Kind2 = 0;
        cell->danger = 0;
        cell->pushDir = 0;
    }
}

// The punch lands on the fourth image with a push for a block standing
// there; inside a super freeze it waits on that image until the freeze is
// over (the freeze's closing frame holds the clock, so the image due when the
// freeze began is taken after it). The marks go three images later.
void PunchSteps(Fighter& self, Fighter&) {
    if (self.special1Kind == KIND && self.action != ACTION_SPECIAL1) ClearTakenOverPunch(self);
    if (!InSpecial1(self, KIND)) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL1);
    const int punch = 4 * fpi;
    const bool warn = self.animFrame < punch && OnField(self.gridY, ColumnAhead(self, 1));
    const bool lands = self.animFrame == punch && gSuperPhase == SUPER_NONE;
    const bool over = self.animFrame >= 7 * fpi;
    for (int ahead = 1; ahead <= PUNCH_REACH; ++ahead) {
        PanelCell* cell = PanelAhead(self, ahead);
        if (!cell) continue;
        if (warn) cell->danger = 1;
        if (lands) {
            cell->hitSp1Kind2 = 1;
            cell->pushDir = self.side;
        }
        if (over) {
            cell->hitSp1Kind2 = 0;
            cell->danger = 0;
            cell->pushDir = 0;
        }
    }
    if (lands) PlayWhileRunning(SOUND_PUNCH);
    const bool fistFlies = self.animFrame >= 6 * fpi && self.animFrame < 8 * fpi;
    if (fistFlies && gPaused == 0 && gSuperPhase == SUPER_NONE) self.smashOffsetX += SMASH_SPEED * ForwardStep(self);
}

void BreakOffPunch(Fighter& self) {
    if (self.special1Kind != KIND) return;
    ClearOnEveryPanel(&PanelCell::danger);
    ClearOnEveryPanel(&PanelCell::pushDir);
    ClearOnEveryPanel(&PanelCell::hitSp1Kind2);
}

// The guard goes up on the press, for eight images less one frame, with no
// counter wave pending from an earlier guard or parry.
void StartGuard(Fighter& self) {
    self.counterWaveActive = 0;
    self.counterWaveOffset = 0;
    self.guardEnded = 0;
    self.guardActive = 1;
    self.guardTime = 8 * FramesPerImage(self, ACTION_SPECIAL2) - 1;
    PlayWhileRunning(SOUND_COUNTER);
}

// The guard lowers when its time is out or when it blocked a hit. Its time
// counts the action's frames, so at double speed it runs out twice as fast
// and the guard never outlasts its action.
void KeepGuard(Fighter& self) {
    if (!InSpecial2(self, KIND) || self.guardEnded != 0) return;
    if (self.guardActive != 1) {
        self.guardEnded = 1;
    } else if (BattleRunning()) {
        self.guardTime -= ClockStep(self);
        if (self.guardTime < 1) self.guardActive = 0;
    }
}

bool CounterWaveGoesOn(const Fighter& self) {
    const int col = ColumnAhead(self, self.counterWaveOffset);
    return OnField(self.gridY, col) && gPanelGrid[self.gridY][col].blocker == 0;
}

// After a blocked hit the counter wave explodes along the row, one panel a
// frame, up to the border or the first block; it runs on after the guard's
// action has ended.
void RunCounterWave(Fighter& self) {
    if (self.special2Kind != KIND || gPaused != 0 || gSuperPhase != SUPER_NONE || self.guardEnded != 1) return;
    if (self.counterWaveActive == 1 && CounterWaveGoesOn(self)) {
        self.counterWaveOffset += 1;
    } else {
        self.counterWaveActive = 0;
        self.counterWaveOffset = 0;
        self.guardEnded = 0;
    }
    const int distance = self.counterWaveOffset;
    if (PanelCell* at = PanelAhead(self, distance)) {
        if (!OnField(self.gridY, ColumnAhead(self, distance)) || at->blocker != 0) {
            at->hitSp2Kind2 = 0;
        } else if (distance > 0) {
            at->hitSp2Kind2 = 1;
            at->explosionActive = 1;
            PlaySound(SOUND_EXPLOSION);  // not paused and no freeze, as tested above
        }
    }
    if (PanelCell* behind = PanelAhead(self, distance - 1)) behind->hitSp2Kind2 = 0;
}

void GuardSteps(Fighter& self, Fighter&) {
    LowerStrayGuard(self);
    KeepGuard(self);
    RunCounterWave(self);
}

// A hit lowers the guard. A counter wave under way stops, and its mark
// goes with it: the wave keeps one mark in the fighter's row.
void BreakOffGuard(Fighter& self) {
    if (self.special2Kind != KIND) return;
    self.guardTime = 0;
    self.guardActive = 0;
    if (self.guardEnded == 1 && self.counterWaveActive == 1) {
        for (int col = 0; col < GRID_COLS; ++col)
            if (PanelCell* cell = CellAt(self.gridY, col)) cell->hitSp2Kind2 = 0;
        self.counterWaveActive = 0;
        self.counterWaveOffset = 0;
        self.guardEnded = 0;
    }
}

// オンブロック needs a panel ahead without a block.
SuperCheck CheckOnBlock(const Fighter& self, const Fighter&) {
    const PanelCell* ahead = PanelAhead(self, 1);
    return ahead && ahead->blocker == 0 ? SUPER_VALID : SUPER_INVALID;
}

Block* FirstUnplacedBlock() {
    for (Block& block : gBlocks)
        if (block.placed == 0) return &block;
    return nullptr;
}

// The block goes up on the panel ahead in the first record not in use. A
// panel ahead on the border ring (the fighter stands at the far end of a
// taken column) gets no block.
void OnBlockSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != 1) return;
    const int col = ColumnAhead(self, 1);
    Block* block = FirstUnplacedBlock();
    if (OnField(self.gridY, col) && gPanelGrid[self.gridY][col].blocker == 0 && block) {
        const PanelCell& panel = gPanelGrid[self.gridY][col];
        *block = Block{};
        block->placed = 1;
        block->col = col;
        block->row = self.gridY;
        block->x = panel.x + 8;
        block->y = panel.y - 53;
        block->durability = BLOCK_DURABILITY;
        block->life = BLOCK_LIFE;
        block->visible = 1;
    }
    PlayInFight(SOUND_PANEL_CHANGE2);
}

// エリアスチール is taken from the fighter's own starting half only. Against
// the boss, a press with the panel ahead taken stops the frame's starts.
SuperCheck CheckAreaSteal(const Fighter& self, const Fighter& opponent) {
    const PanelCell* ahead = PanelAhead(self, 1);
    if (opponent.isBoss == 1 && ahead && ahead->occupant > 0) return SUPER_STOP;
    const bool ownColumns = self.side == 1 ? self.gridX <= 3 : self.gridX >= 4;
    return ownColumns ? SUPER_VALID : SUPER_INVALID;
}

// The three panels of column +1 drop from above; the one of the fighter's
// row leads, and the others land with it.
void DropStolenPanels(const Fighter& self, int col) {
    PanelCell& lead = gPanelGrid[self.gridY][col];
    const int landedY = self.gridY * 61 + 111;
    for (int row = 1; row <= 3; ++row) gPanelGrid[row][col].panelChangeY += STEAL_FALL_SPEED;
    if (lead.panelChangeFrame > 2 && lead.panelChangeY < landedY) {
        for (int row = 1; row <= 3; ++row) gPanelGrid[row][col].panelChangeFrame = 3;  // waits for the fall
    }
    if (lead.panelChangeY >= landedY) {
        for (int row = 1; row <= 3; ++row) gPanelGrid[row][col].panelChangeY = STEAL_REST_Y[row - 1];
        if (lead.panelChangeFrame == STEAL_LANDED_FRAME) PlayInFight(SOUND_PANEL_CHANGE2);
    }
}

// Each panel of the column changes hands; one the opponent stands on stays
// and hits it instead, once.
void TakeStolenPanels(const Fighter& self, const Fighter& opponent, int col) {
    for (int row = 1; row <= 3; ++row) {
        PanelCell& cell = gPanelGrid[row][col];
        if (!StandsOn(opponent, row, col)) {
            TakePanel(self, opponent, row, col);
        } else if (cell.panelChangeFrame == STEAL_DONE_FRAME + 1) {
            cell.hitSuper = 1;
            cell.panelChangeFrame = STEAL_DONE_FRAME + 2;
        }
    }
}

void AreaStealSteps(Fighter& self, Fighter& opponent) {
    if (!InSuper2(self, KIND) || gPaused != 0) return;
    const int col = ColumnAhead(self, 1);
    if (!OnField(self.gridY, col)) return;
    if (self.animFrame == 1) {
        for (int row = 1; row <= 3; ++row) {
            gPanelGrid[row][col].panelChangeY = STEAL_START_Y[row - 1];
            gPanelGrid[row][col].panelChangeActive = 1;
        }
        PlayInFight(SOUND_PANEL_CHANGE1);
    }
    const PanelCell& lead = gPanelGrid[self.gridY][col];
    if (lead.panelChangeActive == 1) DropStolenPanels(self, col);
    if (lead.panelChangeFrame > STEAL_DONE_FRAME) TakeStolenPanels(self, opponent, col);
}

}  // namespace

const KindMoves OUHAN_MOVES = {
    .special1 = {.start = StartPunch, .steps = PunchSteps, .breakOff = BreakOffPunch},
    .special2 = {.start = StartGuard, .steps = GuardSteps, .breakOff = BreakOffGuard, .guardLetsSupersThrough = true},
    .super1 = {.check = CheckOnBlock, .steps = OnBlockSteps},
    .super2 = {.check = CheckAreaSteal, .steps = AreaStealSteps},
};
