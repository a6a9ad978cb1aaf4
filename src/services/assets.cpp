#include "services/assets.h"

#include <cstdio>
#include <initializer_list>

#include "kit/kit.h"
#include "services/game_words.h"

LoadingScreen gLoading;

namespace {

int CellsOf(const ImageEntry& e) { return e.cells == 0 ? 1 : e.cells; }

// The one line that sums up the rows the loading rule leaves empty after a
// failed one (the kit has named the failed file and its reason).
void ReportRowsLeftOut(const char* kind, int rowsAfter, const char* failedPath) {
    if (rowsAfter <= 0) return;
    std::fprintf(stderr, "%s: %d %s after %s in the catalogue are not loaded either\n", GAME_TITLE, rowsAfter, kind,
                 failedPath);
}

// A picture row failed after the loading scene: it and the rows after it
// fail as though it had failed in frame 1.
void FailImageRow(int row) {
    const ImageEntry& failed = kImageCatalogue[row];
    for (int i = 0; i < CellsOf(failed); ++i) failed.handles[i] = -1;
    for (int r = row + 1; r < gLoading.imageRows; ++r) {
        const ImageEntry& e = kImageCatalogue[r];
        KeepPicture(e.handles[0], false);
        for (int i = 0; i < CellsOf(e); ++i) e.handles[i] = 0;
    }
    ReportRowsLeftOut("pictures", gLoading.imageRows - row - 1, failed.path);
    gLoading.imageRows = row;
}

}  // namespace

int LoadImages() {
    for (int row = 0; row < IMAGE_COUNT; ++row) {
        const ImageEntry& e = kImageCatalogue[row];
        const int result = e.cells == 0 ? (*e.handles = LoadGraph(e.path, FALSE))
                                        : LoadDivGraph(e.path, e.cells, e.columns, e.rows, e.cellWidth,
                                                       e.cellHeight, e.handles, FALSE);
        if (result == -1) {
            gLoading.imageRows = row;
            ReportRowsLeftOut("pictures", IMAGE_COUNT - row - 1, e.path);
            return -1;
        }
    }
    return 0;
}

int LoadSounds() {
    for (int row = 0; row < SOUND_COUNT; ++row) {
        const SoundEntry& e = kSoundCatalogue[row];
        *e.handle = LoadSoundMem(e.path, 3, -1);
        if (*e.handle == -1) {
            gLoading.soundRows = row;
            ReportRowsLeftOut("sounds", SOUND_COUNT - row - 1, e.path);
            return -1;
        }
    }
    return 0;
}

void FollowBackgroundLoading() {
    if (gLoading.watching == 0) return;
    // Once nothing is left to decode, this is the last look.
    if (GetASyncLoadNum() == 0) gLoading.watching = 0;
    ApplyLoadingRule();
}

void ApplyLoadingRule() {
    for (int row = 0; row < gLoading.imageRows; ++row) {
        if (CheckHandleASyncLoad(kImageCatalogue[row].handles[0]) == -1) {
            FailImageRow(row);
            return;
        }
    }
}

void KeepPicture(int handle, bool keep) {
    if (handle > 0) SetGraphResident(handle, keep ? TRUE : FALSE);
}

void RestBoutPictures() {
    for (const int* sheet : gImgCharSheet1) KeepPicture(sheet[0], false);
    for (const int* sheet : gImgCharSheet2) KeepPicture(sheet[0], false);
    for (int handle : {gImgBossSprite[0], gImgStageNormal1, gImgStageNormal2, gImgStageFire[0], gImgStageWater[0],
                       gImgStageIron1, gImgStageIron2, gImgStageLight, gImgStageDark}) {
        KeepPicture(handle, false);
    }
}
