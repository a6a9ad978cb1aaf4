#include "actions/action_common.h"

#include "kit/kit.h"

const ActionTiming& TimingOf(const Fighter& f, int action) {
    const int row = f.charId < 0 || f.charId > CHAR_BOSS ? 0 : f.charId;
    const int column = action < 0 || action >= ACTION_COUNT ? ACTION_IDLE : action;
    return gActionTiming[row][column];
}

int FramesPerImage(const Fighter& f, int action) {
    const int fpi = TimingOf(f, action).framesPerImage;
    return fpi < 1 ? 1 : fpi;
}

PanelCell* CellAt(int row, int col) { return InGrid(row, col) ? &gPanelGrid[row][col] : nullptr; }

bool OnField(int row, int col) { return InGrid(row, col) && gPanelSide[row][col] != -1; }

void PlayWhileRunning(int handle) {
    if (BattleRunning()) PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE);
}

void PlayOnce(int handle) { PlaySoundMem(handle, DX_PLAYTYPE_BACK, TRUE); }

namespace {
// Frames a charge needs, by charge kind 0..12.
constexpr int CHARGE_TIME[13] = {40, 40, 80, 80, 40, 80, 80, 80, 80, 40, 40, 80, 80};
}  // namespace

int ChargeTimeOf(int chargeKind) {
    if (chargeKind < 0 || chargeKind > 12) return 80;
    return CHARGE_TIME[chargeKind];
}
