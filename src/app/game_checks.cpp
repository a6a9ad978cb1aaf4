/*
 * Checks the game's invariants once per frame and names the first one broken. Every check returns
 * nullptr when all of its rules hold, else a message formatted into one static buffer.
 * BrokenGameInvariant runs the shell checks (which end with the training checks), then, in a bout
 * scene, only the bout's own checks; outside a bout it checks both sides' choices instead. A later
 * broken invariant overwrites the buffer, so a caller that keeps a message must copy it before
 * checking again.
 */
#include "app/game_checks.h"

#include <cstdio>

#include "bout/battle_state.h"
#include "screens/opening.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "screens/title.h"
#include "screens/training.h"
#include "services/title_menu.h"

namespace {

// Shared by both Broken overloads; snprintf cuts any message longer than 199 characters and always
// ends it with a terminator.
char gBroken[200];  // the line of the last broken invariant

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// The line goes through "%s" rather than serving as the format, so a '%' inside it is printed as
// it stands.
const char* Broken(const char* line) {
    std::snprintf(gBroken, sizeof gBroken, "%s", line);
    return gBroken;
}

template <typename... Values>
const char* Broken(const char* format, Values... values) {
    std::snprintf(gBroken, sizeof gBroken, format, values...);
    return gBroken;
}

}  // namespace

const char* BrokenTrainingInvariant() {
    const TrainingScreen& t = gTraining;
    const TrainingSettings& s = t.settings;
    if (!Within(s.dummyMode, 0, DUMMY_MODES - 1)) return Broken("dummy mode %d out of range", s.dummyMode);
    if (!Within(s.computerLevel, 1, TRAINING_COMPUTER_LEVELS)) return Broken("computer level %d", s.computerLevel);
    if (!Within(s.response, 0, DUMMY_RESPONSES - 1)) return Broken("dummy response %d out of range", s.response);
    for (int side = 1; side <= 2; ++side)
        if (!Within(s.sides[side].superGauge, 0, SUPER_GAUGE_MODES - 1))
            return Broken("side %d's super gauge mode %d", side, s.sides[side].superGauge);
    const DummyRecording& r = t.recording;
    // playAt may run from -1 up to the length itself, one past the last recorded frame; a length
    // of 0 therefore allows only -1 and 0.
    if (!Within(r.length, 0, DUMMY_RECORD_FRAMES) || !Within(r.playAt, -1, r.length))
        return Broken("recording of %d frames played at %d", r.length, r.playAt);
    for (int side = 1; side <= 2; ++side)
        if (!Within(t.history[side].count, 0, INPUT_HISTORY))
            return Broken("side %d's input history of %d", side, t.history[side].count);
    // The menu flag must be clear whenever the scene is not training, so leaving training has to
    // close the menu.
    if (t.menuOpen != 0 && gScene != SCENE_TRAINING) return Broken("the training menu open outside training");
    return nullptr;
}

const char* BrokenShellInvariant() {
    if (!Within(gScene, SCENE_LOADING, SCENE_LAST)) return Broken("scene %d out of range", gScene);
    if (!Within(gFadeAlpha, 0, 255)) return Broken("fade alpha %d out of range", gFadeAlpha);
    if (!Within(gMenuCursor, 0, 2)) return Broken("menu cursor %d out of range", gMenuCursor);
    if (!Within(gTitleCursor, 0, TITLE_ITEM_COUNT - 1)) return Broken("title cursor %d out of range", gTitleCursor);
    if (!Within(gHowToPage, 0, 2)) return Broken("how-to page %d out of range", gHowToPage);
    if (!Within(gSelectStep, 0, 4)) return Broken("selection step %d out of range", gSelectStep);
    if (!Within(gStageCursor, 0, 7)) return Broken("stage cursor %d out of range", gStageCursor);
    if (!Within(gArcadeStage, 0, 6)) return Broken("arcade stage %d out of range", gArcadeStage);
    // A sum above 1 means both mode flags are set at once.
    if (gArcadeMode + gTrainingMode > 1) return Broken("the arcade and training at once");
    // The training checks run as the last of the shell's, so this result also covers training.
    return BrokenTrainingInvariant();
}

const char* BrokenGameInvariant(Watch& watch) {
    if (const char* broken = BrokenShellInvariant()) return broken;
    // In a bout scene the bout's checks decide alone and the sides' choices are not looked at.
    if (IsBoutScene(gScene)) return BrokenBoutInvariant(watch);
    if (const char* broken = BrokenChoiceInvariant(gP1, 1)) return broken;
    return BrokenChoiceInvariant(gP2, 2);
}
