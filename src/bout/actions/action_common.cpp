/*
 * Small helpers shared by the fighters' actions: ending an action, moving a fighter, testing for a
 * charged attack still out, and looking up charge times.
 */
#include "bout/actions/action_common.h"

void EndAction(Fighter& self) {
    self.animFrame = 0;
    self.action = ACTION_IDLE;
}

// Frees the panel being left but does not mark the new one as occupied. The caller handles that.
void PlaceAt(Fighter& self, int posX, int posY, int gridX, int gridY) {
    OwnPanel(self).occupant = 0;
    self.posX = posX;
    self.posY = posY;
    self.gridX = gridX;
    self.gridY = gridY;
}

// The time bomb counts while it is attached to the opponent, not to self.
bool ChargedAttackOut(const Fighter& self, const Fighter& opponent) {
    return self.chargeShotActive || self.shurikenActive || self.wave2Active || self.bomb2Active ||
           opponent.timeBombAttached || self.accumActive;
}

namespace {
// Frames a charge needs, by charge kind (the character 爆斬 .. 使魔).
constexpr int CHARGE_TIME[CHAR_SHIMA + 1] = {40, 40, 80, 80, 40, 80, 80, 80, 80, 40, 40, 80, 80};
}  // namespace

// Kinds outside the table get 80 frames. For example, kind 0 gives 40 and kind 2 gives 80.
int ChargeTimeOf(int chargeKind) {
    if (chargeKind < CHAR_BAKUZAN || chargeKind > CHAR_SHIMA) return 80;
    return CHARGE_TIME[chargeKind];
}
