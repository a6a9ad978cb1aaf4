// Every picture and sound of the game (the catalogue) and the loading scene
// that loads them.
#pragma once

#include "shell/asset_catalogue.h"

// The loading scene's state; default-constructed it is the program start.
struct LoadingScreen {
    int frame = 0;  // frames of the loading scene

    bool operator==(const LoadingScreen&) const = default;
};
extern LoadingScreen gLoading;

inline constexpr int& gLoadFrame = gLoading.frame;

// The loading scene: message in frame 1, every load in frame 1, the opening in frame 2.
void RunLoadingScene();
// Load the catalogue in order; 0, or -1 at the first failure, which stops the
// rest of that kind (the later handles stay 0).
int LoadImages();
int LoadSounds();
