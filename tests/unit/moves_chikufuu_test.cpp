// 竹風's four moves played through the battle frame: the whirlwinds, the big
// tree (with the flight it shares with the other stepping projectiles), 竹槍
// and 超竹槍.
#include <gtest/gtest.h>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "services/assets.h"

namespace {

constexpr int WHIRLWIND_FRAME = 4;  // the second image of two frames
constexpr int TREE_FRAME = 12;      // the sixth image
constexpr int TREE_STEP = 16;       // four images of four frames per panel

// Any side other than 1 picks gP2, and OtherOf returns the fighter Side does not.
Fighter& Side(int side) { return side == 1 ? gP1 : gP2; }
Fighter& OtherOf(int side) { return side == 1 ? gP2 : gP1; }
// One bout frame with the button pressed only for the given side.
void Press(int side, int button) { StepBout(side == 1 ? button : 0, side == 2 ? button : 0); }

struct WhirlwindCase {
    const char* name;
    int side;
    int row, col;
    // The whirlwind block is two columns ahead, covering the fighter's row and its neighbours that
    // lie on the field; from row 1 this gives rows 1 and 2 only.
    PanelSet whirled;
    int targetRow, targetCol;
    int damage;
};
const WhirlwindCase kWhirlwinds[] = {
    {"the column +2 block", 1, 2, 2, ColumnPanels(4), 1, 4, 60},
    {"on the top row only the panels on the field", 1, 1, 2, Panel(1, 4) | Panel(2, 4), 3, 4, 0},
    {"a right fighter", 2, 2, 5, ColumnPanels(3), 2, 3, 60},
};

TEST(ChikufuuWhirlwinds, RiseOnTheSecondImageAndBlowAwayTwentyFramesLater) {
    for (const WhirlwindCase& c : kWhirlwinds) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_CHIKUFUU);
        SkipToFight();
        Fighter& self = Side(c.side);
        Fighter& other = OtherOf(c.side);
        PlaceFighter(self, c.row, c.col);
        PlaceFighter(other, c.targetRow, c.targetCol);
        const int hp = other.hp;
        Press(c.side, BTN_B);
        // The whirlwinds cost 40 sp on the press frame.
        EXPECT_EQ(self.sp, 40);
        // Before the whirlwinds rise, only danger marks cover the block.
        for (int frame = 1; frame < WHIRLWIND_FRAME; ++frame) {
            StepBout();
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(c.whirled)) << frame;
        }
        StepBout();
        // On the rising frame the block gets both whirlwinds and hitSp1Kind3 marks.
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::whirlwindActive, 1)), Describe(c.whirled));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSp1Kind3, 1)), Describe(c.whirled));
        EXPECT_EQ(self.whirlwindOut, 1);
        EXPECT_EQ(FakePlayCount(gSndTornado), 1);
        // Damage lands one frame after the marks, and a hit sets comboCount to 5.
        StepBout();
        EXPECT_EQ(other.hp, hp - c.damage);
        EXPECT_EQ(self.comboCount, c.damage > 0 ? 5 : 0);
        // Counting from the rising frame, the whirlwinds are still up 18 frames later and gone on
        // the 19th, along with their marks and warnings.
        StepBouts(17);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::whirlwindActive, 1)), Describe(c.whirled));
        StepBout();
        EXPECT_EQ(PanelsWith(&PanelCell::whirlwindActive, 1) | PanelsWith(&PanelCell::hitSp1Kind3, 1), 0u);
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), 0u);
        EXPECT_EQ(self.whirlwindOut, 0);
    }
}

// Plays 竹風's tree from (2, 2) and records, for each column, the first frame
// after the press its mark stood there.
struct TreeFlight {
    // Per column, the first FlyTree frame on which that column's row-2 panel bears the tree's
    // hitSp2Kind3 mark; -1 if never.
    int markedAt[GRID_COLS] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int endedAt = -1;
};

// Steps the given number of frames with no input and records where the tree's mark stood on row 2;
// it does not start the tree.
TreeFlight FlyTree(int frames) {
    TreeFlight flight;
    for (int frame = 1; frame <= frames; ++frame) {
        StepBout();
        for (int col = 0; col < GRID_COLS; ++col)
            if (flight.markedAt[col] < 0 && gPanelGrid[2][col].hitSp2Kind3 == 1) flight.markedAt[col] = frame;
        // An end is recorded only after TREE_FRAME frames of the call, and only for gP1's tree.
        if (flight.endedAt < 0 && frame > TREE_FRAME && gP1.treeActive == 0) flight.endedAt = frame;
    }
    return flight;
}

TEST(ChikufuuBigTree, GrowsInFrontAndStepsOnePanelEverySixteenFramesToTheBorder) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 5);
    Press(1, BTN_C);
    // The tree costs 30 sp on the press.
    EXPECT_EQ(gP1.sp, 30);
    StepBouts(TREE_FRAME - 1);
    EXPECT_EQ(gP1.treeActive, 0);
    StepBout();
    EXPECT_EQ(gP1.treeActive, 1);
    // The tree grows on column 3, the panel in front of the fighter at column 2, 16 px into that
    // panel and 10 px above the fighter.
    EXPECT_EQ(gP1.treeCol, 3);
    EXPECT_EQ(gP1.treeX, gPanelGrid[2][3].x + 16);
    EXPECT_EQ(gP1.treeY, gP1.posY - 10);
    EXPECT_EQ(FakePlayCount(gSndSlash), 1);
    const TreeFlight flight = FlyTree(100);
    // The mark is already on column 3 on the first frame of flight.
    EXPECT_EQ(flight.markedAt[3], 1);
    for (int col = 4; col <= 6; ++col) {
        EXPECT_GT(flight.markedAt[col], 0) << col;
        if (col > 4) {
            // Each later column is marked exactly TREE_STEP frames after the one before it.
            EXPECT_EQ(flight.markedAt[col] - flight.markedAt[col - 1], TREE_STEP) << col;
        }
    }
    EXPECT_GT(flight.endedAt, flight.markedAt[6]);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind3, 1), 0u) << "nothing left behind";
    // The opponent stands on row 1, out of the tree's row 2, so it takes no damage.
    EXPECT_EQ(gP2.hp, 1000);
}

TEST(ChikufuuBigTree, StopsWhereItHitsAndCannotBeGrownTwice) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 2, 5);
    Press(1, BTN_C);
    StepBouts(TREE_FRAME + 20);
    ASSERT_EQ(gP1.treeActive, 1);
    // Refilling sp shows the refusal comes from the standing tree, not a lack of sp.
    gP1.sp = 50;
    Press(1, BTN_C);  // refused while the tree stands
    EXPECT_EQ(gP1.sp, 50);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    const TreeFlight flight = FlyTree(60);
    // Hitting the opponent on column 5 does 60, ends the tree and leaves column 6 unmarked.
    EXPECT_EQ(gP2.hp, 940);
    EXPECT_EQ(gP1.treeActive, 0);
    EXPECT_GT(flight.endedAt, 0);
    EXPECT_EQ(flight.markedAt[6], -1) << "stopped where it hit";
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind3, 1), 0u);
}

TEST(ChikufuuBigTree, FollowsItsFightersRowAndFallsWhenTheFighterIsHit) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 3, 6);
    Press(1, BTN_C);
    StepBouts(TREE_FRAME + 8);
    // Pressing up moves the fighter to row 1, and the tree follows it.
    StepBout(BTN_UP);
    StepBouts(7);
    EXPECT_EQ(gP1.gridY, 1);
    EXPECT_EQ(gP1.treeRow, 1);
    EXPECT_EQ(gP1.treeY, gP1.posY - 10);
    PanelSet marked = 0;
    for (int frame = 0; frame < 10; ++frame) {
        StepBout();
        marked |= PanelsWith(&PanelCell::hitSp2Kind3, 1);
    }
    // Over ten frames the marks lie only on row 1, at the tree's column or the one before it.
    EXPECT_NE(marked & ColumnPanels(gP1.treeCol, 1, 1), 0u);
    EXPECT_EQ(marked & ~ColumnPanels(gP1.treeCol - 1, 1, 1) & ~ColumnPanels(gP1.treeCol, 1, 1), 0u)
        << "marks only in the fighter's new row: " << Describe(marked);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    // The hit fells the tree on the same frame; its mark is gone one frame later.
    EXPECT_EQ(gP1.treeActive, 0);
    StepBout();
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind3, 1), 0u);
}

TEST(ChikufuuBigTree, AFelledTreeTakesItsMarkAlongEvenInsideAFreeze) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP2, 1, 6);
    Press(1, BTN_C);
    StepBouts(TREE_FRAME + 3);
    ASSERT_NE(PanelsWith(&PanelCell::hitSp2Kind3, 1), 0u);
    gP2.sp = 50;
    gP2.superGauge = 60;
    // gP2's D press, with 50 sp and 60 gauge, puts the bout into a super cut-in freeze.
    StepBout(0, BTN_D);
    ASSERT_EQ(gSuperPhase, SUPER_CUTIN);
    OwnPanel(gP1).hitBomb = 1;
    StepBout();
    // Even in the freeze the felled tree drops its mark on the same frame, unlike the ordinary hit
    // above, where the mark went a frame later.
    EXPECT_EQ(gP1.treeActive, 0);
    EXPECT_EQ(gP1.treeArmed, 0) << "a felled tree keeps no row threatened";
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind3, 1), 0u);
}

struct SpearCase {
    const char* name;
    int side;
    int gauge;
    int opponentCol;
    PanelSet marked;
    // spearX while the spears stand; restX is where they end up after sliding out.
    int standX;
    int restX;
    int damage;
};
// Gauge 60 gives 竹槍 over the back column and 100 gives 超竹槍 over the two back columns; from the
// right these are columns 1 and 2.
const SpearCase kSpears[] = {
    {"竹槍 on the back column", 1, 60, 6, ColumnPanels(6), 544, 640, 300},
    {"竹槍 misses the next-to-back column", 1, 60, 5, ColumnPanels(6), 544, 640, 0},
    {"超竹槍 reaches the next-to-back column", 1, 100, 5, ColumnPanels(5) | ColumnPanels(6), 448, 640, 300},
    {"竹槍 from the right", 2, 60, 1, ColumnPanels(1), -96, -192, 300},
    {"超竹槍 from the right", 2, 100, 2, ColumnPanels(1) | ColumnPanels(2), 0, -192, 300},
};

TEST(ChikufuuSpears, SlideInOverTheBackColumnsStandTenFramesAndSlideOut) {
    for (const SpearCase& c : kSpears) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_CHIKUFUU);
        SkipToFight();
        Fighter& self = Side(c.side);
        Fighter& other = OtherOf(c.side);
        PlaceFighter(other, 2, c.opponentCol);
        ASSERT_TRUE(StartSuperAction(self, c.gauge));
        StepBout();
        // spearState holds the owner's side number while the spears are out and 0 once they are
        // retracted.
        EXPECT_EQ(self.spearState, c.side);
        EXPECT_EQ(self.spearY1, 188);
        EXPECT_EQ(self.spearY3, 309);
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(c.marked)) << "from the first frame";
        EXPECT_NE(self.spearX, c.restX) << "sliding in";
        StepBout();
        // The opponent here starts at 800 hp and is hit on the second frame.
        EXPECT_EQ(other.hp, 800 - c.damage);
        int stood = 0, retractedAt = -1;
        for (int frame = 3; frame < 40; ++frame) {
            StepBout();
            if (self.spearX == c.standX) {
                EXPECT_EQ(self.spearState, c.side) << "standing";
            }
            // Keeps the last value of spearStandFrames, which the test expects to be 10.
            stood = self.spearStandFrames;
            // Retraction is the first frame spearState is 0, and the combo is reset by then.
            if (retractedAt < 0 && self.spearState == 0) {
                retractedAt = frame;
                EXPECT_EQ(self.comboCount, 0);
            }
            if (retractedAt > 0 && frame > retractedAt) {
                EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u) << "cleared as they slide out";
            }
        }
        EXPECT_EQ(stood, 10) << "they stand ten frames";
        EXPECT_GT(retractedAt, 0);
        EXPECT_EQ(self.spearX, c.restX);
    }
}

TEST(ChikufuuSpears, SpearsOfASuperBrokenOffStillLeaveTheField) {
    EnterBout(PANEL_NORMAL, CHAR_CHIKUFUU, CHAR_OUHAN);
    SkipToFight();
    ASSERT_TRUE(StartSuperAction(gP1, 60));
    StepBouts(3);
    // Three frames in, the spears are still sliding in, short of 640.
    ASSERT_LT(gP1.spearX, 640);
    OwnPanel(gP1).hitBomb = 1;  // struck during its own super
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    // After the flinch the spears still slide out to 640 and their marks are cleared.
    StepBouts(10);
    EXPECT_EQ(gP1.spearX, 640);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u);
}

}  // namespace
