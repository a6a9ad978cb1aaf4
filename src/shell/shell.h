// Scenes, the fade and mode globals of the scene machine, and the colours
// every screen draws with.
#pragma once

enum Scene {
    SCENE_LOADING = 0,    // start-up message and loading of every asset
    SCENE_TITLE = 1,
    SCENE_SELECT = 2,     // control types, characters, stage
    SCENE_BATTLE = 3,
    SCENE_RESULT = 4,
    SCENE_ARCADE_VS = 5,  // arcade next-opponent screen
    SCENE_HOWTO = 6,
    SCENE_OPENING = 7,    // opening logo; every way back to the title passes it
};

constexpr int FADE_STEP = 20;
constexpr int OPENING_FRAMES = 120;
constexpr int ARCADE_BOSS_STAGE = 6;

extern int gScene;               // Scene
extern int gFadeAlpha;           // fade box opacity 0 (clear) .. 255 (opaque)
extern int gFadingOut;           // 1 = the scene asked to leave; only the upkeep clears it
extern int gArcadeMode;          // 1 = arcade run, 0 = versus play
extern int gArcadeStage;         // current arcade stage 1..6; 6 is the boss
extern int gArcadeOpponents[6];  // character met at stage n, at index n - 1
extern int gOpeningTimer;        // frames left on the opening logo

extern const unsigned int ColorWhite;
extern const unsigned int ColorBlack;
extern const unsigned int ColorRed;
extern const unsigned int ColorBlue;
extern const unsigned int ColorYellow;
