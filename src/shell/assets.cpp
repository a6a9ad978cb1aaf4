/*
 * The loading scene draws its message and loads every picture, then every sound, in frame 1. It
 * hands over to the opening logo in frame 2.
 */
#include "shell/assets.h"

#include "kit/kit.h"
#include "shell/shell.h"

LoadingScreen gLoading;

void RunLoadingScene() {
    SetFontSize(15);
    DrawString(0, 0, "起動中...", ColorWhite, 0);
    gLoadFrame += 1;
    if (gLoadFrame == 1) {
        LoadImages();
        LoadSounds();  // whatever the pictures gave
    }
    if (gLoadFrame >= 2) {
        // No fade-out: the fade-in from program start carries on over the logo.
        gOpeningTimer = OPENING_FRAMES;
        gScene = SCENE_OPENING;
    }
}

int LoadImages() {
    for (const ImageEntry& e : kImageCatalogue) {
        if (e.cells == 0) {
            *e.handles = LoadGraph(e.path, FALSE);
            // A failed whole picture stops the loop; its handle holds -1 and the later handles
            // stay as they were.
            if (*e.handles == -1) return -1;
        } else if (LoadDivGraph(e.path, e.cells, e.columns, e.rows, e.cellWidth, e.cellHeight, e.handles,
                                FALSE) == -1) {
            return -1;
        }
    }
    return 0;
}

int LoadSounds() {
    for (const SoundEntry& e : kSoundCatalogue) {
        *e.handle = LoadSoundMem(e.path, 3, -1);
        if (*e.handle == -1) return -1;
    }
    return 0;
}
