#include "app/game_checks.h"

#include <cstdio>

#include "bout/battle_state.h"
#include "screens/opening.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "screens/title.h"
#include "services/asset_catalogue.h"

namespace {

char gBroken[200];  // the line of the last broken invariant

bool Within(int value, int low, int high) { return value >= low && value <= high; }

template <typename... Values>
const char* Broken(const char* format, Values... values) {
    std::snprintf(gBroken, sizeof gBroken, format, values...);
    return gBroken;
}

}  // namespace

const char* BrokenShellInvariant() {
    if (!Within(gScene, SCENE_LOADING, SCENE_LAST)) return Broken("scene %d out of range", gScene);
    if (!Within(gFadeAlpha, 0, 255)) return Broken("fade alpha %d out of range", gFadeAlpha);
    if (!Within(gMenuCursor, 0, 2)) return Broken("menu cursor %d out of range", gMenuCursor);
    if (!Within(gTitleCursor, 0, TITLE_MENU_COUNT - 1)) return Broken("title cursor %d out of range", gTitleCursor);
    if (!Within(gHowToPage, 0, 2)) return Broken("how-to page %d out of range", gHowToPage);
    if (!Within(gSelectStep, 0, 4)) return Broken("selection step %d out of range", gSelectStep);
    if (!Within(gStageCursor, 0, 7)) return Broken("stage cursor %d out of range", gStageCursor);
    if (!Within(gArcadeStage, 0, 6)) return Broken("arcade stage %d out of range", gArcadeStage);
    return nullptr;
}

const char* BrokenGameInvariant(Watch& watch) {
    if (const char* broken = BrokenShellInvariant()) return broken;
    if (gScene == SCENE_BATTLE) return BrokenBoutInvariant(watch);
    if (const char* broken = BrokenChoiceInvariant(gP1, 1)) return broken;
    return BrokenChoiceInvariant(gP2, 2);
}
