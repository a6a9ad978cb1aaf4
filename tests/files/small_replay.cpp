/*
 * Records short replays by driving the game's own frame pass on the fake kit from a prepared
 * state. RecordReplay either asks for a training session at start and runs passes until the
 * recorder begins, or resets the game and loads assets (unless it continues after a bout), sets
 * both sides and the scene so that one pass starts the bout, and then hands off to
 * FinishRecording. FinishRecording runs the requested frames, ends the recording as cut short,
 * encodes it and empties the recorder.
 */
#include "small_replay.h"

#include "app/main_loop.h"
#include "app/replay.h"
#include "bout/battle_state.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "services/assets.h"

namespace {

// Plays on from the recording's start and gives the file's bytes.
std::vector<unsigned char> FinishRecording(int frames) {
    // The loop stops early if the recording ends by itself, so `frames` is only an upper bound on
    // the passes run.
    for (int i = 0; i < frames && gReplayRecorder.recording == 1; ++i) RunFramePass();
    EndReplayRecording(REPLAY_CUT_SHORT, "");
    std::vector<unsigned char> bytes = EncodeReplay(gReplayRecorder.replay);
    // The bytes are already encoded, so the recorder is emptied here and the next recording starts
    // from nothing.
    ResetReplayRecorder();
    return bytes;
}

}  // namespace

std::vector<unsigned char> RecordReplay(const ReplayRecipe& recipe) {
    if (recipe.route == ReplayRoute::TRAINING_AT_START) {
        FakeKitReset();
        FakeSetRecording(false);
        ResetGameState();
        RequestTrainingAtStart(recipe.p1Char, recipe.p2Char, recipe.stageKind);
        gReplayRecorder.on = 1;
        // Up to 600 passes are allowed for the loading screen to reach the session; if recording
        // never starts, FinishRecording's loop runs no frames.
        for (int i = 0; i < 600 && gReplayRecorder.recording == 0; ++i) RunFramePass();
        return FinishRecording(recipe.frames);
    }
    // With afterABout the game state, images and sounds stay as the last recording left them.
    if (!recipe.afterABout) {
        FakeKitReset();
        FakeSetRecording(false);
        ResetGameState();
        LoadImages();
        LoadSounds();
    }
    const bool training = recipe.route == ReplayRoute::TRAINING;
    gP1.charId = recipe.p1Char;
    gP2.charId = recipe.p2Char;
    gP1.selectedControlType = gP1.controlType = training ? CONTROL_KEYBOARD : CONTROL_CPU;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    // The pass that leaves a finished selection (or the arcade's versus
    // screen) starts the bout and the recording.
    gTrainingMode = training ? 1 : 0;
    if (recipe.route == ReplayRoute::ARCADE) {
        gArcadeMode = 1;
        gArcadeDifficulty = 2;
        // The boss is fought on its own arcade stage, and any other opponent on stage 2.
        gArcadeStage = recipe.p2Char == CHAR_BOSS ? ARCADE_BOSS_STAGE : 2;
        gScene = SCENE_ARCADE_VS;
    } else {
        gArcadeMode = 0;
        gStageCursor = recipe.stageKind;
        gScene = SCENE_SELECT;
        gSelectStep = SELECT_DONE;
    }
    // The scene is left mid fade-out, so the single pass below leaves it and starts the bout and
    // the recording.
    gFadeAlpha = 240;
    gFadingOut = 1;
    gReplayRecorder.on = 1;
    RunFramePass();
    return FinishRecording(recipe.frames);
}

std::vector<unsigned char> RecordSmallReplay(int frames, int p1Char, int p2Char, int stageKind) {
    ReplayRecipe recipe;
    recipe.frames = frames;
    recipe.p1Char = p1Char;
    recipe.p2Char = p2Char;
    recipe.stageKind = stageKind;
    return RecordReplay(recipe);
}
