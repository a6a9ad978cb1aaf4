// The super moves of 双隕, 大砲, 波転, 大鎌 and 斧槍 at both levels, played
// through the cut-in and the execution of the real battle frame.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// A bout on normal panels, already fighting.
void BeginFight(int p1Char, int p2Char) {
    // Every case starts a fresh bout, so no state from the last case carries over.
    EnterBout(PANEL_NORMAL, p1Char, p2Char);
    SkipToFight();
}

// This must cover the cut-in, the execution and the refill of sp, or the end-state checks would
// run too early.
constexpr int WATCH_FRAMES = 220;  // the cut-in, the execution and the refill of sp

struct SuperCase {
    const char* name;
    int charId;
    int gauge;           // 50..99 level 1, 100 level 2
    int p1Col;           // side 1 stands on row 2 of this column
    int p2Row, p2Col;    // where side 2 stands
    // Frames are counted from the press as frame 1. A hit at 70 means gP2.hp first drops on the
    // 70th stepped frame.
    int hitFrame;        // the frame of the first hit (the press is frame 1); 0 none
    // A value of -1 switches the check to the poison branch, which asks for poison and more than
    // 300 lost.
    int total;           // hit points side 2 loses in all; -1: not counted (a poison ticks on)
};

// For example, the first row deals 300 from the shot and 50 from the blast on column 6, for 350 in
// all, as the cannon test below steps through.
const SuperCase kSupers[] = {
    {"アッドキャノン: the shot, then the blast on the back column it threw the target to", CHAR_TAIHOU, 60, 2, 2, 5, 70, 350},
    {"アッドキャノン: the blast alone on a target in the back column", CHAR_TAIHOU, 60, 2, 1, 6, 72, 50},
    {"アッドキャノン: nothing for a target off the row and the back column", CHAR_TAIHOU, 60, 2, 1, 5, 0, 0},
    {"アディショナルキャノン: the blast reaches the next-to-back column", CHAR_TAIHOU, 100, 2, 1, 5, 72, 50},
    {"アディショナルキャノン: the shot and the blast", CHAR_TAIHOU, 100, 2, 2, 4, 69, 350},
    {"ニレンストライク: the waves run along the row above", CHAR_HATEN, 60, 2, 1, 5, 71, 300},
    {"ニレンストライク: and the row below", CHAR_HATEN, 60, 2, 3, 6, 72, 300},
    {"ニレンストライク: not the fighter's own row", CHAR_HATEN, 60, 2, 2, 5, 0, 0},
    {"デブリクロスカット: the cross's centre", CHAR_HATEN, 100, 2, 2, 5, 74, 300},
    {"デブリクロスカット: a far corner of the cross", CHAR_HATEN, 100, 2, 1, 6, 74, 300},
    {"デブリクロスカット: not beside the centre", CHAR_HATEN, 100, 2, 2, 6, 0, 0},
    {"斬首: the scythe's swing on the column in front", CHAR_OOKAMA, 60, 3, 1, 4, 69, 60},
    {"斬首: the super hit on the column after", CHAR_OOKAMA, 60, 3, 3, 5, 69, 300},
    {"斬首: nothing further", CHAR_OOKAMA, 60, 3, 2, 6, 0, 0},
    {"キリングサービス: the blade knocks the target out", CHAR_OOKAMA, 100, 2, 2, 5, 86, 1000},
    {"キリングサービス: only under the blade", CHAR_OOKAMA, 100, 2, 1, 5, 0, 0},
    {"アサルトバスター: the rush hits once", CHAR_FUSOU, 60, 2, 2, 5, 73, 300},
    {"アサルトバスター: only along its row", CHAR_FUSOU, 60, 2, 1, 5, 0, 0},
    {"ポイズンウェーブ: the wave on the two columns in front (and its poison)", CHAR_FUSOU, 100, 3, 2, 5, 69, -1},
    {"ポイズンウェーブ: not beyond", CHAR_FUSOU, 100, 3, 2, 6, 0, 0},
};

TEST(Kinds5To9Supers, EachLandsOnItsPanels) {
    for (const SuperCase& c : kSupers) {
        SCOPED_TRACE(c.name);
        BeginFight(c.charId, CHAR_BAKUZAN);
        PlaceFighter(gP1, 2, c.p1Col);
        PlaceFighter(gP2, c.p2Row, c.p2Col);
        gP1.superGauge = c.gauge;
        // The press uses no sp precondition of its own. It relies on the bout starting with 50 sp,
        // which the next check expects to reach 0.
        StepBout(BTN_D);
        EXPECT_EQ(gP1.sp, 0);
        // A level-1 press costs 50, so a gauge of 60 leaves 10. A level-2 press at 100 empties the
        // gauge.
        EXPECT_EQ(gP1.superGauge, c.gauge == 100 ? 0 : c.gauge - 50);
        EXPECT_EQ(gSuperPhase, SUPER_CUTIN);
        const int startHp = gP2.hp;
        int hitFrame = 0;
        // The loop starts at 2 because the press was frame 1. Only the first frame with a drop in
        // hp is recorded.
        for (int frame = 2; frame <= WATCH_FRAMES; ++frame) {
            const int before = gP2.hp;
            StepBout();
            if (hitFrame == 0 && gP2.hp < before) hitFrame = frame;
        }
        EXPECT_EQ(hitFrame, c.hitFrame);
        if (c.total >= 0) {
            EXPECT_EQ(startHp - gP2.hp, c.total);
        } else {
            EXPECT_EQ(gP2.poisoned, 1);
            EXPECT_LT(gP2.hp, startHp - 300);
        }
        EXPECT_EQ(gP1.sp, 50) << "refilled once the freeze is over";
        EXPECT_EQ(gP1.gridX, c.p1Col);
        // For example, column 3 gives 110 + 96 = 206.
        EXPECT_EQ(gP1.posX, 110 + 96 * (c.p1Col - 2)) << "back where it started";
        EXPECT_EQ(gSuperPhase, SUPER_NONE);
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) EXPECT_EQ(cell.hitSuper, 0);
    }
}

// Presses side 1's super at the gauge and runs to the execution's first frame.
void RunIntoExecution(int gauge) {
    // The bout's starting sp is left as it is. Only the gauge is set before the press.
    gP1.superGauge = gauge;
    StepBout(BTN_D);
    while (gSuperPhase == SUPER_CUTIN) StepBout();
}

// The meteors that land, each counted on the frame its record comes down.
struct MeteorWatch {
    // A landing is counted when a meteor's active flag falls from 1 to 0 between two calls to
    // Look.
    int landed = 0;
    int active[METEOR_COUNT] = {};
    void Look() {
        for (int i = 0; i < METEOR_COUNT; ++i) {
            if (active[i] == 1 && gMeteors[i].active == 0) {
                ++landed;
                // It checks the landing panel's side value against 1, which is the opponent's
                // half. That includes the taken panel.
                EXPECT_EQ(gPanelSide[gMeteors[i].row][gMeteors[i].col], 1) << "meteor " << i << " off the opponent's half";
                EXPECT_EQ(gPanelGrid[gMeteors[i].row][gMeteors[i].col].hitSuper, 1);
                EXPECT_EQ(gPanelGrid[gMeteors[i].row][gMeteors[i].col].explosionActive, 1);
            }
            // Keeps this frame's flags so the next call can see which meteors came down.
            active[i] = gMeteors[i].active;
        }
    }
};

TEST(Kinds5To9Supers, MeteorShowersDropExactlyFiveAndTenOnTheOpponentsHalf) {
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        BeginFight(CHAR_SOUIN, CHAR_BAKUZAN);
        PlaceFighter(gP2, 1, 6);
        // A panel the opponent has taken counts as its half.
        gPanelSide[2][3] = 1;
        gPanelGrid[2][3].stolen = 1;
        gPanelGrid[2][3].homeOwner = 0;
        gPanelGrid[2][3].stealTimer = 600;
        // The first target drawn is on side 1's own half and is drawn again;
        // the second is the taken panel.
        FakeScriptRand({0, 0, 2, 1});
        MeteorWatch watch;
        // At level 1 the gauge is 70, which is inside the level-1 range of 50 to 99.
        gP1.superGauge = level == 2 ? 100 : 70;
        StepBout(BTN_D);
        int firstLaunch = 0;
        for (int frame = 2; frame <= 200; ++frame) {
            StepBout();
            // Meteor 0 is checked only on the first frame it is armed. It starts 575 left of and
            // 580 above the taken panel, and that panel shows danger.
            if (firstLaunch == 0 && gMeteors[0].armed) {
                firstLaunch = frame;
                EXPECT_EQ(gMeteors[0].col, 3);
                EXPECT_EQ(gMeteors[0].row, 2);
                EXPECT_EQ(gMeteors[0].x, gPanelGrid[2][3].x - 575);
                EXPECT_EQ(gMeteors[0].y, gPanelGrid[2][3].y - 580);
                EXPECT_EQ(gPanelGrid[2][3].danger, 1);
            }
            // Landings are only watched while the super runs, so the count covers this execution
            // alone.
            if (gSuperPhase != SUPER_NONE) watch.Look();
        }
        // A level-1 shower drops 5 meteors and a level-2 shower drops 10.
        EXPECT_EQ(watch.landed, level == 2 ? 10 : 5);
        for (const Meteor& meteor : gMeteors) EXPECT_EQ(meteor.armed, 0) << "cleared with the execution";
        EXPECT_EQ(gP1.comboCount, 0);
    }
}

TEST(Kinds5To9Supers, AHitDuringTheShowerClearsTheMeteorsAndTheirMarks) {
    BeginFight(CHAR_SOUIN, CHAR_BAKUZAN);
    RunIntoExecution(100);
    // Twenty frames into the execution the first meteor is already armed. The bomb mark on side
    // 1's own panel then hits it on the next step.
    StepBouts(20);
    ASSERT_TRUE(gMeteors[0].armed);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    for (const Meteor& meteor : gMeteors) {
        EXPECT_EQ(meteor.active, 0);
        EXPECT_EQ(meteor.armed, 0);
    }
    for (const auto& row : gPanelGrid)
        for (const PanelCell& cell : row) {
            EXPECT_EQ(cell.danger, 0);
            EXPECT_EQ(cell.hitSuper, 0);
        }
}

TEST(Kinds5To9Supers, CannonShotThrowsItsTargetToTheBackColumnWhereTheBlastFindsIt) {
    BeginFight(CHAR_TAIHOU, CHAR_BAKUZAN);
    PlaceFighter(gP2, 2, 4);
    RunIntoExecution(60);
    // Seven frames in, the shot has dealt its 300 and slid the target to column 6. It has also lit
    // all three rows of that column for the blast.
    StepBouts(7);  // the shot has hit
    EXPECT_EQ(gP2.gridX, 6) << "thrown to its back column";
    EXPECT_EQ(gP2.slideKind, 2);
    EXPECT_EQ(gP2.hp, 1000 - 300);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(gPanelGrid[row][6].explosionActive, 1);
    StepBout();
    // The blast adds 50 on the next frame, giving 350 in all, the same as the first case in the
    // table.
    EXPECT_EQ(gP2.hp, 1000 - 350) << "and the blast on it";
    EXPECT_EQ(gP1.cannonBeamDone, 0);
}

TEST(Kinds5To9Supers, NoBlastWhileTheOpponentPerformsASuper) {
    BeginFight(CHAR_TAIHOU, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 6);
    RunIntoExecution(60);
    StepBouts(8);  // the shot is two panels short of the border
    ASSERT_EQ(gP1.cannonBeamActive, 1);
    // With the shot mid-flight, the opponent's super cancels the beam. It leaves neither a blast
    // nor a done flag behind.
    gP2.superActive = 1;
    StepBouts(3);
    EXPECT_EQ(gP1.cannonBeamActive, 0);
    EXPECT_EQ(gP1.cannonBeamDone, 0);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(gPanelGrid[row][6].hitSuper, 0);
    EXPECT_EQ(gP2.hp, 1000);
}

TEST(Kinds5To9Supers, ABrokenOffShotLeavesNoBlastForTheNextCannonSuper) {
    BeginFight(CHAR_TAIHOU, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 5);
    // A stale done flag must not bring the blast forward to the first frames of a new shot.
    gP1.cannonBeamDone = 1;  // left by a shot broken off earlier
    RunIntoExecution(60);
    StepBout();
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(gPanelGrid[row][6].explosionActive, 0) << "no blast before the shot";
}

TEST(Kinds5To9Supers, CrossCutParalysedOnThePressFrameStaysOnItsPanel) {
    BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
    PlaceFighter(gP1, 2, 1);
    SetPanelType(2, 1, PANEL_IRON);
    // The scripted draw of 0 makes the iron panel paralyse the fighter on the same frame as the
    // press.
    FakeScriptRand({0});  // the iron panel paralyses it on the press frame
    gP1.superGauge = 100;
    StepBout(BTN_D);
    EXPECT_EQ(gP1.paralyzed, 1);
    EXPECT_EQ(gP1.gridX, 1);
    EXPECT_EQ(gP1.posX, 110 - 96);
    for (int frame = 0; frame < 200; ++frame) {
        StepBout();
        // Through the whole super the fighter may not leave its own columns 1 to 3.
        ASSERT_GE(gP1.gridX, 1);
        ASSERT_LE(gP1.gridX, 3);
    }
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.gridX, 1);
    // Column 1 gives 110 - 96 = 14.
    EXPECT_EQ(gP1.posX, 110 - 96);
}

TEST(Kinds5To9Supers, CrossCutHitAfterItsWarpStepsBack) {
    BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 6);
    RunIntoExecution(100);
    // Eight frames into the execution, the warp has moved the fighter from column 2 to column 4.
    StepBouts(8);  // appeared two columns ahead
    ASSERT_EQ(gP1.gridX, 4);
    ASSERT_EQ(gP1.action, ACTION_SUPER2);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    // The hit ends the warp and sets the fighter back on its starting column and position.
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.posX, 110);
    EXPECT_EQ(gP1.warpState, 0);
    StepBouts(150);
    EXPECT_EQ(gP1.gridX, 2) << "and stays there";
}

TEST(Kinds5To9Supers, GuillotineBladeHitsOnlyTheFrameAfterItLands) {
    BeginFight(CHAR_OOKAMA, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 5);
    RunIntoExecution(100);
    while (gP1.guillotineActive != 3) StepBout();
    EXPECT_EQ(gPanelGrid[2][5].hitSuper, 1) << "landed";
    EXPECT_EQ(gP1.guillotine2Y, gP1.guillotineStopY);
    StepBout();
    // The blade's mark stands for one frame only. A target that moves under it afterwards takes no
    // damage.
    EXPECT_EQ(gPanelGrid[2][5].hitSuper, 0);
    PlaceFighter(gP2, 2, 5);
    StepBouts(3);
    EXPECT_EQ(gP2.hp, 1000) << "too late";
    StepBouts(60);
    EXPECT_EQ(gP1.guillotineAlpha, 0) << "faded out";
}

TEST(Kinds5To9Supers, GuillotineDealsOnlySuperDamageToTheBoss) {
    EnterBout(PANEL_NORMAL, CHAR_OOKAMA, CHAR_BOSS);
    SkipToFight();
    gP1.superGauge = 100;
    // sp is set to 50 here as well, so the press does not depend on the bout's starting sp.
    gP1.sp = 50;
    const int hp = gP2.hp;
    StepBout(BTN_D);
    StepBouts(150);
    // Against the boss only 300 is lost. In the table the same super takes an ordinary opponent's
    // whole 1000.
    EXPECT_EQ(gP2.hp, hp - 300);
}

TEST(Kinds5To9Supers, AHitTakesTheGuillotineAway) {
    BeginFight(CHAR_OOKAMA, CHAR_BAKUZAN);
    RunIntoExecution(100);
    // Five frames into the execution the blade is still in stage 1 when the hit comes.
    StepBouts(5);
    ASSERT_EQ(gP1.guillotineActive, 1);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    EXPECT_EQ(gP1.guillotineActive, 0);
}

TEST(Kinds5To9Supers, RushComesBackToWhereItStarted) {
    struct RushCase {
        const char* name;
        bool hitMidway;
    };
    for (const RushCase c : {RushCase{"a whole rush", false}, RushCase{"a rush cut short by a hit", true}}) {
        SCOPED_TRACE(c.name);
        BeginFight(CHAR_FUSOU, CHAR_BAKUZAN);
        PlaceFighter(gP2, 1, 6);
        RunIntoExecution(60);
        // Eight frames into the execution the rush is under way, and the sprite has moved right of
        // its panel.
        StepBouts(8);
        EXPECT_EQ(gP1.rushing, 1);
        EXPECT_GT(gP1.posX, 110);
        if (c.hitMidway) OwnPanel(gP1).hitBomb = 1;
        // Whether the rush is whole or cut short by a hit, 100 frames are enough to bring the
        // fighter back, idle on its panel.
        StepBouts(100);
        EXPECT_EQ(gP1.rushing, 0);
        EXPECT_EQ(gP1.posX, 110);
        EXPECT_EQ(gP1.action, ACTION_IDLE);
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) EXPECT_EQ(cell.hitSuper, 0);
    }
}

TEST(Kinds5To9Supers, RushParriedComesBackOnceTheCounterIsOver) {
    BeginFight(CHAR_FUSOU, CHAR_SODAME);
    gP2.superGauge = 60;
    gP2.sp = 50;
    // Side 2 is given gauge and sp and presses first, so its parry is up before side 1's rush
    // begins.
    StepBout(0, BTN_D);  // the parry goes up at once
    ASSERT_EQ(gP2.guardActive, 1);
    gP1.superGauge = 60;
    StepBout(BTN_D);
    // 400 frames cover the rush, the parry's counter and the return to the panel.
    for (int frame = 0; frame < 400; ++frame) StepBout();
    EXPECT_EQ(gP1.rushing, 0);
    EXPECT_EQ(gP1.posX, 110) << "back on its panel";
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

}  // namespace
