// A frame pass of the shell on the SDL software renderer at 640 x 480 under
// the dummy video driver: clear, dispatch (the title screen), fade box,
// buttons and present. Run from the build folder so the pictures load.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "screens/title.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"

namespace {

void BM_ShellFramePass(benchmark::State& state) {
    if (!StartBenchKit()) {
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
