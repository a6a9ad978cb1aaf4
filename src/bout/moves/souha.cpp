// 双刃, move kind 11: the slash, the double slash, サミダレ and
// パワーインクリメント.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_SOUHA;
constexpr int SLASH_IMAGES = 5;         // the slash lands at fpi x 5
constexpr int FIRST_SLASH_IMAGES = 2;   // the double slash's first cut at fpi x 2
constexpr int SECOND_SLASH_IMAGES = 5;  // and its second at fpi x 5
constexpr int SLASH_FIRST = 1;          // gSlashStage2 after the first slash
constexpr int SLASH_SECOND = 2;         // gSlashStage2 during the second
constexpr int SWORD_OFFSET_Y = 56;      // the slash effect stands this far above the panel
constexpr int SAMIDARE_IMAGES = 5;      // サミダレ cuts at fpi x 5
constexpr int HASTE_FRAME = 1;          // パワーインクリメント's haste starts here
constexpr int HASTE_BASE = 300;         // haste frames before doubling: 300 + 5 per combo hit
constexpr int HASTE_PER_COMBO = 5;

// The shared slash effect over the column +ahead, at the height of the fighter's row.
void ShowSlash(Fighter& self, int ahead) {
    self.wideSwordActive = 1;
    self.wideSwordX = PanelLeft(ColumnAhead(self, ahead)) + 1;
    self.wideSwordY = PanelTop(self.gridY) - SWORD_OFFSET_Y;
}

// Special 1: one slash on the column +1 block, warned until it lands; the
// slash effect's end takes the marks back. Not while a slash effect shows.
void SlashSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND) || self.wideSwordActive != 0) return;
    const int slash = SLASH_IMAGES * FramesPerImage(self, ACTION_SPECIAL1);
    if (self.animFrame < slash) {
        WarnBlock(self, 1);
    } else if (self.animFrame == slash) {
        ShowSlash(self, 1);
        MarkBlock(self, 1, &PanelCell::hitSp1Kind11, self.side);
        MarkBlock(self, 1, &PanelCell::danger, 0);
        PlayWhileRunning(SOUND_SLASH);
    }
}

// Special 2: the first slash hits the column +2 block and warns the column
// +3 block; the action then waits until the slash effect is over (its timer
// also clears these marks) and the second slash hits the column +3 block.
// The stage is shared by both fighters, so two of these wait on each other.
void DoubleSlashSteps(Fighter& self, Fighter&) {
    if (!InSpecial2(self, KIND)) return;
    const int fpi = FramesPerImage(self, ACTION_SPECIAL2);
    if (self.animFrame < FIRST_SLASH_IMAGES * fpi) WarnBlock(self, 2);
    if (self.animFrame == FIRST_SLASH_IMAGES * fpi) {
        ShowSlash(self, 2);
        gSlashStage2 = SLASH_FIRST;
        MarkBlock(self, 2, &PanelCell::hitSp2Kind11, self.side);
        WarnBlock(self, 3);
        PlayWhileRunning(SOUND_SLASH);
    }
    // Held short of the second slash while the first one shows; at double
    // speed one image earlier, so that the double step lands on it.
    const int second = SECOND_SLASH_IMAGES * fpi;
    const int holdAt = self.hasteTimer > 0 ? second - fpi : second - 1;
    if (gSlashStage2 == SLASH_FIRST && self.wideSwordActive == 1 && self.animFrame > holdAt) self.animFrame = holdAt;
    if (self.animFrame == second) {
        ShowSlash(self, 3);
        gSlashStage2 = SLASH_SECOND;
        MarkBlock(self, 3, &PanelCell::hitSp2Kind11, self.side);
        PlayWhileRunning(SOUND_SLASH);
        gSlashStage2 = 0;
    }
}

// A hit or paralysis takes the warnings of either special off the field.
void BreakOffSlash(Fighter& self) {
    if (self.special1Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

void BreakOffDoubleSlash(Fighter& self) {
    if (self.special2Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// サミダレ: an X of five panels around column +1 — the fighter's own column
// and column +2 in the rows beside its own, column +1 in its own row. The
// X slash's effect timer clears the marks.
void SamidareSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != SAMIDARE_IMAGES * FramesPerImage(self, ACTION_SUPER1)) return;
    self.xSlashActive = 1;
    self.xSlashFrame = 0;
    const int cuts[5][2] = {{-1, 0}, {1, 0}, {0, 1}, {-1, 2}, {1, 2}};  // (row, columns ahead)
    for (const auto& cut : cuts)
        if (PanelCell* cell = PanelNear(self, cut[1], cut[0])) cell->hitSamidare = self.side;
    if (gPaused == 0) PlaySound(SOUND_SLASH);
}

// パワーインクリメント: haste, longer for every hit of the combo, which it uses
// up. While it lasts the fighter moves at double speed.
void PowerIncrementSteps(Fighter& self, Fighter&) {
    if (!InSuper2(self, KIND) || self.animFrame != HASTE_FRAME) return;
    self.hasteTimer = (self.comboCount * HASTE_PER_COMBO + HASTE_BASE) * 2;
    self.auraFrame = 0;
    self.comboCount = 0;
    if (gPaused == 0) PlaySound(SOUND_BARRIER);
}

}  // namespace

const KindMoves SOUHA_MOVES = {
    .special1 = {.steps = SlashSteps, .breakOff = BreakOffSlash},
    .special2 = {.steps = DoubleSlashSteps, .breakOff = BreakOffDoubleSlash},
    .super1 = {.steps = SamidareSteps},
    .super2 = {.steps = PowerIncrementSteps},
};
