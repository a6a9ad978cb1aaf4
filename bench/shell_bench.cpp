// A frame pass of the shell on the SDL software renderer at 640 x 480 under
// the dummy video driver: clear, dispatch (the title screen), fade box,
// buttons and present. Run from the build folder so the pictures load.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kit/kit.h"
#include "screens/title.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "shell/shell.h"

namespace {

bool StartKit() {
    static bool started = false;  // one window for every benchmark of the run
    if (started) return true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (DxLib_Init() == -1) return false;
    SetWaitVSyncFlag(FALSE);  // measure the work, not the 60 Hz pacing
    LoadImages();
    LoadSounds();
    started = true;
    return true;
}

void BM_ShellFramePass(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    gScene = SCENE_TITLE;
    gFadeAlpha = 0;
    gFadingOut = 0;
    gTitleMenuOpen = 1;
    gTitleMenuAlpha = 255;
    for (auto _ : state) RunFramePass();
}
BENCHMARK(BM_ShellFramePass)->Unit(benchmark::kMicrosecond);

}  // namespace
