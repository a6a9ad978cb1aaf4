// The special attacks of 双隕, 大砲, 波転, 大鎌 and 斧槍 played through the real
// battle frame: what each marks and when, what lands on an opponent standing
// there and what misses one standing elsewhere, the cost and the end.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "services/assets.h"

namespace {

// A bout on normal panels, already fighting.
void BeginFight(int p1Char, int p2Char) {
    // Side 1 plays p1Char and side 2 plays p2Char, and every panel starts normal, so any panel
    // that turns dark later was darkened by the move under test.
    EnterBout(PANEL_NORMAL, p1Char, p2Char);
    SkipToFight();
}

// The loop watches frames 2 to 60. The latest hitFrame in kSpecials is 51 and the latest idleFrame
// is 31, so every expected event falls inside this window.
constexpr int WATCH_FRAMES = 60;

// Each row describes one press of a special: where both sides stand and what the watch loop must
// see. A miss gives 0 for both hitFrame and damage, because the loop records nothing when side 2's
// hp never drops.
struct SpecialCase {
    const char* name;
    int charId;
    int button;
    int p1Col;           // side 1 stands on row 2 of this column
    int p2Row, p2Col;    // where side 2 stands
    int hitFrame;        // 0: nothing lands
    int damage;
    // This is the sp taken on the press. The test expects side 1's 50 sp to read 50 - cost right
    // after the press.
    int cost;
    // A value of 0 skips the idle check, as in the 波転 rows.
    int idleFrame;       // the first frame side 1 stands again (the press is frame 1)
};

// Fields run name, charId, button, p1Col, p2Row, p2Col, hitFrame, damage, cost, idleFrame. For
// example, the first row puts side 2 on row 1, column 5 and expects 60 damage on frame 38 for 10
// sp.
const SpecialCase kSpecials[] = {
    {"双隕's missiles fly along the rows beside the fighter's", CHAR_SOUIN, BTN_B, 2, 1, 5, 38, 60, 10, 31},
    {"双隕's lower missile", CHAR_SOUIN, BTN_B, 2, 3, 6, 42, 60, 10, 31},
    {"双隕's missiles miss the fighter's own row", CHAR_SOUIN, BTN_B, 2, 2, 5, 0, 0, 10, 31},
    {"双隕's single missile flies along the fighter's row", CHAR_SOUIN, BTN_C, 2, 2, 5, 33, 60, 10, 31},
    {"双隕's single missile misses the other rows", CHAR_SOUIN, BTN_C, 2, 1, 5, 0, 0, 10, 31},
    {"大砲's cannonball runs a panel a frame", CHAR_TAIHOU, BTN_B, 2, 2, 5, 22, 60, 20, 31},
    {"大砲's cannonball stays in its row", CHAR_TAIHOU, BTN_B, 2, 3, 5, 0, 0, 20, 31},
    {"波転's warp slash strikes from two columns ahead", CHAR_HATEN, BTN_C, 2, 2, 5, 22, 60, 30, 0},
    {"波転's warp slash covers the rows beside", CHAR_HATEN, BTN_C, 2, 3, 5, 22, 60, 30, 0},
    {"波転's warp slash misses a column further", CHAR_HATEN, BTN_C, 2, 2, 6, 0, 0, 30, 0},
    {"大鎌's scythe swings over two columns", CHAR_OOKAMA, BTN_B, 3, 1, 4, 14, 60, 20, 21},
    {"大鎌's scythe reaches the second column", CHAR_OOKAMA, BTN_B, 3, 3, 5, 14, 60, 20, 21},
    {"大鎌's scythe misses the third column", CHAR_OOKAMA, BTN_B, 3, 2, 6, 0, 0, 20, 21},
    {"大鎌's sickle runs along the bottom row", CHAR_OOKAMA, BTN_C, 2, 3, 5, 28, 60, 30, 21},
    {"大鎌's sickle climbs the far column", CHAR_OOKAMA, BTN_C, 2, 2, 6, 36, 60, 30, 21},
    {"大鎌's sickle comes back along the top row", CHAR_OOKAMA, BTN_C, 2, 1, 4, 51, 60, 30, 21},
    {"斧槍's slash lands two columns ahead", CHAR_FUSOU, BTN_B, 2, 3, 4, 12, 60, 10, 21},
    {"斧槍's slash misses three columns ahead", CHAR_FUSOU, BTN_B, 2, 2, 5, 0, 0, 10, 21},
    {"斧槍's spear reaches three columns along the row", CHAR_FUSOU, BTN_C, 2, 2, 5, 14, 60, 10, 21},
    {"斧槍's spear stays in its row", CHAR_FUSOU, BTN_C, 2, 1, 5, 0, 0, 10, 21},
};

TEST(Kinds5To9Specials, EachLandsOnItsPanelsOnItsFrame) {
    for (const SpecialCase& c : kSpecials) {
        SCOPED_TRACE(c.name);
        BeginFight(c.charId, CHAR_BAKUZAN);
        // Side 1 always stands on row 2; only its column changes between cases.
        PlaceFighter(gP1, 2, c.p1Col);
        PlaceFighter(gP2, c.p2Row, c.p2Col);
        // This press counts as frame 1, which is why the watch loop below starts at frame 2.
        StepBout(c.button);
        // The cost is checked on the press frame itself, before any later step could refill sp.
        EXPECT_EQ(gP1.sp, 50 - c.cost);
        int idleFrame = 0;
        struct {
            int frame = 0, damage = 0;
        } seen;
        for (int frame = 2; frame <= WATCH_FRAMES; ++frame) {
            const int before = gP2.hp;
            StepBout();
            // Only the first drop in hp is recorded. A move that struck twice would still report
            // its first frame and its first damage.
            if (seen.frame == 0 && gP2.hp < before) {
                seen.frame = frame;
                seen.damage = before - gP2.hp;
            }
            // This keeps the first idle frame, even if side 1 is busy again afterwards.
            if (idleFrame == 0 && gP1.action == ACTION_IDLE) idleFrame = frame;
        }
        EXPECT_EQ(seen.frame, c.hitFrame);
        EXPECT_EQ(seen.damage, c.damage);
        if (c.idleFrame != 0) {
            EXPECT_EQ(idleFrame, c.idleFrame);
        }
        // The fighter has to finish on the column it started from. For 波転, this proves the warp
        // came back.
        EXPECT_EQ(gP1.gridX, c.p1Col) << "back where it started";
    }
}

// The panels each special warns before it lands, seen on one frame.
struct WarnCase {
    const char* name;
    int charId;
    int button;
    int frame;           // the frame looked at (the press is frame 1)
    // Six slots fit the longest list, 大鎌's two blocks. Aggregate initialization zero-fills the
    // unused slots of shorter lists, so the first {0, 0} ends them.
    int warned[6][2];    // (row, col); a row 0 ends the list
};

// Columns are absolute. Side 1 starts on column 2, so 斧槍's slash at column 4 is two ahead of the
// fighter.
const WarnCase kWarnings[] = {
    {"大鎌's scythe warns both blocks", CHAR_OOKAMA, BTN_B, 5, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}},
    {"斧槍's slash warns the column +2 block", CHAR_FUSOU, BTN_B, 5, {{1, 4}, {2, 4}, {3, 4}}},
    {"斧槍's spear warns three panels of its row", CHAR_FUSOU, BTN_C, 5, {{2, 3}, {2, 4}, {2, 5}}},
    {"波転's warp slash warns the block in front of where it appeared", CHAR_HATEN, BTN_C, 10, {{1, 5}, {2, 5}, {3, 5}}},
};

TEST(Kinds5To9Specials, EachWarnsItsPanelsBeforeItLands) {
    for (const WarnCase& c : kWarnings) {
        SCOPED_TRACE(c.name);
        BeginFight(c.charId, CHAR_BAKUZAN);
        // Side 2 waits on row 1, column 6, a panel that no list here warns.
        PlaceFighter(gP2, 1, 6);
        StepBout(c.button);
        // The press was frame 1, so c.frame - 1 more steps land on frame c.frame. For example,
        // frame 5 takes four steps.
        StepBouts(c.frame - 1);
        int expected = 0;
        for (const auto& panel : c.warned) {
            if (panel[0] == 0) break;
            ++expected;
            EXPECT_EQ(gPanelGrid[panel[0]][panel[1]].danger, 1) << panel[0] << "," << panel[1];
        }
        // Each listed panel must read 1, so the grid's total danger equals the list's length only
        // when no other panel is marked.
        int warned = 0;
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) warned += cell.danger;
        EXPECT_EQ(warned, expected) << "no other panel is warned";
    }
}

// Every mark a special leaves is gone once it has run its course.
TEST(Kinds5To9Specials, NoMarkOrWarningOutlivesTheMove) {
    // These are all ten B and C specials of the five characters, including those with no row in
    // kSpecials, such as 大砲's C and 波転's B.
    const int moves[][2] = {{CHAR_SOUIN, BTN_B},  {CHAR_SOUIN, BTN_C},  {CHAR_TAIHOU, BTN_B}, {CHAR_TAIHOU, BTN_C},
                            {CHAR_HATEN, BTN_B},  {CHAR_HATEN, BTN_C},  {CHAR_OOKAMA, BTN_B}, {CHAR_OOKAMA, BTN_C},
                            {CHAR_FUSOU, BTN_B},  {CHAR_FUSOU, BTN_C}};
    for (const auto& move : moves) {
        SCOPED_TRACE(::testing::Message() << "char " << move[0] << " button " << move[1]);
        BeginFight(move[0], CHAR_BAKUZAN);
        PlaceFighter(gP2, 1, 6);
        StepBout(move[1]);
        // The 150 frames must outlast everything these moves put out, because the sp check below
        // needs every piece back.
        StepBouts(150);
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) {
                EXPECT_EQ(cell.danger, 0);
                EXPECT_EQ(cell.hitMissile, 0);
                EXPECT_EQ(cell.hitSp1Kind6, 0);
                EXPECT_EQ(cell.hitSp1Kind7, 0);
                EXPECT_EQ(cell.hitSp2Kind7, 0);
                EXPECT_EQ(cell.hitSp1Kind8, 0);
                EXPECT_EQ(cell.hitSp2Kind8, 0);
                EXPECT_EQ(cell.hitSp1Kind9, 0);
                EXPECT_EQ(cell.hitSp2Kind9, 0);
            }
        EXPECT_EQ(gP1.sp, 50) << "sp refills once every piece is back";
    }
}

TEST(Kinds5To9Specials, MissilesWaitUntilBothOfTheSidesAreBack) {
    BeginFight(CHAR_SOUIN, CHAR_BAKUZAN);
    StepBout(BTN_B);
    // The press plus 31 steps reaches frame 32, one frame past 双隕's idleFrame of 31.
    StepBouts(31);  // the action is over, both missiles fly
    EXPECT_EQ(gMissilesA[1][0].active, 1);
    EXPECT_EQ(gMissilesA[1][1].active, 1);
    // sp is topped up so that a refusal below can only come from the missiles still in flight.
    gP1.sp = 50;
    StepBout(BTN_C);
    EXPECT_EQ(gP1.action, ACTION_IDLE) << "refused while a missile flies";
    EXPECT_EQ(gP1.sp, 50);
    // A launch frame reached while a missile still flies launches nothing.
    gMissilesA[1][0] = {1, 400, 0, 5, 1};
    gMissilesA[1][1] = MissileSlot();
    gP1.special2Kind = 5;
    gP1.action = ACTION_SPECIAL2;
    gP1.animFrame = 23;
    StepBout();
    // Slot 1 stays empty because the launch was held back by the live slot 0.
    EXPECT_EQ(gMissilesA[1][1].active, 0);
    // Slot 0 was not overwritten by a new launch along row 2, the fighter's row.
    EXPECT_NE(gMissilesA[1][0].row, 2);
    EXPECT_EQ(FakePlayCount(gSndMissile), 1) << "only the first launch sounded";
}

TEST(Kinds5To9Specials, MissileHitExplodesAndEndsOnlyThatMissile) {
    BeginFight(CHAR_SOUIN, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 5);
    StepBout(BTN_B);
    StepBouts(36);  // frame 37: the upper missile is one panel short
    EXPECT_EQ(gMissilesA[1][0].active, 1);
    StepBout();
    EXPECT_EQ(gMissilesA[1][0].active, 0) << "spent on the opponent";
    EXPECT_EQ(gMissilesA[1][1].active, 1) << "the other flies on";
    // The blast is left on the panel of the hit: row 1, column 5, where side 2 stands.
    EXPECT_EQ(gPanelGrid[1][5].explosionActive, 1);
}

TEST(Kinds5To9Specials, DarkeningBombTurnsThePanelThreeAheadDarkAndHitsNobody) {
    for (int side = 1; side <= 2; ++side) {
        SCOPED_TRACE(side);
        // Side 1 plays 大砲 on the first pass and side 2 on the second, so the mirrored offsets are
        // checked as well.
        BeginFight(side == 1 ? CHAR_TAIHOU : CHAR_BAKUZAN, side == 1 ? CHAR_BAKUZAN : CHAR_TAIHOU);
        Fighter& f = side == 1 ? gP1 : gP2;
        Fighter& target = side == 1 ? gP2 : gP1;
        const int landing = side == 1 ? 5 : 2;  // three columns ahead, where the target stands
        PlaceFighter(target, 2, landing);
        StepBout(side == 1 ? BTN_C : 0, side == 2 ? BTN_C : 0);
        // The press plus 7 steps is frame 8, so the bomb first appears on the next step, frame 9.
        StepBouts(7);
        EXPECT_EQ(f.bombActive, 0) << "not before fpi x 4";
        StepBout();
        EXPECT_EQ(f.bombActive, 2);
        // The bomb starts 130 px to the right of a side-1 fighter and 50 px to the right of a
        // side-2 one.
        EXPECT_EQ(f.bombX, f.posX + (side == 1 ? 130 : 50));
        EXPECT_EQ(f.bombY, f.posY + 55);
        EXPECT_EQ(f.bombSpeedY, -20);
        EXPECT_EQ(f.bombTargetX, f.gridX);
        EXPECT_EQ(f.bombTargetY, f.gridY);
        EXPECT_EQ(FakePlayCount(gSndBombShot), 1);
        // The bomb stays up through frame 23, and the step after that, on frame 24, lands it.
        StepBouts(14);
        EXPECT_EQ(f.bombActive, 2) << "in the air for 15 frames";
        EXPECT_EQ(gPanelTypes[2][landing], PANEL_NORMAL);
        StepBout();
        EXPECT_EQ(f.bombActive, 0);
        EXPECT_EQ(gPanelTypes[2][landing], PANEL_DARK);
        // Five more frames give any hit time to show, and none does.
        StepBouts(5);
        EXPECT_EQ(target.hp, target.maxHp) << "no hit mark";
        EXPECT_EQ(target.action, ACTION_IDLE);
    }
}

TEST(Kinds5To9Specials, WaveLeavesFromThePanelInFrontAndItsPictureFollowsIt) {
    BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
    PlaceFighter(gP2, 2, 5);
    StepBout(BTN_B);
    // The press plus 5 steps is frame 6, so the wave first leaves on frame 7.
    StepBouts(5);
    EXPECT_EQ(gP1.waveActive, 0) << "not before fpi x 6";
    StepBout();
    EXPECT_EQ(gP1.waveActive, 1);
    EXPECT_EQ(gP1.waveArmed, 1);
    // Column 3 is the panel in front of side 1 on column 2.
    EXPECT_EQ(gP1.waveCol, 3);
    EXPECT_EQ(gP1.waveRow, 2);
    EXPECT_EQ(gP1.waveY, gP1.posY + 55);
    // The picture is drawn 8 px to the right of its panel's x.
    EXPECT_EQ(gP1.waveX, gPanelGrid[2][3].x + 8);
    // sp is refilled so that the second B can only be refused because a wave is already out.
    gP1.sp = 50;
    StepBouts(10);
    StepBout(BTN_B);
    EXPECT_EQ(gP1.action, ACTION_IDLE) << "one wave at a time";
    // It steps a panel at a time and hits the opponent it reaches, once.
    int hitFrames = 0;
    // The 80-frame limit ends the loop even if the wave never finishes.
    for (int frame = 0; frame < 80 && gP1.waveActive; ++frame) {
        const int hp = gP2.hp;
        StepBout();
        if (gP1.waveActive) {
            EXPECT_EQ(gP1.waveX, gPanelGrid[2][gP1.waveCol].x + 8) << "the picture follows its panel";
        }
        if (gP2.hp < hp) {
            ++hitFrames;
            EXPECT_EQ(hp - gP2.hp, 60);
            EXPECT_EQ(gP1.waveCol, 5);
            // Side 2 is put ahead of the wave again, so a wave that kept its hit would strike a
            // second time.
            PlaceFighter(gP2, 2, 6);  // in the wave's way again
        }
    }
    EXPECT_EQ(hitFrames, 1) << "spent by its hit, it steps on without a mark";
    EXPECT_EQ(gP1.waveActive, 0) << "and ends at the border";
    for (const auto& row : gPanelGrid)
        for (const PanelCell& cell : row) EXPECT_EQ(cell.hitSp1Kind7, 0);
}

// A hit breaks the move off: what it had marked and warned goes, and a warp
// goes back to where it started.
TEST(Kinds5To9Specials, AHitBreaksTheMoveOff) {
    struct BreakCase {
        const char* name;
        int charId, button, hitFrame;
    };
    const BreakCase cases[] = {
        {"scythe before its swing", CHAR_OOKAMA, BTN_B, 6},
        {"slash before it lands", CHAR_FUSOU, BTN_B, 6},
        {"spear after its thrust", CHAR_FUSOU, BTN_C, 14},
        {"warp slash after the cut", CHAR_HATEN, BTN_C, 22},
        {"warp slash just appeared", CHAR_HATEN, BTN_C, 10},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        BeginFight(c.charId, CHAR_BAKUZAN);
        PlaceFighter(gP2, 1, 6);
        StepBout(c.button);
        // These steps leave the next step on hitFrame. For example, with 6, four steps reach frame
        // 5 and the blast lands on frame 6.
        StepBouts(c.hitFrame - 2);
        OwnPanel(gP1).hitBomb = 1;  // a blast on the fighter's panel
        StepBout();
        EXPECT_EQ(gP1.action, ACTION_FLINCH);
        EXPECT_EQ(gP1.special1Kind + gP1.special2Kind, 0);
        EXPECT_EQ(gP1.gridX, 2);
        // 110 is side 1's sprite x on column 2, so a broken warp must be undone in both sprite and
        // grid.
        EXPECT_EQ(gP1.posX, 110);
        EXPECT_EQ(gP1.warpState, 0);
        EXPECT_EQ(gP1.spearTipActive, 0);
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) {
                EXPECT_EQ(cell.danger, 0);
                EXPECT_EQ(cell.hitSp2Kind7, 0);
                EXPECT_EQ(cell.hitSp2Kind9, 0);
            }
    }
}

TEST(Kinds5To9Specials, WarpSlashIsLostOnATakenPanelAndCollidingSendsItBack) {
    BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
    PlaceFighter(gP2, 2, 4);  // on the landing panel
    StepBout(BTN_C);
    StepBouts(6);  // the vanish ends on frame 7
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP1.warpState, 0);
    // 50 less 30 is 20; the bound allows one point more.
    EXPECT_LE(gP1.sp, 21) << "the 30 sp are lost";

    BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
    PlaceFighter(gP2, 1, 6);
    StepBout(BTN_C);
    StepBouts(8);  // appeared on column 4
    ASSERT_EQ(gP1.gridX, 4);
    ASSERT_EQ(gP1.action, ACTION_SPECIAL2);
    // Moving side 2 onto the panel side 1 now holds creates the collision.
    PlaceFighter(gP2, 2, 4);  // the opponent is pushed onto it
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_MOVE) << "vanishes at once";
    EXPECT_EQ(gP1.warpState, 3);
    // Six frames of vanish bring side 1 back to column 2.
    StepBouts(6);
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

// Whatever frame of the warp slash the opponent's super freezes it on, at
// normal and at double speed, the strike still lands (a step due on the
// frame the freeze begins is taken once it is over), no warning is left and
// the fighter comes home.
TEST(Kinds5To9Specials, AWarpSlashFrozenByTheOpponentsSuperStillStrikesAndComesHome) {
    // A haste timer of 1000 keeps double speed on through the whole case.
    for (int haste : {0, 1000})
        for (int pressAt = 1; pressAt <= 26; ++pressAt) {
            SCOPED_TRACE(::testing::Message() << "the opponent's super pressed " << pressAt << " frames in"
                                              << (haste ? " at double speed" : ""));
            BeginFight(CHAR_HATEN, CHAR_BAKUZAN);
            PlaceFighter(gP2, 1, 6);
            gP1.hasteTimer = haste;
            gP2.superGauge = 60;
            // Full sp and 60 gauge let side 2's D start its super.
            gP2.sp = SP_MAX;
            StepBout(BTN_C);
            bool struck = false;
            for (int frame = 1; frame < pressAt; ++frame) {
                StepBout();
                // struck is read every frame, because a mark may stand for a single frame only.
                struck = struck || PanelsWith(&PanelCell::hitSp2Kind7, 1) != 0;
            }
            // On frame pressAt, side 2 presses D.
            StepBout(0, BTN_D);
            struck = struck || PanelsWith(&PanelCell::hitSp2Kind7, 1) != 0;
            int frames = 0;
            // This steps until the freeze is over and side 1 is idle with no warp left, for at
            // most 400 frames.
            while (frames++ < 400 && (gSuperPhase != SUPER_NONE || gP1.action != ACTION_IDLE || gP1.warpState != 0)) {
                StepBout();
                struck = struck || PanelsWith(&PanelCell::hitSp2Kind7, 1) != 0;
            }
            EXPECT_TRUE(struck);
            EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), PanelSet{0}) << "no warning left";
            EXPECT_EQ(gP1.action, ACTION_IDLE);
            EXPECT_EQ(gP1.warpState, 0);
            EXPECT_EQ(gP1.gridX, 2) << "back on its own panel";
        }
}

TEST(Kinds5To9Specials, MirroredOnTheRightSide) {
    // Side 2's scythe and spear cover the columns toward side 1.
    BeginFight(CHAR_BAKUZAN, CHAR_OOKAMA);
    PlaceFighter(gP1, 1, 3);
    PlaceFighter(gP2, 2, 4);
    const int hp = gP1.hp;
    StepBout(0, BTN_B);
    StepBouts(13);
    // The mark on this frame or damage already taken both pass, so the check does not depend on
    // the exact landing frame.
    EXPECT_EQ(gPanelGrid[1][3].hitSp1Kind8 == 2 || gP1.hp < hp, true);
    EXPECT_EQ(gP1.hp, hp - 60);
    // midisX sits 128 px to the left of side 2's sprite.
    EXPECT_EQ(gP2.midisX, gP2.posX - 128);

    BeginFight(CHAR_BAKUZAN, CHAR_FUSOU);
    PlaceFighter(gP1, 2, 2);
    StepBout(0, BTN_C);
    StepBouts(12);  // frame 13: the thrust
    // Columns 2 to 4 are the three panels toward side 1 from side 2's column 5; column 5 itself
    // stays unmarked.
    for (int col = 2; col <= 4; ++col) EXPECT_EQ(gPanelGrid[2][col].hitSp2Kind9, 2) << col;
    EXPECT_EQ(gPanelGrid[2][5].hitSp2Kind9, 0);
    EXPECT_EQ(gP2.spearTipFrame, 3);
    const int hpBefore = gP1.hp;
    StepBouts(3);
    EXPECT_EQ(gP1.hp, hpBefore - 60);
    // The offset is negative because side 2 faces left.
    EXPECT_EQ(gP2.spearEffectOffsetX, -45) << "the thrust's effect runs toward side 1";
}

}  // namespace
