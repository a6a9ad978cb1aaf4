/*
 * Plays sounds in the background from their start, one only while the bout runs, and looks up
 * charge frames by kind.
 */
#include "actions/action_common.h"

#include "kit/kit.h"

void PlayWhileRunning(int handle) {
    if (BattleRunning()) PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
}

void PlayOnce(int handle) { PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); }

namespace {
// Frames a charge needs, by charge kind 0..12.
constexpr int CHARGE_TIME[13] = {40, 40, 80, 80, 40, 80, 80, 80, 80, 40, 40, 80, 80};
}  // namespace

int ChargeTimeOf(int chargeKind) {
    // Kinds outside 0..12 get 80 frames.
    if (chargeKind < 0 || chargeKind > 12) return 80;
    return CHARGE_TIME[chargeKind];
}
