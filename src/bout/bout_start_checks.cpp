#include "bout/bout_start_checks.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bout/battle_state.h"
#include "bout/bout_checks.h"
#include "bout/bout_fields.h"
#include "bout/bout_step.h"

namespace {

// A count of frames that runs on from before the bout (a held button, the
// battle frame count): at most what about two hundred days of play reach,
// which keeps it far from overflowing through the longest bout.
constexpr int FRAME_COUNT_LIMIT = 1 << 30;
constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;  // the selection pointer stays on the screen
constexpr int PORTRAIT_CELLS = 18;                      // the selection's portraits, the random slot's last
constexpr int BACKGROUND_FRAMES = 12;                   // the longest animated background's pictures

char gLine[240];

// The bout under way while a start is checked in its place, the start
// itself, and the start set up again: kept out of the stack, which a bout
// record would strain.
Bout gLive;
Bout gStart;
Bout gRebuilt;

const char* Line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gLine, sizeof gLine, format, args);
    va_end(args);
    return gLine;
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

struct Range {
    const char* name;
    int Fighter::*field;
    int low, high;
};

// A side's fields that run on into a bout, as the selection screens and
// the button reading can leave them. The device bits (padNow, padPrev,
// padPressed) may hold any bits; padType is set up anew.
const Range kSideRanges[] = {
    {"heldUp", &Fighter::heldUp, 0, 1}, {"heldDown", &Fighter::heldDown, 0, 1},
    {"heldLeft", &Fighter::heldLeft, 0, 1}, {"heldRight", &Fighter::heldRight, 0, 1},
    {"heldA", &Fighter::heldA, 0, 1}, {"heldB", &Fighter::heldB, 0, 1}, {"heldC", &Fighter::heldC, 0, 1},
    {"heldD", &Fighter::heldD, 0, 1}, {"heldL", &Fighter::heldL, 0, 1}, {"heldR", &Fighter::heldR, 0, 1},
    {"heldStart", &Fighter::heldStart, 0, 1}, {"heldSelect", &Fighter::heldSelect, 0, 1},
    {"framesUp", &Fighter::framesUp, 0, FRAME_COUNT_LIMIT},
    {"framesDown", &Fighter::framesDown, 0, FRAME_COUNT_LIMIT},
    {"framesLeft", &Fighter::framesLeft, 0, FRAME_COUNT_LIMIT},
    {"framesRight", &Fighter::framesRight, 0, FRAME_COUNT_LIMIT},
    {"framesA", &Fighter::framesA, 0, FRAME_COUNT_LIMIT}, {"framesB", &Fighter::framesB, 0, FRAME_COUNT_LIMIT},
    {"framesC", &Fighter::framesC, 0, FRAME_COUNT_LIMIT}, {"framesD", &Fighter::framesD, 0, FRAME_COUNT_LIMIT},
    {"framesL", &Fighter::framesL, 0, FRAME_COUNT_LIMIT}, {"framesR", &Fighter::framesR, 0, FRAME_COUNT_LIMIT},
    {"framesStart", &Fighter::framesStart, 0, FRAME_COUNT_LIMIT},
    {"framesSelect", &Fighter::framesSelect, 0, FRAME_COUNT_LIMIT},
    {"cpuUp", &Fighter::cpuUp, 0, 1}, {"cpuUpHold", &Fighter::cpuUpHold, 0, FRAME_COUNT_LIMIT},
    {"cpuDown", &Fighter::cpuDown, 0, 1}, {"cpuDownHold", &Fighter::cpuDownHold, 0, FRAME_COUNT_LIMIT},
    {"cpuLeft", &Fighter::cpuLeft, 0, 1}, {"cpuLeftHold", &Fighter::cpuLeftHold, 0, FRAME_COUNT_LIMIT},
    {"cpuRight", &Fighter::cpuRight, 0, 1}, {"cpuRightHold", &Fighter::cpuRightHold, 0, FRAME_COUNT_LIMIT},
    {"cpuA", &Fighter::cpuA, 0, 1}, {"cpuAHold", &Fighter::cpuAHold, 0, FRAME_COUNT_LIMIT},
    {"cpuB", &Fighter::cpuB, 0, 1}, {"cpuBHold", &Fighter::cpuBHold, 0, FRAME_COUNT_LIMIT},
    {"cpuC", &Fighter::cpuC, 0, 1}, {"cpuCHold", &Fighter::cpuCHold, 0, FRAME_COUNT_LIMIT},
    {"cpuD", &Fighter::cpuD, 0, 1}, {"cpuDHold", &Fighter::cpuDHold, 0, FRAME_COUNT_LIMIT},
    {"cpuL", &Fighter::cpuL, 0, 1}, {"cpuR", &Fighter::cpuR, 0, 1},
    {"cpuSelect", &Fighter::cpuSelect, 0, 1}, {"cpuSelectHold", &Fighter::cpuSelectHold, 0, FRAME_COUNT_LIMIT},
    {"walkDir", &Fighter::walkDir, 0, 3}, {"cpuIntent", &Fighter::cpuIntent, 0, 4},
    {"charId", &Fighter::charId, 0, CHAR_BOSS},
    {"selectedControlType", &Fighter::selectedControlType, CONTROL_KEYBOARD, CONTROL_CPU},
    {"decided", &Fighter::decided, 0, 1},
    {"cursorX", &Fighter::cursorX, 0, SCREEN_WIDTH - 1}, {"cursorY", &Fighter::cursorY, 0, SCREEN_HEIGHT - 1},
    {"flashAlpha", &Fighter::flashAlpha, 0, 255}, {"flashRecharge", &Fighter::flashRecharge, 0, 1},
    {"onBack", &Fighter::onBack, 0, 1}, {"portrait", &Fighter::portrait, 0, PORTRAIT_CELLS - 1},
    {"onCharacter", &Fighter::onCharacter, 0, 1},
    {"isBoss", &Fighter::isBoss, 0, 1}, {"chargeKind", &Fighter::chargeKind, 0, CHAR_SHIMA},
};

// 圧縮's timing of each action is some fighter's timing of it.
bool KnownTiming(const ActionTiming& t, int action) {
    for (int row = 0; row < TIMING_ROWS; ++row) {
        const ActionTiming& known = gActionTiming[static_cast<std::size_t>(row)][static_cast<std::size_t>(action)];
        if (std::memcmp(&t, &known, sizeof t) == 0) return true;
    }
    return false;
}

bool KnownMaxHp(int hp) {
    for (int known : CHARACTER_MAX_HP)
        if (hp == known) return true;
    return false;
}

const char* BrokenSide(const Fighter& f, const char* name) {
    for (const Range& r : kSideRanges)
        if (!Within(f.*r.field, r.low, r.high))
            return Line("%s.%s %d outside %d..%d", name, r.name, f.*r.field, r.low, r.high);
    for (int action = 0; action < ACTION_COUNT; ++action)
        if (!KnownTiming(f.drawnTiming[static_cast<std::size_t>(action)], action))
            return Line("%s.drawnTiming[%d] is no fighter's timing", name, action);
    // Set-up draws 圧縮's hit points from the table; tests and a lowered
    // start may take some off, but a fighter starts standing.
    if (f.charId == CHAR_ASSHUKU && !KnownMaxHp(f.maxHp)) return Line("%s.maxHp %d is no fighter's", name, f.maxHp);
    if (!Within(f.hp, 1, f.maxHp)) return Line("%s.hp %d outside 1..%d", name, f.hp, f.maxHp);
    if (!Within(f.hpShown, 0, f.maxHp)) return Line("%s.hpShown %d outside 0..%d", name, f.hpShown, f.maxHp);
    return nullptr;
}

// What runs on into a bout from before it, and what set-up draws at random.
const char* BrokenCarriedFields(const Bout& b) {
    if (const char* broken = BrokenSide(b.p1, "p1")) return broken;
    if (const char* broken = BrokenSide(b.p2, "p2")) return broken;
    if (b.p1.charId == CHAR_BOSS) return Line("p1.charId %d: the boss plays side 2 alone", b.p1.charId);
    if (!Within(b.stageKind, 0, STAGE_RANDOM_PANELS)) return Line("stageKind %d outside 0..%d", b.stageKind, STAGE_RANDOM_PANELS);
    if (!Within(b.backgroundKind, 0, 5)) return Line("backgroundKind %d outside 0..5", b.backgroundKind);
    if (!Within(b.bgFrame, 0, BACKGROUND_FRAMES - 1))
        return Line("bgFrame %d outside 0..%d", b.bgFrame, BACKGROUND_FRAMES - 1);
    if (!Within(b.battleFrame, 0, FRAME_COUNT_LIMIT))
        return Line("battleFrame %d outside 0..%d", b.battleFrame, FRAME_COUNT_LIMIT);
    if (!Within(b.computerPace, 0, 3)) return Line("computerPace %d outside 0..3", b.computerPace);
    if (!Within(b.noPause, 0, 1)) return Line("noPause %d outside 0..1", b.noPause);
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col)
            if (!Within(b.panelTypes[row][col], PANEL_NORMAL, PANEL_DARK))
                return Line("panelTypes[%d][%d] %d outside %d..%d", row, col, b.panelTypes[row][col], PANEL_NORMAL,
                            PANEL_DARK);
    return nullptr;
}

// gStart set up again from its own choices, with what set-up draws at
// random (the generator's state, 圧縮's maximum hit points, the panels of
// the random-panel stage) and the hit points left taken as gStart has them.
void Rebuild() {
    gBout = gStart;
    BoutStart start;
    start.seed = gStart.randState;
    start.computerPace = gStart.computerPace;
    start.pausePadNow = gStart.pausePadNow;
    start.pausePadPrev = gStart.pausePadPrev;
    start.noPause = gStart.noPause;
    SetUpBout(start);
    gRebuilt = gBout;
    gRebuilt.randState = gStart.randState;
    for (auto side : {&Bout::p1, &Bout::p2}) {
        Fighter& f = gRebuilt.*side;
        const Fighter& given = gStart.*side;
        if (given.charId == CHAR_ASSHUKU) f.maxHp = given.maxHp;
        f.hp = given.hp;
        f.hpShown = given.hpShown;
    }
    if (gStart.stageKind != STAGE_RANDOM_PANELS) return;
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            const int type = gStart.panelTypes[row][col];
            PanelCell& cell = gRebuilt.panelGrid[row][col];
            gRebuilt.panelTypes[row][col] = type;
            if (cell.shownOwner == 0 || cell.shownOwner == 1) cell.panelImage = 2 * type + cell.shownOwner;
        }
}

const char* Check() {
    if (const char* broken = BrokenCarriedFields(gStart)) return broken;
    gBout = gStart;
    Watch watch;
    if (const char* broken = BrokenBoutInvariant(watch)) return Line("%s", broken);
    Rebuild();
    if (gRebuilt == gStart) return nullptr;
    char where[160];
    DescribeFirstDifference(gStart, gRebuilt, where, sizeof where);
    return Line("%s as set up", where);
}

}  // namespace

const char* BrokenBoutStart(const Bout& start) {
    gStart = start;
    gLive = gBout;
    const char* broken = Check();
    gBout = gLive;
    return broken;
}
