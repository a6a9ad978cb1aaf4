// The move kinds' own pieces that the action machine reaches through the
// move table: start values, extra start conditions, the super checks, the
// ends of the warp and decoy vanishes, and the warp collision.
#include <gtest/gtest.h>

#include "bout/actions/actions.h"
#include "bout/moves/moves.h"
#include "bout/battle_state.h"
#include "bout_driver.h"
#include "kit/fake/fake_kit.h"
#include "services/assets.h"

namespace {

// Setting animFrame to this value puts a fighter on the last frame of ACTION_MOVE, so the next
// UpdateFighterActions call runs the move's end, whether that is a step, a warp or a decoy.
constexpr int STEP_FRAMES = 6;  // the duration of ACTION_MOVE: a step or a vanish
constexpr int P1_X = 110;       // side 1's sprite at column 2
constexpr int P1_Y = 150;

// Puts side 1 on another column of its row, its sprite moved with it.
void MoveP1To(int col) {
    // The old panel is freed before gridX changes because OwnPanel finds the panel from the grid
    // position. Swapping the order would leave occupant 1 on the panel just left. Columns are 96
    // pixels apart, so for example MoveP1To(4) sets posX to 110 + 96 * 2 = 302.
    OwnPanel(gP1).occupant = 0;
    gP1.posX = P1_X + 96 * (col - 2);
    gP1.gridX = col;
    OwnPanel(gP1).occupant = 1;
}

// Records column 2 of row 2 and the start sprite position as the warp's saved spot. The return
// cases (warpState 3) can then move the fighter away and check that the end puts it back on column
// 2 at P1_X.
void SaveWarpAtStart(Fighter& f) {
    f.warpSavedPosX = P1_X;
    f.warpSavedPosY = P1_Y;
    f.warpSavedGridX = 2;
    f.warpSavedGridY = 2;
}

// arrange prepares gP1 before the move ends. The remaining fields are the values expected after a
// single UpdateFighterActions call.
struct VanishCase {
    const char* name;
    int charId;
    void (*arrange)(Fighter& f);
    int action, warpState, decoyState, gridX, posX;
    int special1Kind, special2Kind, facingFlipped;
};

// Every case expects column 2 and posX P1_X afterwards. Warps only set their target when they
// appear, and the cases that moved the fighter to column 3 or 4 must bring it back.
const VanishCase kVanishEnds[] = {
    {"波転's super reappears for its strike", CHAR_HATEN,
     [](Fighter& f) {
         f.super2Kind = 7;
         f.superActive = 1;
         f.warpState = 1;
     },
     ACTION_SUPER2, 2, 0, 2, P1_X, 0, 0, 0},
    {"波転's super steps back two columns", CHAR_HATEN,
     [](Fighter& f) {
         f.super2Kind = 7;
         f.superActive = 1;
         f.warpState = 3;
         MoveP1To(4);
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"波転's super never steps off the playable columns", CHAR_HATEN,
     [](Fighter& f) {
         f.super2Kind = 7;
         f.superActive = 1;
         // The fighter stays on column 2 here. Two columns back would leave the playable columns,
         // so the expected values show no step at all.
         f.warpState = 3;
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"波転's warp slash appears two columns ahead", CHAR_HATEN,
     [](Fighter& f) {
         f.special2Kind = 7;
         f.warpState = 1;
     },
     ACTION_SPECIAL2, 2, 0, 2, P1_X, 0, 7, 0},
    {"波転's warp slash is lost on a blocked panel", CHAR_HATEN,
     [](Fighter& f) {
         f.special2Kind = 7;
         f.warpState = 1;
         // Row 2 column 4 is two columns ahead of the start column, the panel the warp slash would
         // appear on. Blocking it sends the fighter back to idle with special2Kind still 7.
         gPanelGrid[2][4].blocker = 1;
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 7, 0},
    {"波転's warp slash returns to its saved panel", CHAR_HATEN,
     [](Fighter& f) {
         f.special2Kind = 7;
         f.warpState = 3;
         SaveWarpAtStart(f);
         MoveP1To(4);
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"忍者's front warp appears before the opponent", CHAR_NINJA,
     [](Fighter& f) {
         f.special1Kind = 10;
         f.warpState = 1;
     },
     ACTION_SPECIAL1, 2, 0, 2, P1_X, 10, 0, 0},
    {"忍者's back warp appears behind the opponent, turned round", CHAR_NINJA,
     [](Fighter& f) {
         f.special2Kind = 10;
         f.warpState = 1;
     },
     ACTION_SPECIAL2, 2, 0, 2, P1_X, 0, 10, 1},
    {"忍者's warp is lost when the spot is taken", CHAR_NINJA,
     [](Fighter& f) {
         f.special1Kind = 10;
         f.warpState = 1;
         // Row 2 column 4 sits beside the opponent's panel at column 5, on side 1's side. Giving
         // it a nonzero occupant makes the front warp find its spot taken, and both kinds are
         // cleared.
         gPanelGrid[2][4].occupant = 3;
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"忍者's warp returns to its saved panel", CHAR_NINJA,
     [](Fighter& f) {
         f.special1Kind = 10;
         f.warpState = 3;
         f.facingFlipped = 1;
         SaveWarpAtStart(f);
         MoveP1To(4);
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"a return no warp move owns waits", CHAR_NINJA, [](Fighter& f) { f.warpState = 3; },
     ACTION_MOVE, 3, 0, 2, P1_X, 0, 0, 0},
    {"the broken decoy turns into its counter strike", CHAR_NINJA, [](Fighter& f) { f.decoyState = 2; },
     ACTION_SUPER2, 0, 3, 2, P1_X, 0, 0, 1},
    {"the decoy's strike returns to the decoy's panel", CHAR_NINJA,
     [](Fighter& f) {
         // decoyState 4 is the strike that follows the decoy. The saved decoy spot is column 2, so
         // MoveP1To(3) gives the end a panel to leave and return from.
         f.decoyState = 4;
         f.super1Kind = 10;
         f.facingFlipped = 1;
         f.decoySavedPosX = P1_X;
         f.decoySavedPosY = P1_Y;
         f.decoySavedGridX = 2;
         f.decoySavedGridY = 2;
         MoveP1To(3);
     },
     ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
    {"a step ends standing", CHAR_NINJA, [](Fighter&) {}, ACTION_IDLE, 0, 0, 2, P1_X, 0, 0, 0},
};

// Each case runs with the super clock in execution, with gSuperTimer at 50, and with gP1 on the
// last frame of ACTION_MOVE. Exactly one action update then decides how the vanish or step ends.
TEST(MoveTable, EachVanishEndsAsItsMoveSays) {
    for (const VanishCase& c : kVanishEnds) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, c.charId, CHAR_BAKUZAN);
        SkipToFight();
        gSuperPhase = SUPER_EXEC;  // mid execution, as for the super's warp
        gSuperTimer = 50;
        c.arrange(gP1);
        // The column is taken after arrange, so it records where the fighter stands when the move
        // ends, not where it entered the bout.
        const int leftCol = gP1.gridX;
        gP1.action = ACTION_MOVE;
        gP1.animFrame = STEP_FRAMES;
        UpdateFighterActions(gP1, gP2);
        EXPECT_EQ(gP1.action, c.action);
        EXPECT_EQ(gP1.warpState, c.warpState);
        EXPECT_EQ(gP1.decoyState, c.decoyState);
        EXPECT_EQ(gP1.gridX, c.gridX);
        EXPECT_EQ(gP1.posX, c.posX);
        EXPECT_EQ(gP1.special1Kind, c.special1Kind);
        EXPECT_EQ(gP1.special2Kind, c.special2Kind);
        EXPECT_EQ(gP1.facingFlipped, c.facingFlipped);
        if (leftCol != gP1.gridX) {
            EXPECT_EQ(gPanelGrid[2][leftCol].occupant, 0) << "the panel left is free";
        }
        // Only the warp specials that appear set warpBusy and aim at row 2. The super's
        // reappearance also reaches warpState 2 but is excluded from this check.
        if (gP1.warpState == 2 && c.action != ACTION_SUPER2) {
            EXPECT_EQ(gP1.warpBusy, 1);
            EXPECT_EQ(gP1.warpTargetY, 2);
        }
        // The counter strike from a broken decoy aims at the opponent's current column.
        if (gP1.decoyState == 3) {
            EXPECT_EQ(gP1.decoyTargetX, gP2.gridX);
        }
    }
}

// A ninja warp targets the opponent's column. Its direction depends on both the side and the
// special: special 1 gets -1 on side 1 and +1 on side 2, and special 2 gets the reverse.
TEST(MoveTable, NinjaWarpsAimBesideTheOpponentOnEitherSide) {
    struct Case {
        int side;
        bool second;
        int warpDir;
    };
    const Case cases[] = {{1, false, -1}, {1, true, 1}, {2, false, 1}, {2, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << (c.second ? " special 2" : " special 1"));
        EnterBout(PANEL_NORMAL, CHAR_NINJA, CHAR_NINJA);
        SkipToFight();
        Fighter& self = c.side == 1 ? gP1 : gP2;
        Fighter& opponent = c.side == 1 ? gP2 : gP1;
        (c.second ? self.special2Kind : self.special1Kind) = 10;
        self.warpState = 1;
        self.action = ACTION_MOVE;
        self.animFrame = STEP_FRAMES;
        UpdateFighterActions(self, opponent);
        EXPECT_EQ(self.warpDir, c.warpDir);
        EXPECT_EQ(self.warpTargetX, opponent.gridX);
        EXPECT_EQ(self.action, c.second ? ACTION_SPECIAL2 : ACTION_SPECIAL1);
    }
}

// The D press at full gauge starts the level 2 super, which goes through the cut-in and then
// vanishes in ACTION_MOVE with warpState 1.
TEST(MoveTable, HatenLevel2SuperVanishesAfterTheCutInAndReappears) {
    EnterBout(PANEL_NORMAL, CHAR_HATEN, CHAR_BAKUZAN);
    SkipToFight();
    gP1.superGauge = 100;
    StepBout(BTN_D);
    EXPECT_EQ(gP1.superActive, 1);
    StepBouts(60);
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    EXPECT_EQ(gP1.warpState, 1);
    StepBouts(STEP_FRAMES);  // the clock stands on the frame the cut-in turns into the execution
    EXPECT_EQ(gP1.action, ACTION_MOVE);
    // The fighter reappears on the frame after the STEP_FRAMES steps, in ACTION_SUPER2 with
    // warpState 2.
    StepBout();
    EXPECT_EQ(gP1.action, ACTION_SUPER2);
    EXPECT_EQ(gP1.warpState, 2);
}

// Start values that a press writes, by kind.
struct StartCase {
    const char* name;
    int charId;
    int buttons;
    int superGauge;
    // The predicate reads the fighter after the start and after the queued sound events have been
    // played. It is true only if that move's start values were written.
    bool (*started)(const Fighter& f);
};

const StartCase kStarts[] = {
    {"殴反's punch draws its fist from the fighter", CHAR_OUHAN, BTN_B, 0,
     [](const Fighter& f) { return f.smashOffsetX == 0 && f.action == ACTION_SPECIAL1; }},
    {"殴反's guard goes up for eight images less a frame", CHAR_OUHAN, BTN_C, 0,
     [](const Fighter& f) {
         return f.guardActive == 1 && f.guardTime == 15 && f.action == ACTION_SPECIAL2 &&
                FakePlayCount(gSndCounter) == 1;
     }},
    {"狙溜's sight starts on the column in front", CHAR_SODAME, BTN_B, 0,
     [](const Fighter& f) { return f.aimHeld == 1 && f.aimTick == 0 && f.aimColumn == 1; }},
    {"大砲's cannon is loaded with its sound", CHAR_TAIHOU, BTN_B, 0,
     [](const Fighter& f) { return f.cannonShotArmed == 0 && FakePlayCount(gSndCannonReady) == 1; }},
    {"波転's warp slash saves the position and vanishes", CHAR_HATEN, BTN_C, 0,
     [](const Fighter& f) {
         return f.warpSavedGridX == 2 && f.warpSavedPosX == P1_X && f.warpState == 1 && f.action == ACTION_MOVE;
     }},
    {"忍者's front warp saves the position and vanishes", CHAR_NINJA, BTN_B, 0,
     [](const Fighter& f) {
         return f.warpSavedGridX == 2 && f.warpSavedPosY == P1_Y && f.warpState == 1 && f.action == ACTION_MOVE;
     }},
    {"放受's charged shot keeps the fighter standing", CHAR_HOUJU, BTN_C, 0,
     [](const Fighter& f) { return f.action == ACTION_IDLE && f.special2Kind == 12 && f.sp == 50; }},
    {"グロウグランディング starts its run", CHAR_BAKUZAN, BTN_D, 100,
     [](const Fighter& f) { return f.runActive == 1 && f.runOffset == 0 && f.superActive == 1; }},
    {"ニレンストライク starts its run", CHAR_HATEN, BTN_D, 60,
     [](const Fighter& f) { return f.runActive == 1 && f.runOffset == 0 && f.superActive == 1; }},
    {"剣山 starts its run", CHAR_NINJA, BTN_D, 60,
     [](const Fighter& f) { return f.runActive == 1 && f.runOffset == 0; }},
    {"移瞬's decoy lasts 600 frames", CHAR_NINJA, BTN_D, 100, [](const Fighter& f) { return f.decoyTimer == 600; }},
    {"アッドキャノン waits to fire", CHAR_TAIHOU, BTN_D, 60,
     [](const Fighter& f) { return f.cannonBeamActive == 0 && f.superActive == 1; }},
    {"アサルトバスター remembers where it started", CHAR_FUSOU, BTN_D, 60,
     [](const Fighter& f) { return f.savedPosXForSuper == P1_X; }},
};

// Each case presses its buttons on a freshly started fight and calls StartFighterActions once. The
// case's own predicate then judges the result.
TEST(MoveTable, PressesWriteTheirMovesStartValues) {
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, c.charId, CHAR_BAKUZAN);
        SkipToFight();
        // These fields are preset to values the starts must overwrite, such as an offset of 7 and
        // a saved position of -1. A predicate expecting 0 or P1_X therefore passes only if the
        // press itself wrote them.
        gP1.smashOffsetX = 7;
        gP1.cannonShotArmed = 1;
        gP1.cannonBeamActive = 1;
        gP1.savedPosXForSuper = -1;
        gP1.superGauge = c.superGauge;
        SetButtons(gP1, c.buttons);
        StartFighterActions(gP1, gP2);
        // The sound counts checked by FakePlayCount only change once the events raised by the
        // start are played.
        PlayEventsSoFar();
        EXPECT_TRUE(c.started(gP1));
    }
}

// A special whose own piece is still out is refused, and costs nothing.
struct RefusalCase {
    const char* name;
    int charId;
    int buttons;
    void (*busy)(Fighter& f);
};

const RefusalCase kRefusals[] = {
    {"竹風's tree stands", CHAR_CHIKUFUU, BTN_C, [](Fighter& f) { f.treeActive = 1; }},
    {"双隕's first missile flies", CHAR_SOUIN, BTN_B, [](Fighter&) { gMissilesA[1][0].active = 1; }},
    {"双隕's second missile flies", CHAR_SOUIN, BTN_C, [](Fighter&) { gMissilesA[1][1].active = 1; }},
    {"波転's wave is out", CHAR_HATEN, BTN_B, [](Fighter& f) { f.waveActive = 1; }},
    {"大鎌's sickle is out", CHAR_OOKAMA, BTN_C, [](Fighter& f) { f.ritasizeActive = 1; }},
    {"使魔's thrust effect still shows", CHAR_SHIMA, BTN_B, [](Fighter& f) { f.absorbFxActive = 1; }},
    {"放受 has too little sp to charge", CHAR_HOUJU, BTN_C, [](Fighter& f) { f.sp = 29; }},
};

// In each case the move's piece is made busy, or sp is lowered, before the press. The press must
// leave the fighter idle, keep its sp and leave the pressed special's kind at 0.
TEST(MoveTable, SpecialsWaitUntilTheirPieceIsBack) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, c.charId, CHAR_BAKUZAN);
        SkipToFight();
        c.busy(gP1);
        const int sp = gP1.sp;
        SetButtons(gP1, c.buttons);
        StartFighterActions(gP1, gP2);
        EXPECT_EQ(gP1.action, ACTION_IDLE);
        EXPECT_EQ(gP1.sp, sp);
        // BTN_B starts special 1 and BTN_C starts special 2, so the kind checked follows the
        // button pressed.
        EXPECT_EQ(c.buttons == BTN_B ? gP1.special1Kind : gP1.special2Kind, 0);
    }
}

TEST(MoveTable, KillingServiceArmsTheGuillotineOnlyWhenValid) {
    EnterBout(PANEL_NORMAL, CHAR_OOKAMA, CHAR_BAKUZAN);
    SkipToFight();
    gP1.superGauge = 100;
    SetButtons(gP1, BTN_D);
    StartFighterActions(gP1, gP2);
    // Row 2 column 5 is the opponent's panel, three columns ahead of the start column. Both blades
    // are set 10 pixels either side of it, start 125 pixels above it and stop 5 pixels below its
    // y.
    const PanelCell& target = gPanelGrid[2][5];
    EXPECT_EQ(gP1.superActive, 1);
    EXPECT_EQ(gP1.guillotineActive, 1);
    EXPECT_EQ(gP1.guillotineAlpha, 0);
    EXPECT_EQ(gP1.guillotine1X, target.x - 10);
    EXPECT_EQ(gP1.guillotine2X, target.x + 10);
    EXPECT_EQ(gP1.guillotine1Y, target.y - 125);
    EXPECT_EQ(gP1.guillotine2Y, target.y - 125);
    EXPECT_EQ(gP1.guillotineStopY, target.y + 5);

    // Three columns ahead of column 6 is off the field: refused, nothing armed.
    EnterBout(PANEL_NORMAL, CHAR_OOKAMA, CHAR_BAKUZAN);
    SkipToFight();
    MoveP1To(4);
    gP2.gridY = 1;
    gP1.superGauge = 100;
    SetButtons(gP1, BTN_D);
    StartFighterActions(gP1, gP2);
    EXPECT_EQ(gP1.superActive, 0);
    EXPECT_EQ(gP1.superValid, 0);
    EXPECT_EQ(gP1.guillotineActive, 0);
    EXPECT_EQ(gP1.guillotine1X, 0);
}

// With the boss as opponent and row 2 column 3, the panel ahead, marked occupied, the area steal
// is refused. The gauge stays at 100.
TEST(MoveTable, AreaStealAgainstTheBossStopsWithThePanelAheadTaken) {
    EnterBout(PANEL_NORMAL, CHAR_OUHAN, CHAR_BAKUZAN);
    SkipToFight();
    gP2.isBoss = 1;
    gPanelGrid[2][3].occupant = 3;
    gP1.superGauge = 100;
    gP1.heldA = 1;  // would start a charge, if the stop did not end the frame's starts
    SetButtons(gP1, BTN_D | BTN_A);
    // A held for two frames would normally start a charge in the same StartFighterActions call.
    // charging staying 0 shows the refused super stopped the frame's remaining starts.
    gP1.framesA = 2;
    StartFighterActions(gP1, gP2);
    EXPECT_EQ(gP1.superActive, 0);
    EXPECT_EQ(gP1.superGauge, 100);
    EXPECT_EQ(gP1.charging, 0);
}

// WarpCollides checks the fighter's grid position against the opponent and each of the three clone
// records. The cases show that inactive and unused records still count, while a different row on
// the same column does not.
TEST(MoveTable, WarpCollidesOnTheOpponentOrAnyClonesPanel) {
    struct Case {
        const char* name;
        int row, col;  // where the warping side 1 stands
        bool collides;
    };
    const Case cases[] = {
        {"on the opponent's panel", 2, 5, true},
        {"on an active clone's panel", 2, 4, true},
        {"on the panel an inactive clone record names", 1, 3, true},
        {"on the panel the unused record names", 3, 6, true},
        {"beside the opponent", 2, 6, false},
        {"on the clone's column in another row", 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_NINJA, CHAR_BAKUZAN);
        SkipToFight();
        gClones[2].active = 1;
        gClones[2].col = 4;
        gClones[2].row = 2;
        gClones[1].active = 0;
        gClones[1].col = 3;
        gClones[1].row = 1;
        gClones[0].col = 6;
        gClones[0].row = 3;
        // Every panel is warned first so that the count afterwards shows the effect: a collision
        // clears all the warnings, and a miss leaves all GRID_ROWS * GRID_COLS of them.
        for (auto& row : gPanelGrid)
            for (PanelCell& cell : row) cell.danger = 1;
        // Only the grid coordinates are set. posX is left where the bout placed it, and the
        // collision result follows gridX and gridY alone.
        gP1.gridX = c.col;
        gP1.gridY = c.row;
        EXPECT_EQ(WarpCollides(gP1, gP2), c.collides);
        int warned = 0;
        for (const auto& row : gPanelGrid)
            for (const PanelCell& cell : row) warned += cell.danger;
        EXPECT_EQ(warned, c.collides ? 0 : GRID_ROWS * GRID_COLS) << "a collision clears every warning";
    }
}

}  // namespace
