// Until the travelling projectiles are built, the charge shots that fly on
// their own must not get stuck on the field.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle_support.h"
#include "kit/kit.h"
#include "test_support.h"

TEST(ProjectilePlaceholder, OwnFlyingChargeShotsFizzleAndTheFighterCanChargeAgain) {
    for (int character : {CHAR_SOUHA, CHAR_HOUJU}) {
        EnterBout(PANEL_NORMAL, character, CHAR_OUHAN);
        SkipToFight();
        // Hold the shot button long enough for the slower charge (80 frames), then let go.
        Hold(DX_INPUT_KEY, PAD_INPUT_3);
        RunFrames(100);
        ASSERT_EQ(gP1.chargeReady, 1) << character;
        ReleaseAll();
        RunFrames(10);
        EXPECT_EQ(gP1.wave2Active, 0) << character;
        EXPECT_EQ(gP1.bomb2Active, 0) << character;
        EXPECT_EQ(gP1.chargeShotActive, 0) << character;
        Hold(DX_INPUT_KEY, PAD_INPUT_3);
        RunFrames(100);
        EXPECT_EQ(gP1.chargeReady, 1) << character;  // a second charge is possible
        ReleaseAll();
    }
}
