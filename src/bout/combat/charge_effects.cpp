/*
 * Applies a charge shot's effect to the defender according to the attacker's chargeKind: a pull or
 * push by one column, an iron, water or fire panel under the defender, a row attack for the
 * attacker, paralysis or confusion. Bosses and a defender whose warpState is 2 take no effect.
 */
#include "bout/combat/charge_effects.h"

#include "bout/actions/actions.h"
#include "bout/battle_words.h"

namespace {

constexpr int PARALYSIS_TIME = 60;
constexpr int CONFUSION_TIME = 80;
constexpr int SLIDE_TOWARD = 1;  // slideKind of a pull
constexpr int SLIDE_BACK = 2;    // slideKind of a push

// Moves the defender one column (+1 right, -1 left) onto a panel of its own
// half without a block; the sprite then slides there.
void ShiftDefender(Fighter& defender, int dir, int slideKind) {
    // A defender with decoyState 3 is never moved.
    if (defender.decoyState == 3) return;
    const int row = defender.gridY;
    const int col = defender.gridX + dir;
    if (!InGrid(row, col)) return;
    // gPanelSide holds side - 1, so a side 2 defender may only enter a panel marked 1.
    if (gPanelSide[row][col] != defender.side - 1 || gPanelGrid[row][col].blocker != 0) return;
    // Clears the old panel before gridX changes, since OwnPanel reads gridX.
    OwnPanel(defender).occupant = 0;
    defender.gridX = col;
    defender.slideTargetX = defender.posX + PANEL_W * dir;
    defender.slideKind = slideKind;
}

}  // namespace

void ApplyChargeShotEffect(Fighter& attacker, Fighter& defender) {
    if (defender.isBoss == 1 || defender.charId == CHAR_BOSS || defender.warpState == 2) return;
    const int toward = defender.side == 2 ? -1 : 1;  // toward the attacker
    switch (attacker.chargeKind) {
        case 1: ShiftDefender(defender, toward, SLIDE_TOWARD); break;
        case 2: ShiftDefender(defender, -toward, SLIDE_BACK); break;
        case 3: PanelChange(defender.gridX, defender.gridY, PANEL_IRON, defender); break;
        case 4:
            // The row attack takes the attacker's own row, not the defender's.
            attacker.rowAttackActive = 1;
            attacker.rowAttackRow = attacker.gridY;
            break;
        case 5:
            defender.paralyzed = 1;
            defender.paralysisTimer = PARALYSIS_TIME;
            break;
        case 6:
            defender.confused = 1;
            defender.confusionTimer = CONFUSION_TIME;
            // Replacing controlType hands the defender's buttons to confused control.
            defender.controlType = CONTROL_CONFUSED;
            break;
        case 7: PanelChange(defender.gridX, defender.gridY, PANEL_WATER, defender); break;
        case 8: PanelChange(defender.gridX, defender.gridY, PANEL_FIRE, defender); break;
        default: break;
    }
}
