// A replay's start state as a crafted file would hand it over, its checksum
// made right: refused in one line unless it is a bout's start as the game
// sets one up; and every kind of real recording still read.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/replay.h"
#include "bout/battle_state.h"
#include "bout/bout_start_checks.h"
#include "small_replay.h"

namespace {

std::string Refusal(const std::vector<unsigned char>& bytes) {
    auto replay = std::make_unique<Replay>();
    std::string why;
    if (DecodeReplay(bytes, replay.get(), &why)) return "";
    return why.empty() ? "(no reason)" : why;
}

std::unique_ptr<Replay> Decoded(const std::vector<unsigned char>& bytes) {
    auto replay = std::make_unique<Replay>();
    std::string why;
    EXPECT_TRUE(DecodeReplay(bytes, replay.get(), &why)) << why;
    return replay;
}

// Every route into a bout the game records, the stage kinds and the
// fighters whose set-up draws at random (圧縮's hit points, the random
// panels) among them, and a bout that runs on from an earlier one.
TEST(ReplayStart, EveryKindOfRealRecordingIsRead) {
    struct Case {
        const char* name;
        ReplayRecipe recipe;
        ReplayRecipe before;  // recorded first when the case runs on from a bout
    };
    std::vector<Case> cases;
    for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage)
        cases.push_back({"a stage kind", {.frames = 40, .p1Char = stage, .p2Char = CHAR_ASSHUKU, .stageKind = stage}, {}});
    cases.push_back({"the boss", {.frames = 40, .p1Char = CHAR_HOUJU, .p2Char = CHAR_BOSS, .route = ReplayRoute::ARCADE}, {}});
    cases.push_back({"an arcade bout", {.frames = 40, .p1Char = CHAR_NINJA, .p2Char = CHAR_FUSOU, .route = ReplayRoute::ARCADE}, {}});
    cases.push_back({"training",
                     {.frames = 40, .p1Char = CHAR_SOUHA, .p2Char = CHAR_TAIHOU, .stageKind = STAGE_RANDOM_PANELS,
                      .route = ReplayRoute::TRAINING},
                     {}});
    cases.push_back({"training from the command line",
                     {.frames = 40, .p1Char = CHAR_OOKAMA, .p2Char = CHAR_HATEN, .stageKind = 4,
                      .route = ReplayRoute::TRAINING_AT_START},
                     {}});
    // 圧縮 leaves timings it drew; the frame count and backgrounds run on.
    cases.push_back({"a bout after a bout",
                     {.frames = 40, .p1Char = CHAR_OUHAN, .p2Char = CHAR_SODAME, .stageKind = 1, .afterABout = true},
                     {.frames = 900, .p1Char = CHAR_ASSHUKU, .p2Char = CHAR_ASSHUKU, .stageKind = 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.recipe.stageKind));
        if (c.recipe.afterABout) RecordReplay(c.before);
        const std::vector<unsigned char> bytes = RecordReplay(c.recipe);
        EXPECT_EQ(Refusal(bytes), "");
        const std::unique_ptr<Replay> replay = Decoded(bytes);
        EXPECT_EQ(replay->header.p2Char, c.recipe.p2Char);
        EXPECT_EQ(replay->start.training, 0);
        const bool training = c.recipe.route == ReplayRoute::TRAINING || c.recipe.route == ReplayRoute::TRAINING_AT_START;
        EXPECT_EQ(replay->header.training, training ? 1 : 0);
        if (c.recipe.afterABout) {
            EXPECT_GT(replay->start.battleFrame, 0);
        }
    }
}

// Crafted start states, each refused with the line that names what is wrong:
// fields out of the range a game reaches, a broken invariant, a field set-up
// never leaves as it is. The values that overflowed in the bout's code and
// its drawing when such a file was played are among them.
TEST(ReplayStart, ACraftedStartStateIsRefusedWithOneLineNamingIt) {
    const std::vector<unsigned char> good = RecordSmallReplay(30, CHAR_BAKUZAN, CHAR_NINJA, STAGE_RANDOM_PANELS);
    const std::unique_ptr<Replay> real = Decoded(good);
    struct Case {
        const char* says;
        std::function<void(Bout&)> craft;
    };
    const Case cases[] = {
        // Out of range.
        {"p1.framesA -1 outside 0..", [](Bout& b) { b.p1.framesA = -1; }},
        {"p2.heldUp 2 outside 0..1", [](Bout& b) { b.p2.heldUp = 2; }},
        {"p1.cursorX 9999 outside 0..639", [](Bout& b) { b.p1.cursorX = 9999; }},
        {"p2.chargeKind 13 outside 0..12", [](Bout& b) { b.p2.chargeKind = 13; }},
        {"p1.charId 14: the boss plays side 2 alone", [](Bout& b) { b.p1.charId = CHAR_BOSS; }},
        {"p2.selectedControlType 3 outside 0..2", [](Bout& b) { b.p2.selectedControlType = CONTROL_CONFUSED; }},
        {"p1.hp 1001 outside 1..1000", [](Bout& b) { b.p1.hp = 1001; }},
        {"p1.hp 0 outside 1..1000", [](Bout& b) { b.p1.hp = 0; }},
        {"p2.hpShown -2147483648 outside 0..800", [](Bout& b) { b.p2.hpShown = INT_MIN; }},
        {"battleFrame 2147483647 outside 0..", [](Bout& b) { b.battleFrame = INT_MAX; }},
        {"bgFrame 12 outside 0..11", [](Bout& b) { b.bgFrame = 12; }},
        {"computerPace 4 outside 0..3", [](Bout& b) { b.computerPace = 4; }},
        {"panelTypes[2][3] 6 outside 0..5", [](Bout& b) { b.panelTypes[2][3] = 6; }},
        {"p1.drawnTiming[6] is no fighter's timing", [](Bout& b) { b.p1.drawnTiming[6].duration = INT_MAX; }},
        // Invariants.
        {"side 1: sp 51 out of range", [](Bout& b) { b.p1.sp = 51; }},
        {"side 2: off the field at row 2, column 9", [](Bout& b) { b.p2.gridX = 9; }},
        {"shot mark on panel (2, 4) with no shot there", [](Bout& b) { b.panelGrid[2][4].hitShot = 1; }},
        {"menu cursor 7 out of range", [](Bout& b) { b.menuCursor = 7; }},
        // Not as set up.
        {"p1.comboCount: 2147483647 against 0 as set up", [](Bout& b) { b.p1.comboCount = INT_MAX; }},
        {"p2.comboSlide: -2147483648 against 0 as set up", [](Bout& b) { b.p2.comboSlide = INT_MIN; }},
        {"p1.superGaugeShown: -2147483648 against 0 as set up", [](Bout& b) { b.p1.superGaugeShown = INT_MIN; }},
        {"p2.tardusFrame: 2147483647 against 0 as set up", [](Bout& b) { b.p2.tardusFrame = INT_MAX; }},
        {"p1.chargeEffectFrame: 2147483647 against 0 as set up", [](Bout& b) { b.p1.chargeEffectFrame = INT_MAX; }},
        {"p1.padType: 7 against 0 as set up", [](Bout& b) { b.p1.padType = 7; }},
        {"panelGrid[1][2].panelImage: 11 against ", [](Bout& b) { b.panelGrid[1][2].panelImage = 11; }},
        {"koPieces[1][3].x as set up", [](Bout& b) { b.koPieces[1][3].x = std::nan(""); }},
        {"p1.maxHp: 5000 against 1000 as set up", [](Bout& b) { b.p1.hp = b.p1.maxHp = 5000; }},
        {"phaseTimer: -5 against 0 as set up", [](Bout& b) { b.phaseTimer = -5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        auto crafted = std::make_unique<Replay>(*real);
        c.craft(crafted->start);
        // The header says what the start says, as a crafted file's would.
        const Bout& s = crafted->start;
        ReplayHeader& h = crafted->header;
        h.p1Char = s.p1.charId;
        h.p2Char = s.p2.charId;
        h.stageKind = s.stageKind;
        h.backgroundKind = s.backgroundKind;
        h.p1Control = s.p1.selectedControlType;
        h.p2Control = s.p2.selectedControlType;
        h.seed = s.randState;
        const std::string why = Refusal(EncodeReplay(*crafted));
        EXPECT_EQ(why.rfind("the file is damaged (its start state is not a bout's: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// The check works on copies: a bout under way is left as it was, whether a
// start is refused or taken, and gBout itself may be the start checked.
TEST(ReplayStart, CheckingAStartLeavesTheBoutUnderWayAlone) {
    const std::unique_ptr<Replay> real = Decoded(RecordSmallReplay(300, CHAR_SHIMA, CHAR_SOUIN, 3));
    const Bout live = SaveBout();  // the recorded bout, 300 frames in
    ASSERT_FALSE(live == real->start);
    auto crafted = std::make_unique<Replay>(*real);
    crafted->start.p1.posX = -1;
    EXPECT_NE(BrokenBoutStart(crafted->start), nullptr);
    EXPECT_TRUE(gBout == live);
    EXPECT_EQ(BrokenBoutStart(real->start), nullptr);
    EXPECT_TRUE(gBout == live);
    RestoreBout(real->start);
    EXPECT_EQ(BrokenBoutStart(gBout), nullptr);
    EXPECT_TRUE(gBout == real->start);
}

}  // namespace
