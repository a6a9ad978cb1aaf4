/*
 * Checks that a reset game shows the loading scene for one frame and switches to the opening on
 * the second.
 */
#include <gtest/gtest.h>

#include "services/assets.h"
#include "screens/scene_machine.h"
#include "test_support.h"

TEST(Startup, LoadingHandsOverToTheOpeningOnItsSecondFrame) {
    ResetGame();
    gLoadFrame = 0;
    RunFrames(1);
    EXPECT_EQ(gScene, SCENE_LOADING);
    RunFrames(1);
    EXPECT_EQ(gScene, SCENE_OPENING);
}
