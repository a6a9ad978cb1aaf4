// The thrown bomb: 爆斬's blast bomb and 大砲's darkening bomb. It flies a
// 15-frame arc toward the column three ahead of the panel it was thrown from,
// in the thrower's row.
#include "bout/actions/actions.h"
#include "bout/bout_events.h"
#include "bout/combat/projectile_parts.h"

namespace {

constexpr int BOMB_SPEED_X = 15;
constexpr int BOMB_GRAVITY = 3;
constexpr int BOMB_LANDING_SPEED = 25;  // the vertical speed on the 15th frame
constexpr double BOMB_SPIN = 0.3;
constexpr int BOMB_OFF_RIGHT = 640;
constexpr int BOMB_OFF_LEFT = -40;
constexpr int BOMB_REACH = 3;  // the target column, counted from the thrower's panel

// The blast covers the target column in the thrower's row and the rows beside
// it, on the field only; and only while the panel in front of the throwing
// panel is on the field, which holds for a thrower on its own half.
void WarnOrBlast(const Fighter& owner, int targetCol, bool blast) {
    const int front = owner.bombTargetX + ForwardStep(owner);
    if (!OnField(owner.bombTargetY, front)) return;
    for (int row = owner.bombTargetY - 1; row <= owner.bombTargetY + 1; ++row) {
        if (!OnField(row, targetCol)) continue;
        PanelCell& cell = gPanelGrid[row][targetCol];
        cell.danger = 1;
        if (blast) {
            cell.explosionActive = 1;
            cell.hitBomb = 1;
        }
    }
}

}  // namespace

void MoveThrownBomb(Fighter& owner, Fighter& other) {
    if (owner.bombActive == BOMB_NONE) return;
    owner.bombX += BOMB_SPEED_X * ForwardStep(owner);
    if (owner.bombX >= BOMB_OFF_RIGHT || owner.bombX <= BOMB_OFF_LEFT) {
        owner.bombActive = BOMB_NONE;
        return;
    }
    owner.bombSpeedY += BOMB_GRAVITY;
    owner.bombY += owner.bombSpeedY;
    owner.bombAngle += BOMB_SPIN;
    const int targetCol = owner.bombTargetX + BOMB_REACH * ForwardStep(owner);
    const bool lands = owner.bombSpeedY >= BOMB_LANDING_SPEED;
    if (owner.bombActive == BOMB_BLAST) {
        WarnOrBlast(owner, targetCol, lands);
        if (lands && BattleRunning()) PlaySound(SOUND_EXPLOSION);
    } else if (lands && OnField(owner.bombTargetY, targetCol)) {
        // The darkening bomb turns the landing panel dark; one on the border ring changes nothing.
        PanelChange(targetCol, owner.bombTargetY, PANEL_DARK, other);
    }
    if (lands) owner.bombActive = BOMB_NONE;
}
