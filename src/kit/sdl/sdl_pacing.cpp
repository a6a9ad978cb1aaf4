// The frame clock behind ScreenFlip: a tick every 1/60 s on the monotonic
// clock, whatever the display's refresh rate. The wait is one sleep to the
// tick's absolute time (clock_nanosleep with TIMER_ABSTIME), which the
// kernel ends as close to it as the machine lets it (a tenth or two of a
// millisecond on a virtual machine): no spinning, so the process's CPU per
// frame is the frame's work. A sleep cut short by a signal is slept again
// to the same deadline, and a late wake-up shortens the next wait, never
// the rhythm.
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit/sdl/sdl_internal.h"

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
constexpr std::int64_t kFramesPerSecond = 60;
constexpr std::int64_t kMaxLagFrames = 3;  // further behind than this, drop the backlog
constexpr int kMaxDelayMicroseconds = 16666;  // DelayNextFrame: at most one frame

// Ticks fall at base + n / 60 s exactly, so they never drift from 60 a second.
std::int64_t gBase = 0;         // nanoseconds on CLOCK_MONOTONIC of tick 0
std::int64_t gTick = 0;         // n of the tick the current frame ends at
std::int64_t gDelay = 0;        // nanoseconds DelayNextFrame adds to the next wait
bool gPacing = true;            // false: ScreenFlip does not wait (benchmarks)

std::int64_t Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

std::int64_t TickTime(std::int64_t tick) { return gBase + tick * kNanosecondsPerSecond / kFramesPerSecond; }

void SleepUntil(std::int64_t deadline) {
    const timespec at{static_cast<time_t>(deadline / kNanosecondsPerSecond),
                      static_cast<long>(deadline % kNanosecondsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace

namespace kit_sdl {

void PacingReset() {
    // The kernel may end a sleep up to the thread's timer slack (50 µs by
    // default) late, to gather wake-ups; the frame clock wants its tick.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    gBase = Now();
    gTick = 0;
    gDelay = 0;
}

void PacingWaitForNextTick() {
    if (!gPacing) return;
    // A delay moves every later tick, so the frames after it are paced
    // from the delayed one.
    gBase += gDelay;
    gDelay = 0;
    gTick += 1;
    const std::int64_t now = Now();
    const std::int64_t next = TickTime(gTick);
    if (now >= next) {
        // Late: the next frames run without waiting until the clock is
        // caught up, but a long stall (a dragged window, a debugger) must not
        // turn into a burst of fast frames.
        if (now - next > kMaxLagFrames * kNanosecondsPerSecond / kFramesPerSecond) {
            gBase = now;
            gTick = 0;
        }
        return;
    }
    SleepUntil(next);
}

}  // namespace kit_sdl

int SetWaitVSyncFlag(int flag) {
    gPacing = flag != FALSE;
    kit_sdl::PacingReset();
    return 0;
}

long long KitSdlNextTickNs() { return TickTime(gTick + 1) + gDelay; }

int DelayNextFrame(int microseconds) {
    const std::int64_t wanted = gDelay / 1000 + std::clamp(microseconds, 0, kMaxDelayMicroseconds);
    gDelay = std::min<std::int64_t>(wanted, kMaxDelayMicroseconds) * 1000;
    return static_cast<int>(gDelay / 1000);
}

long long GetNowHiPerformanceCount() {
    const Uint64 counter = SDL_GetPerformanceCounter();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<long long>(counter / frequency * 1000000 + counter % frequency * 1000000 / frequency);
}
