// 大鎌, move kind 8: the scythe swing, the sickle, 斬首 and キリングサービス.
#include "actions/moves/moves.h"

namespace {

constexpr int GUILLOTINE_COLUMNS = 3;  // the blade falls three columns ahead

void ScytheSwingSteps(Fighter&, Fighter&) {}  // built with the special attacks

// One sickle at a time.
bool SickleAllowed(const Fighter& self) { return self.ritasizeActive == 0; }

void SickleSteps(Fighter&, Fighter&) {}  // built with the special attacks
void BeheadingSteps(Fighter&, Fighter&) {}  // built with the super moves

// キリングサービス needs the panel three columns ahead on the field.
SuperCheck CheckKillingService(const Fighter& self, const Fighter&) {
    const int col = self.gridX + GUILLOTINE_COLUMNS * ForwardStep(self);
    return OnField(self.gridY, col) ? SUPER_VALID : SUPER_INVALID;
}

// The guillotine stands over that panel, fading in from nothing.
void ArmGuillotine(Fighter& self) {
    const PanelCell* target = PanelAhead(self, GUILLOTINE_COLUMNS);
    if (!target) return;
    self.guillotineActive = 1;
    self.guillotineAlpha = 0;
    self.guillotine1X = target->x - 10;
    self.guillotine1Y = target->y - 125;
    self.guillotine2X = target->x + 10;
    self.guillotine2Y = target->y - 125;
    self.guillotineStopY = target->y + 5;
}

void KillingServiceSteps(Fighter&, Fighter&) {}  // built with the super moves

}  // namespace

const MoveKind OOKAMA_MOVES = {
    .special1 = {.steps = ScytheSwingSteps},
    .special2 = {.allowed = SickleAllowed, .steps = SickleSteps},
    .super1 = {.steps = BeheadingSteps},
    .super2 = {.check = CheckKillingService, .arm = ArmGuillotine, .steps = KillingServiceSteps},
};
