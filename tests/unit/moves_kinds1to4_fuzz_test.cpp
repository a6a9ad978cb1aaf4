// 爆斬, 殴反, 竹風 and 狙溜 against every fighter on every stage kind, from
// either side (against the boss from the left), with random buttons, random
// super gauge, double speed and pauses. Whatever is pressed, the bout's
// invariants hold, their objects stay on the field, no mark of their moves
// outlives what made it, and every one of their sixteen moves comes up.
// KINDS1TO4_FUZZ_FRAMES (frames per pairing) and KINDS1TO4_FUZZ_SEED change
// the length and the seed of the run.
#include <gtest/gtest.h>

#include <random>

#include "bout/moves/moves.h"
#include "bout/battle_state.h"
#include "battle_support.h"
#include "bout_driver.h"
#include "fuzz_settings.h"
#include "mashing.h"

namespace {

// Kinds 1 to 4 are used directly as indexes below, so arrays sized by this constant carry one
// extra, unused row 0.
constexpr int MY_KINDS = 4;          // move kinds 1..4: characters 0..3
// CheckMarks fails once a mark has stood unowned for more than this many frames in a row. For
// example, an orphan seen on three frames in a row fails on the third.
constexpr int ORPHAN_GRACE = 2;      // frames a mark may stand without its maker
// The five frames beyond the arc are slack. Paused frames and super freezes are not counted
// against it.
constexpr int LONGEST_BOMB = 20;     // the bomb's arc is 15 frames
// Unlike the bomb's count, the spears' count runs on every frame, paused or frozen ones included.
constexpr int LONGEST_SPEAR_TRIP = 120;

// Owners whose mark does not say which side wrote it accept either fighter through this.
bool AnyFighter(bool (*test)(const Fighter&)) { return test(gP1) || test(gP2); }

// A mark of one of these moves may stand only while the move that wrote it
// still runs (or, for the blast marks, while the panel's explosion plays).
struct MarkOwner {
    // Printed in the failure message.
    const char* name;
    // The cell member to read. Any nonzero value counts as a mark standing on that panel.
    HitMark mark;
    // Receives the cell and the side read from the mark's value, and answers whether something
    // that may own it still runs.
    bool (*owned)(const PanelCell& cell, int value);
};

// The order of this table fixes each owner's slot in MoveWatch::orphanFrames. The blast marks are
// owned by the cell's own explosion, not by a fighter.
const MarkOwner kMarkOwners[] = {
    {"punch", &PanelCell::hitSp1Kind2,
     [](const PanelCell&, int) { return AnyFighter([](const Fighter& f) { return InSpecial1(f, 2); }); }},
    {"counter wave", &PanelCell::hitSp2Kind2,
     [](const PanelCell&, int) {
         // The move must be kind 2's special 2, and its wave must still be flagged active.
         return AnyFighter([](const Fighter& f) { return f.special2Kind == 2 && f.counterWaveActive == 1; });
     }},
    {"rapid fire", &PanelCell::hitSp2Kind4,
     [](const PanelCell&, int) { return AnyFighter([](const Fighter& f) { return InSpecial2(f, 4); }); }},
    {"sight", &PanelCell::magnumMark,
     [](const PanelCell&, int) {
         // The sight mark is owned only while the aim is being held.
         return AnyFighter([](const Fighter& f) { return InSpecial1(f, 4) && f.aimHeld == 1; });
     }},
    {"double slash", &PanelCell::hitSp2Kind1,
     [](const PanelCell&, int side) { return FighterOfSide(side).wideSwordActive == 1; }},
    {"tree", &PanelCell::hitSp2Kind3, [](const PanelCell&, int side) { return FighterOfSide(side).treeActive == 1; }},
    {"whirlwind", &PanelCell::hitSp1Kind3, [](const PanelCell& cell, int) { return cell.whirlwindActive == 1; }},
    {"bomb blast", &PanelCell::hitBomb, [](const PanelCell& cell, int) { return cell.explosionActive == 1; }},
    {"aimed blast", &PanelCell::hitSp1Kind4, [](const PanelCell& cell, int) { return cell.explosionActive == 1; }},
};
constexpr int MARK_OWNERS = sizeof(kMarkOwners) / sizeof(kMarkOwners[0]);

// Carries the consecutive-frame counts from one frame to the next, so a single instance must live
// across one whole pairing.
struct MoveWatch {
    int orphanFrames[MARK_OWNERS] = {};
    // The bomb and spear counts are indexed by side, 1 or 2, so slot 0 stays unused.
    int bombFrames[3] = {};
    int spearTripFrames[3] = {};
};

// For each owner it scans the whole grid. One unowned cell anywhere makes that owner orphaned for
// the frame, and a clean frame resets its count.
void CheckMarks(MoveWatch& watch) {
    for (int i = 0; i < MARK_OWNERS; ++i) {
        const MarkOwner& owner = kMarkOwners[i];
        bool orphan = false;
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) {
                const int value = cell.*owner.mark;
                // A value of 2 means side 2, and any other nonzero value means side 1. For
                // example, a value of 1 asks whether FighterOfSide(1) still owns the mark.
                const int side = value == 2 ? 2 : 1;
                if (value != 0 && !owner.owned(cell, side)) orphan = true;
            }
        watch.orphanFrames[i] = orphan ? watch.orphanFrames[i] + 1 : 0;
        ASSERT_LE(watch.orphanFrames[i], ORPHAN_GRACE)
            << owner.name << " mark left on the field; fighters (action, frame, kinds): " << gP1.action << " "
            << gP1.animFrame << " " << gP1.special1Kind << "/" << gP1.special2Kind << ", " << gP2.action << " "
            << gP2.animFrame << " " << gP2.special1Kind << "/" << gP2.special2Kind;
    }
}

void CheckObjects(MoveWatch& watch) {
    // Only placed blocks that still have durability left are required to be on the field.
    for (const Block& block : gBlocks)
        if (block.placed && block.durability > 0) {
            ASSERT_TRUE(OnField(block.row, block.col)) << "block at " << block.row << "," << block.col;
        }
    for (const Fighter* f : {&gP1, &gP2}) {
        const int s = f->side;
        // Frames of one bomb's flight; a new throw (at double speed one can
        // come before the last has landed) starts it again.
        if (f->bombActive == BOMB_NONE || f->bombSpeedY == -20) {
            watch.bombFrames[s] = 0;
        } else if (gPaused == 0 && gSuperPhase == SUPER_NONE) {
            watch.bombFrames[s] += 1;
        }
        ASSERT_LE(watch.bombFrames[s], LONGEST_BOMB) << "bomb never lands";
        if (f->treeActive) {
            ASSERT_TRUE(InGrid(f->treeRow, f->treeCol));
        }
        // The spears rest at x = 640 for side 1 and x = -192 for side 2. Any other x counts as a
        // frame of a trip.
        const int rest = s == 2 ? -192 : 640;
        ASSERT_GE(f->spearX, -192);
        ASSERT_LE(f->spearX, 640);
        watch.spearTripFrames[s] = f->spearX != rest ? watch.spearTripFrames[s] + 1 : 0;
        ASSERT_LE(watch.spearTripFrames[s], LONGEST_SPEAR_TRIP) << "spears left on the field";
        // A guard may be up only inside kind 2's special 2 or kind 4's level-1 super.
        const bool guardOwned = (f->special2Kind == 2 && f->action == ACTION_SPECIAL2) ||
                                (f->super1Kind == 4 && f->action == ACTION_SUPER1);
        ASSERT_TRUE(f->guardActive == 0 || guardOwned)
            << "a guard up outside its move: side " << s << " action " << f->action << " frame " << f->animFrame
            << " kinds " << f->special2Kind << "/" << f->super1Kind << " guard time " << f->guardTime;
        ASSERT_GE(f->aimColumn, 0);
        ASSERT_LE(f->aimColumn, 3);
        ASSERT_LE(f->rapidFireShotNo, 11);
    }
    ASSERT_GE(gSlashStage1, 0);
    ASSERT_LE(gSlashStage1, 2);
}

// Frames each of the sixteen moves was seen running, by kind and move.
struct Reached {
    // Indexed as [kind][move], with moves ordered as special 1, special 2, level-1 super and
    // level-2 super.
    int frames[MY_KINDS + 1][4] = {};
};

// Both fighters are counted, so a frame counts whenever a fighter's action matches one of its own
// four moves of kinds 1 to 4. This includes an opponent that is one of these characters.
void CountReached(Reached& reached) {
    for (const Fighter* f : {&gP1, &gP2}) {
        const int kinds[4] = {f->special1Kind, f->special2Kind, f->super1Kind, f->super2Kind};
        const int actions[4] = {ACTION_SPECIAL1, ACTION_SPECIAL2, ACTION_SUPER1, ACTION_SUPER2};
        for (int move = 0; move < 4; ++move)
            if (kinds[move] >= 1 && kinds[move] <= MY_KINDS && f->action == actions[move])
                reached.frames[kinds[move]][move] += 1;
    }
}

TEST(Kinds1To4Fuzz, MashingAgainstEveryOpponentOnEveryStage) {
    const FuzzSettings settings = ReadFuzzSettings("KINDS1TO4_FUZZ", 240, 20240707);
    SCOPED_TRACE(Describe(settings));
    std::mt19937 rng(settings.seed);
    std::uniform_int_distribution<int> chance(0, 999);
    // The gauge range of a level-1 super.
    std::uniform_int_distribution<int> level1Gauge(50, 99);
    Reached reached;
    // Against the boss only side 1 is played. Every other opponent is played from both sides.
    for (int mine = 0; mine < MY_KINDS; ++mine)
        for (int other = 0; other <= CHAR_BOSS; ++other)
            for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage)
                for (int mySide = 1; mySide <= (other == CHAR_BOSS ? 1 : 2); ++mySide) {
                    SCOPED_TRACE(::testing::Message() << "char " << mine << " on side " << mySide << " against "
                                                      << other << " on stage " << stage);
                    const int p1Char = mySide == 1 ? mine : other;
                    const int p2Char = mySide == 1 ? other : mine;
                    EnterBout(stage, p1Char, p2Char);
                    SkipToFight();
                    Hand hand1, hand2;
                    Watch watch;
                    MoveWatch moves;
                    int endFrames = 0;
                    // The loop does not stop at the bout's end. Lines below restart the same
                    // pairing instead, so every pairing runs its full frame count.
                    for (long frame = 0; frame < settings.frames; ++frame) {
                        const int p1Buttons = NextButtons(hand1, rng);
                        const int p2Buttons = NextButtons(hand2, rng);
                        // On 1.5% of frames a side gets gauge: 40% of those give 100, and the rest
                        // give 50 to 99.
                        if (chance(rng) < 15) gP1.superGauge = chance(rng) < 400 ? 100 : level1Gauge(rng);
                        if (chance(rng) < 15) gP2.superGauge = chance(rng) < 400 ? 100 : level1Gauge(rng);
                        if (chance(rng) < 2) FighterOfSide(mySide).hasteTimer = 200;
                        // Once paused, each frame has a 20% chance of resuming. Otherwise each
                        // frame has a 0.3% chance of pausing.
                        if (gPaused ? chance(rng) < 200 : chance(rng) < 3) gPaused = 1 - gPaused;
                        StepBout(p1Buttons, p2Buttons);
                        CountReached(reached);
                        SCOPED_TRACE(::testing::Message() << "frame " << frame);
                        const Fighter& self = FighterOfSide(mySide);
                        ASSERT_NO_FATAL_FAILURE(CheckFighter(self, watch));
                        // Worked example: side 1 at column 2 gives 110 - 192 + 192 = 110, and side
                        // 2 at column 5 gives 350 - 480 + 480 = 350.
                        if (self.slideKind == 0) {
                            const int startX = mySide == 2 ? 350 - 96 * 5 : 110 - 96 * 2;  // the sprite's x at column 0
                            ASSERT_EQ(self.posX, startX + 96 * self.gridX) << "sprite off its panel";
                        }
                        const Fighter& opponent = FighterOfSide(3 - mySide);
                        // The opponent is only held to the grid. It does not get the full
                        // CheckFighter.
                        ASSERT_TRUE(InGrid(opponent.gridY, opponent.gridX));
                        ASSERT_NO_FATAL_FAILURE(CheckMarks(moves));
                        ASSERT_NO_FATAL_FAILURE(CheckObjects(moves));
                        // Thirty-one frames after the end phase begins, the same stage and
                        // characters are entered again.
                        if (gBattlePhase == PHASE_END && ++endFrames > 30) {
                            EnterBout(stage, p1Char, p2Char);
                            SkipToFight();
                            endFrames = 0;
                        }
                    }
                }
    // The coverage demands apply only to a full run.
    if (!settings.fullRun) return;
    const char* moveNames[4] = {"special 1", "special 2", "level-1 super", "level-2 super"};
    for (int kind = 1; kind <= MY_KINDS; ++kind)
        for (int move = 0; move < 4; ++move)
            EXPECT_GT(reached.frames[kind][move], 0) << "kind " << kind << " " << moveNames[move] << " never ran";
}

}  // namespace
