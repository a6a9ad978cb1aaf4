/*
 * Checks the battle screen's drawing by running DrawBattle, or DrawFighter alone, against the fake
 * kit, which logs every drawing call, and then reading that log back by image handle. Each test
 * starts a bout with EnterBout and sets fighter, block, clone, panel, phase or pause globals. It
 * then draws once or twice and compares the handles, positions, source rectangles, flips, scales
 * and blend settings of the logged calls with what the case expects. The helpers clear the log
 * before each draw, keep only picture draws, and map handles back to labels or digits. Most tests
 * are tables of cases, and SCOPED_TRACE names the case that fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bout_view/bout_view.h"
#include "bout/actions/actions.h"
#include "bout_view/render.h"
#include "battle_support.h"
#include "kit/kit.h"
#include "services/assets.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

// Only these five operations put a picture on the screen. String and box calls are left out, so
// the helpers below never match them.
bool IsDraw(FakeOp op) {
    return op == FakeOp::DrawGraph || op == FakeOp::DrawTurnGraph || op == FakeOp::DrawRectGraph ||
           op == FakeOp::DrawExtendGraph || op == FakeOp::DrawRotaGraph;
}

// The drawn pictures that carry a label, in drawing order, space separated.
std::string DrawOrder(const std::map<int, std::string>& labels) {
    // Handles missing from labels are skipped, so panels and interface pictures leave the order
    // alone. A labelled handle drawn twice appears twice, so labels {h1:"P1"} with logged draws
    // h2, h1, h1 give "P1 P1".
    std::string order;
    for (const FakeCall& c : FakeCalls()) {
        if (!IsDraw(c.op)) continue;
        auto it = labels.find(c.handle);
        if (it == labels.end()) continue;
        // The space is added only between labels, so there is no leading space, and the result is
        // empty when nothing matched.
        if (!order.empty()) order += ' ';
        order += it->second;
    }
    return order;
}

// Collects, in log order, every picture draw whose handle is among the first count entries of
// handles. If the array holds the same handle twice, a matching call is pushed twice.
std::vector<FakeCall> DrawsOfAny(const int* handles, int count) {
    std::vector<FakeCall> found;
    for (const FakeCall& c : FakeCalls()) {
        if (!IsDraw(c.op)) continue;
        for (int i = 0; i < count; ++i)
            if (c.handle == handles[i]) found.push_back(c);
    }
    return found;
}

// Turns a logged handle back into its digit by its index in gImgDigitsHp. It returns -1 for a
// handle that is not an HP digit, which fails any digit comparison.
int DigitOf(int handle) {
    for (int d = 0; d < 10; ++d)
        if (gImgDigitsHp[d] == handle) return d;
    return -1;
}

void Draw() {
    // Clearing first leaves only this frame's calls in the log. Tests that draw twice rely on
    // this, so the second check sees nothing from the first draw.
    FakeClearCalls();
    DrawBattle();
}

}  // namespace

// The expected strings show that this is not a plain sort by row. When the rows differ, or both
// are 2 or both 0, one fighter comes after the row-1 block and clone and the other after the row-2
// block, and P1 takes the earlier slot unless p > q. Both fighters on row 1 come before everything
// else, and both on row 3 come after everything else.
TEST(BattleRender, FightersBlocksAndClonesInterleaveByRow) {
    struct Case {
        int p, q;
        const char* order;
    };
    // Read as row 1 (block, clone, first fighter), row 2 (block, second fighter), row 3 (block,
    // clone).
    const char* interleaved = "B1 C2 P1 B2 P2 B3 C1";
    const Case cases[] = {
        {1, 2, interleaved},
        {1, 3, interleaved},
        {2, 3, interleaved},
        {2, 2, interleaved},
        {2, 1, "B1 C2 P2 B2 P1 B3 C1"},
        {3, 1, "B1 C2 P2 B2 P1 B3 C1"},
        {3, 2, "B1 C2 P2 B2 P1 B3 C1"},
        {1, 1, "P1 P2 B1 B2 B3 C1 C2"},
        {3, 3, "B1 B2 B3 C1 C2 P1 P2"},
        {0, 0, interleaved},  // rows off the field still draw both fighters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + "," + std::to_string(c.q));
        EnterBout(PANEL_NORMAL);
        PlaceFighter(gP1, c.p, 2);
        PlaceFighter(gP2, c.q, 5);
        for (int row = 1; row <= 3; ++row) {
            // Blocks 11 to 13 take one row each in column 3. Setting buildFrame to the row makes
            // the block on row r draw gImgBlock[r], which gives the labels B1 to B3.
            Block& block = gBlocks[10 + row];
            block.placed = block.visible = 1;
            block.durability = 300;
            block.row = row;
            block.col = 3;
            block.buildFrame = row;
        }
        // Value-initialised first, so that only active, row and frame differ from a fresh clone.
        // Clone 1 on row 3 with frame 4 becomes C1, and clone 2 on row 1 with frame 14 becomes C2.
        gClones[1] = Clone{};
        gClones[1].active = 1;
        gClones[1].row = 3;
        gClones[1].frame = 4;
        gClones[2] = Clone{};
        gClones[2].active = 1;
        gClones[2].row = 1;
        gClones[2].frame = 14;
        Draw();
        // Each fighter is labelled by image 0 of its side's sheet for the characters this bout
        // holds, P1 from sheet 1 and P2 from sheet 2.
        const std::map<int, std::string> labels = {
            {gImgCharSheet1[CHAR_BAKUZAN][0], "P1"}, {gImgCharSheet2[CHAR_OUHAN][0], "P2"},
            {gImgBlock[1], "B1"}, {gImgBlock[2], "B2"}, {gImgBlock[3], "B3"},
            {gImgClone[4], "C1"}, {gImgClone[14], "C2"},
        };
        EXPECT_EQ(DrawOrder(labels), c.order);
    }
}

TEST(BattleRender, TheSecondCloneIsMirroredAndInvisibleBlocksAreSkipped) {
    EnterBout(PANEL_NORMAL);
    gClones[2].active = 1;
    gClones[2].row = 2;
    gClones[2].frame = 12;
    gBlocks[0].placed = 1;
    gBlocks[0].row = 2;
    gBlocks[0].buildFrame = 7;
    gBlocks[0].visible = 0;
    Draw();
    // Clone 2 is drawn exactly once and turned. The block is placed but has visible 0, and its
    // picture gImgBlock[7] must not be drawn at all.
    ASSERT_EQ(FakeDrawsOf(gImgClone[12]).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgClone[12])[0].op, FakeOp::DrawTurnGraph);
    EXPECT_TRUE(FakeDrawsOf(gImgBlock[7]).empty());
}

// Digits are drawn from the least significant one, each 20 pixels left of the one before. For hp
// 120 that is 0 at x 100, 2 at 80 and 1 at 60. Zero still shows one 0, and the negative case
// expects that same single 0.
TEST(BattleRender, HpNumberDigitsLeastSignificantFirstWithASingleZero) {
    struct Case {
        int hp;
        std::vector<int> digits;
    };
    const Case cases[] = {
        {0, {0}}, {7, {7}}, {120, {0, 2, 1}}, {1000, {0, 0, 0, 1}}, {-15, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        EnterBout(PANEL_NORMAL);
        gP1.hpShown = c.hp;
        gP1.hpNumberX = 100;
        gP2.hpShown = 5;
        gP2.hpNumberX = 400;
        Draw();
        const std::vector<FakeCall> draws = DrawsOfAny(gImgDigitsHp, 10);
        // P2 shows 5, a single digit that is logged after all of P1's digits, so draws.back() is
        // P2's digit and the first c.digits.size() entries are P1's.
        ASSERT_EQ(draws.size(), c.digits.size() + 1);  // P2's one digit comes last
        for (size_t i = 0; i < c.digits.size(); ++i) {
            EXPECT_EQ(DigitOf(draws[i].handle), c.digits[i]);
            EXPECT_EQ(draws[i].x, 100 - 20 * static_cast<int>(i));
            // P1's HP row sits at panel cell [2][2]'s y plus 51, whatever the value shown.
            EXPECT_EQ(draws[i].y, gPanelGrid[2][2].y + 51);
        }
        EXPECT_EQ(DigitOf(draws.back().handle), 5);
    }
}

// With visible 0 the sprite is skipped, yet the HP digit and the special-point bar still appear.
// gImgCtg[2] is drawn twice, once for P1's 50 points and once for P2's default bar, so 50 points
// counts as the full picture here.
TEST(BattleRender, AHiddenFighterStillShowsItsNumbersAndBar) {
    EnterBout(PANEL_NORMAL);
    gP1.visible = 0;
    gP1.hpShown = 3;
    gP1.sp = 50;
    Draw();
    EXPECT_TRUE(FakeDrawsOf(gImgCharSheet1[CHAR_BAKUZAN][0]).empty());
    EXPECT_EQ(FakeDrawsOf(gImgDigitsHp[3]).size(), 1u);
    EXPECT_EQ(FakeDrawsOf(gImgCtg[2]).size(), 2u);
}

// The table expects the boss to cast no shadow of its own. An active gKoPieces[1][0] removes P1's
// shadow, and rushing removes P2's.
TEST(BattleRender, ShadowsUnlessBurstRushingOrTheBoss) {
    struct Case {
        const char* name;
        int p2Char;
        int p1Burst, p2Rushing;
        size_t shadows;
    };
    const Case cases[] = {
        {"both", CHAR_OUHAN, 0, 0, 2},
        {"boss", CHAR_BOSS, 0, 0, 1},
        {"P1 burst", CHAR_OUHAN, 1, 0, 1},
        {"P2 rushing", CHAR_OUHAN, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, c.p2Char);
        gKoPieces[1][0].active = c.p1Burst;
        gP2.rushing = c.p2Rushing;
        Draw();
        const std::vector<FakeCall> shadows = FakeDrawsOf(gImgShadow);
        EXPECT_EQ(shadows.size(), c.shadows);
        // In the boss and rushing cases the one shadow left is P1's, and it is drawn at the corner
        // of panel cell [2][2].
        if (c.shadows == 1 && !c.p1Burst) {
            EXPECT_EQ(shadows[0].x, gPanelGrid[2][2].x);
            EXPECT_EQ(shadows[0].y, gPanelGrid[2][2].y);
        }
    }
}

// For a normal P2, a gauge of 100 shows icon 1, 50 shows icon 0 and 49 shows none. For the boss,
// 100 shows icon 0 and 70 shows none, so the boss's thresholds differ.
TEST(BattleRender, SuperIcons) {
    struct Case {
        const char* name;
        int p2Char, gauge;
        int icon;  // index of gImgSpIcon drawn at (554, 398), or -1
    };
    const Case cases[] = {
        {"full", CHAR_OUHAN, 100, 1}, {"half", CHAR_OUHAN, 50, 0},     {"below half", CHAR_OUHAN, 49, -1},
        {"boss full", CHAR_BOSS, 100, 0}, {"boss half", CHAR_BOSS, 70, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, c.p2Char);
        gP2.superGauge = c.gauge;
        Draw();
        std::vector<FakeCall> icons = DrawsOfAny(gImgSpIcon, 2);
        ASSERT_EQ(icons.size(), c.icon < 0 ? 0u : 1u);
        if (c.icon >= 0) {
            EXPECT_EQ(icons[0].handle, gImgSpIcon[c.icon]);
            EXPECT_EQ(icons[0].x, 554);
            EXPECT_EQ(icons[0].y, 398);
        }
    }
}

// With the widths expected here, an HP bar is 200 wide and a super bar 100. P1's 500 of 1000 moves
// the source 100 to the left, and 40 on the super gauge moves it 60 to the left. P2, drawn turned,
// is full in both bars.
TEST(BattleRender, GaugesFollowTheShownValuesAndSlideWithTheStrip) {
    EnterBout(PANEL_NORMAL);
    // Moving the strip to -30 puts the HP bars at y -10, which is 20 below the strip's top.
    gUiTopY = -30;
    gP1.hpShown = 500;  // of 1000: half the bar
    gP2.hpShown = 1000;
    gP1.superGaugeShown = 40;
    gP2.superGaugeShown = 100;
    Draw();
    const std::vector<FakeCall> hp = FakeDrawsOf(gImgHpGauge);
    ASSERT_EQ(hp.size(), 2u);
    EXPECT_EQ(hp[0].x, 80);
    EXPECT_EQ(hp[0].y, -10);
    EXPECT_EQ(hp[0].sx, -100);
    EXPECT_EQ(hp[0].w, 200);
    EXPECT_EQ(hp[0].h, -10);  // the source height is the strip's y
    EXPECT_EQ(hp[1].x, 360);
    EXPECT_EQ(hp[1].w, 200);
    EXPECT_EQ(hp[1].turn, 1);
    const std::vector<FakeCall> sp = FakeDrawsOf(gImgSpGauge);
    ASSERT_EQ(sp.size(), 2u);
    EXPECT_EQ(sp[0].sx, -60);
    EXPECT_EQ(sp[1].w, 100);
}

// A zero maximum must neither crash nor hide the bar: both HP gauges are still drawn once, and
// P2's odd maximum of 150 is set alongside.
TEST(BattleRender, GaugesOfAnUnsetMaximumDoNotDivideByZero) {
    EnterBout(PANEL_NORMAL);
    gP1.maxHp = 0;
    gP2.maxHp = 150;
    gP1.superGaugeMax = 0;
    Draw();
    EXPECT_EQ(FakeDrawsOf(gImgHpGauge).size(), 2u);
}

// P1's 30 points draw the frame gImgCtg[0] and a fill one pixel per point wide. P2, still at its
// default, draws the full picture gImgCtg[2] instead. A combo of 12 draws '2' and then '1', while
// P2's count of 1 draws no digits.
TEST(BattleRender, SpecialPointBarAndCombo) {
    EnterBout(PANEL_NORMAL);
    gP1.sp = 30;
    gP1.comboCount = 12;
    gP1.comboShownX = 45;
    gP1.comboSlide = -10;
    gP2.comboCount = 1;
    Draw();
    // Panel cell [2][2] is used as P1's own cell, the one the bar is placed against.
    const PanelCell& own = gPanelGrid[2][2];
    ASSERT_EQ(FakeDrawsOf(gImgCtg[0]).size(), 1u);
    const std::vector<FakeCall> fill = FakeDrawsOf(gImgCtg[1]);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].x, own.x + 24);
    EXPECT_EQ(fill[0].y, own.y + 40);
    EXPECT_EQ(fill[0].w, 30);
    EXPECT_EQ(FakeDrawsOf(gImgCtg[2]).size(), 1u);  // P2 is full
    const std::vector<FakeCall> combo = DrawsOfAny(gImgDigitsCombo, 10);
    ASSERT_EQ(combo.size(), 2u);
    EXPECT_EQ(combo[0].handle, gImgDigitsCombo[2]);
    // The first digit goes at comboShownX plus comboSlide, 45 - 10 = 35. The next digit is 30 to
    // the left, at 5, and the label is 30 to the right, at 65.
    EXPECT_EQ(combo[0].x, 35);
    EXPECT_EQ(combo[1].handle, gImgDigitsCombo[1]);
    EXPECT_EQ(combo[1].x, 5);
    const std::vector<FakeCall> label = FakeDrawsOf(gImgComboLabel);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x, 65);
    EXPECT_EQ(label[0].y, 110);
}

// Names appear only in the SUPER_CUTIN phase, at y 415 in white. The x changes with the name, a
// shorter name sitting further right on P2's side. Kind 0 and kind 14 draw nothing for normal
// characters, yet the boss shows a name with kind 0. Every case, execution included, draws one
// darkening box.
TEST(BattleRender, SuperNamesOnlyDuringTheCutIn) {
    struct Case {
        const char* name;
        int phase, p1Tier, p1Kind, p2Tier, p2Kind, p2Char;
        std::vector<std::pair<int, std::string>> strings;  // x and text
    };
    const Case cases[] = {
        {"P1 level 1", SUPER_CUTIN, 1, 1, 0, 0, CHAR_OUHAN, {{110, "ロングソード"}}},
        {"P2 level 2", SUPER_CUTIN, 0, 0, 2, 12, CHAR_OUHAN, {{395, "ダークストレート"}}},
        {"P2 level 1 narrow name", SUPER_CUTIN, 0, 0, 1, 3, CHAR_OUHAN, {{485, "竹槍"}}},
        {"execution shows none", SUPER_EXEC, 1, 1, 0, 0, CHAR_OUHAN, {}},
        {"no kind", SUPER_CUTIN, 1, 0, 0, 0, CHAR_OUHAN, {}},
        {"kind past the table", SUPER_CUTIN, 2, 14, 0, 0, CHAR_OUHAN, {}},
        {"boss", SUPER_CUTIN, 0, 0, 1, 0, CHAR_BOSS, {{425, "灼熱の鎮魂歌"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, c.p2Char);
        gSuperPhase = c.phase;
        // superActive follows the tier, so a tier of 0 leaves that side with no super at all.
        gP1.superActive = c.p1Tier != 0;
        gP1.superTier = c.p1Tier;
        (c.p1Tier == 2 ? gP1.super2Kind : gP1.super1Kind) = c.p1Kind;
        gP2.superActive = c.p2Tier != 0;
        gP2.superTier = c.p2Tier;
        (c.p2Tier == 2 ? gP2.super2Kind : gP2.super1Kind) = c.p2Kind;
        Draw();
        const std::vector<FakeCall> strings = FakeCallsOf(FakeOp::DrawString);
        ASSERT_EQ(strings.size(), c.strings.size());
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(strings[i].x, c.strings[i].first);
            EXPECT_EQ(strings[i].y, 415);
            EXPECT_EQ(strings[i].text, c.strings[i].second);
            EXPECT_EQ(strings[i].color, ColorWhite);
        }
        EXPECT_EQ(FakeCallsOf(FakeOp::DrawBox).size(), 1u);  // the freeze darkens the field
    }
}

// The ready phase shows gImgReady while readyCount is 1, followed by its gauge, and the start
// banner once readyCount reaches 0. The fight phase shows none of these banners, and the end phase
// shows gImgBattleEnd first.
TEST(BattleRender, BannersByPhase) {
    struct Case {
        const char* name;
        int phase, readyCount;
        int image;
    };
    // The bout is entered once, so state carries over between cases. Each case sets the phase, the
    // ready count and the timer it needs.
    EnterBout(PANEL_NORMAL);
    const Case cases[] = {
        {"ready", PHASE_READY, 1, gImgReady},
        {"start", PHASE_READY, 0, gImgBattleStart[0]},
        {"fight", PHASE_FIGHT, -1, 0},
        {"end", PHASE_END, -1, gImgBattleEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBattlePhase = c.phase;
        gReadyCount = c.readyCount;
        gPhaseTimer = 100;
        Draw();
        const int banners[] = {gImgReady, gImgReadyGauge, gImgBattleStart[0], gImgBattleStart[1], gImgBattleEnd};
        const std::vector<FakeCall> drawn = DrawsOfAny(banners, 5);
        if (c.image == 0) {
            EXPECT_TRUE(drawn.empty());
            continue;
        }
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].handle, c.image);
        if (c.image == gImgReady) {
            ASSERT_EQ(drawn.size(), 2u);
            // At a phase timer of 100 the gauge is drawn 100 wide.
            EXPECT_EQ(drawn[1].w, 100);  // the gauge fills with the timer
        }
    }
}

// The window's back is stretched from gPauseLeft to gPauseRight. At top 237 and bottom 243 the
// window is only 6 pixels tall and shows no cursor. Once the top moves to 120, the cursor picture
// chosen by gMenuCursor is drawn at x 200 and at gPauseCursorY.
TEST(BattleRender, PauseWindowAndItsCursorOnceOpen) {
    EnterBout(PANEL_NORMAL);
    gPaused = 1;
    gPauseLeft = 220;
    gPauseRight = 420;
    gPauseTop = 237;
    gPauseBottom = 243;
    gMenuCursor = 2;
    gPauseCursorY = 285;
    Draw();
    const std::vector<FakeCall> back = FakeDrawsOf(gImgPauseBack);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].x, 220);
    EXPECT_EQ(back[0].x2, 420);
    EXPECT_TRUE(DrawsOfAny(gImgPauseCursor, 3).empty());
    gPauseTop = 120;
    Draw();
    const std::vector<FakeCall> cursor = DrawsOfAny(gImgPauseCursor, 3);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].handle, gImgPauseCursor[2]);
    EXPECT_EQ(cursor[0].x, 200);
    EXPECT_EQ(cursor[0].y, 285);
    const std::vector<FakeCall> box = FakeCallsOf(FakeOp::DrawBox);
    ASSERT_EQ(box.size(), 1u);
    // The field is dimmed by one box drawn with a blend parameter of 127.
    EXPECT_EQ(box[0].blendParam, 127);
}

// A pointer to a PanelCell member picks which mark each case sets. Danger, super, requiem and
// boss-core marks draw gImgHitMark, while the two shot marks do not.
TEST(BattleRender, HitMarkOverlayAndBorderCells) {
    struct Case {
        const char* name;
        int PanelCell::*mark;
        bool shown;
    };
    const Case cases[] = {
        {"danger", &PanelCell::danger, true},
        {"super", &PanelCell::hitSuper, true},
        {"requiem", &PanelCell::hitRequiem, true},
        {"boss core", &PanelCell::hitBossCore, true},
        {"shot", &PanelCell::hitShot, false},
        {"charge shot", &PanelCell::hitChargeShot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        gPanelGrid[3][4].*c.mark = 1;
        gPanelGrid[0][3].*c.mark = 1;  // the border is never drawn
        gPanelGrid[0][3].panelImage = 1;
        Draw();
        EXPECT_EQ(FakeDrawsOf(gImgHitMark).size(), c.shown ? 1u : 0u);
        // 18 panel pictures means 3 rows of 6 cells. The border cell at [0][3] has a panel image
        // and a mark but adds nothing.
        EXPECT_EQ(FakeDrawsOf(gImgPanel[0]).size() + FakeDrawsOf(gImgPanel[1]).size(), 18u);
    }
}

// The sprite chosen follows the action and frame. Shot frame 3 gives image 13, move frame 5 gives
// image 8, and flinch frame 13 wraps round to image 1. Paralysis picks image 5 at timer 8 and
// image 2 at timer 7, whatever the action. Side 2 draws turned unless the flag flips it for the
// two blended characters. The ninja, and the copier on side 2, blend with the fighter's alpha
// unless paralysed.
TEST(BattleRender, FighterSprites) {
    struct Case {
        const char* name;
        int side, charId, action, animFrame, paralyzed, paralysisTimer, facingFlipped;
        int image;
        FakeOp op;
        bool blended;
    };
    const Case cases[] = {
        {"side 1 shot", 1, CHAR_BAKUZAN, ACTION_SHOT, 3, 0, 0, 0, 13, FakeOp::DrawGraph, false},
        {"side 2 step", 2, CHAR_OUHAN, ACTION_MOVE, 5, 0, 0, 0, 8, FakeOp::DrawTurnGraph, false},
        {"flinch loops", 1, CHAR_BAKUZAN, ACTION_FLINCH, 13, 0, 0, 0, 1, FakeOp::DrawGraph, false},
        {"paralysed", 1, CHAR_BAKUZAN, ACTION_IDLE, 0, 1, 8, 0, 5, FakeOp::DrawGraph, false},
        {"paralysed flicker", 2, CHAR_OUHAN, ACTION_IDLE, 0, 1, 7, 0, 2, FakeOp::DrawTurnGraph, false},
        {"ninja blends", 1, CHAR_NINJA, ACTION_IDLE, 0, 0, 0, 0, 0, FakeOp::DrawGraph, true},
        {"ninja turned", 1, CHAR_NINJA, ACTION_IDLE, 0, 0, 0, 1, 0, FakeOp::DrawTurnGraph, true},
        {"copier turned on side 2", 2, CHAR_ASSHUKU, ACTION_IDLE, 0, 0, 0, 1, 0, FakeOp::DrawGraph, true},
        {"paralysed ninja is opaque", 1, CHAR_NINJA, ACTION_IDLE, 0, 1, 4, 0, 5, FakeOp::DrawGraph, false},
        {"others ignore the turn flag", 2, CHAR_OUHAN, ACTION_IDLE, 0, 0, 0, 1, 0, FakeOp::DrawTurnGraph, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        // A copy of the side's fighter, so these changes never reach gP1 or gP2, and DrawFighter
        // sees only this copy.
        Fighter f = c.side == 1 ? gP1 : gP2;
        f.charId = c.charId;
        f.action = c.action;
        f.animFrame = c.animFrame;
        f.paralyzed = c.paralyzed;
        f.paralysisTimer = c.paralysisTimer;
        f.facingFlipped = c.facingFlipped;
        f.alpha = 90;
        // DrawFighter is called directly rather than through Draw, so the log that EnterBout left
        // is cleared here by hand.
        FakeClearCalls();
        DrawFighter(f);
        // Side 1 draws from gImgCharSheet1 and side 2 from gImgCharSheet2, indexed by character
        // and then by image.
        const int handle = c.side == 1 ? gImgCharSheet1[c.charId][c.image] : gImgCharSheet2[c.charId][c.image];
        const std::vector<FakeCall> draws = FakeDrawsOf(handle);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].op, c.op);
        EXPECT_EQ(draws[0].x, f.posX);
        EXPECT_EQ(draws[0].blendMode, c.blended ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND);
        if (c.blended) {
            EXPECT_EQ(draws[0].blendParam, 90);
        }
    }
}

// Action 1 at animFrame 5 gives image 1 + 5 / 2 = 3 under integer division. Form 0 draws it with
// DrawRotaGraph at scale 0.6, centred at (474, 200).
TEST(BattleRender, BossSpriteIsScaledFromItsOwnRow) {
    EnterBout(PANEL_NORMAL, CHAR_BAKUZAN, CHAR_BOSS);
    gP2.action = 1;
    gP2.animFrame = 5;  // image 1 + 5 / 2
    gP2.bossForm = 3;   // an entry past the table: nothing, not a stray read
    Draw();
    // None of the 11 boss sprites may be drawn while the form is out of range.
    EXPECT_TRUE(DrawsOfAny(gImgBossSprite, 11).empty());
    gP2.bossForm = 0;
    Draw();
    const std::vector<FakeCall> boss = FakeDrawsOf(gImgBossSprite[3]);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].op, FakeOp::DrawRotaGraph);
    EXPECT_DOUBLE_EQ(boss[0].scale, 0.6);
    EXPECT_EQ(boss[0].x, 474);
    EXPECT_EQ(boss[0].y, 200);
}

// P2 on column 1 puts its poison wave two columns back, at column -1, and the x expected there is
// -64 - 96 = -160. The absorption from clone 2 at column 1 lands on the same spot. P1 on column 6
// draws its X slash against column 7 of gPanelGrid.
TEST(BattleRender, EffectsInFrontOfAFighterAtTheEdgeUseTheContinuedGrid) {
    EnterBout(PANEL_NORMAL);
    PlaceFighter(gP2, 2, 1);  // on a panel stolen deep into the left half
    gP2.poisonWaveActive = 1;
    gP2.poisonWaveFrame = 2;
    PlaceFighter(gP1, 3, 6);
    gP1.xSlashActive = 1;
    gP2.cloneAbsorbFxActive = 1;
    gClones[2].row = 1;
    gClones[2].col = 1;
    Draw();
    const std::vector<FakeCall> wave = FakeDrawsOf(gImgPoisonWave[2]);
    ASSERT_EQ(wave.size(), 1u);
    EXPECT_EQ(wave[0].x, -64 - 96);  // column -1
    EXPECT_EQ(wave[0].y, gPanelGrid[2][1].y - 30);
    EXPECT_EQ(wave[0].op, FakeOp::DrawTurnGraph);
    const std::vector<FakeCall> slash = FakeDrawsOf(gImgXSlash[0]);
    ASSERT_EQ(slash.size(), 1u);
    EXPECT_EQ(slash[0].x, gPanelGrid[3][7].x - 50);
    EXPECT_EQ(slash[0].y, gPanelGrid[3][7].y - 74);
    const std::vector<FakeCall> absorb = FakeDrawsOf(gImgAbsorption[0]);
    ASSERT_EQ(absorb.size(), 1u);
    EXPECT_EQ(absorb[0].x, -160);
}

// Each frame field is set outside its picture range: background frame 11, explosion frame -1,
// spark frame 9 and charge frame -3. None of them may draw. Frames 2, 0 and 4 then draw exactly
// one call at each of the three spots.
TEST(BattleRender, FrameFieldsOutsideTheirPicturesDrawNothing) {
    EnterBout(PANEL_WATER);
    gBgFrame = 11;  // left by a fire stage
    gPanelGrid[1][1].explosionActive = 1;  // its first frame is -1
    gP1.hitSparkActive = 1;
    gP1.hitSparkFrame = 9;
    gP1.hitSparkX = 333;
    gP1.charging = 1;
    gP1.chargeEffectFrame = -3;
    gP1.hpShown = 1;
    Draw();
    const PanelCell& cell = gPanelGrid[1][1];
    auto drawsAtTheThreeSpots = [&cell]() {
        int found = 0;
        for (const FakeCall& c : FakeCalls()) {
            // The background is matched as a plain DrawGraph at (0, 0), and the spark as a rotated
            // draw centred at x 333.
            const bool background = c.op == FakeOp::DrawGraph && c.x == 0 && c.y == 0;
            const bool explosion = c.x == cell.explosionX && c.y == cell.explosionY;
            const bool spark = c.op == FakeOp::DrawRotaGraph && c.x == 333;
            if (background || explosion || spark) ++found;
        }
        return found;
    };
    EXPECT_EQ(drawsAtTheThreeSpots(), 0);
    gBgFrame = 2;
    gPanelGrid[1][1].explosionFrame = 0;
    gP1.hitSparkFrame = 4;
    Draw();
    EXPECT_EQ(drawsAtTheThreeSpots(), 3);
}

// Side 2 is mirrored in different ways. The long sword switches to DrawTurnGraph, and the bomb
// uses a scale of -1. Poison stays unturned but moves from posX + 10 to posX + 58. Accumulation
// level 3 scales to 1.5, and level 4 has no scale, so P2's is not drawn.
TEST(BattleRender, MoveEffectsMirrorForSideTwo) {
    EnterBout(PANEL_NORMAL);
    gP1.longSwordActive = gP2.longSwordActive = 1;
    gP1.longSwordFrame = gP2.longSwordFrame = 1;
    gP1.bombActive = gP2.bombActive = 1;
    gP1.poisoned = gP2.poisoned = 1;
    gP1.accumActive = 1;
    gP1.accumLevel = 3;
    gP2.accumActive = 1;
    gP2.accumLevel = 4;  // no scale for it: not drawn
    Draw();
    const std::vector<FakeCall> swords = FakeDrawsOf(gImgLongSword[1]);
    ASSERT_EQ(swords.size(), 2u);
    EXPECT_EQ(swords[0].op, FakeOp::DrawGraph);
    EXPECT_EQ(swords[1].op, FakeOp::DrawTurnGraph);
    const std::vector<FakeCall> bombs = FakeDrawsOf(gImgBomb[0]);
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_DOUBLE_EQ(bombs[0].scale, 1.0);
    EXPECT_DOUBLE_EQ(bombs[1].scale, -1.0);
    const std::vector<FakeCall> poison = FakeDrawsOf(gImgPoison[0]);
    ASSERT_EQ(poison.size(), 2u);
    EXPECT_EQ(poison[0].x, gP1.posX + 10);
    EXPECT_EQ(poison[1].x, gP2.posX + 58);
    EXPECT_EQ(poison[1].op, FakeOp::DrawGraph);
    const std::vector<FakeCall> accum = FakeDrawsOf(gImgAccumulation[0]);
    ASSERT_EQ(accum.size(), 1u);
    EXPECT_DOUBLE_EQ(accum[0].scale, 1.5);
}

// Where each move effect lands and which way it faces, for both sides. Each
// case switches one effect on for one fighter and names the picture, the
// drawing call and the spot expected from that fighter's own fields.
TEST(BattleRender, MoveEffectPlacesAndFacings) {
    // The picture, drawing call and top-left corner that one effect is expected to produce.
    struct Spot {
        int handle;
        FakeOp op;
        int x, y;
    };
    // arm switches the effect on before the draw. expect builds the spot from the same fighter
    // after the draw, so it reads the fighter's current grid and position fields.
    struct Case {
        const char* name;
        int side;
        void (*arm)(Fighter& f);
        Spot (*expect)(const Fighter& f);
    };
    const Case cases[] = {
        {"smash, side 1", 1,
         [](Fighter& f) {
             f.special1Kind = 2;
             f.action = ACTION_SPECIAL1;
             f.smashOffsetX = 12;
             // Starting at 4 times framesPerImage puts the special on its fifth image, and P1 then
             // shows gImgSmash[0].
             f.animFrame = 4 * gActionTiming[f.charId][ACTION_SPECIAL1].framesPerImage;
         },
         [](const Fighter& f) { return Spot{gImgSmash[0], FakeOp::DrawGraph, f.posX + 12 + 60, f.posY + 40}; }},
        {"smash, side 2", 2,
         [](Fighter& f) {
             f.special1Kind = 2;
             f.action = ACTION_SPECIAL1;
             f.smashOffsetX = 12;
             // One frame short of image 8 keeps P2 on the last frame of image 7, which shows
             // gImgSmash[1]. The same 12 offset then adds -8 in place of side 1's +60.
             f.animFrame = 8 * gActionTiming[f.charId][ACTION_SPECIAL1].framesPerImage - 1;
         },
         [](const Fighter& f) { return Spot{gImgSmash[1], FakeOp::DrawTurnGraph, f.posX + 12 - 8, f.posY + 40}; }},
        {"spear tip, side 1", 1, [](Fighter& f) { f.spearTipActive = 1; },
         [](const Fighter& f) { return Spot{gImgSpearTip[0], FakeOp::DrawGraph, f.posX + 180, f.posY}; }},
        {"spear tip, side 2", 2, [](Fighter& f) { f.spearTipActive = 1; },
         [](const Fighter& f) { return Spot{gImgSpearTip[0], FakeOp::DrawTurnGraph, f.posX - 180, f.posY}; }},
        {"spear super, side 2", 2,
         [](Fighter& f) {
             f.super1Kind = 9;
             f.action = ACTION_SUPER1;
             f.animFrame = 6 * gActionTiming[f.charId][ACTION_SUPER1].framesPerImage;
         },
         [](const Fighter& f) { return Spot{gImgSpearEffect, FakeOp::DrawTurnGraph, f.posX - 90, f.posY}; }},
        {"wide sword turned by the counter, side 1", 1,
         [](Fighter& f) {
             // With decoyState 3 the sword is drawn at its own stored spot and facing the other
             // way: turned for side 1, plain for side 2.
             f.wideSwordActive = 1;
             f.decoyState = 3;
             f.wideSwordX = 77;
             f.wideSwordY = 88;
         },
         [](const Fighter&) { return Spot{gImgWideSword[0], FakeOp::DrawTurnGraph, 77, 88}; }},
        {"wide sword turned by the counter, side 2", 2,
         [](Fighter& f) {
             f.wideSwordActive = 1;
             f.decoyState = 3;
             f.wideSwordX = 77;
             f.wideSwordY = 88;
         },
         [](const Fighter&) { return Spot{gImgWideSword[0], FakeOp::DrawGraph, 77, 88}; }},
        {"poison wave, side 1", 1, [](Fighter& f) { f.poisonWaveActive = 1; },
         [](const Fighter& f) {
             // Side 1's wave is one column ahead of the fighter, while side 2's is two columns
             // behind. Both sit 30 above the fighter's own cell.
             return Spot{gImgPoisonWave[0], FakeOp::DrawGraph, gPanelGrid[f.gridY][f.gridX + 1].x,
                         gPanelGrid[f.gridY][f.gridX].y - 30};
         }},
        {"poison wave, side 2", 2, [](Fighter& f) { f.poisonWaveActive = 1; },
         [](const Fighter& f) {
             return Spot{gImgPoisonWave[0], FakeOp::DrawTurnGraph, gPanelGrid[f.gridY][f.gridX - 2].x,
                         gPanelGrid[f.gridY][f.gridX].y - 30};
         }},
        {"clone absorption, side 1", 1,
         [](Fighter& f) {
             f.cloneAbsorbFxActive = 1;
             gClones[1].row = 3;
             gClones[1].col = 2;
         },
         [](const Fighter&) {
             // Clone 1 at row 3, column 2 puts side 1's absorption one column to the right, at
             // [3][3]. Side 2's clone at column 6 puts it two columns to the left, at [1][4].
             return Spot{gImgAbsorption[0], FakeOp::DrawGraph, gPanelGrid[3][3].x, gPanelGrid[3][3].y - 30};
         }},
        {"clone absorption, side 2", 2,
         [](Fighter& f) {
             f.cloneAbsorbFxActive = 1;
             gClones[2].row = 1;
             gClones[2].col = 6;
         },
         [](const Fighter&) {
             return Spot{gImgAbsorption[0], FakeOp::DrawTurnGraph, gPanelGrid[1][4].x, gPanelGrid[1][4].y - 30};
         }},
        {"barrier, side 2", 2, [](Fighter& f) { f.barrierActive = 1; },
         [](const Fighter& f) {
             // Barrier, charge and heal are placed from the fighter's own panel cell and are not
             // turned on side 2.
             const PanelCell& own = gPanelGrid[f.gridY][f.gridX];
             return Spot{gImgBarrier[0], FakeOp::DrawGraph, own.x - 28, own.y - 75};
         }},
        {"confusion, side 2", 2, [](Fighter& f) { f.confused = 1; },
         [](const Fighter& f) { return Spot{gImgConfusion[0], FakeOp::DrawGraph, f.posX + 58, f.posY - 22}; }},
        {"heal, side 2", 2, [](Fighter& f) { f.healEffectActive = 1; },
         [](const Fighter& f) {
             return Spot{gImgHeal[0], FakeOp::DrawGraph, gPanelGrid[f.gridY][f.gridX].x, f.posY + 24};
         }},
        {"charge, side 2", 2, [](Fighter& f) { f.charging = 1; },
         [](const Fighter& f) {
             const PanelCell& own = gPanelGrid[f.gridY][f.gridX];
             return Spot{gImgChargeEffect[0], FakeOp::DrawGraph, own.x - 20, own.y - 90};
         }},
        {"meteor of side 2", 2,
         [](Fighter& f) {
             f.superActive = 1;
             // While side 2's super is active, an active meteor is drawn turned at its own
             // coordinates with the second missile picture.
             gMeteors[0].active = 1;
             gMeteors[0].x = 300;
             gMeteors[0].y = 40;
         },
         [](const Fighter&) { return Spot{gImgMissile2[1], FakeOp::DrawTurnGraph, 300, 40}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBout(PANEL_NORMAL);
        // A reference, unlike FighterSprites' copy, so arm changes the global fighter that
        // DrawBattle reads.
        Fighter& f = c.side == 1 ? gP1 : gP2;
        c.arm(f);
        Draw();
        const Spot want = c.expect(f);
        const std::vector<FakeCall> draws = FakeDrawsOf(want.handle);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].op, want.op);
        EXPECT_EQ(draws[0].x, want.x);
        EXPECT_EQ(draws[0].y, want.y);
    }
}
