// 放受's projectiles: the time-bomb charge shot, the release shot of its
// special 2 and the cyclone of its level-1 super. Each keeps one side-coded
// mark on the panel it is over and sweeps it away once it is gone.
#include "bout/battle_words.h"
#include "bout/bout_events.h"
#include "bout/combat/projectile_parts.h"

namespace {

constexpr int TIME_BOMB_SPEED = 25;  // pixels a frame
constexpr int TIME_BOMB_NOSE = 20;   // the panel under bomb2X + this is the bomb's
constexpr double SPIN = 0.3;         // radians a frame
constexpr int RELEASE_SPEED = 25;
constexpr int CYCLONE_SPEED = 1;
constexpr int CYCLONE_CENTRE = 36;   // the panel under kogarashiX + this is the cyclone's
constexpr int CYCLONE_HIT_TICKS = 15;    // a mark every 15 frames on field panels
constexpr int CYCLONE_SOUND_TICKS = 30;  // the tornado sound every 30

// The panel's mark becomes the owner's side, or 0 on a border panel.
void MarkUnder(HitMark mark, int row, int col, int side) {
    if (PanelCell* cell = CellAt(row, col)) cell->*mark = OnField(row, col) ? side : 0;
}

}  // namespace

// Flies along its row 25 pixels a frame until it leaves the screen; the
// last frame still marks (a border panel gets no mark).
void MoveTimeBombShot(Fighter& owner) {
    if (owner.bomb2Active != 1) {
        SweepOwnMarks(&PanelCell::hitTimeBomb, owner.side);
        return;
    }
    owner.bomb2X += TIME_BOMB_SPEED * ForwardStep(owner);
    owner.bomb2Angle += SPIN;
    if (owner.bomb2X >= 640 || owner.bomb2X <= -40) {
        owner.bomb2Active = 0;
        owner.chargeShotActive = 0;
    }
    owner.bomb2Col = ColumnAt(owner.bomb2TargetY, owner.bomb2X + TIME_BOMB_NOSE, owner.bomb2Col);
    MarkUnder(&PanelCell::hitTimeBomb, owner.bomb2TargetY, owner.bomb2Col, owner.side);
    KeepSingleMark(&PanelCell::hitTimeBomb, owner.side);
}

// The charged shot of special 2, 25 pixels a frame along its row.
void MoveReleaseShot(Fighter& owner) {
    if (owner.accumActive != 1) {
        SweepOwnMarks(&PanelCell::hitSp2Kind12, owner.side);
        return;
    }
    owner.accumX += RELEASE_SPEED * ForwardStep(owner);
    if (owner.accumX >= 640 || owner.accumX <= 0) owner.accumActive = 0;
    owner.accumCol = ColumnAt(owner.accumRow, owner.accumX, owner.accumCol);
    MarkUnder(&PanelCell::hitSp2Kind12, owner.accumRow, owner.accumCol, owner.side);
    KeepSingleMark(&PanelCell::hitSp2Kind12, owner.side);
}

// The cyclone crawls a pixel a frame and counts its frames over field
// panels: every 15th it marks the panel it is over, every 30th it howls.
void MoveCyclone(Fighter& owner) {
    if (owner.kogarashiActive != 1) {
        SweepOwnMarks(&PanelCell::hitCyclone, owner.side);
        return;
    }
    owner.kogarashiX += CYCLONE_SPEED * ForwardStep(owner);
    if (owner.kogarashiX >= 640 || owner.kogarashiX <= -72) owner.kogarashiActive = 0;
    const int row = owner.kogarashiRow;
    owner.kogarashiCol = ColumnAt(row, owner.kogarashiX + CYCLONE_CENTRE, owner.kogarashiCol);
    if (PanelCell* cell = CellAt(row, owner.kogarashiCol)) {
        if (!OnField(row, owner.kogarashiCol)) {
            cell->hitCyclone = 0;
        } else {
            owner.kogarashiTicks += 1;
            if (owner.kogarashiTicks % CYCLONE_HIT_TICKS == 0) cell->hitCyclone = owner.side;
            if (owner.kogarashiTicks % CYCLONE_SOUND_TICKS == 0 && gBattlePhase == PHASE_FIGHT)
                PlaySound(SOUND_TORNADO);
        }
    }
    KeepSingleMark(&PanelCell::hitCyclone, owner.side);
}
