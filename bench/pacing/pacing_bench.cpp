// The frame clock in a real window: bouts between two computers, paced at 60
// frames a second as the game runs them, for a number of seconds. Reports
// the process's CPU time per presented frame (getrusage: every thread, the
// kit's decoding thread and SDL's included) and the intervals between
// presented frames (taken as each frame is handed to ScreenFlip, which
// presents it at once and then waits for the next tick).
//
// Run from the build folder under an X server, with the renderer the game
// picks there (software without a GPU):
//   cd build && ../tests/with_xvfb.sh 640x480x24 bench/pacing_bench [SECONDS [STAGE KIND]]
// (10 seconds on each stage kind by default; a stage kind alone when given).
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

// One bout between two computers on the stage kind, as StartBenchBout sets
// it up (other fighters on each kind); a bout that ends is started again.
void StartBout(int stageKind, int round) {
    StartBenchBout((stageKind * 3 + round) % PLAYABLE_CHARACTERS, (stageKind * 5 + 7 + round) % PLAYABLE_CHARACTERS,
                   stageKind);
}

struct Run {
    int frames = 0;
    double cpuMs = 0, wallMs = 0;
    std::vector<double> presented, ticks;
};

// Paced frames of bouts on one stage kind for `seconds`, after a second to
// settle (the bout's pictures, the window's first frames).
void PlayStage(int stageKind, double seconds, Run& run) {
    int round = 0;
    StartBout(stageKind, round);
    for (int i = 0; i < 60 && ProcessMessage() == 0; ++i) RunFramePass();
    const double startMs = NowMs(), startCpu = CpuMs();
    double last = startMs, lastTick = startMs;
    while (NowMs() - startMs < seconds * 1000 && ProcessMessage() == 0) {
        if (gScene != SCENE_BATTLE) StartBout(stageKind, ++round);
        // The frame's work (the recorder is off: nothing to record), then
        // ScreenFlip: present, and wait for the next tick.
        RunFramePassUnflipped();
        const double now = NowMs();
        run.presented.push_back(now - last);
        last = now;
        ScreenFlip();
        const double woke = NowMs();
        run.ticks.push_back(woke - lastTick);
        lastTick = woke;
        ++run.frames;
    }
    run.wallMs += NowMs() - startMs;
    run.cpuMs += CpuMs() - startCpu;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;  // on each stage kind
    const int only = argc > 2 ? std::atoi(argv[2]) : -1;           // one stage kind alone
    setenv("SDL_VIDEODRIVER", "x11", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!StartBenchKit()) return 1;
    SetWaitVSyncFlag(TRUE);  // paced, as the game runs
    Run all;
    std::printf("renderer %s, %.0f s of bouts between two computers on each stage kind\n", KitSdlRendererName(),
                seconds);
    for (int stageKind = 0; stageKind <= STAGE_RANDOM_PANELS; ++stageKind) {
        if (only >= 0 && stageKind != only) continue;
        Run run;
        PlayStage(stageKind, seconds, run);
        std::printf("stage %d: %.3f ms of process CPU per presented frame, %.2f frames/s; presented frames: "
                    "99th percentile %.3f ms\n",
                    stageKind, run.cpuMs / run.frames, run.frames * 1000.0 / run.wallMs,
                    Percentile(run.presented, 99));
        all.frames += run.frames;
        all.cpuMs += run.cpuMs;
        all.wallMs += run.wallMs;
        all.presented.insert(all.presented.end(), run.presented.begin(), run.presented.end());
        all.ticks.insert(all.ticks.end(), run.ticks.begin(), run.ticks.end());
    }
    std::printf("all: %d frames in %.1f s (%.2f frames/s); process CPU per presented frame: %.3f ms\n", all.frames,
                all.wallMs / 1000, all.frames * 1000.0 / all.wallMs, all.cpuMs / all.frames);
    Report("presented frames", all.presented);
    Report("ticks (ScreenFlip's returns)", all.ticks);
    DxLib_End();
    return 0;
}
