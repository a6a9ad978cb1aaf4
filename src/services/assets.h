// Every picture and sound of the game (the catalogue) and the loading scene
// that loads them.
#pragma once

#include "services/asset_catalogue.h"

// The loading scene's state and what the loading rule has kept since;
// default-constructed it is the program start.
struct LoadingScreen {
    int frame = 0;                // frames of the loading scene
    int imageRows = IMAGE_COUNT;  // catalogue rows of pictures still kept: all, until one fails
    int soundRows = SOUND_COUNT;  // the same for sounds
    int watching = 0;             // 1 = pictures may still fail in the background: look each frame

    bool operator==(const LoadingScreen&) const = default;
};
extern LoadingScreen gLoading;

inline constexpr int& gLoadFrame = gLoading.frame;

// Load the catalogue in order; 0, or -1 at the first failure, which stops the
// rest of that kind (the later handles stay 0).
int LoadImages();
int LoadSounds();

// Every frame: a picture whose file fails after the loading scene (decoded in
// the background, or only when a bout needs it) fails as the loading rule
// says, as if it had failed in frame 1: its handles hold -1 and every picture
// after it in the catalogue is let go, its handles 0. It looks only while
// the kit is decoding, and once more after.
void FollowBackgroundLoading();
// The same look, at once (after a bout's pictures were decoded).
void ApplyLoadingRule();

// The pictures drawn only in a bout (the fighters' sprite sheets, the boss's
// body and the stage backgrounds) let go of their pixels until a bout needs
// them (battle/bout_pictures).
void RestBoutPictures();
// Keeps a picture's pixels in memory, or lets them go; 0 and -1 handles are
// left alone.
void KeepPicture(int handle, bool keep);
