#include "bout_view/bout_pictures.h"

#include <initializer_list>

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "services/assets.h"

namespace {

// The background pictures DrawBattle draws for each background kind.
bool BackgroundUses(int backgroundKind, int handle) {
    switch (backgroundKind) {
        case PANEL_NORMAL: return handle == gImgStageNormal1 || handle == gImgStageNormal2;
        case PANEL_FIRE: return handle == gImgStageFire[0];
        case PANEL_WATER: return handle == gImgStageWater[0];
        case PANEL_IRON: return handle == gImgStageIron1 || handle == gImgStageIron2;
        case PANEL_LIGHT: return handle == gImgStageLight || handle == gImgStageNormal2;
        case PANEL_DARK: return handle == gImgStageDark;
        default: return false;
    }
}

// Whether this bout draws the picture: side 1 from the first sprite sheet of
// its character, side 2 from the second, the boss from its own body.
bool BoutUses(int handle) {
    for (int c = 0; c < PLAYABLE_CHARACTERS; ++c) {
        if (handle == gImgCharSheet1[c][0]) return gP1.charId == c;
        if (handle == gImgCharSheet2[c][0]) return gP2.charId == c;
    }
    if (handle == gImgBossSprite[0]) return gP2.charId == CHAR_BOSS;
    return BackgroundUses(gBackgroundKind, handle);
}

// Calls keep(handle) for the first handle of every picture only a bout draws.
template <typename Keep>
void ForEachBoutPicture(Keep keep) {
    for (const int* sheet : gImgCharSheet1) keep(sheet[0]);
    for (const int* sheet : gImgCharSheet2) keep(sheet[0]);
    for (int handle : {gImgBossSprite[0], gImgStageNormal1, gImgStageNormal2, gImgStageFire[0], gImgStageWater[0],
                       gImgStageIron1, gImgStageIron2, gImgStageLight, gImgStageDark}) {
        keep(handle);
    }
}

}  // namespace

void PrepareBoutPictures() {
    // Let go first, so the last bout's pictures are gone before this one's come.
    ForEachBoutPicture([](int handle) {
        if (!BoutUses(handle)) KeepPicture(handle, false);
    });
    ForEachBoutPicture([](int handle) {
        if (BoutUses(handle)) KeepPicture(handle, true);
    });
    WaitHandleASyncLoadAll();
    ApplyLoadingRule();
}
