// SIGHUP (the terminal closed) and SIGQUIT end the game as SIGINT and SIGTERM
// do, which SDL turns into a quit event: the game leaves its loop the next
// frame and keeps the bout's replay, rather than being killed in it.
#include <csignal>
#include <cstddef>

#include "kit/sdl/sdl_internal.h"

namespace {

constexpr int kQuitSignals[] = {SIGHUP, SIGQUIT};

volatile std::sig_atomic_t gQuitSignalled = 0;
struct sigaction gPrevious[sizeof kQuitSignals / sizeof kQuitSignals[0]];
bool gInstalled = false;

void OnQuitSignal(int) { gQuitSignalled = 1; }

}  // namespace

namespace kit_sdl {

void SignalsInit() {
    if (gInstalled) return;
    gQuitSignalled = 0;
    struct sigaction action{};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof kQuitSignals / sizeof kQuitSignals[0]; ++i) {
        sigaction(kQuitSignals[i], &action, &gPrevious[i]);
    }
    gInstalled = true;
}

void SignalsShutdown() {
    if (!gInstalled) return;
    for (std::size_t i = 0; i < sizeof kQuitSignals / sizeof kQuitSignals[0]; ++i) {
        sigaction(kQuitSignals[i], &gPrevious[i], nullptr);
    }
    gInstalled = false;
}

bool QuitSignalled() { return gQuitSignalled != 0; }

}  // namespace kit_sdl
