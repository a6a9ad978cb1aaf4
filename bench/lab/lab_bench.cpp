// Lab bouts per second: a fixed plan of bouts between two computers, played
// by the lab's worker processes one and two at a time (wall time: the work
// happens in the workers). Run from anywhere: the lab loads no picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lab.h"

namespace {

void BM_LabBouts(benchmark::State& state) {
    LabSettings settings;
    settings.fighters = {0, 3, 6, 9, 12, 13};  // six fighters of differing pace, 圧縮 among them
    settings.stages = {0, 6};
    settings.bouts = 1;
    settings.jobs = static_cast<int>(state.range(0));
    settings.out = (std::filesystem::temp_directory_path() / ("galvein-lab-bench-" + std::to_string(getpid()))).string();
    const std::vector<LabPairing> plan = PlanPairings(settings);
    long long bouts = 0, fightFrames = 0;
    for (auto _ : state) {
        const LabRun run = RunLab(settings, plan, false);
        bouts += static_cast<long long>(run.results.size());
        for (const LabBoutResult& r : run.results) fightFrames += r.fightFrames;
    }
    state.counters["bouts/s"] = benchmark::Counter(static_cast<double>(bouts), benchmark::Counter::kIsRate);
    state.counters["fight_frames/bout"] = bouts > 0 ? static_cast<double>(fightFrames) / bouts : 0;
    std::filesystem::remove_all(settings.out);
}
BENCHMARK(BM_LabBouts)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
