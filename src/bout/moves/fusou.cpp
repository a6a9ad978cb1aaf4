// 斧槍, move kind 9: the slash at a distance, the spear thrust, アサルトバスター
// and ポイズンウェーブ.
#include "bout/moves/moves.h"

namespace {

constexpr int POISON_WAVE_TIME = 600;  // frames the poison lasts

constexpr int KIND = MOVE_FUSOU;
constexpr int SLASH_IMAGES = 5;        // the distant slash lands at fpi x 5
constexpr int THRUST_IMAGES = 6;       // the spear thrusts at fpi x 6
constexpr int THRUST_REACH = 3;        // columns +1..+3 of the fighter's row
constexpr int TIP_FIRST_IMAGE_SIDE2 = 3;
constexpr int SPEAR_EFFECT_SPEED = 15; // pixels a frame the thrust's effect runs ahead
constexpr int SWORD_OFFSET_Y = 56;     // the slash effect stands this far above the panel
constexpr int RUSH_IMAGES = 6;         // アサルトバスター sets off at fpi x 6
constexpr int RUSH_SPEED = 50;         // pixels a frame
constexpr int RUSH_LEFT_EDGE = -180;   // the rush ends once posX leaves (-180, 640)
constexpr int RUSH_RIGHT_EDGE = 640;
constexpr int RUSH_NOSE = 90;          // the point of the rush, right of posX
constexpr int POISON_WAVE_IMAGES = 6;  // ポイズンウェーブ at fpi x 6

bool PlayingOn() { return gPaused == 0 && gBattlePhase == PHASE_FIGHT; }

// Special 1: a slash on the column +2 block, warned until it lands; the
// slash effect's end takes the marks back. Not while a slash effect shows.
void DistantSlashSteps(Fighter& self, Fighter&) {
    if (!InSpecial1(self, KIND) || self.wideSwordActive != 0) return;
    const int slash = SLASH_IMAGES * FramesPerImage(self, ACTION_SPECIAL1);
    if (self.animFrame < slash) {
        WarnBlock(self, 2);
    } else if (self.animFrame == slash) {
        self.wideSwordActive = 1;
        self.wideSwordX = PanelLeft(ColumnAhead(self, 2)) + 1;
        self.wideSwordY = PanelTop(self.gridY) - SWORD_OFFSET_Y;
        MarkBlock(self, 2, &PanelCell::hitSp1Kind9, self.side);
        MarkBlock(self, 2, &PanelCell::danger, 0);
        PlayWhileRunning(SOUND_SLASH);
    }
}

void BreakOffDistantSlash(Fighter& self) {
    if (self.special1Kind == KIND) ClearOnEveryPanel(&PanelCell::danger);
}

// The three panels of the thrust: columns +1..+3 of the fighter's row.
void SetThrust(const Fighter& self, HitMark mark, int value) {
    for (int ahead = 1; ahead <= THRUST_REACH; ++ahead)
        if (PanelCell* cell = PanelAhead(self, ahead)) cell->*mark = value;
}

// Special 2: the thrust, warned until it lands. Its effect runs ahead while
// the kind is set, even once the action is over; the thrust's effect timer
// takes the marks back.
void SpearThrustSteps(Fighter& self, Fighter&) {
    if (InSpecial2(self, KIND)) {
        const int thrust = THRUST_IMAGES * FramesPerImage(self, ACTION_SPECIAL2);
        if (self.animFrame < thrust) {
            SetThrust(self, &PanelCell::danger, 1);
        } else if (self.animFrame == thrust) {
            self.spearTipActive = 1;
            self.spearTipFrame = self.side == 2 ? TIP_FIRST_IMAGE_SIDE2 : 0;
            self.spearEffectOffsetX = 0;
            SetThrust(self, &PanelCell::hitSp2Kind9, self.side);
            SetThrust(self, &PanelCell::danger, 0);
            PlayWhileRunning(SOUND_SLASH);
            return;
        }
    }
    if (Unfrozen() && self.special2Kind == KIND && self.spearTipActive == 1 &&
        self.animFrame < TimingOf(self, ACTION_SPECIAL2).duration - 1)
        self.spearEffectOffsetX += self.side == 2 ? -SPEAR_EFFECT_SPEED : SPEAR_EFFECT_SPEED;
}

void BreakOffThrust(Fighter& self) {
    if (self.special2Kind != KIND) return;
    ClearOnEveryPanel(&PanelCell::danger);
    ClearOnEveryPanel(&PanelCell::hitSp2Kind9);
    self.spearTipActive = 0;
    self.spearTipFrame = 0;
}

// アサルトバスター rushes off the screen and comes back to where it started.
void StartAssaultBuster(Fighter& self) { self.savedPosXForSuper = self.posX; }

// The rush is over: back to the start, standing.
void EndRush(Fighter& self, Fighter& opponent) {
    opponent.hitByAssaultBuster = 0;
    self.rushing = 0;
    self.posX = self.savedPosXForSuper;
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row)
            if (cell.hitSp1Kind9 == self.side) cell.hitSp1Kind9 = 0;
    self.super1Kind = 0;
    EndAction(self);
    self.comboCount = 0;
    self.spearTipActive = 0;
    self.spearTipFrame = 0;
}

// One frame of the rush: 50 pixels toward the opponent, a super hit on the
// panel under the rush's point (none on a border panel), the panels beside
// it cleared. The hit resolution lets it hit the opponent once.
void Rush(Fighter& self, Fighter& opponent) {
    const int start = RUSH_IMAGES * FramesPerImage(self, ACTION_SUPER1);
    if (self.animFrame < start || opponent.superActive == 1) return;
    if (self.posX > RUSH_LEFT_EDGE && self.posX < RUSH_RIGHT_EDGE) {
        if (PlayingOn()) self.posX += RUSH_SPEED * ForwardStep(self);
        const int row = self.gridY;
        self.rushColumn = ColumnAt(row, self.posX + RUSH_NOSE, self.rushColumn);
        if (PanelCell* left = CellAt(row, self.rushColumn - 1)) left->hitSuper = 0;
        if (PanelCell* right = CellAt(row, self.rushColumn + 1)) right->hitSuper = 0;
        if (PanelCell* under = CellAt(row, self.rushColumn)) under->hitSuper = OnField(row, self.rushColumn) ? 1 : 0;
        self.rushing = 1;
        if (self.animFrame == start && PlayingOn()) PlaySound(SOUND_RUSH);
    }
    if (self.posX >= RUSH_RIGHT_EDGE || self.posX <= RUSH_LEFT_EDGE) EndRush(self, opponent);
}

// A hit or paralysis while the fighter is in its super (or the opponent's
// パリフレクション runs) calls the rush off and brings the fighter back.
void InterruptRush(Fighter& self, Fighter& opponent) {
    if (self.super1Kind != KIND || (self.paralyzed != 1 && self.action != ACTION_FLINCH)) return;
    const bool parried = opponent.super1Kind == MOVE_SODAME && opponent.action == ACTION_SUPER1;
    if ((self.superActive != 1 && !parried) || !PlayingOn()) return;
    self.rushing = 0;
    opponent.hitByAssaultBuster = 0;
    self.posX = self.savedPosXForSuper;
    ClearOnEveryPanel(&PanelCell::hitSuper);
    self.spearTipActive = 0;
    self.spearTipFrame = 0;
}

void AssaultBusterSteps(Fighter& self, Fighter& opponent) {
    if (InSuper1(self, KIND)) {
        Rush(self, opponent);
    } else if (self.rushing == 1 && self.super1Kind != KIND) {
        // A rush whose super was taken from it otherwise (a parry's counter
        // freeze ends by clearing the kinds) still comes back.
        self.rushing = 0;
        self.posX = self.savedPosXForSuper;
    }
    InterruptRush(self, opponent);
}

// ポイズンウェーブ: a super hit that poisons on the two panels in front.
void PoisonWaveSteps(Fighter& self, Fighter&) {
    if (!InSuper2(self, KIND) || self.animFrame != POISON_WAVE_IMAGES * FramesPerImage(self, ACTION_SUPER2)) return;
    self.poisonWaveActive = 1;
    self.poisonWaveFrame = 0;
    for (int ahead = 1; ahead <= 2; ++ahead)
        if (PanelCell* cell = PanelAhead(self, ahead)) cell->hitSuper = 1;
    if (PlayingOn()) PlaySound(SOUND_SLASH);
}

// アサルトバスター's mark is read once per fighter: the rush runs over it.
void MarkAssaultBusterHit(Fighter&, Fighter& defender, bool) { defender.hitByAssaultBuster = 1; }

// ポイズンウェーブ poisons the fighter it hits (the boss shrugs it off).
void PoisonOnHit(Fighter&, Fighter& defender, bool landed) {
    if (!landed || defender.isBoss == 1 || defender.charId == CHAR_BOSS) return;
    defender.poisoned = 1;
    defender.poisonTimer = POISON_WAVE_TIME;
}

}  // namespace

const KindMoves FUSOU_MOVES = {
    .special1 = {.steps = DistantSlashSteps, .breakOff = BreakOffDistantSlash},
    .special2 = {.steps = SpearThrustSteps, .breakOff = BreakOffThrust},
    .super1 = {.start = StartAssaultBuster, .steps = AssaultBusterSteps, .onMark = MarkAssaultBusterHit},
    .super2 = {.steps = PoisonWaveSteps, .onMark = PoisonOnHit},
};
