// The pieces the warp moves share (波転's special 2 and level-2 super, 忍者's
// specials and decoy): the saved position, the return to it, and the
// collision that sends a warp strike back early.
#include "bout/moves/moves.h"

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

void HoldThenReturn(Fighter& self, const Fighter& opponent, int strikeAction) {
    if (self.warpHoldTimer > 0) self.warpHoldTimer -= 1;
    if (self.warpHoldTimer == 1 || WarpCollides(self, opponent)) {
        self.warpState = 3;
        self.animFrame = 0;
        self.action = ACTION_MOVE;
        return;
    }
    if (self.warpHoldTimer > 0) self.animFrame = TimingOf(self, strikeAction).duration - 3;
}

void BreakOffWarp(Fighter& self) {
    if (self.warpState == 0 || self.decoyState == 3) return;
    const bool ninja = self.special1Kind == MOVE_NINJA || self.special2Kind == MOVE_NINJA;
    const bool warpSlash = self.special2Kind == MOVE_HATEN;
    for (auto& row : gPanelGrid)
        for (PanelCell& cell : row) {
            if (ninja) cell.hitWarpSlash = 0;
            else if (warpSlash) cell.hitSp2Kind7 = 0;
            cell.danger = 0;
        }
    if (gPaused != 0) return;  // the return waits for an unpaused frame
    // A hit that throws the fighter back (大砲's beam) has already put it on
    // its own half, sliding there; it stays where the throw takes it.
    if (self.warpState > 1 && self.slideKind == 0) ReturnToWarpPosition(self);
    self.warpHoldTimer = 0;
    self.warpBusy = 0;
    self.warpState = 0;
    self.facingFlipped = 0;
}

void DropStrayWarp(Fighter& self, Fighter&) {
    if (self.warpState == 1 && self.action != ACTION_MOVE) self.warpState = 0;
}
