// Start-up and resident memory, each measured on a fresh process: the
// benchmark starts this same program again as a child, which runs the
// game's own start (the entry point's steps, then its frame passes) and
// reports through a pipe when it reaches each point. The child is linked
// like the game (the game and the SDL kit), so the time from launch counts
// loading its shared libraries too.
//
// Run from the build folder, so the pictures and sounds are found:
//   cd build && bench/startup_bench                 the dummy video driver
//   cd build && xvfb-run -a bench/startup_bench     and X11 as well
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bout/battle_state.h"
#include "bench_support.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "services/assets.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"

extern char** environ;

namespace {

// ---- the child --------------------------------------------------------------

long long NowNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// CPU time of the whole process so far, every thread counted.
long long CpuNs() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
}

// Resident set size of this process in KiB, from /proc.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// One frame pass of the game; true when it drew the scene asked for.
bool PassDrew(int scene) {
    const bool drew = gScene == scene;
    ProcessMessage();
    RunFramePass();
    return drew;
}

// The game's start as the entry point runs it, reporting "name wall cpu"
// (nanoseconds) as each point is reached, then the resident memory on the
// title and in bouts on every stage kind and against the boss.
int ChildMain(FILE* report) {
    std::fprintf(report, "main %lld %lld\n", NowNs(), CpuNs());
    ResetGameState();
    ChangeWindowMode(TRUE);
    SetMainWindowText(GAME_TITLE);
    SetOutApplicationLogValidFlag(FALSE);
    SetWindowIconID(1);
    if (DxLib_Init() == -1) return 1;
    while (!PassDrew(SCENE_OPENING)) {
    }
    std::fprintf(report, "logo %lld %lld\n", NowNs(), CpuNs());
    // The logo skipped at once, the frames unpaced: the title shows as soon
    // as its pictures are decoded.
    SetWaitVSyncFlag(FALSE);
    gFadingOut = 1;
    while (!PassDrew(SCENE_TITLE)) {
    }
    std::fprintf(report, "title %lld %lld\n", NowNs(), CpuNs());
    WaitHandleASyncLoadAll();
    std::fprintf(report, "loaded %lld %lld\n", NowNs(), CpuNs());
    for (int i = 0; i < 60; ++i) PassDrew(SCENE_TITLE);
    std::fprintf(report, "rss-title %ld 0\n", ResidentKiB());
    // A bout on each stage kind, each with other fighters, then the boss.
    for (int kind = 0; kind <= STAGE_RANDOM_PANELS + 1; ++kind) {
        const long long start = NowNs(), startCpu = CpuNs();
        if (kind <= STAGE_RANDOM_PANELS) {
            StartBenchBout(kind * 2 % PLAYABLE_CHARACTERS, (kind * 2 + 5) % PLAYABLE_CHARACTERS, kind);
        } else {
            StartBenchBossBout(3);
        }
        std::fprintf(report, "prepare %lld %lld\n", NowNs() - start, CpuNs() - startCpu);
        for (int frame = 0; frame < 300; ++frame) PassDrew(SCENE_BATTLE);
        std::fprintf(report, "rss-bout %ld 0\n", ResidentKiB());
    }
    std::fprintf(report, "software %d 0\n", std::strcmp(KitSdlRendererName(), "software") == 0 ? 1 : 0);
    DxLib_End();
    return 0;
}

// ---- the parent -------------------------------------------------------------

struct Point {
    std::string name;
    long long value = 0, cpu = 0;
};

// Starts the child under the video driver; its reports in order, and the
// launch time. Empty when it failed.
std::vector<Point> RunChild(const char* driver, long long* launched) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(std::string("SDL_VIDEODRIVER=") + driver);
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char child[] = "--child";
    std::vector<char> fdArg(fd.begin(), fd.end());
    fdArg.push_back('\0');
    char* argv[] = {self, child, fdArg.data(), nullptr};
    pid_t pid = 0;
    *launched = NowNs();
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return {};
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    std::vector<Point> points;
    char name[64];
    long long value = 0, cpu = 0;
    while (std::fscanf(in, "%63s %lld %lld", name, &value, &cpu) == 3) points.push_back(Point{name, value, cpu});
    fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return points;
}

const Point* Find(const std::vector<Point>& points, const char* name) {
    for (const Point& p : points)
        if (p.name == name) return &p;
    return nullptr;
}

const char* DriverOf(const benchmark::State& state) { return state.range(0) == 0 ? "dummy" : "x11"; }

bool DriverMissing(benchmark::State& state) {
    if (state.range(0) == 1 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under xvfb-run for the X11 figures");
        return true;
    }
    return false;
}

// Launch to the first frame of the opening logo (the time column, wall
// time), and to the title shown with the logo skipped at once; CPU time of
// the whole process at the logo.
void BM_StartUp(benchmark::State& state) {
    if (DriverMissing(state)) return;
    double mainMs = 0, logoCpuMs = 0, titleMs = 0, loadedMs = 0, loadedCpuMs = 0;
    for (auto _ : state) {
        long long launched = 0;
        const std::vector<Point> points = RunChild(DriverOf(state), &launched);
        const Point* main = Find(points, "main");
        const Point* logo = Find(points, "logo");
        const Point* title = Find(points, "title");
        const Point* loaded = Find(points, "loaded");
        if (!main || !logo || !title || !loaded) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(static_cast<double>(logo->value - launched) / 1e9);
        mainMs += static_cast<double>(main->value - launched) / 1e6;
        logoCpuMs += static_cast<double>(logo->cpu) / 1e6;
        titleMs += static_cast<double>(title->value - launched) / 1e6;
        loadedMs += static_cast<double>(loaded->value - launched) / 1e6;
        loadedCpuMs += static_cast<double>(loaded->cpu) / 1e6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["to_main_ms"] = mainMs / n;
    state.counters["logo_cpu_ms"] = logoCpuMs / n;
    state.counters["title_ms"] = titleMs / n;
    state.counters["all_loaded_ms"] = loadedMs / n;
    state.counters["all_loaded_cpu_ms"] = loadedCpuMs / n;
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory on the title once everything before a bout is decoded,
// and in bouts on every stage kind and against the boss (the largest); and
// the longest wait for a bout's own pictures as it starts.
void BM_ResidentMemory(benchmark::State& state) {
    if (DriverMissing(state)) return;
    double title = 0, bout = 0, prepare = 0, prepareCpu = 0;
    for (auto _ : state) {
        long long launched = 0;
        const std::vector<Point> points = RunChild(DriverOf(state), &launched);
        const Point* onTitle = Find(points, "rss-title");
        if (!onTitle) {
            state.SkipWithError("the game did not start");
            return;
        }
        title = static_cast<double>(onTitle->value) / 1024.0;
        for (const Point& p : points) {
            if (p.name == "rss-bout") bout = std::max(bout, static_cast<double>(p.value) / 1024.0);
            if (p.name == "prepare") prepare = std::max(prepare, static_cast<double>(p.value) / 1e6);
            if (p.name == "prepare") prepareCpu = std::max(prepareCpu, static_cast<double>(p.cpu) / 1e6);
        }
        const Point* software = Find(points, "software");
        state.SetLabel(software && software->value == 1 ? "software renderer" : "accelerated renderer");
    }
    state.counters["title_MiB"] = title;
    state.counters["bout_MiB"] = bout;
    state.counters["bout_start_ms"] = prepare;
    state.counters["bout_start_cpu_ms"] = prepareCpu;
}
BENCHMARK(BM_ResidentMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        FILE* report = fdopen(std::atoi(argv[2]), "w");
        if (!report) return 1;
        setvbuf(report, nullptr, _IOLBF, 0);
        const int result = ChildMain(report);
        std::fclose(report);
        return result;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
