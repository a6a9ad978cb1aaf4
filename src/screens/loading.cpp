#include "screens/loading.h"

#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "services/assets.h"

void RunLoadingScene() {
    SetFontSize(15);
    DrawString(0, 0, "起動中...", ColorWhite, 0);
    gLoadFrame += 1;
    if (gLoadFrame == 1) {
        // Each picture is checked now and decoded on the kit's own thread
        // while the opening runs, in catalogue order: the logo comes second.
        SetUseASyncLoadFlag(TRUE);
        LoadImages();
        LoadSounds();  // whatever the pictures gave
        RestBoutPictures();
        gLoading.watching = 1;
    }
    if (gLoadFrame >= 2) {
        // No fade-out: the fade-in from program start carries on over the logo.
        gOpeningTimer = OPENING_FRAMES;
        gScene = SCENE_OPENING;
    }
}
