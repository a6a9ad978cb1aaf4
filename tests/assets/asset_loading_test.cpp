// The real kit loading the generated catalogue, under SDL's dummy drivers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kit/kit.h"
#include "screens/loading.h"
#include "services/assets.h"
#include "screens/scene_machine.h"

TEST(GeneratedAssets, TheLoadingSceneFillsEveryHandle) {
    // ctest passes on only the first variable of a discovered test's environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* dir = std::getenv("GAME_ASSET_DIR");
    ASSERT_NE(dir, nullptr);
    std::filesystem::current_path(dir);
    ASSERT_EQ(DxLib_Init(), 0);
    gScene = SCENE_LOADING;
    gLoadFrame = 0;
    RunLoadingScene();
    for (const ImageEntry& e : kImageCatalogue) {
        for (int i = 0; i < (e.cells == 0 ? 1 : e.cells); ++i) {
            int width = 0, height = 0;
            ASSERT_GT(e.handles[i], 0) << e.path << " cell " << i;
            ASSERT_EQ(GetGraphSize(e.handles[i], &width, &height), 0) << e.path;
            EXPECT_EQ(width, e.cellWidth) << e.path;
            EXPECT_EQ(height, e.cellHeight) << e.path;
        }
    }
    for (const SoundEntry& e : kSoundCatalogue) EXPECT_GT(*e.handle, 0) << e.path;
    RunLoadingScene();
    EXPECT_EQ(gScene, SCENE_OPENING);
    DxLib_End();
}
