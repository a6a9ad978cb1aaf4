#include "app/main_loop.h"

#include <algorithm>

#include "app/command_line.h"
#include "app/online.h"
#include "app/replay.h"
#include "app/replay_files.h"
#include "app/settings.h"
#include "bout/battle_state.h"
#include "bout/buttons.h"
#include "bout_view/bout_view.h"
#include "kit/kit.h"
#include "screens/arcade_vs.h"
#include "screens/battle_scene.h"
#include "screens/loading.h"
#include "screens/network_menu.h"
#include "screens/online_state.h"
#include "screens/opening.h"
#include "screens/result.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "screens/title.h"
#include "screens/training.h"
#include "services/assets.h"
#include "services/input.h"
#include "services/screen_boxes.h"
#include "services/title_menu.h"

namespace {

void RunScene() {
    switch (gScene) {
        case SCENE_LOADING: RunLoadingScene(); break;
        case SCENE_TITLE: RunTitleScreen(); break;
        case SCENE_SELECT: RunSelectScreen(); break;
        case SCENE_BATTLE:
            if (gOnline.active) OnlineBattleScene();
            else BattleScene();
            break;
        case SCENE_RESULT: RunResultScreen(); break;
        case SCENE_ARCADE_VS: RunArcadeVersus(); break;
        case SCENE_HOWTO: RunHowToPlay(); break;
        case SCENE_OPENING: RunOpening(); break;
        case SCENE_NETWORK: RunNetworkMenu(); break;
        case SCENE_TRAINING: TrainingScene(); break;
        default: break;
    }
}

// White when entering or leaving a bout normally, black otherwise.
unsigned int FadeBoxColor() {
    const bool white = (gScene == SCENE_SELECT && gSelectStep == SELECT_DONE && gArcadeMode == 0) ||
                       (IsBoutScene(gScene) && BoutFadeColor() == ColorWhite) ||
                       (gScene == SCENE_RESULT && gMenuCursor == 0 && gArcadeMode == 0) ||
                       gScene == SCENE_ARCADE_VS;
    return white ? ColorWhite : ColorBlack;
}

// Each scene starts its own music; whatever does not belong here stops.
void StopForeignMusic() {
    if (gScene != SCENE_SELECT) StopSoundMem(gBgmCharacterSelect);
    // A training session's knock-out does not end it, nor its music.
    if (!IsBoutScene(gScene) || (gBattlePhase == PHASE_END && gBout.training == 0)) StopSoundMem(gBgmMain);
    if (gScene != SCENE_ARCADE_VS) {
        StopSoundMem(gBgmArcade);
        StopSoundMem(gBgmBossArcade);
    }
    if (gScene != SCENE_RESULT || gArcadeWarning == 1) StopSoundMem(gBgmResult);
}

void ReturnToTitle() {
    gP1.controlType = gP1.selectedControlType = CONTROL_KEYBOARD;
    gP2.controlType = gP2.selectedControlType = CONTROL_KEYBOARD;
    EnterOpening();
}

// Versus play: the stage menu's choice becomes the panel kind and background.
void SetFieldFromStageChoice() {
    if (gStageCursor == STAGE_RANDOM_PANELS) {
        gStageKind = STAGE_RANDOM_PANELS;
        gBackgroundKind = GetRand(5);
    } else if (gStageCursor == STAGE_RANDOM) {
        gStageKind = gBackgroundKind = GetRand(5);
    } else {
        gStageKind = gBackgroundKind = gStageCursor;
    }
}

void BoutToResult() {
    gP1.selectedControlType = gP1.controlType;
    gP2.selectedControlType = gP2.controlType;
    gPhaseTimer = 0;
    EnterResultScreen();
}

// The next opponent: one not met yet in this run, the boss at the last stage.
void NextArcadeStage() {
    gArcadeStage += 1;
    if (gArcadeStage >= ARCADE_BOSS_STAGE) {
        gP2.charId = CHAR_BOSS;
    } else {
        int r = GetRand(PLAYABLE_CHARACTERS - 1);
        for (int i = 0; i <= gArcadeStage - 2; ++i) {
            if (gArcadeOpponents[i] == r) {
                r = GetRand(PLAYABLE_CHARACTERS - 1);
                i = -1;  // compare the new draw from the start
            }
        }
        gP2.charId = r;
    }
    EndBossWarning();
    EnterArcadeVersus();
}

void LeaveResult() {
    if (gOnline.active) {
        OnlineResultChosen(gMenuCursor);
        if (gOnline.leavingToTitle) ReturnToTitle();
        return;
    }
    if (gMenuCursor == 0) {
        if (gArcadeMode == 1 && gP1.won == 1 && gP2.won == 0) {
            NextArcadeStage();
            return;
        }
        // Rematch on the same field; the "変" stage draws a new background.
        if (gStageCursor == STAGE_RANDOM_PANELS) {
            gStageKind = STAGE_RANDOM_PANELS;
            gBackgroundKind = GetRand(5);
        }
        StartBattleScene();
    } else if (gMenuCursor == 1) {
        EnterSelectScreen();
    } else {
        ReturnToTitle();
    }
}

void LeaveArcadeVersus() {
    if (gP2.charId == CHAR_BOSS) {
        gP2.isBoss = 1;
        gP2.bossForm = 0;
        gStageKind = gBackgroundKind = 0;
    } else {
        gStageKind = gBackgroundKind = GetRand(5);
    }
    StartBattleScene();
}

// The title menu's entry under the cursor: a selection for one of the
// modes, the how-to pages, or online play's menu.
void LeaveTitle() {
    const int choice = TitleChoiceUnderCursor();
    if (choice == TITLE_HOW_TO) {
        EnterHowToPlay();
        return;
    }
    gArcadeMode = choice == TITLE_ARCADE ? 1 : 0;
    gTrainingMode = choice == TITLE_TRAINING ? 1 : 0;
    if (choice == TITLE_NETWORK) EnterNetworkMenu();
    else EnterSelectScreen();
}

// The scene change of a finished fade-out, by the scene being left.
void PerformTransition() {
    // The player left an online session: whatever showed, the title is next.
    if (gOnline.leavingToTitle) {
        gOnline.leavingToTitle = 0;
        ReturnToTitle();
        return;
    }
    switch (gScene) {
        case SCENE_OPENING: EnterTitleScreen(); break;
        case SCENE_TITLE: LeaveTitle(); break;
        case SCENE_NETWORK: ReturnToTitle(); break;
        case SCENE_HOWTO: EnterOpening(); break;
        case SCENE_SELECT:
            if (gSelectStep == SELECT_P1_CONTROL) {
                ReturnToTitle();
            } else if (gSelectStep == SELECT_DONE && gArcadeMode == 1) {
                gArcadeStage = 1;
                gP2.charId = GetRand(PLAYABLE_CHARACTERS - 1);
                EnterArcadeVersus();
            } else if (gSelectStep == SELECT_DONE && gOnline.active) {
                SetFieldFromStageChoice();
                OnlineHostStartsBout(gStageKind, gBackgroundKind);
            } else if (gSelectStep == SELECT_DONE) {
                SetFieldFromStageChoice();
                if (gTrainingMode == 1) StartTrainingScene();
                else StartBattleScene();
            }
            break;
        case SCENE_BATTLE:
            // The menus draw on from where the bout's numbers ended, as though
            // one generator had served both.
            SetRandState(gBout.randState);
            if (gMenuCursor == 1) EnterSelectScreen();
            else if (gMenuCursor == 2) ReturnToTitle();
            else if (gBattlePhase == PHASE_END) BoutToResult();
            break;
        case SCENE_TRAINING:
            SetRandState(gBout.randState);
            if (gTraining.exitTo == TRAINING_TO_TITLE) ReturnToTitle();
            else EnterSelectScreen();
            break;
        case SCENE_RESULT: LeaveResult(); break;
        case SCENE_ARCADE_VS: LeaveArcadeVersus(); break;
        default: break;  // the loading scene switches by itself
    }
}

}  // namespace

void ResetGameState() {
    gSceneMachine = SceneMachine();
    gLoading = LoadingScreen();
    gMenuPad = MenuPad();
    gBout = Bout();
    gTitle = TitleScreen();
    gSelect = SelectScreen();
    gArcadeVersus = ArcadeVersusScreen();
    gResult = ResultScreen();
    gHowTo = HowToScreen();
    gBoutView = BoutView();
    gBattleScreen = BattleScreen();
    gOnline = OnlineState();
    gNetworkMenu = NetworkMenu();
    gTraining = TrainingScreen();
    ClearBoutEvents(0);
    ResetReplayRecorder();
}

bool OpenGameWindow() {
    ResetGameState();
    ChangeWindowMode(TRUE);
    SetMainWindowText(GAME_TITLE);
    SetOutApplicationLogValidFlag(FALSE);
    SetWindowIconID(1);
    ApplySettings();  // the player's window, volumes, keys and data folder over the defaults above
    return DxLib_Init() != -1;
}

void RequestTrainingAtStart(int fighter, int dummy, int stageChoice) {
    gP1.charId = fighter;
    gP2.charId = dummy;
    gP1.controlType = gP1.selectedControlType = CONTROL_KEYBOARD;
    gStageCursor = stageChoice;
    gArcadeMode = 0;
    gTrainingMode = 1;
    gSceneMachine.directTraining = 1;
}

int GameMain() {
    if (!OpenGameWindow()) return -1;
    // The fighters and the stage not chosen ahead are the first ones.
    if (gCommandLine.training == 1)
        RequestTrainingAtStart(std::max(gCommandLine.fighter, 0), std::max(gCommandLine.dummy, 0),
                               std::max(gCommandLine.stage, 0));
    gReplayRecorder.on = 1;
    const OnlineOptions online = OnlineOptionsFromCommandLine();
    if (online.host || !online.address.empty()) RequestOnline(online);
    while (ProcessMessage() == 0 && !OnlineWantsExit()) {
        UpdateSettingKeys();
        OnlineFrameStart();
        RunFramePass();
        OnlineFrameEnd();
        KeepFinishedReplay();
    }
    // Closing the window in a bout keeps the bout so far, and tells the other player.
    CloseOnline();
    EndReplayRecording(REPLAY_CUT_SHORT, "");
    KeepFinishedReplay();
    DxLib_End();
    return 0;
}

void RunFramePass() {
    RunFramePassUnflipped();
    ScreenFlip();
}

void RunFramePassUnflipped() {
    FollowBackgroundLoading();
    ClearDrawScreen(nullptr);
    const int sceneBefore = gScene;
    RunScene();
    // The bout's step is recorded before a transition can touch the bout.
    // (Online, the bout's confirmed frames are recorded as they come.)
    if (IsBoutScene(sceneBefore) && gBattleScreen.stepped == 1 && !gOnline.active) RecordBattleFrame();
    // --training: once loaded, straight into the session.
    if (sceneBefore == SCENE_LOADING && gScene != SCENE_LOADING && gSceneMachine.directTraining == 1) {
        gSceneMachine.directTraining = 0;
        SetFieldFromStageChoice();
        StartTrainingScene();
    }
    UpdateFadeAndTransitions();
    if (!IsBoutScene(sceneBefore) && IsBoutScene(gScene) && !gOnline.active) BeginReplayRecording();
    // Buttons are not read during a fade, so nothing can be asked twice; a
    // bout takes its bits in its next step, which ignores them under a fade.
    if (IsBoutScene(gScene)) {
        if (!gOnline.active) ReadBoutSides();
    } else if (gFadeAlpha <= 0) {
        if (gOnline.active) {
            ReadOnlineButtons();
        } else {
            UpdateButtons(&gP1);
            UpdateButtons(&gP2);
        }
    }
    DrawScreenBox(gFadeAlpha, FadeBoxColor());
    StopForeignMusic();
}

void UpdateFadeAndTransitions() {
    // In the battle the bout keeps its own fade, which its step has moved:
    // the scene machine follows it.
    if (IsBoutScene(gScene)) {
        gFadeAlpha = gBout.fade;
        gFadingOut = gOnline.active ? (OnlineBoutOver() ? 1 : 0) : gBout.leaving;
    } else {
        if (gFadingOut == 1) {
            gFadeAlpha = gFadeAlpha + FADE_STEP > 255 ? 255 : gFadeAlpha + FADE_STEP;
        } else {
            gFadeAlpha = gFadeAlpha - FADE_STEP <= 0 ? 0 : gFadeAlpha - FADE_STEP;
        }
    }
    if (gFadingOut == 1 && gFadeAlpha >= 255) {
        gFadingOut = 0;
        ClearButtonState(&gP1);
        ClearButtonState(&gP2);
        PerformTransition();
    }
    if (!IsBoutScene(gScene)) AssignInputSources();
}
