// 大鎌, move kind 8: the scythe swing, the sickle, 斬首 and キリングサービス.
#include "bout/moves/moves.h"

namespace {

constexpr int KIND = MOVE_OOKAMA;
constexpr int SWING_IMAGES = 6;        // the scythe swings at fpi x 6
constexpr int SICKLE_IMAGES = 5;       // the sickle is thrown at fpi x 5
constexpr int BEHEADING_IMAGES = 6;    // 斬首 swings at fpi x 6
constexpr int SWING_OFFSET_SIDE1 = 116;  // the swing's picture beside the sprite
constexpr int SWING_OFFSET_SIDE2 = -128;
constexpr int SWING_OFFSET_Y = 30;
constexpr int SICKLE_ROW = 3;          // the sickle starts on the bottom row...
constexpr int SICKLE_OFFSET_X = -40;   // ...drawn this far left of its panel
constexpr int SICKLE_FIRST_IMAGE_SIDE2 = 8;
constexpr int GUILLOTINE_COLUMNS = 3;  // the blade falls three columns ahead
constexpr int GUILLOTINE_FADE = 40;    // alpha a frame, in and out
constexpr int GUILLOTINE_OPAQUE = 255;
constexpr int GUILLOTINE_SHOWN = 9;    // frames it stands before the blade falls
constexpr int GUILLOTINE_LINGER = 30;  // frames it stands after the blade fell
constexpr int GUILLOTINE_FALL = 15;    // pixels a frame
enum GuillotineState { GUILLOTINE_OFF, GUILLOTINE_FADING_IN, GUILLOTINE_FALLING, GUILLOTINE_FALLEN };

bool PlayingOn() { return gPaused == 0 && gBattlePhase == PHASE_FIGHT; }

// Special 1: the swing over the column +1 and +2 blocks, warned until it
// lands; the swing's effect timer takes the marks and warnings back.
void ScytheSwingSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND)) return;
    const int swing = SWING_IMAGES * FramesPerImage(self, ACTION_SPECIAL1);
    if (self.animFrame < swing) {
        WarnBlock(self, 1);
        WarnBlock(self, 2);
    } else if (self.animFrame == swing) {
        self.midisActive = 1;
        self.midisX = self.posX + (self.side == 2 ? SWING_OFFSET_SIDE2 : SWING_OFFSET_SIDE1);
        self.midisY = self.posY + SWING_OFFSET_Y;
        MarkBlock(self, 1, &PanelCell::hitSp1Kind8, self.side);
        MarkBlock(self, 2, &PanelCell::hitSp1Kind8, self.side);
        PlayWhileRunning(SOUND_SLASH);
    }
}

// The swing broken off leaves no warning behind.
void BreakOffSwing(Fighter& self) {
    if (self.special1Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// One sickle at a time.
bool SickleAllowed(const Fighter& self) { return self.ritasizeActive == 0; }

// Special 2: the sickle leaves from the fighter's own back column on the
// bottom row. Every object may take this side's new sickle again, and so may
// the opponent.
void SickleSteps(Fighter& self, Fighter& opponent) {
    if (!InSpecial2(self, KIND) || self.animFrame != SICKLE_IMAGES * FramesPerImage(self, ACTION_SPECIAL2) ||
        self.ritasizeActive != 0)
        return;
    self.ritasizeCol = self.side == 2 ? 6 : 1;
    self.ritasizeRow = SICKLE_ROW;
    for (Block& block : gBlocks) (self.side == 2 ? block.sickleHitBySide2 : block.sickleHitBySide1) = 0;
    for (Clone& clone : gClones) (self.side == 2 ? clone.sickleHitBySide2 : clone.sickleHitBySide1) = 0;
    self.ritasizeFrame = self.side == 2 ? SICKLE_FIRST_IMAGE_SIDE2 : 0;
    self.ritasizeX = PanelLeft(self.ritasizeCol) + SICKLE_OFFSET_X;
    self.ritasizeY = PanelTop(SICKLE_ROW);
    self.ritasizeActive = 1;
    opponent.hitByReaperWave = 0;
    PlayWhileRunning(SOUND_SLASH);
}

// 斬首: the swing takes the column +1 block with the scythe's own mark and
// the column +2 block with a super hit; the swing's end clears both.
void BeheadingSteps(Fighter& self, Fighter&) {
    if (!InSuper1(self, KIND) || self.animFrame != BEHEADING_IMAGES * FramesPerImage(self, ACTION_SUPER1)) return;
    self.dreamSwordActive = 1;
    self.dreamSwordX = self.posX + (self.side == 2 ? SWING_OFFSET_SIDE2 : SWING_OFFSET_SIDE1);
    self.dreamSwordY = self.posY + SWING_OFFSET_Y;
    if (OnField(self.gridY, ColumnAhead(self, 1))) {
        MarkBlock(self, 1, &PanelCell::hitSp1Kind8, self.side);
        MarkBlock(self, 2, &PanelCell::hitSuper, 1);
    }
    if (PlayingOn()) PlaySound(SOUND_SLASH);
}

// キリングサービス needs the panel three columns ahead on the field.
SuperCheck CheckKillingService(const Fighter& self, const Fighter&) {
    const int col = self.gridX + GUILLOTINE_COLUMNS * ForwardStep(self);
    return OnField(self.gridY, col) ? SUPER_VALID : SUPER_INVALID;
}

// The guillotine stands over that panel, fading in from nothing.
void ArmGuillotine(Fighter& self) {
    const PanelCell* target = PanelAhead(self, GUILLOTINE_COLUMNS);
    if (!target) return;
    self.guillotineActive = GUILLOTINE_FADING_IN;
    self.guillotineAlpha = 0;
    self.guillotineTimer = 0;  // a guillotine broken off earlier may have left it running
    self.guillotine1X = target->x - 10;
    self.guillotine1Y = target->y - 125;
    self.guillotine2X = target->x + 10;
    self.guillotine2Y = target->y - 125;
    self.guillotineStopY = target->y + 5;
}

// The guillotine fades in and stands a moment.
void FadeInGuillotine(Fighter& self) {
    if (self.guillotineAlpha + GUILLOTINE_FADE <= 254) {
        self.guillotineAlpha += GUILLOTINE_FADE;
        return;
    }
    self.guillotineAlpha = GUILLOTINE_OPAQUE;
    self.guillotineTimer += 1;
    if (self.guillotineTimer > GUILLOTINE_SHOWN) {
        self.guillotineTimer = GUILLOTINE_LINGER;
        self.guillotineActive = GUILLOTINE_FALLING;
    }
}

// The blade falls; where it stops, the panel under it takes a super hit.
void DropBlade(Fighter& self) {
    self.guillotine2Y += GUILLOTINE_FALL;
    if (self.guillotine2Y < self.guillotineStopY) return;
    self.guillotine2Y = self.guillotineStopY;
    if (PanelCell* target = PanelAhead(self, GUILLOTINE_COLUMNS)) target->hitSuper = 1;
    PlaySound(SOUND_SLASH);
    self.guillotineActive = GUILLOTINE_FALLEN;
}

// The fallen blade lingers and fades out. Its hit is taken back every frame,
// so the blade hits only on the frame after it lands.
void LingerAndFade(Fighter& self) {
    if (self.guillotineTimer >= 1) self.guillotineTimer -= 1;
    if (self.guillotineTimer < 1) {
        self.guillotineTimer = 0;
        self.guillotineAlpha -= GUILLOTINE_FADE;
        if (self.guillotineAlpha < 0) self.guillotineAlpha = 0;
    }
    if (PanelCell* target = PanelAhead(self, GUILLOTINE_COLUMNS)) target->hitSuper = 0;
}

void KillingServiceSteps(Fighter& self, Fighter&) {
    if (!InSuper2(self, KIND) || gPaused != 0) return;
    switch (self.guillotineActive) {
        case GUILLOTINE_FADING_IN: FadeInGuillotine(self); break;
        case GUILLOTINE_FALLING: DropBlade(self); break;
        case GUILLOTINE_FALLEN: LingerAndFade(self); break;
        default: break;
    }
}

// A hit or paralysis takes the guillotine away with the move: nothing would
// fade it out any more.
void BreakOffGuillotine(Fighter& self, Fighter&) {
    if (self.super2Kind == KIND) self.guillotineActive = GUILLOTINE_OFF;
}

// キリングサービス's hit knocks out any fighter but the boss.
void KillOnHit(Fighter&, Fighter& defender, int) {
    if (defender.charId != CHAR_BOSS) defender.hp = 0;
}

}  // namespace

const KindMoves OOKAMA_MOVES = {
    .special1 = {.steps = ScytheSwingSteps, .breakOff = BreakOffSwing},
    .special2 = {.allowed = SickleAllowed, .steps = SickleSteps},
    .super1 = {.steps = BeheadingSteps},
    .super2 = {.check = CheckKillingService,
               .arm = ArmGuillotine,
               .steps = KillingServiceSteps,
               .breakOff = BreakOffGuillotine,
               .onHit = KillOnHit},
};
