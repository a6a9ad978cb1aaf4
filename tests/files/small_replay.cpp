#include "small_replay.h"

#include "app/main_loop.h"
#include "app/replay.h"
#include "bout/battle_state.h"
#include "bout/setup.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "services/assets.h"
#include "services/input.h"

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
    gStageKind = gBackgroundKind = stageKind;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
    gScene = SCENE_BATTLE;
    gFadeAlpha = 255;
    gFadingOut = 0;
    AssignInputSources();
    gReplayRecorder.on = 1;
    BeginReplayRecording();
    for (int i = 0; i < frames && gReplayRecorder.recording == 1; ++i) RunFramePass();
    EndReplayRecording(REPLAY_CUT_SHORT, "");
    std::vector<unsigned char> bytes = EncodeReplay(gReplayRecorder.replay);
    ResetReplayRecorder();
    return bytes;
}
