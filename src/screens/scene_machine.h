// Scenes, and the fade and mode globals of the scene machine.
#pragma once

#include "services/game_words.h"

enum Scene {
    SCENE_LOADING = 0,    // start-up message and loading of every asset
    SCENE_TITLE = 1,
    SCENE_SELECT = 2,     // control types, characters, stage
    SCENE_BATTLE = 3,
    SCENE_RESULT = 4,
    SCENE_ARCADE_VS = 5,  // arcade next-opponent screen
    SCENE_HOWTO = 6,
    SCENE_OPENING = 7,    // opening logo; every way back to the title passes it
    SCENE_NETWORK = 8,    // online play's menu, and what a session does between its bouts
    SCENE_TRAINING = 9,   // a training session: a bout with a dummy, the training menu and its displays
};
constexpr int SCENE_LAST = SCENE_TRAINING;

// The scenes that step a bout, each frame its own.
inline bool IsBoutScene(int scene) { return scene == SCENE_BATTLE || scene == SCENE_TRAINING; }

constexpr int FADE_STEP = 20;
constexpr int OPENING_FRAMES = 120;
constexpr int ARCADE_BOSS_STAGE = 6;

// The scene machine's state: the scene, its fade, the arcade run, the
// selection's results and the opening logo's time. Default-constructed it is
// the program start.
struct SceneMachine {
    int scene = SCENE_LOADING;     // Scene
    int fadeAlpha = 255;           // fade box opacity 0 (clear) .. 255 (opaque); the first frames fade in from black
    int fadingOut = 0;             // 1 = the scene asked to leave; only the upkeep clears it
    int arcadeMode = 0;            // 1 = arcade run, 0 = versus play or training
    int trainingMode = 0;          // 1 = the selection leads to a training session
    int directTraining = 0;        // 1 = once loaded, straight into a training session with the fighters and stage set (--training)
    int arcadeStage = 0;           // current arcade stage 1..6; 6 is the boss
    int arcadeOpponents[6] = {};   // character met at stage n, at index n - 1
    int stageCursor = 0;           // the stage chosen on the selection screen, 0..7
    int arcadeDifficulty = 2;      // the arcade run's difficulty, 1..3: the computer opponents' pace
    int openingTimer = 0;          // frames left on the opening logo

    bool operator==(const SceneMachine&) const = default;
};
extern SceneMachine gSceneMachine;

inline constexpr int& gScene = gSceneMachine.scene;
inline constexpr int& gFadeAlpha = gSceneMachine.fadeAlpha;
inline constexpr int& gFadingOut = gSceneMachine.fadingOut;
inline constexpr int& gArcadeMode = gSceneMachine.arcadeMode;
inline constexpr int& gTrainingMode = gSceneMachine.trainingMode;
inline constexpr int& gArcadeStage = gSceneMachine.arcadeStage;
inline constexpr int (&gArcadeOpponents)[6] = gSceneMachine.arcadeOpponents;
inline constexpr int& gStageCursor = gSceneMachine.stageCursor;
inline constexpr int& gArcadeDifficulty = gSceneMachine.arcadeDifficulty;
inline constexpr int& gOpeningTimer = gSceneMachine.openingTimer;
