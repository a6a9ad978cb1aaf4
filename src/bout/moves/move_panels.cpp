// The panels around a fighter that the moves warn and mark, and the rule
// that keeps a guard inside its move.
#include "bout/moves/moves.h"

void WarnBlock(const Fighter& f, int ahead) {
    for (int rows = -1; rows <= 1; ++rows)
        if (PanelCell* cell = PanelNear(f, ahead, rows)) cell->danger = 1;
}

void MarkBlock(const Fighter& f, int ahead, HitMark mark, int value) {
    for (int rows = -1; rows <= 1; ++rows)
        if (PanelCell* cell = PanelNear(f, ahead, rows)) cell->*mark = value;
}

void ClearOnEveryPanel(HitMark field) {
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) cell.*field = 0;
}

void LowerStrayGuard(Fighter& self) {
    const bool held = InSpecial2(self, MOVE_OUHAN) || InSuper1(self, MOVE_SODAME);  // 殴反's guard, パリフレクション
    if (self.guardActive == 1 && !held) {
        self.guardActive = 0;
        self.guardTime = 0;
    }
}
