// 忍者, 双刃, 放受 and 使魔 mash their buttons against every opponent on every
// stage kind, on either side, with gauge for their supers, now and then at
// double speed or paused: the bout's invariants hold on every frame, their own
// pieces stay on the grid, and no warp or decoy is left hanging.
// KINDS10TO13_FUZZ_FRAMES (frames per pairing) and KINDS10TO13_FUZZ_SEED
// change the run.
#include <gtest/gtest.h>

#include <random>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "fuzz_settings.h"
#include "mashing.h"
#include "move_play.h"

namespace {

constexpr int MY_CHARACTERS[] = {CHAR_NINJA, CHAR_SOUHA, CHAR_HOUJU, CHAR_SHIMA};
constexpr int LONGEST_AWAY = 200;  // running frames a warp or the decoy's counter may last, holds and stuns included

const PanelSet BORDER = ~(ColumnPanels(1) | ColumnPanels(2) | ColumnPanels(3) | ColumnPanels(4) |
                          ColumnPanels(5) | ColumnPanels(6));

struct AwayWatch {
    int warpFrames = 0;
    int decoyFrames = 0;
};

void CheckOwnPieces(const Fighter& f, AwayWatch& away) {
    if (f.bomb2Active) {
        ASSERT_TRUE(InGrid(f.bomb2TargetY, f.bomb2Col)) << "time bomb";
    }
    if (f.accumActive) {
        ASSERT_TRUE(InGrid(f.accumRow, f.accumCol)) << "released charge";
    }
    if (f.kogarashiActive) {
        ASSERT_TRUE(InGrid(f.kogarashiRow, f.kogarashiCol)) << "cyclone";
    }
    if (f.wave2Active) {
        ASSERT_TRUE(InGrid(f.wave2Row, f.wave2Col)) << "charge wave";
    }
    const Clone& clone = gClones[f.side];
    if (clone.active) {
        ASSERT_TRUE(clone.row >= 1 && clone.row <= 3 && clone.col >= 1 && clone.col <= 6) << "clone";
    }
    ASSERT_GE(f.decoyState, 0);
    ASSERT_LE(f.decoyState, 4);
    ASSERT_GE(f.warpState, 0);
    ASSERT_LE(f.warpState, 3);
    ASSERT_GE(gSlashStage2, 0);
    ASSERT_LE(gSlashStage2, 2);
    ASSERT_EQ(PanelsWith(&PanelCell::hitSp2Kind13, f.side) & BORDER, PanelSet{0}) << "a burst mark on the border";
    // No warp of either fighter: no warp strike's mark is left on the field.
    if (gP1.warpState == 0 && gP2.warpState == 0) {
        ASSERT_EQ(PanelsWith(&PanelCell::hitWarpSlash, 1), PanelSet{0}) << "a warp strike's mark outlived it";
    }
    // Outside a warp, the decoy's counter and a forced slide the sprite stands on its panel.
    if (f.warpState == 0 && f.decoyState < 2 && f.slideKind == 0) {
        ASSERT_EQ(f.posX, (f.side == 2 ? 350 : 110) + 96 * (f.gridX - (f.side == 2 ? 5 : 2))) << "sprite off its panel";
        ASSERT_EQ(f.posY, 150 + 60 * (f.gridY - 2)) << "sprite off its row";
    }
    if (gPaused == 0 && gSuperPhase == SUPER_NONE) {  // a freeze holds everything
        away.warpFrames = f.warpState != 0 ? away.warpFrames + 1 : 0;
        away.decoyFrames = f.decoyState >= 2 ? away.decoyFrames + 1 : 0;
    }
    ASSERT_LT(away.warpFrames, LONGEST_AWAY) << "a warp never came back";
    ASSERT_LT(away.decoyFrames, LONGEST_AWAY) << "the decoy's counter never came back";
}

TEST(Kinds10To13Fuzz, MashingAgainstEveryOpponentOnEveryStage) {
    const FuzzSettings settings = ReadFuzzSettings("KINDS10TO13_FUZZ", 300, 101113);
    SCOPED_TRACE(Describe(settings));
    std::mt19937 rng(settings.seed);
    std::uniform_int_distribution<int> chance(0, 999);
    int supers[3] = {0, 0, 0};
    int decoys = 0, warps = 0;
    for (int mine : MY_CHARACTERS) {
        for (int other = 0; other <= CHAR_BOSS; ++other) {
            for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage) {
                // Against the boss the fighter is side 1; otherwise the side alternates.
                const bool mineOnLeft = other == CHAR_BOSS || (other + stage + mine) % 2 == 0;
                SCOPED_TRACE(::testing::Message() << "char " << mine << " against " << other << " on stage " << stage
                                                  << (mineOnLeft ? " from the left" : " from the right"));
                EnterBout(stage, mineOnLeft ? mine : other, mineOnLeft ? other : mine);
                SkipToFight();
                Fighter& me = mineOnLeft ? gP1 : gP2;
                Hand p1, p2;
                Watch watch;
                AwayWatch away;
                for (long frame = 0; frame < settings.frames && gBattlePhase != PHASE_END; ++frame) {
                    if (chance(rng) < 20 && me.sp == 50) me.superGauge = chance(rng) < 500 ? 100 : 60;
                    if (chance(rng) < 2) me.hasteTimer = 1 + chance(rng) / 4;
                    if (me.decoyState == 1 && chance(rng) < 20) me.decoyHp -= 60;  // a hit's worth, so the decoy breaks
                    if (gPaused ? chance(rng) < 300 : chance(rng) < 3) gPaused = 1 - gPaused;
                    int p1Buttons = NextButtons(p1, rng);
                    int p2Buttons = other == CHAR_BOSS ? 0 : NextButtons(p2, rng);
                    if (chance(rng) < 10) (mineOnLeft ? p1Buttons : p2Buttons) |= BTN_D;  // now and then a super's press
                    StepBout(p1Buttons, p2Buttons);
                    if (me.superActive && gSuperPhase == SUPER_EXEC) ++supers[me.superTier];
                    decoys += me.decoyState == 3;
                    warps += me.warpState == 2;
                    SCOPED_TRACE(::testing::Message() << "frame " << frame);
                    ASSERT_NO_FATAL_FAILURE(CheckFighter(gP1, watch));
                    if (other != CHAR_BOSS) {
                        ASSERT_NO_FATAL_FAILURE(CheckFighter(gP2, watch));
                    }
                    ASSERT_NO_FATAL_FAILURE(CheckOwnPieces(me, away));
                }
                gPaused = 0;
            }
        }
    }
    if (!settings.fullRun) return;
    EXPECT_GT(supers[1], 0) << "no level-1 super";
    EXPECT_GT(supers[2], 0) << "no level-2 super";
    EXPECT_GT(decoys, 0) << "no decoy counter";
    EXPECT_GT(warps, 0) << "no warp strike";
}

}  // namespace
