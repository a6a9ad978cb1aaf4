// 双隕, 大砲, 波転, 大鎌 and 斧槍 mash their buttons against every opponent on
// every stage kind, on either side, with gauge for their supers: the bout's
// invariants hold on every frame, and their own pieces stay on the grid.
// KINDS5TO9_FUZZ_FRAMES (frames per pairing) and KINDS5TO9_FUZZ_SEED change
// the run.
#include <gtest/gtest.h>

#include <random>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "fuzz_settings.h"
#include "mashing.h"

namespace {

constexpr int MY_CHARACTERS[] = {CHAR_SOUIN, CHAR_TAIHOU, CHAR_HATEN, CHAR_OOKAMA, CHAR_FUSOU};

void CheckOwnPieces(const Fighter& f) {
    for (const MissileSlot& slot : gMissilesA[f.side]) {
        if (!slot.active) continue;
        ASSERT_TRUE(InGrid(slot.row, slot.col)) << "missile";
    }
    for (const Meteor& meteor : gMeteors) {
        if (!meteor.armed) continue;
        ASSERT_TRUE(meteor.col >= 1 && meteor.col <= 6 && meteor.row >= 1 && meteor.row <= 3) << "meteor";
    }
    if (f.ritasizeActive) {
        ASSERT_TRUE(f.ritasizeRow >= 1 && f.ritasizeRow <= 3) << "sickle row";
        ASSERT_TRUE(InGrid(f.ritasizeRow, f.ritasizeCol)) << "sickle column";
    }
    if (f.cannonShotArmed) {
        ASSERT_TRUE(InGrid(f.cannonRow, f.gridX + f.cannonOffset * (f.side == 2 ? -1 : 1))) << "cannonball";
    }
    ASSERT_GE(f.guillotineActive, 0);
    ASSERT_LE(f.guillotineActive, 3);
    // Outside a rush, a warp and a forced slide the sprite stands on its panel.
    if (f.rushing == 0 && f.warpState == 0 && f.slideKind == 0) {
        ASSERT_EQ(f.posX, (f.side == 2 ? 350 : 110) + 96 * (f.gridX - (f.side == 2 ? 5 : 2))) << "sprite off its panel";
    }
}

TEST(Kinds5To9Fuzz, MashingAgainstEveryOpponentOnEveryStage) {
    const FuzzSettings settings = ReadFuzzSettings("KINDS5TO9_FUZZ", 240, 5090);
    SCOPED_TRACE(Describe(settings));
    std::mt19937 rng(settings.seed);
    std::uniform_int_distribution<int> chance(0, 999);
    int supers[3] = {0, 0, 0};
    for (int mine : MY_CHARACTERS) {
        for (int other = 0; other <= CHAR_BOSS; ++other) {
            for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage) {
                // Against the boss the fighter is side 1; otherwise the side alternates.
                const bool mineOnLeft = other == CHAR_BOSS || (other + stage) % 2 == 0;
                SCOPED_TRACE(::testing::Message() << "char " << mine << " against " << other << " on stage " << stage
                                                  << (mineOnLeft ? " from the left" : " from the right"));
                EnterBout(stage, mineOnLeft ? mine : other, mineOnLeft ? other : mine);
                SkipToFight();
                OwnPanel(gP1).occupant = 1;
                OwnPanel(gP2).occupant = 2;
                Fighter& me = mineOnLeft ? gP1 : gP2;
                Hand p1, p2;
                Watch watch;
                for (long frame = 0; frame < settings.frames && gBattlePhase != PHASE_END; ++frame) {
                    if (chance(rng) < 20 && me.sp == 50) me.superGauge = chance(rng) < 500 ? 100 : 60;
                    const int p1Buttons = NextButtons(p1, rng);
                    const int p2Buttons = other == CHAR_BOSS ? 0 : NextButtons(p2, rng);
                    StepBout(p1Buttons, p2Buttons);
                    if (me.action == ACTION_SUPER1 || me.action == ACTION_SUPER2) ++supers[me.action - ACTION_SUPER1 + 1];
                    SCOPED_TRACE(::testing::Message() << "frame " << frame);
                    ASSERT_NO_FATAL_FAILURE(CheckFighter(gP1, watch));
                    if (other != CHAR_BOSS) {
                        ASSERT_NO_FATAL_FAILURE(CheckFighter(gP2, watch));
                    }
                    ASSERT_NO_FATAL_FAILURE(CheckOwnPieces(me));
                }
            }
        }
    }
    if (!settings.fullRun) return;
    EXPECT_GT(supers[1], 0) << "no level-1 super";
    EXPECT_GT(supers[2], 0) << "no level-2 super";
}

// Found by the run above: a step onto a taken panel whose time ran out on
// that frame left the fighter standing on the other half.
TEST(Kinds5To9Fuzz, AStepKeepsATakenPanelFromReturningUnderTheFighter) {
    EnterBout(PANEL_NORMAL, CHAR_SOUIN, CHAR_SOUIN);
    SkipToFight();
    PlaceFighter(gP1, 2, 3);
    PlaceFighter(gP2, 1, 6);
    PanelCell& taken = gPanelGrid[2][4];
    gPanelSide[2][4] = 0;
    taken.stolen = 1;
    taken.homeOwner = 1;
    taken.shownOwner = 0;
    taken.stealTimer = 0;  // due back, as soon as nobody stands on it
    StepBout(BTN_RIGHT);
    EXPECT_EQ(gP1.gridX, 4);
    EXPECT_EQ(gPanelSide[2][4], 0) << "still the fighter's while it stands there";
    StepBouts(6);
    EXPECT_EQ(gPanelSide[2][4], 0);
    StepBout(BTN_LEFT);
    StepBouts(2);
    EXPECT_EQ(gP1.gridX, 3);
    EXPECT_EQ(gPanelSide[2][4], 1) << "back once it is left";
}

}  // namespace
