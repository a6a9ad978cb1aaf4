// 竹風, move kind 3: the whirlwinds, the big tree, 竹槍 and 超竹槍.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_CHIKUFUU;
constexpr int WHIRLWIND_FRAMES = 20;

// The whirlwinds rise on the panels of the column +2 block that are on the
// field; the panel timers blow them away 20 frames later.
void WhirlwindsSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND)) return;
    const int rise = 2 * FramesPerImage(self, ACTION_SPECIAL1);
    const int col = ColumnAhead(self, 2);
    for (int row = self.gridY - 1; row <= self.gridY + 1; ++row) {
        if (!OnField(row, col)) continue;
        PanelCell& cell = gPanelGrid[row][col];
        if (self.animFrame < rise) cell.danger = 1;
        if (self.animFrame == rise) {
            cell.whirlwindActive = 1;
            cell.whirlwindFrame = 0;
            cell.hitSp1Kind3 = 1;
            cell.whirlwindTimer = WHIRLWIND_FRAMES;
            self.whirlwindOut = 1;
        }
    }
    // The wind howls on while any whirlwind stands: its sound starts again
    // whenever the last one has ended.
    if (!BattleRunning()) return;
    for (const auto& row : gPanelGrid)
        for (const PanelCell& cell : row)
            if (cell.whirlwindActive == 1) {
                PlaySoundIfSilent(SOUND_TORNADO);
                return;
            }
}

void BreakOffWhirlwinds(Fighter& self) {
    if (self.special1Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// One tree at a time.
bool BigTreeAllowed(const Fighter& self) { return self.treeActive == 0; }

// The tree grows from column +1 on the sixth image; it steps on by itself
// (the stepping projectiles) and stays in the fighter's row.
void BigTreeSteps(Fighter& self, Fighter&) {
    if (InSpecial2(self, KIND) && self.animFrame == 6 * FramesPerImage(self, ACTION_SPECIAL2) &&
        self.treeActive == 0) {
        self.treeCol = ColumnAhead(self, 1);
        self.treeActive = 1;
        self.treeArmed = 1;
        self.treeFrame = 0;
        PlayWhileRunning(SOUND_SLASH);
    }
    if (self.treeActive == 1) {
        self.treeY = self.posY - 10;
        self.treeRow = self.gridY;
        self.treeX = PanelLeft(self.treeCol) + 16;
    }
}

// A hit on the fighter fells its tree, and its mark goes with it at once
// (the flight that would sweep it stands still through a super freeze). A
// felled tree threatens nothing: the computer keeps out of an armed tree's row.
void BreakOffBigTree(Fighter& self) {
    if (self.special2Kind != KIND) return;
    self.treeActive = 0;
    self.treeArmed = 0;
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row)
            if (cell.hitSp2Kind3 == self.side) cell.hitSp2Kind3 = 0;
}

// The spears of both levels: how many back columns they cover, how fast they
// slide and where they stand (side 1; side 2 mirrors them).
struct SpearLevel {
    int columns;
    int speed;
    int standX1;  // side 1 stands here, coming in from the right edge
    int standX2;  // side 2 stands here, coming in from the left
};
constexpr SpearLevel BAMBOO_SPEARS = {1, 20, 544, -96};
constexpr SpearLevel GREAT_BAMBOO_SPEARS = {2, 40, 448, 0};
constexpr int SPEAR_REST_X1 = 640;   // off screen on the right: side 1's spears
constexpr int SPEAR_REST_X2 = -192;  // off screen on the left: side 2's
constexpr int SPEAR_Y[3] = {188, 249, 309};
constexpr int SPEAR_STAND_FRAMES = 9;  // they stand this long, then slide out

// The opponent's back column is column 6 for side 1 and column 1 for side 2;
// `columns` 2 adds the column before it.
void MarkBackColumns(const Fighter& self, int columns, int value) {
    for (int n = 0; n < columns; ++n) {
        const int col = self.side == 2 ? 1 + n : 6 - n;
        for (int row = 1; row <= 3; ++row) gPanelGrid[row][col].hitSuper = value;
    }
}

// The spears slide in over the opponent's back column(s) and stand there,
// then slide out and take their marks with them.
void SpearsSteps(Fighter& self, const SpearLevel& level) {
    if (self.animFrame == 1) {
        self.spearState = self.side;
        self.spearX = self.side == 2 ? SPEAR_REST_X2 : SPEAR_REST_X1;
        self.spearY1 = SPEAR_Y[0];
        self.spearY2 = SPEAR_Y[1];
        self.spearY3 = SPEAR_Y[2];
        self.spearStandFrames = 0;
        MarkBackColumns(self, level.columns, 1);
        PlayInFight(SOUND_SLASH);
    }
    if (self.animFrame < 1 || gPaused != 0 || self.spearState != self.side) return;
    const int stand = self.side == 2 ? level.standX2 : level.standX1;
    if (self.side == 2) {
        self.spearX = self.spearX + level.speed < stand ? self.spearX + level.speed : stand;
    } else {
        self.spearX = self.spearX - level.speed > stand ? self.spearX - level.speed : stand;
    }
    if (self.spearX != stand) return;
    self.spearStandFrames += 1;
    if (self.spearStandFrames > SPEAR_STAND_FRAMES) {
        self.spearState = 0;
        self.comboCount = 0;
    }
}

// Retracting spears slide back off screen, clearing the back columns as
// they go. This runs whatever the fighter does, so spears whose super was
// broken off still leave the field.
void RetractSpears(Fighter& self, const SpearLevel& level) {
    const int rest = self.side == 2 ? SPEAR_REST_X2 : SPEAR_REST_X1;
    if (self.spearState != 0 || self.spearX == rest || gPaused != 0) return;
    if (self.side == 2) {
        self.spearX = self.spearX - level.speed > rest ? self.spearX - level.speed : rest;
    } else {
        self.spearX = self.spearX + level.speed < rest ? self.spearX + level.speed : rest;
    }
    MarkBackColumns(self, level.columns, 0);
}

void BambooSpearsSteps(Fighter& self, Fighter&) {
    if (InSuper1(self, KIND)) SpearsSteps(self, BAMBOO_SPEARS);
    if (self.super2Kind != KIND) RetractSpears(self, BAMBOO_SPEARS);
}

void GreatBambooSpearsSteps(Fighter& self, Fighter&) {
    if (InSuper2(self, KIND)) SpearsSteps(self, GREAT_BAMBOO_SPEARS);
    if (self.super2Kind == KIND) RetractSpears(self, GREAT_BAMBOO_SPEARS);
}

// A hit on the performer sends its spears back.
void BreakOffSpears(Fighter& self, Fighter&) {
    if (self.super1Kind == KIND || self.super2Kind == KIND) self.spearState = 0;
}

}  // namespace

const KindMoves CHIKUFUU_MOVES = {
    .special1 = {.steps = WhirlwindsSteps, .breakOff = BreakOffWhirlwinds},
    .special2 = {.allowed = BigTreeAllowed, .steps = BigTreeSteps, .breakOff = BreakOffBigTree},
    .super1 = {.steps = BambooSpearsSteps, .breakOff = BreakOffSpears},
    .super2 = {.steps = GreatBambooSpearsSteps},
};
