// From program start to the first frame of the opening logo: the kit starts,
// the loading scene loads all 152 pictures and 38 sounds, and the opening
// draws its logo. Also reports the resident memory once everything is
// loaded. Run from the build folder so the files are found.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "shell/assets.h"
#include "shell/main_loop.h"
#include "shell/shell.h"

namespace {

// Resident set size of this process in KiB, from /proc.
double ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
    return 0.0;
}

void BM_StartToOpeningLogo(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double residentKiB = 0.0;
    for (auto _ : state) {
        if (DxLib_Init() == -1) {
            state.SkipWithError("the kit could not start");
            return;
        }
        SetWaitVSyncFlag(FALSE);
        gScene = SCENE_LOADING;
        gLoadFrame = 0;
        gFadeAlpha = 255;
        while (gScene != SCENE_OPENING) RunFramePass();
        RunFramePass();  // the first frame of the logo
        residentKiB = ResidentKiB();
        state.PauseTiming();
        DxLib_End();
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = residentKiB / 1024.0;
}
BENCHMARK(BM_StartToOpeningLogo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
