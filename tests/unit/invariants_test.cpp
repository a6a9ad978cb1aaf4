// The shared invariant checks answer nothing for a sound bout and name what
// broke for a broken one: the lab stops a bout and keeps its replay on them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "app/game_checks.h"
#include "screens/scene_machine.h"

// Each case starts a fresh bout, requires it to pass, breaks one value and requires an answer
// containing the case's phrase. ASSERT stops the whole test at the first case that fails.
TEST(Invariants, ASoundBoutPassesAndEachBreakIsNamed) {
    struct Case {
        const char* says;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"off the field", [] { gP1.gridX = 0; }},
        {"on the other half", [] { gP2.gridX = 2; }},
        {"hp", [] { gP2.hp = gP2.maxHp + 1; }},
        {"sp", [] { gP1.sp = SP_MAX + 1; }},
        {"super gauge", [] { gP2.superGauge = -1; }},
        {"super timer", [] { gSuperTimer = SUPER_EXEC_FRAMES + 1; }},
        {"scene", [] { gScene = 42; }},
        {"stage kind", [] { gStageKind = STAGE_RANDOM_PANELS + 1; }},
        {"character", [] { gP1.charId = CHAR_BOSS + 1; }},
        {"belongs to half", [] { gPanelSide[0][3] = 0; }},
        {"of type", [] { gPanelTypes[2][4] = PANEL_DARK + 1; }},
        {"bomb mark 3", [] { gPanelGrid[1][4].hitBomb = 3; }},
        {"blocked with no block", [] { gPanelGrid[1][4].blocker = 1; }},
        {"block at", [] {
             gBlocks[0].placed = 1;
             gBlocks[0].durability = 300;
             gBlocks[0].row = 4;
         }},
        {"clone at", [] {
             gClones[2].active = 1;
             gClones[2].row = 2;
             gClones[2].col = 7;
         }},
        {"meteor aimed at", [] { gMeteors[3].armed = 1; }},
        {"not in use is not blank", [] { gBlocks[7].sparkActive = 1; }},
        {"tree mark on the border panel (2, 7)", [] { gPanelGrid[2][7].hitSp2Kind3 = 1; }},
        {"knock-out pieces are not all out together", [] { gKoPieces[2][5].active = 1; }},
        {"thrown bomb at", [] {
             gP2.bombActive = 1;
             gP2.bombTargetX = -1;
         }},
        {"shot mark on panel (2, 4) with no shot", [] { gPanelGrid[2][4].hitShot = 1; }},
        {"charge shot mark on panel (2, 3) with no charge shot", [] { gPanelGrid[2][3].hitChargeShot = 1; }},
        {"decoy state", [] { gP1.decoyState = 5; }},
        {"double slash stages", [] { gSlashStage2 = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        // A Watch carries what the checks remember between calls, so each case starts with a fresh
        // one.
        Watch watch;
        ASSERT_EQ(BrokenGameInvariant(watch), nullptr);
        c.breakIt();
        const char* broken = BrokenGameInvariant(watch);
        ASSERT_NE(broken, nullptr);
        // Matched as a substring, so the answer may add details around the phrase.
        EXPECT_NE(std::string(broken).find(c.says), std::string::npos) << broken;
    }
}

// A mark or warning that outlives every move by far is stuck; one that goes
// in time is not.
TEST(Invariants, AMarkLeftStandingOnAPanelIsStuck) {
    // A warning mark passes for LONGEST_MARK calls, and clearing it restarts the count. After
    // another LONGEST_MARK calls, the next call reports panel (1, 4) as stuck.
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Watch watch;
    gPanelGrid[1][4].danger = 1;
    for (int frame = 0; frame < LONGEST_MARK; ++frame) ASSERT_EQ(BrokenFieldInvariant(watch), nullptr);
    gPanelGrid[1][4].danger = 0;
    ASSERT_EQ(BrokenFieldInvariant(watch), nullptr) << "gone in time";
    gPanelGrid[1][4].danger = 1;
    for (int frame = 0; frame < LONGEST_MARK; ++frame) ASSERT_EQ(BrokenFieldInvariant(watch), nullptr);
    const char* stuck = BrokenFieldInvariant(watch);
    ASSERT_NE(stuck, nullptr);
    EXPECT_NE(std::string(stuck).find("warning mark stuck on panel (1, 4)"), std::string::npos) << stuck;
}

TEST(Invariants, AnActionHeldTooLongIsStuckUnlessAHitRenewsIt) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Watch watch;
    gP1.action = ACTION_SPECIAL1;
    // The action passes for LONGEST_ACTION - 1 calls, and the next call reports it stuck.
    for (int frame = 1; frame < LONGEST_ACTION; ++frame) ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr);
    const char* stuck = BrokenActionInvariant(gP1, watch);
    ASSERT_NE(stuck, nullptr);
    EXPECT_NE(std::string(stuck).find("stuck in action"), std::string::npos) << stuck;

    // One super freeze of the other side after another holds it: not stuck.
    watch = Watch();
    gSuperPhase = SUPER_EXEC;
    gP2.superActive = 1;
    for (int frame = 0; frame < 3 * LONGEST_ACTION; ++frame) ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr);
    gSuperPhase = SUPER_NONE;
    gP2.superActive = 0;

    // Hit after hit holds 放受's absorb stance near its end: held, not stuck.
    watch = Watch();
    gP1.action = ACTION_SPECIAL1;
    for (int frame = 0; frame < 3 * LONGEST_ACTION; ++frame) {
        // hitStun cycles 14, 13, 12 and jumps back up every third frame; that rise is the renewed
        // hit ForgiveRenewedFlinch is expected to forgive.
        gP1.hitStun = 14 - frame % 3;
        ForgiveRenewedFlinch(gP1, watch);
        ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr) << "frame " << frame;
    }
    gP1.hitStun = 0;

    // Hit after hit restarts the hurt action: held, not stuck.
    watch = Watch();
    gP1.action = ACTION_FLINCH;
    for (int frame = 0; frame < 3 * LONGEST_ACTION; ++frame) {
        // animFrame wraps from 9 back to 0 every ten frames, as a restarted flinch would.
        gP1.animFrame = frame % 10;
        ForgiveRenewedFlinch(gP1, watch);
        ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr) << "frame " << frame;
    }
}
