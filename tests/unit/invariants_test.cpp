// The shared invariant checks answer nothing for a sound bout and name what
// broke for a broken one: the lab stops a bout and keeps its replay on them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actions/actions.h"
#include "battle/battle_state.h"
#include "battle_support.h"
#include "checks/invariants.h"
#include "shell/shell.h"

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EnterBout(PANEL_NORMAL);
        SkipToFight();
        Watch watch;
        ASSERT_EQ(BrokenBoutInvariant(watch), nullptr);
        c.breakIt();
        const char* broken = BrokenBoutInvariant(watch);
        ASSERT_NE(broken, nullptr);
        EXPECT_NE(std::string(broken).find(c.says), std::string::npos) << broken;
    }
}

TEST(Invariants, AnActionHeldTooLongIsStuckUnlessAHitRenewsIt) {
    EnterBout(PANEL_NORMAL);
    SkipToFight();
    Watch watch;
    gP1.action = ACTION_SPECIAL1;
    for (int frame = 1; frame < LONGEST_ACTION; ++frame) ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr);
    const char* stuck = BrokenActionInvariant(gP1, watch);
    ASSERT_NE(stuck, nullptr);
    EXPECT_NE(std::string(stuck).find("stuck in action"), std::string::npos) << stuck;

    // Hit after hit restarts the hurt action: held, not stuck.
    watch = Watch();
    gP1.action = ACTION_FLINCH;
    for (int frame = 0; frame < 3 * LONGEST_ACTION; ++frame) {
        gP1.animFrame = frame % 10;
        ForgiveRenewedFlinch(gP1, watch);
        ASSERT_EQ(BrokenActionInvariant(gP1, watch), nullptr) << "frame " << frame;
    }
}
