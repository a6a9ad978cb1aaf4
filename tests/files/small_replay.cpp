#include "small_replay.h"

#include "app/main_loop.h"
#include "app/replay.h"
#include "bout/battle_state.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "services/assets.h"

std::vector<unsigned char> RecordSmallReplay(int frames, int p1Char, int p2Char, int stageKind) {
    FakeKitReset();
    FakeSetRecording(false);
    ResetGameState();
    LoadImages();
    LoadSounds();
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gP1.selectedControlType = gP1.controlType = CONTROL_CPU;
    gP2.selectedControlType = gP2.controlType = CONTROL_CPU;
    // The pass that leaves a finished selection starts the bout and the recording.
    gArcadeMode = 0;
    gStageCursor = stageKind;
    gScene = SCENE_SELECT;
    gSelectStep = SELECT_DONE;
    gFadeAlpha = 240;
    gFadingOut = 1;
    gReplayRecorder.on = 1;
    RunFramePass();
    for (int i = 0; i < frames && gReplayRecorder.recording == 1; ++i) RunFramePass();
    EndReplayRecording(REPLAY_CUT_SHORT, "");
    std::vector<unsigned char> bytes = EncodeReplay(gReplayRecorder.replay);
    ResetReplayRecorder();
    return bytes;
}
