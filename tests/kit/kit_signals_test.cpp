// The signals that end a program from outside, and the frame clock's delay.
#include <csignal>
#include <ctime>

#include "kit/kit.h"
#include "kit/sdl/sdl_kit_testing.h"
#include "kit_test_support.h"

namespace {

using KitQuitSignals = KitTest;

// SDL turns SIGINT and SIGTERM into a quit event; the kit does the same for
// SIGHUP (the terminal closed) and SIGQUIT, so the game leaves its loop and
// keeps the bout's replay instead of dying in the middle of it.
TEST_F(KitQuitSignals, HangUpAndQuitCloseTheWindowAsTermDoes) {
    for (int signal : {SIGHUP, SIGQUIT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ASSERT_EQ(DxLib_Init(), 0);
        EXPECT_EQ(ProcessMessage(), 0);
        std::raise(signal);
        EXPECT_EQ(ProcessMessage(), -1);
        EXPECT_EQ(ProcessMessage(), -1) << "closed stays closed";
        DxLib_End();
    }
}

TEST_F(KitQuitSignals, TheHandlersAreTheKitsOnlyWhileItRuns) {
    for (int signal : {SIGHUP, SIGQUIT}) {
        struct sigaction before{}, after{};
        DxLib_End();
        sigaction(signal, nullptr, &before);
        EXPECT_EQ(before.sa_handler, SIG_DFL) << signal;
        ASSERT_EQ(DxLib_Init(), 0);
        sigaction(signal, nullptr, &after);
        EXPECT_NE(after.sa_handler, SIG_DFL) << signal;
        DxLib_End();
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << signal;
        ASSERT_EQ(DxLib_Init(), 0);
    }
}

long long NowNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

constexpr long long kFrameNs = 1000000000LL / 60;

using KitFrameClock = KitTest;

// The ticks fall on the clock's schedule, which a delay moves once; a sleep
// never ends early, so ScreenFlip returns no sooner than the tick.
TEST_F(KitFrameClock, DelayNextFrameMovesTheNextTickOnceByAsMuch) {
    SetWaitVSyncFlag(TRUE);
    struct Case {
        int asked;  // DelayNextFrame's microseconds, before the tick
        int delay;  // what the next wait is stretched by
    };
    const Case cases[] = {{0, 0}, {10000, 10000}, {0, 0}, {100000, 16666}, {-5, 0}, {16666, 16666}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const long long tick = KitSdlNextTickNs();
        EXPECT_EQ(DelayNextFrame(c.asked), c.delay);
        EXPECT_EQ(KitSdlNextTickNs(), tick + c.delay * 1000LL);
        const long long due = tick + c.delay * 1000LL;
        ScreenFlip();
        const long long returned = NowNs();
        EXPECT_GE(returned, due);
        // The tick after keeps the rhythm from the delayed one (unless this
        // process was held up so long that the clock dropped its backlog).
        if (returned - due < 2 * kFrameNs) {
            EXPECT_NEAR(static_cast<double>(KitSdlNextTickNs() - due), static_cast<double>(kFrameNs), 1.0);
        }
    }
    EXPECT_EQ(DelayNextFrame(10000), 10000);
    EXPECT_EQ(DelayNextFrame(10000), 16666) << "delays before one tick add up to one frame at most";
    DelayNextFrame(0);
}

}  // namespace
