// The frame clock behind ScreenFlip: a tick every 1/60 s on the
// high-resolution counter, whatever the display's refresh rate.
#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"

namespace {

constexpr Uint64 kFramesPerSecond = 60;
constexpr Uint64 kMaxLagFrames = 3;  // further behind than this, drop the backlog

Uint64 gNextTick = 0;  // counter value at which the current frame ends
bool gPacing = true;   // false: ScreenFlip does not wait (benchmarks)

}  // namespace

namespace kit_sdl {

void PacingReset() { gNextTick = SDL_GetPerformanceCounter(); }

void PacingWaitForNextTick() {
    if (!gPacing) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / kFramesPerSecond;
    gNextTick += period;
    Uint64 now = SDL_GetPerformanceCounter();
    if (now >= gNextTick) {
        // Late: the next frames run without waiting until the clock is
        // caught up, but a long stall (a dragged window, a debugger) must not
        // turn into a burst of fast frames.
        if (now - gNextTick > kMaxLagFrames * period) gNextTick = now;
        return;
    }
    // Sleep most of the wait (SDL_Delay may oversleep by about a
    // millisecond), then spin the rest for an even frame rate.
    const Uint64 millisecond = frequency / 1000;
    const Uint64 remaining = gNextTick - now;
    if (remaining > 2 * millisecond) SDL_Delay(static_cast<Uint32>(remaining / millisecond - 1));
    while (SDL_GetPerformanceCounter() < gNextTick) {
    }
}

}  // namespace kit_sdl

int DelayNextFrame(int microseconds) {
    if (microseconds <= 0) return 0;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 micros = static_cast<Uint64>(microseconds > 16666 ? 16666 : microseconds);
    gNextTick += micros * frequency / 1000000;
    return 0;
}

int SetWaitVSyncFlag(int flag) {
    gPacing = flag != FALSE;
    kit_sdl::PacingReset();
    return 0;
}

long long GetNowHiPerformanceCount() {
    const Uint64 counter = SDL_GetPerformanceCounter();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<long long>(counter / frequency * 1000000 + counter % frequency * 1000000 / frequency);
}
