// Preparing a bout.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "bout_view/bout_view.h"
#include "bout/battle_state.h"
#include "bout/setup.h"
#include "bout_driver.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {
// Both characters and the stage kind are written before either SetUpBattle call, so each side's
// set-up sees the final choices; player 1 is always set up before player 2.
void SetUpBoth(int p1Char, int p2Char, int stageKind) {
    gP1.charId = p1Char;
    gP2.charId = p2Char;
    gStageKind = stageKind;
    SetUpBattle(gP1);
    SetUpBattle(gP2);
}
}  // namespace

// With characters 0 and 1 on stage 0, player 1 starts at column 2, row 2 on side 1, and player 2
// at column 5, row 2 on side 2.
TEST(SetUp, PlacesBothFightersOnTheirStartPanels) {
    ResetGame();
    SetUpBoth(0, 1, 0);
    EXPECT_EQ(gP1.gridX, 2);
    EXPECT_EQ(gP1.gridY, 2);
    EXPECT_EQ(gP1.side, 1);
    EXPECT_EQ(gP1.posX, 110);
    EXPECT_EQ(gP1.posY, 150);
    EXPECT_EQ(gP2.gridX, 5);
    EXPECT_EQ(gP2.gridY, 2);
    EXPECT_EQ(gP2.side, 2);
    EXPECT_EQ(gP2.posX, 350);
    EXPECT_EQ(gP2.posY, 150);
    // Only rows 1 to 3 and columns 1 to 6 are checked. Panel owner 0 goes with fighter side 1 and
    // owner 1 with side 2, so columns 1–3 belong to player 1 and columns 4–6 to player 2.
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 6; ++col) EXPECT_EQ(gPanelSide[row][col], col <= 3 ? 0 : 1);
}

// Each case sets up player 2 as the listed character against character 0 and checks its starting
// hit points.
TEST(SetUp, HitPointsComeFromTheCharacter) {
    struct Case {
        int charId, hp;
    };
    const Case cases[] = {{0, 1000}, {2, 800}, {3, 1400}, {7, 800}, {12, 1000}, {14, 3000}};
    for (const Case& c : cases) {
        ResetGame();
        // The boss flag is one of the values set-up carries over rather than derives, so it is set
        // before set-up and only for CHAR_BOSS.
        gP2.isBoss = c.charId == CHAR_BOSS;
        SetUpBoth(0, c.charId, 0);
        // Current, maximum and displayed hit points all start equal.
        EXPECT_EQ(gP2.hp, c.hp) << "character " << c.charId;
        EXPECT_EQ(gP2.maxHp, c.hp);
        EXPECT_EQ(gP2.hpShown, c.hp);
    }
}

TEST(SetUp, CharacterThirteenDrawsItsHitPointsAtEverySetUp) {
    ResetGame();
    gP1.charId = CHAR_ASSHUKU;
    gP2.charId = 0;
    gStageKind = 0;
    FakeScriptRand({3});  // the 狙溜 entry
    SetUpBattle(gP1);
    EXPECT_EQ(gP1.hp, 1400);
    FakeScriptRand({7});
    SetUpBattle(gP1);
    EXPECT_EQ(gP1.hp, 800);
    // Over 200 unscripted set-ups, the set of values seen must equal exactly {800, 1000, 1400}:
    // each must turn up at least once and no other value may appear.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        SetUpBattle(gP1);
        seen.insert(gP1.hp);
    }
    EXPECT_EQ(seen, (std::set<int>{800, 1000, 1400}));
}

TEST(SetUp, AppliesTheStartValuesAndKeepsTheSelections) {
    ResetGame();
    // The selection (pad) survives set-up, while the control type in force (confused) is replaced
    // by that selection, as the check further down shows.
    gP1.selectedControlType = CONTROL_PAD;
    gP1.controlType = CONTROL_CONFUSED;
    gP1.sp = 3;
    gP1.superGauge = 80;
    gP1.framesA = 7;  // the input block is kept
    gP1.chargeKind = 4;
    gBattlePhase = PHASE_END;
    gPaused = 1;
    gSuperPhase = SUPER_EXEC;
    gMenuCursor = 2;
    SetUpBoth(5, 6, 0);
    EXPECT_EQ(gP1.sp, 50);
    EXPECT_EQ(gP1.superGauge, 0);
    EXPECT_EQ(gP1.controlType, CONTROL_PAD);
    EXPECT_EQ(gP1.superGaugeMax, 100);
    EXPECT_EQ(gP1.visible, 1);
    EXPECT_EQ(gP1.alpha, 255);
    EXPECT_EQ(gP1.barrierHp, 100);
    EXPECT_EQ(gP1.superValid, 1);
    EXPECT_EQ(gP1.framesA, 7);
    EXPECT_EQ(gP1.chargeKind, 4);
    EXPECT_EQ(gP1.charId, 5);
    // Set-up restarts the bout in PHASE_READY with a ready count of 1, whatever phase, pause or
    // super state it was in before.
    EXPECT_EQ(gBattlePhase, PHASE_READY);
    EXPECT_EQ(gReadyCount, 1);
    EXPECT_EQ(gPaused, 0);
    EXPECT_EQ(gSuperPhase, SUPER_NONE);
    EXPECT_EQ(gMenuCursor, 0);
    // The banner and the spears start outside the 640-by-480 screen: the banner's y is at the
    // bottom edge, player 1's spear is at the right edge, and player 2's spear is 192 pixels left
    // of the left edge.
    EXPECT_EQ(gStartBannerX, -148);
    EXPECT_EQ(gStartBannerY, 480);
    EXPECT_EQ(gP1.spearX, 640);
    EXPECT_EQ(gP2.spearX, -192);
}

namespace {

// What set-up takes over from before the bout: each side's input and
// selection, the boss flags, the charge kind, the frame counter, the
// background's animation frame, the chosen field, the timing 圧縮 copied
// and the random generator. Set-up must rebuild every other byte.
void CarryOver(Bout& to, const Bout& from) {
    // Each pair links a side of the new bout to the same side of the old bout, so both fighters
    // take over the same fields.
    for (auto [t, f] : {std::pair{&to.p1, &from.p1}, std::pair{&to.p2, &from.p2}}) {
        // The casts assign only the FighterInput and FighterSelection base parts of the fighter
        // and leave the rest for set-up to rebuild.
        static_cast<FighterInput&>(*t) = *f;
        static_cast<FighterSelection&>(*t) = *f;
        t->isBoss = f->isBoss;
        t->bossForm = f->bossForm;
        t->chargeKind = f->chargeKind;
        t->drawnTiming = f->drawnTiming;
    }
    to.battleFrame = from.battleFrame;
    to.bgFrame = from.bgFrame;
    to.stageKind = from.stageKind;
    to.backgroundKind = from.backgroundKind;
    to.randState = from.randState;
}

// Where two bouts first differ, for the failure message.
std::string FirstDifference(const Bout& a, const Bout& b) {
    // The comparison works on the raw bytes of the whole Bout, so it also reports bytes that no
    // named field covers.
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(Bout); ++i) {
        if (pa[i] == pb[i]) continue;
        // Gives the byte offset of a member of a from the start of a.
        const auto offset = [&](const void* part) {
            return static_cast<std::size_t>(static_cast<const unsigned char*>(part) - pa);
        };
        std::ostringstream out;
        out << "byte " << i;
        // Bytes before p2 are named as part of p1, bytes before koPieces as part of p2, and bytes
        // from battlePhase onward as battle variables. A byte between koPieces and battlePhase
        // gets only its index. For example, if p2 began at byte 500, byte 512 would read "byte 512
        // (p2 + 12)".
        if (i < offset(&a.p2)) out << " (p1 + " << i << ")";
        else if (i < offset(&a.koPieces)) out << " (p2 + " << i - offset(&a.p2) << ")";
        else if (i >= offset(&a.battlePhase)) out << " (battle variables + " << i - offset(&a.battlePhase) << ")";
        return out.str();
    }
    return "none";
}

}  // namespace

// Every byte of the bout dirtied, then set up: the same bout as a set-up
// from program start, for bouts that take every path through set-up.
TEST(SetUp, RebuildsEveryByteButWhatRunsOnIntoTheBout) {
    // Each case is chosen for a different branch of set-up: two plain characters, character 13
    // with its random hit points on random panels, and the boss.
    struct Case {
        int p1Char, p2Char, stageKind;
    };
    const Case cases[] = {
        {CHAR_BAKUZAN, CHAR_OUHAN, 0},
        {CHAR_ASSHUKU, CHAR_SHIMA, STAGE_RANDOM_PANELS},
        {CHAR_SODAME, CHAR_BOSS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p1Char << " against " << c.p2Char);
        ResetGame();
        Bout before;
        before.p1.charId = c.p1Char;
        before.p2.charId = c.p2Char;
        // Every value set here is one CarryOver copies. The check below therefore shows that these
        // values reach the rebuilt bout unchanged.
        before.p1.selectedControlType = CONTROL_PAD;
        before.p2.selectedControlType = CONTROL_CPU;
        before.p2.isBoss = c.p2Char == CHAR_BOSS;
        before.p1.padPrev = PAD_INPUT_10;
        before.p2.framesStart = 3;
        before.p1.cursorX = 210;
        before.p1.chargeKind = 7;
        before.battleFrame = 12345;
        before.bgFrame = 4;
        before.stageKind = c.stageKind;
        before.backgroundKind = 3;
        before.p1.drawnTiming[ACTION_SPECIAL1] = gActionTiming[CHAR_SODAME][ACTION_SPECIAL1];
        // Both runs start from this same random state, so the random hit-point and panel draws
        // repeat and the two bouts can match byte for byte.
        before.randState = 77;

        // Reference run: set-up on a default bout holding only the carried-over values.
        gBout = before;
        SetUpBattle(gP1);
        SetUpBattle(gP2);
        const Bout fromStart = gBout;

        // Filling with 0xA5 makes every byte that set-up fails to write keep that pattern, which
        // shows up as a difference from the reference.
        std::memset(static_cast<void*>(&gBout), 0xA5, sizeof(Bout));
        CarryOver(gBout, before);
        SetUpBattle(gP1);
        SetUpBattle(gP2);
        // The bout's equality test and its hash must both agree with the reference.
        EXPECT_TRUE(gBout == fromStart) << "first difference at " << FirstDifference(gBout, fromStart);
        EXPECT_EQ(HashBout(gBout), HashBout(fromStart));
        EXPECT_EQ(gP1.chargeKind, 7);
        EXPECT_EQ(gBattleFrame, 12345);
        EXPECT_EQ(gP1.drawnTiming[ACTION_SPECIAL1].duration, 30);
    }
}

// Stages 0 to 5 give every panel the stage number as its type.
TEST(SetUp, EveryPanelOfAPlainStageHasItsTypeAndOwnerImage) {
    for (int stage = 0; stage <= 5; ++stage) {
        ResetGame();
        SetUpBoth(0, 1, stage);
        for (int row = 0; row < GRID_ROWS; ++row) {
            for (int col = 0; col < GRID_COLS; ++col) {
                const PanelCell& cell = gPanelGrid[row][col];
                EXPECT_EQ(gPanelTypes[row][col], stage);
                if (gPanelSide[row][col] < 0) {
                    EXPECT_EQ(cell.panelImage, -1);
                } else {
                    // The image index is 2 × stage + owner; for example, stage 3 with owner 1
                    // gives image 7. A cell with a negative owner has no image (-1).
                    EXPECT_EQ(cell.panelImage, 2 * stage + gPanelSide[row][col]);
                    EXPECT_EQ(cell.shownOwner, gPanelSide[row][col]);
                }
                // Cell positions step 96 pixels per column from x = −64 and 60 pixels per row from
                // y = 120, so column 0 sits at −64 and row 2 at 240.
                EXPECT_EQ(cell.x, -64 + 96 * col);
                EXPECT_EQ(cell.y, 120 + 60 * row);
                EXPECT_EQ(cell.explosionFrame, -1);
            }
        }
    }
}

TEST(SetUp, StageSixGivesEveryPanelItsOwnRandomType) {
    ResetGame();
    gP1.charId = 0;
    gP2.charId = 1;
    gStageKind = STAGE_RANDOM_PANELS;
    std::vector<int> script;
    // The script cycles 0 to 5 and is long enough for two full rounds of draws, one round for each
    // SetUpBattle call, taken one draw per cell.
    for (int i = 0; i < 2 * GRID_ROWS * GRID_COLS; ++i) script.push_back(i % 6);
    FakeScriptRand(script);
    SetUpBattle(gP1);
    SetUpBattle(gP2);  // the second call's draws are the ones that remain
    // i skips the first call's draws and then advances one per cell in row-major order, so each
    // cell's expected type is i % 6.
    int i = GRID_ROWS * GRID_COLS;
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLS; ++col, ++i) {
            EXPECT_EQ(gPanelTypes[row][col], i % 6);
            if (gPanelSide[row][col] >= 0) {
                EXPECT_EQ(gPanelGrid[row][col].panelImage, 2 * (i % 6) + gPanelSide[row][col]);
            }
        }
    }
}

TEST(SetUp, StolenAndChangedPanelsOfTheLastBoutAreGone) {
    ResetGame();
    SetUpBoth(0, 1, 0);
    // This panel starts with owner 1 (player 2's half). Set-up must give it back, with image 1,
    // which is 2 × 0 + 1 on stage 0.
    gPanelSide[2][4] = 0;  // stolen by player 1
    gPanelGrid[2][4].stolen = 1;
    gPanelGrid[2][4].stealTimer = 300;
    gPanelTypes[1][1] = PANEL_FIRE;  // changed by a move
    gPanelGrid[1][1].changeAge = 2;
    gPanelGrid[3][3].hitSuper = 1;
    // Blocks, meteors, missiles, clones and KO pieces left active from the last bout must all be
    // switched off by the next set-up.
    gBlocks[4].placed = 1;
    gBlocks[4].durability = 300;
    gMeteors[2].active = 1;
    gMissilesA[1][0].active = 1;
    gClones[2].active = 1;
    gKoPieces[1][5].active = 1;
    SetUpBoth(0, 1, 0);
    EXPECT_EQ(gPanelSide[2][4], 1);
    EXPECT_EQ(gPanelGrid[2][4].stolen, 0);
    EXPECT_EQ(gPanelGrid[2][4].panelImage, 1);
    EXPECT_EQ(gPanelTypes[1][1], PANEL_NORMAL);
    EXPECT_EQ(gPanelGrid[1][1].changeAge, 0);
    EXPECT_EQ(gPanelGrid[3][3].hitSuper, 0);
    EXPECT_EQ(gBlocks[4].placed, 0);
    EXPECT_EQ(gMeteors[2].active, 0);
    EXPECT_EQ(gMissilesA[1][0].active, 0);
    EXPECT_EQ(gClones[2].active, 0);
    EXPECT_EQ(gKoPieces[1][5].active, 0);
}

TEST(SetUp, FreeDeadBlocksClearsOnlyBrokenBlocks) {
    ResetGame();
    // Starting from a default Block means that only the fields set below differ from the default.
    gBlocks[0] = Block();
    gBlocks[0].placed = 1;
    gBlocks[0].durability = 0;
    gBlocks[0].col = 3;
    gBlocks[1].placed = 1;
    gBlocks[1].durability = 5;
    gBlocks[1].col = 2;
    FreeDeadBlocks();
    // A placed block with zero durability is reset completely, including its column. A block with
    // durability left is not touched.
    EXPECT_EQ(gBlocks[0].placed, 0);
    EXPECT_EQ(gBlocks[0].col, 0);
    EXPECT_EQ(gBlocks[1].placed, 1);
    EXPECT_EQ(gBlocks[1].col, 2);
}

// Leaving a bout from the pause menu can cut 双隕's panel steal short; the
// next bout must still be able to steal (the step counter is shared).
TEST(SetUp, AStealCutShortByLeavingTheBoutDoesNotJamTheNextOne) {
    EnterBout(PANEL_NORMAL, CHAR_SOUIN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.rowAttackActive = 1;
    gP1.rowAttackRow = 2;
    // After three frames the steal is under way, which the assertion below confirms; the set-up
    // that follows interrupts it.
    StepBouts(3);
    ASSERT_GT(gStealStep, 0) << "the steal is under way";
    SetUpBoth(CHAR_SOUIN, CHAR_BAKUZAN, 0);
    // Jumps straight to the fight phase, so the row attack runs without the ready count.
    gBattlePhase = PHASE_FIGHT;
    gP1.rowAttackActive = 1;
    gP1.rowAttackRow = 2;
    int frames = 0;
    // The 200-frame cap ends the loop if the steal never finishes, so the checks below report the
    // failure instead of the test hanging.
    while (gP1.rowAttackActive == 1 && frames < 200) {
        StepBout();
        ++frames;
    }
    EXPECT_EQ(gP1.rowAttackActive, 0) << "the steal finished";
    EXPECT_EQ(gPanelSide[2][4], 0) << "the front panel changed hands";
}
