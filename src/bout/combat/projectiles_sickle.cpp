// 大鎌's sickle: it runs forward along the bottom row, climbs to the top row
// and runs back along it, marking the panel it is over.
#include "bout/battle_words.h"
#include "bout/combat/projectile_parts.h"

namespace {

constexpr int SICKLE_SPEED = 20;     // pixels a frame, along a row and up the far column
constexpr int SICKLE_NOSE = 88;      // the sickle's marking point, right of its drawn x
constexpr int SICKLE_TURN_LEFT = -176;  // side 1's sickle runs back until x gets here
constexpr int SICKLE_TURN_RIGHT = 640;  // side 2's, the mirror
constexpr int BOTTOM_ROW = 3;
constexpr int MIDDLE_ROW = 2;
constexpr int TOP_ROW = 1;

// Along the bottom row to the centre of the far column, then up.
void RunAlongBottom(Fighter& owner) {
    const int turnX = owner.side == 2 ? PanelLeft(1) + PANEL_W / 2 : PanelLeft(6) + PANEL_W / 2;
    const int nose = owner.ritasizeX + SICKLE_NOSE;
    if (owner.side == 2 ? nose > turnX : nose < turnX) {
        owner.ritasizeX += owner.side == 2 ? -SICKLE_SPEED : SICKLE_SPEED;
        return;
    }
    owner.ritasizeRow = MIDDLE_ROW;
    if (PanelCell* behind = CellAt(BOTTOM_ROW, owner.ritasizeCol)) behind->hitSp2Kind8 = 0;
}

// Up the far column to the top row.
void Climb(Fighter& owner) {
    if (owner.ritasizeY > PanelTop(TOP_ROW)) {
        owner.ritasizeY -= SICKLE_SPEED;
        return;
    }
    owner.ritasizeRow = TOP_ROW;
    if (PanelCell* behind = CellAt(MIDDLE_ROW, owner.ritasizeCol)) behind->hitSp2Kind8 = 0;
}

// Back along the top row until it is off the screen.
void RunAlongTop(Fighter& owner) {
    if (owner.side == 2) {
        if (owner.ritasizeX < SICKLE_TURN_RIGHT) owner.ritasizeX += SICKLE_SPEED;
        else owner.ritasizeActive = 0;
    } else {
        if (owner.ritasizeX > SICKLE_TURN_LEFT) owner.ritasizeX -= SICKLE_SPEED;
        else owner.ritasizeActive = 0;
    }
}

// The mark follows the panel under the sickle's nose; on a border panel it
// has none (its last mark goes the frame it reaches the border).
void MarkUnderSickle(Fighter& owner) {
    const int row = owner.ritasizeRow;
    owner.ritasizeCol = ColumnAt(row, owner.ritasizeX + SICKLE_NOSE, owner.ritasizeCol);
    const int col = owner.ritasizeCol;
    if (PanelCell* left = CellAt(row, col - 1)) left->hitSp2Kind8 = 0;
    if (PanelCell* right = CellAt(row, col + 1)) right->hitSp2Kind8 = 0;
    if (PanelCell* under = CellAt(row, col)) under->hitSp2Kind8 = OnField(row, col) ? owner.side : 0;
}

// Side 1 turns images 0..7, side 2 images 8..15.
void TurnSickle(Fighter& owner) {
    if (gBattleFrame % 2 != 0) return;
    owner.ritasizeFrame += 1;
    if (owner.side == 2) {
        if (owner.ritasizeFrame > 15) owner.ritasizeFrame = 8;
    } else {
        if (owner.ritasizeFrame > 7) owner.ritasizeFrame = 0;
    }
}

}  // namespace

void MoveSickle(Fighter& owner) {
    if (owner.ritasizeActive != 1) return;
    switch (owner.ritasizeRow) {
        case BOTTOM_ROW: RunAlongBottom(owner); break;
        case MIDDLE_ROW: Climb(owner); break;
        case TOP_ROW: RunAlongTop(owner); break;
        default: break;
    }
    MarkUnderSickle(owner);
    TurnSickle(owner);
}
