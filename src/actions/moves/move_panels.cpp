// The panels around a fighter that the moves warn and mark.
#include "actions/moves/moves.h"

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
