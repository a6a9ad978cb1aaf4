// 爆斬, move kind 1: the thrown bomb, the double slash, ロングソード and
// グロウグランディング.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_BAKUZAN;
constexpr int SLASH_FIRST = 1;   // gSlashStage1 after the first slash
constexpr int SLASH_SECOND = 2;  // gSlashStage1 during the second

// The bomb leaves the hand on the fourth image.
void ThrownBombSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND) || self.animFrame != 4 * FramesPerImage(self, ACTION_SPECIAL1)) return;
    ThrowBomb(self, BOMB_BLAST);
}

// The shared slash effect over the column +ahead, at the height of the fighter's row.
void ShowSlash(Fighter& self, int ahead) {
    self.wideSwordActive = 1;
    self.wideSwordX = PanelLeft(ColumnAhead(self, ahead)) + 1;
    self.wideSwordY = OwnPanel(self).y - 56;
}

// The first slash hits the column +1 block and warns the column +2 block;
// the action then waits until the slash effect is over (its timer also
// clears these marks) and the second slash hits the column +2 block. The
// stage is shared by both fighters.
void DoubleSlashSteps(Fighter& self, Fighter&) {
    if (!InSpecial2(self, KIND)) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL2);
    if (self.animFrame < 2 * fpi) WarnBlock(self, 1);
    if (self.animFrame == 2 * fpi) {
        ShowSlash(self, 1);
        gSlashStage1 = SLASH_FIRST;
        MarkBlock(self, 1, &PanelCell::hitSp2Kind1, self.side);
        WarnBlock(self, 2);
        PlayWhileRunning(SOUND_SLASH);
    }
    // Held short of the second slash while the first one shows; at double
    // speed one image earlier, so that the double step lands on it.
    const int holdAt = self.hasteTimer > 0 ? 4 * fpi : 5 * fpi - 1;
    if (gSlashStage1 == SLASH_FIRST && self.wideSwordActive == 1 && self.animFrame > holdAt) self.animFrame = holdAt;
    if (self.animFrame == 5 * fpi) {
        ShowSlash(self, 2);
        gSlashStage1 = SLASH_SECOND;
        MarkBlock(self, 2, &PanelCell::hitSp2Kind1, self.side);
        PlayWhileRunning(SOUND_SLASH);
        gSlashStage1 = 0;
    }
}

// A hit between the slashes takes the warnings off the field.
void BreakOffDoubleSlash(Fighter& self) {
    if (self.special2Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// The long sword reaches three panels along the row.
void LongSwordSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != 2 * FramesPerImage(self, ACTION_SUPER1)) return;
    self.longSwordActive = 1;
    self.longSwordX = self.posX + (self.side == 2 ? -170 : 110);
    self.longSwordY = self.posY + 70;
    if (OnField(self.gridY, ColumnAhead(self, 1))) {
        for (int ahead = 1; ahead <= 3; ++ahead)
            if (PanelCell* cell = PanelAhead(self, ahead)) cell->hitSuper = 1;
    }
    PlayInFight(SOUND_SLASH);
}

// グロウグランディング: the slash runs along the row from the fighter on.
void StartGlowGrounding(Fighter& self) {
    self.runActive = 1;
    self.runOffset = 0;
}

// One panel a frame from the fighter to the border, each with the slash
// effect; the panel left behind loses its mark.
void GlowGroundingSteps(Fighter& self, Fighter&) {
    if (self.super2Kind == KIND && gSuperPhase == SUPER_NONE) {
        self.runActive = 0;
        self.runOffset = 0;
    }
    if (!InSuper2(self, KIND)) return;
    const int start = 6 * FramesPerImage(self, ACTION_SUPER2);
    if (self.animFrame < start) return;
    if (self.animFrame == start) PlayInFight(SOUND_SLASH);
    if (self.runActive == 1 && OnField(self.gridY, ColumnAhead(self, self.runOffset))) {
        if (gPaused == 0) self.runOffset += 1;
    } else {
        self.comboCount = 0;
    }
    if (PanelCell* at = PanelAhead(self, self.runOffset)) {
        if (OnField(self.gridY, ColumnAhead(self, self.runOffset))) {
            at->hitSuper = 1;
            at->slashFxActive = 1;
        } else {
            at->hitSuper = 0;
        }
    }
    if (PanelCell* behind = PanelAhead(self, self.runOffset - 1)) behind->hitSuper = 0;
}

}  // namespace

void ThrowBomb(Fighter& self, int bombKind) {
    // A new throw takes the one bomb over: the warning of one still in the
    // air goes, or its panels would stay warned for good.
    if (self.bombActive == BOMB_BLAST) {
        const int col = self.bombTargetX + 3 * ForwardStep(self);
        for (int row = self.bombTargetY - 1; row <= self.bombTargetY + 1; ++row)
            if (OnField(row, col)) gPanelGrid[row][col].danger = 0;
    }
    self.bombActive = bombKind;
    self.bombX = self.posX + (self.side == 2 ? 50 : 130);
    self.bombY = self.posY + 55;
    self.bombSpeedY = -20;
    self.bombTargetX = self.gridX;
    self.bombTargetY = self.gridY;
    PlayWhileRunning(SOUND_BOMB_SHOT);
}

const KindMoves BAKUZAN_MOVES = {
    .special1 = {.steps = ThrownBombSteps},
    .special2 = {.steps = DoubleSlashSteps, .breakOff = BreakOffDoubleSlash},
    .super1 = {.steps = LongSwordSteps},
    .super2 = {.start = StartGlowGrounding, .steps = GlowGroundingSteps},
};
