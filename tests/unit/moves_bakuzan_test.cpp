// 爆斬's four moves played through the battle frame: the thrown bomb (and the
// darkening bomb that flies the same arc), the double slash, ロングソード and
// グロウグランディング.
#include <gtest/gtest.h>

#include <algorithm>

#include "bout/moves/moves.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "move_play.h"
#include "services/assets.h"

namespace {

constexpr int THROW_FRAME = 8;  // the fourth image of two frames
constexpr int BOMB_FLIGHT = 15;

// Any side other than 1 picks gP2, and OtherOf returns the fighter Side does not.
Fighter& Side(int side) { return side == 1 ? gP1 : gP2; }
Fighter& OtherOf(int side) { return side == 1 ? gP2 : gP1; }
// One bout frame in which only the given side presses the button; the other side's input is 0.
void Press(int side, int button) { StepBout(side == 1 ? button : 0, side == 2 ? button : 0); }

// One bomb case: blast is the set of panels the test expects warned during the flight and
// exploding on landing, and damage 0 means the opponent stands outside it.
struct BombCase {
    const char* name;
    int side;
    int row, col;  // the thrower's panel
    PanelSet blast;
    int targetRow, targetCol;  // where the opponent stands
    int damage;
};
// The blast is three columns ahead in the facing direction, covering the thrower's row and the
// rows next to it that lie on the field. From (1, 2) it is column 5 rows 1 to 2; from the right at
// (2, 5) it is all of column 2.
const BombCase kBombs[] = {
    {"a left thrower on the top row: the border row is skipped", 1, 1, 2, Panel(1, 5) | Panel(2, 5), 2, 5, 60},
    {"a right thrower", 2, 2, 5, ColumnPanels(2), 3, 2, 60},
    {"an opponent outside the blast", 1, 2, 2, ColumnPanels(5), 2, 6, 0},
};

TEST(BakuzanBomb, LandsOnTheFifteenthFrameThreeColumnsAheadAndWarnsThere) {
    for (const BombCase& c : kBombs) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        Fighter& self = Side(c.side);
        Fighter& other = OtherOf(c.side);
        PlaceFighter(self, c.row, c.col);
        PlaceFighter(other, c.targetRow, c.targetCol);
        const int hp = other.hp;
        Press(c.side, BTN_B);
        // The throw is paid on the press frame itself, leaving 40 sp.
        EXPECT_EQ(self.sp, 40);
        StepBouts(THROW_FRAME - 1);
        // With the press frame and seven more stepped, the bomb is not yet out; it appears on the
        // next step.
        EXPECT_EQ(self.bombActive, BOMB_NONE);
        StepBout();
        ASSERT_EQ(self.bombActive, BOMB_BLAST);
        EXPECT_EQ(FakePlayCount(gSndBombShot), 1);
        // Frames 1 to 14 of the flight show only danger marks on the blast and never a hitBomb
        // mark, so the warning never hurts.
        for (int frame = 1; frame < BOMB_FLIGHT; ++frame) {
            StepBout();
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(c.blast)) << "flight frame " << frame;
            EXPECT_EQ(PanelsWith(&PanelCell::hitBomb, 1), 0u) << "flight frame " << frame;
        }
        StepBout();  // lands: the blast is read on this very frame
        EXPECT_EQ(self.bombActive, BOMB_NONE);
        // A hit takes the hitBomb mark off the struck opponent's panel, so the expected marks are
        // the blast without that panel, while explosionActive still covers the whole blast.
        const PanelSet struck = c.damage > 0 ? Panel(c.targetRow, c.targetCol) : 0;
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitBomb, 1)), Describe(c.blast & ~struck));
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::explosionActive, 1)), Describe(c.blast));
        EXPECT_EQ(FakePlayCount(gSndExplosion), 1);
        EXPECT_EQ(other.hp, hp - c.damage);
        StepBouts(14);  // the explosion ends and takes the marks with it
        EXPECT_EQ(PanelsWith(&PanelCell::hitBomb, 1) | PanelsWith(&PanelCell::danger, 1), 0u);
        // Once the explosion ends, the thrower is back to idle.
        EXPECT_EQ(self.action, ACTION_IDLE);
    }
}

TEST(BakuzanBomb, TheDarkeningBombTurnsItsLandingPanelDarkAndMarksNothing) {
    EnterBout(PANEL_NORMAL, CHAR_TAIHOU, CHAR_TAIHOU);
    SkipToFight();
    // ThrowBomb starts the flight directly, so the landing falls on the fifteenth step after it,
    // as with the thrown bomb.
    ThrowBomb(gP2, BOMB_DARKENING);  // from column 5: lands on column 2
    StepBouts(BOMB_FLIGHT - 1);
    EXPECT_EQ(gP2.bombActive, BOMB_DARKENING);
    // The landing panel keeps its type until the last flight frame has passed.
    EXPECT_EQ(gPanelTypes[2][2], PANEL_NORMAL);
    StepBout();
    EXPECT_EQ(gP2.bombActive, BOMB_NONE);
    EXPECT_EQ(gPanelTypes[2][2], PANEL_DARK);
    EXPECT_EQ(gP1.changedPanelCount, 1) << "the panel counts on the opponent's half";
    EXPECT_EQ(PanelsWith(&PanelCell::hitBomb, 1) | PanelsWith(&PanelCell::danger, 1), 0u);

    // Thrown from a taken panel of the other half, it would land on the
    // border ring: nothing changes there.
    EnterBout(PANEL_NORMAL, CHAR_TAIHOU, CHAR_TAIHOU);
    SkipToFight();
    // Giving panel (2, 3) to side 1 lets gP2 stand on the other half; three columns ahead of it is
    // column 0, the border.
    gPanelSide[2][3] = 1;
    PlaceFighter(gP2, 2, 3);
    ThrowBomb(gP2, BOMB_DARKENING);
    StepBouts(BOMB_FLIGHT);
    EXPECT_EQ(gP2.bombActive, BOMB_NONE);
    EXPECT_EQ(gPanelTypes[2][0], PANEL_NORMAL);
    EXPECT_EQ(gP1.changedPanelCount, 0);
}

TEST(BakuzanBomb, ASecondThrowTakesTheWarningOfTheBombStillInTheAirAway) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    ThrowBomb(gP1, BOMB_BLAST);
    // After five frames the first bomb, thrown from the starting panel, warns all of column 5.
    StepBouts(5);
    ASSERT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(ColumnPanels(5)));
    PlaceFighter(gP1, 3, 1);  // thrown again from another panel before the first lands
    ThrowBomb(gP1, BOMB_BLAST);
    StepBout();
    // After the second throw only its blast is warned: column 4, rows 2 to 3, with row 4 clipped
    // off the field.
    EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(ColumnPanels(4, 2, 3)));
    StepBouts(BOMB_FLIGHT);
    // The first bomb would have landed about six frames earlier, and its explosion would still be
    // marking column 5 if it had gone off, so only the second bomb's marks remain.
    EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitBomb, 1)), Describe(ColumnPanels(4, 2, 3)));
}

// The frames on which each slash first shows, and how far the action's clock
// got in between.
struct SlashWatch {
    // Frame number (counted from 1 after the press) on which a hitSp2Kind1 mark first shows on the
    // first slash's panel; -1 until then.
    int firstSlash = -1;
    int secondSlash = -1;
    // Highest gP1.animFrame seen while the first slash is shown and the second is not.
    int latestAnimFrameBetween = 0;
};

struct SlashCase {
    const char* name;
    int opponentCol;
    // Chooses which slash's frame the damage is expected one frame after.
    int hitFrame;  // 0: hit by the first slash; 1: by the second
};
const SlashCase kSlashes[] = {
    {"an opponent in column +1 takes the first slash", 4, 0},
    {"an opponent in column +2 takes the second slash", 5, 1},
};

TEST(BakuzanDoubleSlash, HitsColumnOneThenWaitsForTheEffectThenColumnTwo) {
    for (const SlashCase& c : kSlashes) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
        SkipToFight();
        PlaceFighter(gP1, 2, 3);
        PlaceFighter(gP2, 2, c.opponentCol);
        Press(1, BTN_C);
        // The double slash costs the press frame 30 sp.
        EXPECT_EQ(gP1.sp, 30);
        // On the press frame only column +1 is warned.
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::danger, 1)), Describe(ColumnPanels(4)));
        SlashWatch watch;
        int hurtAt = -1;
        for (int frame = 1; frame <= 24; ++frame) {
            StepBout();
            const PanelSet marked = PanelsWith(&PanelCell::hitSp2Kind1, 1);
            // The first slash is recognised by a mark on (2, 4), the panel straight ahead.
            if (watch.firstSlash < 0 && (marked & ColumnPanels(4, 2, 2))) {
                watch.firstSlash = frame;
                EXPECT_EQ(gSlashStage1, 1);
                // 96 * 4 - 64 + 1 = 321.
                EXPECT_EQ(gP1.wideSwordX, 96 * 4 - 64 + 1);
                EXPECT_EQ(PanelsWith(&PanelCell::danger, 1) & ColumnPanels(5), ColumnPanels(5)) << "column +2 warned";
            }
            // The second slash is recognised by a mark on (1, 5), a panel of column +2 off the
            // fighter's row.
            if (watch.secondSlash < 0 && (marked & ColumnPanels(5, 1, 1))) {
                watch.secondSlash = frame;
                EXPECT_EQ(gP1.animFrame, 10);
                EXPECT_EQ(gSlashStage1, 0);
            }
            // Sampled only between the two slashes, to show the action clock waiting at 9 until
            // the effect allows the second slash.
            if (watch.firstSlash > 0 && watch.secondSlash < 0) {
                watch.latestAnimFrameBetween = std::max(watch.latestAnimFrameBetween, gP1.animFrame);
            }
            // The opponent starts at 1000 hp here; the first frame below that is when damage
            // lands.
            if (hurtAt < 0 && gP2.hp < 1000) hurtAt = frame;
        }
        EXPECT_EQ(watch.firstSlash, 4);
        EXPECT_GE(watch.secondSlash, 4 + 7) << "waits for the effect, four images on even frames";
        EXPECT_LE(watch.secondSlash, 4 + 8);
        EXPECT_EQ(watch.latestAnimFrameBetween, 9) << "held just short of the second slash";
        // Either slash does 60.
        EXPECT_EQ(gP2.hp, 940);
        // Damage lands one frame after the mark appears.
        EXPECT_EQ(hurtAt, (c.hitFrame == 0 ? watch.firstSlash : watch.secondSlash) + 1);
        EXPECT_EQ(FakePlayCount(gSndSlash), 2);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind1, 1), 0u) << "the second effect's end clears the marks";
        EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), 0u);
        EXPECT_EQ(gP1.action, ACTION_IDLE);
    }
}

TEST(BakuzanDoubleSlash, TwoFightersSlashingAtOnceBothLandBothSlashes) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
    SkipToFight();
    PlaceFighter(gP1, 1, 3);
    PlaceFighter(gP2, 3, 4);
    // Both press C on the same frame; P2 faces left, so its second slash marks column 2.
    StepBout(BTN_C, BTN_C);
    bool p1Second = false, p2Second = false;
    for (int frame = 0; frame < 30; ++frame) {
        StepBout();
        // The second argument of PanelsWith is the owning side, so each fighter's column +2 mark
        // is checked on its own side.
        p1Second = p1Second || (PanelsWith(&PanelCell::hitSp2Kind1, 1) & Panel(1, 5)) != 0;
        p2Second = p2Second || (PanelsWith(&PanelCell::hitSp2Kind1, 2) & Panel(3, 2)) != 0;
    }
    EXPECT_TRUE(p1Second);
    EXPECT_TRUE(p2Second);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
    EXPECT_EQ(gP2.action, ACTION_IDLE);
}

TEST(BakuzanDoubleSlash, AHitBetweenTheSlashesCallsOffTheSecondAndItsWarning) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP1, 2, 3);
    PlaceFighter(gP2, 1, 6);
    Press(1, BTN_C);
    StepBouts(5);
    ASSERT_NE(PanelsWith(&PanelCell::danger, 1) & ColumnPanels(5), 0u);
    // The hit falls after the first slash and while column +2 is warned.
    OwnPanel(gP1).hitBomb = 1;  // something strikes 爆斬 between its slashes
    StepBout();
    // The flinch clears every danger mark, including the column +2 warning.
    EXPECT_EQ(gP1.action, ACTION_FLINCH);
    EXPECT_EQ(PanelsWith(&PanelCell::danger, 1), 0u);
    StepBouts(20);
    // Twenty frames later no second-slash mark stands on column 5.
    EXPECT_EQ(PanelsWith(&PanelCell::hitSp2Kind1, 1) & ColumnPanels(5), 0u);
}

struct SwordCase {
    const char* name;
    int side;
    int opponentCol;
    // The three panels in front of the fighter on row 2, in its facing direction.
    PanelSet marked;
    int damage;
};
const SwordCase kSwords[] = {
    {"left, opponent three panels ahead", 1, 5, Panel(2, 3) | Panel(2, 4) | Panel(2, 5), 324},
    {"left, opponent out of reach", 1, 6, Panel(2, 3) | Panel(2, 4) | Panel(2, 5), 0},
    {"right", 2, 2, Panel(2, 2) | Panel(2, 3) | Panel(2, 4), 324},
};

TEST(BakuzanLongSword, MarksThreePanelsOnTheSecondImageThenClearsThemAndTheCombo) {
    for (const SwordCase& c : kSwords) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BAKUZAN);
        SkipToFight();
        Fighter& self = Side(c.side);
        Fighter& other = OtherOf(c.side);
        PlaceFighter(other, 2, c.opponentCol);
        // comboCount is set to 12 before the super; with it the hit does 324, and the end of the
        // move resets the count to 0.
        self.comboCount = 12;
        // A gauge of 60 plays ロングソード, leaving 10 gauge and 0 sp.
        ASSERT_TRUE(StartSuperAction(self, 60));
        EXPECT_EQ(self.superGauge, 10);
        EXPECT_EQ(self.sp, 0);
        StepBout();
        // Nothing is marked on the first frame; the sword comes on the second.
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u);
        StepBout();
        EXPECT_EQ(self.longSwordActive, 1);
        // The sword is drawn 110 px ahead on the left and 170 px to the left on the right, 70 px
        // below the fighter.
        EXPECT_EQ(self.longSwordX, self.posX + (c.side == 1 ? 110 : -170));
        EXPECT_EQ(self.longSwordY, self.posY + 70);
        EXPECT_EQ(FakePlayCount(gSndSlash), 1);
        // The marks are checked only on a miss, where no hit has taken one off the opponent's
        // panel.
        if (c.damage == 0) {
            EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(c.marked));
        }
        StepBout();
        EXPECT_EQ(other.hp, 1000 - c.damage);
        // Eight frames after the hit, the sword, its marks and the combo are all gone.
        StepBouts(8);
        EXPECT_EQ(self.longSwordActive, 0);
        EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u);
        EXPECT_EQ(self.comboCount, 0);
    }
}

TEST(BakuzanGlowGrounding, TheSlashRunsOnePanelAFrameToTheBorder) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_OUHAN);
    SkipToFight();
    PlaceFighter(gP2, 2, 6);
    // A gauge of 100 plays グロウグランディング and uses the whole gauge.
    ASSERT_TRUE(StartSuperAction(gP1, 100));
    EXPECT_EQ(gP1.superGauge, 0);
    // For the first five frames nothing is marked.
    StepBouts(5);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u);
    const PanelSet run[] = {Panel(2, 3), Panel(2, 4), Panel(2, 5), Panel(2, 6)};
    // From the sixth frame, each frame moves the single mark one column, from column 3 to column
    // 6, with a slash effect on it.
    for (PanelSet at : run) {
        StepBout();
        EXPECT_EQ(Describe(PanelsWith(&PanelCell::hitSuper, 1)), Describe(at)) << "one mark at a time";
        EXPECT_EQ(PanelsWith(&PanelCell::slashFxActive, 1) & at, at);
    }
    EXPECT_EQ(FakePlayCount(gSndSlash), 1);
    StepBout();
    // The opponent at column 6 takes 300 one frame after the mark reaches it.
    EXPECT_EQ(gP2.hp, 700);
    EXPECT_EQ(PanelsWith(&PanelCell::hitSuper, 1), 0u) << "the border panel holds no mark";
    // The super ends within 100 more frames and the fighter is idle again.
    StepBouts(100);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gP1.action, ACTION_IDLE);
}

}  // namespace
