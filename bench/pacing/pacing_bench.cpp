// The frame clock in a real window: bouts between two computers, paced at 60
// frames a second as the game runs them, for a number of seconds. Reports
// the process's CPU time per presented frame (getrusage: every thread, the
// kit's decoding thread and SDL's included) and the intervals between
// presented frames (taken as each frame is handed to ScreenFlip, which
// presents it at once and then waits for the next tick).
//
// Run from the build folder under an X server, with the renderer the game
// picks there (software without a GPU):
//   cd build && ../tests/with_xvfb.sh 640x480x24 bench/pacing_bench [SECONDS]
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/main_loop.h"
#include "bench_support.h"
#include "bout/battle_state.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "screens/scene_machine.h"

namespace {

double NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double CpuMs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void Report(const char* what, const std::vector<double>& intervals) {
    const auto even = std::count_if(intervals.begin(), intervals.end(),
                                    [](double v) { return v >= 16.667 - 1 && v <= 16.667 + 1; });
    std::printf("%s: median %.3f ms, 1st percentile %.3f ms, 99th percentile %.3f ms, longest %.3f ms; "
                "within 16.7 +- 1 ms: %.2f %%\n",
                what, Percentile(intervals, 50), Percentile(intervals, 1), Percentile(intervals, 99),
                Percentile(intervals, 100), 100.0 * static_cast<double>(even) / static_cast<double>(intervals.size()));
}

// The next bout of the round: other fighters and another stage each time.
void NextBout(int bout) {
    StartBenchBout(bout * 3 % PLAYABLE_CHARACTERS, (bout * 5 + 7) % PLAYABLE_CHARACTERS, bout % 7);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!StartBenchKit()) return 1;
    SetWaitVSyncFlag(TRUE);  // paced, as the game runs
    int bout = 0;
    NextBout(bout);
    // A second to settle (the first bout's pictures, the window's first frames).
    for (int i = 0; i < 60 && ProcessMessage() == 0; ++i) RunFramePass();

    std::vector<double> intervals;
    intervals.reserve(static_cast<std::size_t>(seconds * 70));
    const double startMs = NowMs(), startCpu = CpuMs();
    double last = startMs, lastTick = startMs;
    std::vector<double> ticks;  // between the ends of the waits: the clock alone
    ticks.reserve(intervals.capacity());
    int frames = 0;
    while (NowMs() - startMs < seconds * 1000 && ProcessMessage() == 0) {
        if (gScene != SCENE_BATTLE) NextBout(++bout);
        // The frame's work (the recorder is off: nothing to record), then
        // ScreenFlip: present, and wait for the next tick.
        RunFramePassUnflipped();
        const double now = NowMs();
        intervals.push_back(now - last);
        last = now;
        ScreenFlip();
        const double woke = NowMs();
        ticks.push_back(woke - lastTick);
        lastTick = woke;
        ++frames;
    }
    const double wallMs = NowMs() - startMs, cpuMs = CpuMs() - startCpu;
    std::printf("renderer %s, %d frames in %.1f s (%.2f frames/s), %d bouts\n", KitSdlRendererName(), frames,
                wallMs / 1000, frames * 1000.0 / wallMs, bout + 1);
    std::printf("process CPU per presented frame: %.3f ms (%.1f ms over the run)\n", cpuMs / frames, cpuMs);
    Report("presented frames", intervals);
    Report("ticks (ScreenFlip's returns)", ticks);
    DxLib_End();
    return 0;
}
