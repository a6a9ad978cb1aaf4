// The pieces the warp moves share (波転's special 2 and level-2 super, 忍者's
// specials and decoy): the saved position, the return to it, and the
// collision that sends a warp strike back early.
#include "actions/moves/moves.h"

void SaveWarpPosition(Fighter& self) {
    self.warpSavedPosX = self.posX;
    self.warpSavedPosY = self.posY;
    self.warpSavedGridX = self.gridX;
    self.warpSavedGridY = self.gridY;
}

void ReturnToWarpPosition(Fighter& self) {
    PlaceAt(self, self.warpSavedPosX, self.warpSavedPosY, self.warpSavedGridX, self.warpSavedGridY);
    self.warpHoldTimer = 0;
    self.warpBusy = 0;
    self.warpState = 0;
}

bool WarpCollides(const Fighter& self, const Fighter& opponent) {
    bool collides = self.gridX == opponent.gridX && self.gridY == opponent.gridY;
    for (const Clone& clone : gClones)
        if (self.gridX == clone.col && self.gridY == clone.row) collides = true;
    if (!collides) return false;
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) cell.danger = 0;
    return true;
}

// Built with the special attacks.
void BreakOffWarp(Fighter&) {}
