// The signals that end a program from outside, and the frame clock's delay.
#include <csignal>
#include <ctime>

#include "kit/kit.h"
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

double NowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

using KitFrameClock = KitTest;

// A sleep never ends early, so only the lower bounds are checked: a frame
// never comes before its tick, and a delay moves the next tick by as much.
TEST_F(KitFrameClock, DelayNextFrameStretchesTheNextWaitOnceByAsMuch) {
    SetWaitVSyncFlag(TRUE);
    ScreenFlip();
    double last = NowMs();
    struct Case {
        int asked;     // DelayNextFrame's microseconds
        int delay;     // what it answers
        double least;  // the shortest the next frame can take, ms
    };
    const Case cases[] = {
        {0, 0, 16.0}, {10000, 10000, 26.0}, {0, 0, 16.0}, {100000, 16666, 32.6}, {-5, 0, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(DelayNextFrame(c.asked), c.delay);
        ScreenFlip();
        const double now = NowMs();
        EXPECT_GE(now - last, c.least);
        last = now;
    }
    EXPECT_EQ(DelayNextFrame(10000), 10000);
    EXPECT_EQ(DelayNextFrame(10000), 16666) << "delays before one tick add up to one frame";
}

}  // namespace
