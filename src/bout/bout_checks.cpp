/*
 * Checks the bout's invariants and reports the first one broken as a message, or null when all of
 * them hold. BrokenBoutInvariant is the entry point: it checks the bout's settings, each fighter's
 * choices and place, and the super freeze. It then checks each fighter's action and finally the
 * field's panels, objects, shot marks and projectiles, stopping at the first failure. Watch
 * carries counters from one call to the next, so marks and actions are aged per call, and calling
 * once a frame makes those counts mean frames. Every message is formatted into one shared buffer,
 * which the next broken check overwrites.
 */
#include "bout/bout_checks.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout/battle_words.h"

namespace {

// Every message returned by Broken points here, so a caller must use or copy it before the next
// failing check rewrites it; vsnprintf cuts longer text to 199 characters plus the terminator.
char gBroken[200];  // the line of the last broken invariant

// Formats printf-style into gBroken and returns it, so each check can report with a single return
// Broken(...) that is never null.
const char* Broken(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(gBroken, sizeof gBroken, format, args);
    va_end(args);
    return gBroken;
}

// Inclusive on both ends: Within(3, 1, 3) is true, Within(0, 1, 3) is false.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

// A warp strike, or the decoy's counter, stands away from the fighter's half
// a while: on the opponent's half, or (忍者 behind an opponent in its back
// column) on the border column.
bool AwayOnAStrike(const Fighter& f) { return f.warpState != 0 || f.decoyState >= 2; }

// Columns 1..6, or the whole grid's 0..7 while away on a strike.
bool OnItsColumns(const Fighter& f) { return AwayOnAStrike(f) ? Within(f.gridX, 0, 7) : Within(f.gridX, 1, 6); }

// The outer ring of the grid: row 0, the last row, column 0 or the last column.
bool OnTheBorder(int row, int col) { return row == 0 || row == GRID_ROWS - 1 || col == 0 || col == GRID_COLS - 1; }

// Every hit mark a panel can hold, and the two warnings drawn on it.
struct WatchedMark {
    const char* name;
    // A pointer to the PanelCell member that holds this mark, read as cell.*mark.
    HitMark mark;
};
// An entry's position is its index into watch.markFrames[row][col], so reordering or inserting
// entries changes which counter ages which mark.
constexpr WatchedMark kMarks[] = {
    {"shot", &PanelCell::hitShot}, {"charge shot", &PanelCell::hitChargeShot}, {"bomb", &PanelCell::hitBomb},
    {"punch", &PanelCell::hitSp1Kind2}, {"super", &PanelCell::hitSuper}, {"whirlwind", &PanelCell::hitSp1Kind3},
    {"aimed blast", &PanelCell::hitSp1Kind4}, {"missile", &PanelCell::hitMissile},
    {"cannonball", &PanelCell::hitSp1Kind6}, {"wave", &PanelCell::hitSp1Kind7}, {"sickle", &PanelCell::hitSp2Kind8},
    {"axe", &PanelCell::hitSp1Kind9}, {"warp strike", &PanelCell::hitWarpSlash},
    {"double slash", &PanelCell::hitSp2Kind1}, {"counter wave", &PanelCell::hitSp2Kind2},
    {"tree", &PanelCell::hitSp2Kind3}, {"rapid fire", &PanelCell::hitSp2Kind4},
    {"wave strike", &PanelCell::hitSp2Kind7}, {"scythe", &PanelCell::hitSp1Kind8},
    {"halberd", &PanelCell::hitSp2Kind9}, {"charge wave", &PanelCell::hitChargeKind10},
    {"slash", &PanelCell::hitSp1Kind11}, {"twin slash", &PanelCell::hitSp2Kind11},
    {"samidare", &PanelCell::hitSamidare}, {"time bomb", &PanelCell::hitTimeBomb},
    {"time bomb blast", &PanelCell::hitTimeBombBlast}, {"release shot", &PanelCell::hitSp2Kind12},
    {"cyclone", &PanelCell::hitCyclone}, {"thrust", &PanelCell::hitSp1Kind13},
    {"burst", &PanelCell::hitSp2Kind13}, {"boss orb", &PanelCell::hitBossShot},
    {"boss beam", &PanelCell::hitBossBeam}, {"boss wave", &PanelCell::hitBossWave},
    {"boss missile", &PanelCell::hitBossMissile}, {"boss burst", &PanelCell::hitBossBurst},
    {"boss burst centre", &PanelCell::hitBossCore}, {"requiem", &PanelCell::hitRequiem},
    {"sight", &PanelCell::magnumMark}, {"warning", &PanelCell::danger},
};
// Keeps the table within markFrames' last dimension, which BrokenPanel indexes with each entry's
// position.
static_assert(std::size(kMarks) <= WATCHED_MARKS, "the watch counts every mark");

// A fighter's projectile that flies over the panels: while it is out, the
// panel it is over lies on the grid.
struct FlyingPiece {
    const char* name;
    // out is nonzero while the piece is in flight; only then must row and col name a panel on the
    // grid.
    int Fighter::*out;
    int Fighter::*row;
    int Fighter::*col;
};
// BrokenPieces walks this table for each fighter, so a projectile listed here has its position
// checked with no further code.
const FlyingPiece kPieces[] = {
    {"thrown bomb", &Fighter::bombActive, &Fighter::bombTargetY, &Fighter::bombTargetX},
    {"time bomb", &Fighter::bomb2Active, &Fighter::bomb2TargetY, &Fighter::bomb2Col},
    {"wave", &Fighter::waveActive, &Fighter::waveRow, &Fighter::waveCol},
    {"charge wave", &Fighter::wave2Active, &Fighter::wave2Row, &Fighter::wave2Col},
    {"tree", &Fighter::treeActive, &Fighter::treeRow, &Fighter::treeCol},
    {"sickle", &Fighter::ritasizeActive, &Fighter::ritasizeRow, &Fighter::ritasizeCol},
    {"release shot", &Fighter::accumActive, &Fighter::accumRow, &Fighter::accumCol},
    {"cyclone", &Fighter::kogarashiActive, &Fighter::kogarashiRow, &Fighter::kogarashiCol},
    {"boss orb", &Fighter::tardusActive, &Fighter::tardusAux2, &Fighter::tardusAux1},
    {"boss wave", &Fighter::radius2Active, &Fighter::radius2Row, &Fighter::radius2Col},
};

// The side-coded marks the projectiles keep of their own: written on field
// panels only, so their sweeps read no other.
constexpr WatchedMark kProjectileMarks[] = {
    {"time bomb", &PanelCell::hitTimeBomb}, {"release shot", &PanelCell::hitSp2Kind12},
    {"cyclone", &PanelCell::hitCyclone},    {"boss wave", &PanelCell::hitBossWave},
    {"wave", &PanelCell::hitSp1Kind7},      {"charge wave", &PanelCell::hitChargeKind10},
    {"tree", &PanelCell::hitSp2Kind3},
};

// The marks of the table or'ed together, read straight from their places.
template <std::size_t... I>
int AnyMark(const PanelCell& cell, std::index_sequence<I...>) {
    // Expands at compile time into one | of every listed member, with no loop; the result is zero
    // exactly when every mark and warning on the cell is zero.
    return ((cell.*kMarks[I].mark) | ...);
}

// The grid's border ring and halves, its panel types and every mark's value
// and age.
const char* BrokenPanel(int row, int col, Watch& watch) {
    const PanelCell& cell = gPanelGrid[row][col];
    // Border panels must read -1 and field panels 0 or 1, the half of side 1 or side 2.
    const int half = gPanelSide[row][col];
    if (OnTheBorder(row, col) ? half != -1 : !Within(half, 0, 1))
        return Broken("panel (%d, %d) belongs to half %d", row, col, half);
    // The projectiles' own marks must never land on the border ring, since their sweeps read only
    // field panels.
    if (OnTheBorder(row, col))
        for (const WatchedMark& m : kProjectileMarks)
            if (cell.*m.mark != 0) return Broken("%s mark on the border panel (%d, %d)", m.name, row, col);
    // A panel type outside PANEL_NORMAL..PANEL_DARK is reported before any mark is read.
    if (!Within(gPanelTypes[row][col], PANEL_NORMAL, PANEL_DARK))
        return Broken("panel (%d, %d) of type %d", row, col, gPanelTypes[row][col]);
    // Most panels hold no mark and have none counting: nothing to look at.
    const int any = AnyMark(cell, std::make_index_sequence<std::size(kMarks)>());
    // The loop is skipped only when nothing is marked now and nothing was counting on the previous
    // call; a panel whose marks have all just cleared still runs once, so its counters go back to
    // 0.
    if (any == 0 && !watch.counting[row][col]) return nullptr;
    // Remembers whether this panel holds any mark now, which decides whether the next call may
    // skip it.
    watch.counting[row][col] = any != 0;
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        const int value = cell.*kMarks[i].mark;
        // Each mark is 0 when clear and 1 or 2 when set, so any other value is broken.
        if (!Within(value, 0, 2)) return Broken("%s mark %d on panel (%d, %d)", kMarks[i].name, value, row, col);
        // One age counter per panel and per mark, kept in the watch between calls.
        int& frames = watch.markFrames[row][col][i];
        if (value == 0) frames = 0;
        else if (gPaused == 0 && gSuperPhase == SUPER_NONE) frames += 1;  // a freeze holds every mark
        // A mark that stays set longer than LONGEST_MARK counted frames is reported as stuck, on
        // the first frame its count passes that limit.
        if (frames > LONGEST_MARK) return Broken("%s mark stuck on panel (%d, %d)", kMarks[i].name, row, col);
    }
    return nullptr;
}

// A value-initialised Block: the byte pattern a record not in use must match exactly.
const Block kBlankBlock{};

// Standing blocks on the field, each blocked panel under one; every record
// not in use blank; clones on the
// field; missiles and meteors over the grid.
const char* BrokenObjects() {
    for (const Block& block : gBlocks) {
        // A standing block is one that is placed with durability above 0; it must be on the grid
        // and in rows 1 to 3.
        if (block.placed && block.durability > 0 && !(Within(block.row, 1, 3) && InGrid(block.row, block.col)))
            return Broken("block at (%d, %d)", block.row, block.col);
        // Compared with memcmp, so any member of a record not in use that differs from the blank
        // block fails this check.
        if (!block.placed && std::memcmp(&block, &kBlankBlock, sizeof block) != 0)
            return Broken("a block record not in use is not blank");
    }
    // The reverse check: each panel marked as blocked must have a standing block at that very row
    // and column.
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            if (gPanelGrid[row][col].blocker == 0) continue;
            bool standing = false;
            for (const Block& block : gBlocks)
                standing = standing || (block.placed && block.durability > 0 && block.row == row && block.col == col);
            if (!standing) return Broken("panel (%d, %d) blocked with no block on it", row, col);
        }
    // Slots 1 and 2 only, the values SideSlot gives; a clone must stand on a playable panel, while
    // missiles need only be over the grid, border ring included.
    for (int side = 1; side <= 2; ++side) {
        const Clone& clone = gClones[side];
        if (clone.active && !OnField(clone.row, clone.col))
            return Broken("side %d: clone at (%d, %d)", side, clone.row, clone.col);
        for (const MissileSlot& slot : gMissilesA[side])
            if (slot.active && !InGrid(slot.row, slot.col)) return Broken("side %d: missile off the grid", side);
        for (const MissileSlot& slot : gMissilesB[side])
            if (slot.active && !InGrid(slot.row, slot.col)) return Broken("side %d: boss missile off the grid", side);
    }
    // Slot 0's pieces must all be inactive; on sides 1 and 2 every piece must match the first one,
    // so the pieces are out all together or not at all.
    for (int side = 0; side <= 2; ++side)
        for (const KoPiece& piece : gKoPieces[side])
            if (piece.active != (side == 0 ? 0 : gKoPieces[side][0].active))
                return Broken("side %d: the knock-out pieces are not all out together", side);
    // An armed meteor must aim at a playable panel.
    for (const Meteor& meteor : gMeteors)
        if (meteor.armed && !OnField(meteor.row, meteor.col))
            return Broken("meteor aimed at (%d, %d)", meteor.row, meteor.col);
    return nullptr;
}

// A shot's or charge shot's mark stands only on the panel its flight marked
// last; the shuriken's on the panel it is over.
bool MarkOfAShot(int row, int col, bool charge) {
    for (const Fighter* f : {&gP1, &gP2}) {
        // A shot's mark belongs on shotMarkCol in its row, the panel its flight marked last.
        if (!charge && f->shotActive && f->shotRow == row && f->shotMarkCol == col) return true;
        if (!charge || !f->chargeShotActive || f->chargeShotRow != row) continue;
        // The shuriken compares chargeShotTravel directly with the column, while the other charge
        // shots use chargeShotMarkCol.
        if (f->shurikenActive ? f->chargeShotTravel == col : f->chargeShotMarkCol == col) return true;
    }
    return false;
}

const char* BrokenShotMarks() {
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col) {
            const PanelCell& cell = gPanelGrid[row][col];
            // Every shot or charge shot mark on the grid, border included, must be explained by
            // some fighter's projectile in flight.
            if (cell.hitShot != 0 && !MarkOfAShot(row, col, false))
                return Broken("shot mark on panel (%d, %d) with no shot there", row, col);
            if (cell.hitChargeShot != 0 && !MarkOfAShot(row, col, true))
                return Broken("charge shot mark on panel (%d, %d) with no charge shot there", row, col);
        }
    return nullptr;
}

const char* BrokenPieces(const Fighter& f) {
    for (const FlyingPiece& piece : kPieces)
        if (f.*piece.out != 0 && !InGrid(f.*piece.row, f.*piece.col))
            return Broken("side %d: %s at (%d, %d)", f.side, piece.name, f.*piece.row, f.*piece.col);
    // A stepping projectile can hit only while it is out; an armed one that is
    // gone would keep its row threatened in the computer's eyes.
    if (f.treeArmed != 0 && f.treeActive == 0) return Broken("side %d: a tree armed but gone", f.side);
    if (f.waveArmed != 0 && f.waveActive == 0) return Broken("side %d: a wave armed but gone", f.side);
    if (f.wave2Armed != 0 && f.wave2Active == 0) return Broken("side %d: a charge wave armed but gone", f.side);
    // Each move's state or counter must stay within the range its steps use; any nonzero warpState
    // also lets the fighter stand away from its half.
    if (!Within(f.warpState, 0, 3)) return Broken("side %d: warp state %d", f.side, f.warpState);
    if (!Within(f.decoyState, 0, 4)) return Broken("side %d: decoy state %d", f.side, f.decoyState);
    if (!Within(f.rapidFireShotNo, 0, 11)) return Broken("side %d: rapid-fire bullet %d", f.side, f.rapidFireShotNo);
    if (!Within(f.aimColumn, 0, 3)) return Broken("side %d: aim column %d", f.side, f.aimColumn);
    if (!Within(f.chargeLevel, 0, 3)) return Broken("side %d: charge level %d", f.side, f.chargeLevel);
    if (!Within(f.changedPanelCount, 0, 3)) return Broken("side %d: %d changed panels", f.side, f.changedPanelCount);
    return nullptr;
}

}  // namespace

// Checks only the choices made before a bout: the character, up to CHAR_BOSS, and both control
// types. BrokenFighterInvariant runs it first.
const char* BrokenChoiceInvariant(const Fighter& f, int side) {
    if (!Within(f.charId, 0, CHAR_BOSS)) return Broken("side %d: character %d out of range", side, f.charId);
    if (!Within(f.controlType, CONTROL_KEYBOARD, CONTROL_CONFUSED))
        return Broken("side %d: control type %d out of range", side, f.controlType);
    if (!Within(f.selectedControlType, CONTROL_KEYBOARD, CONTROL_CONFUSED))
        return Broken("side %d: chosen control type %d out of range", side, f.selectedControlType);
    return nullptr;
}

const char* BrokenFighterInvariant(const Fighter& f, int side) {
    if (const char* broken = BrokenChoiceInvariant(f, side)) return broken;
    // Rows 1 to 3, with columns 1 to 6, or 0 to 7 while the fighter is away on a strike.
    if (!OnItsColumns(f) || !Within(f.gridY, 1, 3))
        return Broken("side %d: off the field at row %d, column %d", side, f.gridY, f.gridX);
    // Side 1 must stand on half 0 and side 2 on half 1; a boss, or a fighter away on a strike, is
    // exempt.
    if (f.isBoss == 0 && !AwayOnAStrike(f) && gPanelSide[f.gridY][f.gridX] != side - 1)
        return Broken("side %d: on the other half at row %d, column %d", side, f.gridY, f.gridX);
    // Hp may sit anywhere from 0 up to maxHp.
    if (!Within(f.hp, 0, f.maxHp)) return Broken("side %d: hp %d outside 0..%d", side, f.hp, f.maxHp);
    if (!Within(f.sp, 0, SP_MAX)) return Broken("side %d: sp %d out of range", side, f.sp);
    if (!Within(f.superGauge, 0, SUPER_GAUGE_MAX)) return Broken("side %d: super gauge %d out of range", side, f.superGauge);
    if (!Within(f.action, 0, ACTION_COUNT - 1)) return Broken("side %d: action %d out of range", side, f.action);
    return nullptr;
}

const char* BrokenActionInvariant(const Fighter& f, Watch& watch) {
    const int side = f.side;
    // The side must be 1 or 2 before it is used to pick a half or to index the watch's per-side
    // counters.
    if (!Within(side, 1, 2)) return Broken("side %d out of range", side);
    if (!OnItsColumns(f) || !Within(f.gridY, 1, 3))
        return Broken("side %d: off the field at row %d, column %d", side, f.gridY, f.gridX);
    // Unlike BrokenFighterInvariant's half check, this one has no exception for a boss.
    if (!AwayOnAStrike(f) && gPanelSide[f.gridY][f.gridX] != side - 1)
        return Broken("side %d: off its half at row %d, column %d", side, f.gridY, f.gridX);
    if (!Within(f.action, 0, ACTION_COUNT - 1)) return Broken("side %d: action %d out of range", side, f.action);
    if (f.animFrame < 0) return Broken("side %d: animation frame %d", side, f.animFrame);
    if (!Within(f.sp, 0, SP_MAX)) return Broken("side %d: sp %d out of range", side, f.sp);
    if (!Within(f.superGauge, 0, SUPER_GAUGE_MAX)) return Broken("side %d: super gauge %d out of range", side, f.superGauge);
    // Only an upper bound on hp is checked here.
    if (f.hp > f.maxHp) return Broken("side %d: hp %d above %d", side, f.hp, f.maxHp);
    // A shot is counted from its shooter's column and stands still through a
    // super freeze: a super that carries its shooter off (a warp) may take its
    // count off the grid until the first sweep after the freeze ends it.
    const bool sweeping = gSuperPhase == SUPER_NONE;
    // The shot's column is counted from the shooter: gridX 2 with shotTravel 4 puts it over column
    // 6.
    if (sweeping && f.shotActive && !InGrid(f.shotRow, f.gridX + f.shotTravel))
        return Broken("side %d: shot off the grid", side);
    // Only charge shots that sweep along the row are checked; other kinds are pieces of their own.
    if (sweeping && f.chargeShotActive && ChargeShotSweeps(f) && !InGrid(f.chargeShotRow, f.gridX + f.chargeShotTravel))
        return Broken("side %d: charge shot off the grid", side);

    // 狙溜's aim lasts as long as B is held; the other side's super freeze
    // holds everyone else for as long as it lasts, one super after another.
    const bool held = gPaused != 0 || (gSuperPhase != SUPER_NONE && f.superActive == 0);
    const bool busy = f.action != ACTION_IDLE && f.action != ACTION_KO && f.aimHeld == 0 && !held;
    // Counts consecutive busy frames; any frame that is idle, knocked out, aiming or held resets
    // the count to 0.
    watch.busyFrames[side] = busy ? watch.busyFrames[side] + 1 : 0;
    // Reported on the frame the count reaches LONGEST_ACTION.
    if (watch.busyFrames[side] >= LONGEST_ACTION) return Broken("side %d: stuck in action %d", side, f.action);
    const bool flying = f.chargeShotActive && ChargeShotSweeps(f) && gPaused == 0 && gSuperPhase == SUPER_NONE;
    // The same kind of count for a sweeping charge shot in flight, counted only while nothing is
    // paused or frozen.
    watch.chargeShotFrames[side] = flying ? watch.chargeShotFrames[side] + 1 : 0;
    if (watch.chargeShotFrames[side] >= LONGEST_ACTION) return Broken("side %d: charge shot never ends", side);
    return nullptr;
}

// Resets the busy count when a flinch restarts at animation frame 0 or when hitStun has grown, so
// a fighter hit again and again is not reported as stuck. It has to run before
// BrokenActionInvariant on the same call, as BrokenBoutInvariant does.
void ForgiveRenewedFlinch(const Fighter& f, Watch& watch) {
    if (!Within(f.side, 1, 2)) return;
    const bool renewed = f.action == ACTION_FLINCH && f.animFrame == 0;
    if (renewed || f.hitStun > watch.hitStun[f.side]) watch.busyFrames[f.side] = 0;
    // Stored so that the next call can tell whether hitStun went up.
    watch.hitStun[f.side] = f.hitStun;
}

// Every panel is checked first, then the objects, shot marks and each fighter's pieces; the first
// failure is the one reported.
const char* BrokenFieldInvariant(Watch& watch) {
    for (int row = 0; row < GRID_ROWS; ++row)
        for (int col = 0; col < GRID_COLS; ++col)
            if (const char* broken = BrokenPanel(row, col, watch)) return broken;
    if (const char* broken = BrokenObjects()) return broken;
    if (const char* broken = BrokenShotMarks()) return broken;
    for (const Fighter* f : {&gP1, &gP2})
        if (const char* broken = BrokenPieces(*f)) return broken;
    // Both double slash stages must be 0, 1 or 2.
    if (!Within(gSlashStage1, 0, 2) || !Within(gSlashStage2, 0, 2))
        return Broken("double slash stages %d and %d", gSlashStage1, gSlashStage2);
    return nullptr;
}

const char* BrokenBoutInvariant(Watch& watch) {
    if (!Within(gStageKind, 0, STAGE_RANDOM_PANELS)) return Broken("stage kind %d out of range", gStageKind);
    if (!Within(gBackgroundKind, 0, 5)) return Broken("background %d out of range", gBackgroundKind);
    if (!Within(gMenuCursor, 0, 2)) return Broken("menu cursor %d out of range", gMenuCursor);
    if (const char* broken = BrokenFighterInvariant(gP1, 1)) return broken;
    if (const char* broken = BrokenFighterInvariant(gP2, 2)) return broken;
    if (!Within(gSuperPhase, SUPER_NONE, SUPER_EXEC)) return Broken("super phase %d out of range", gSuperPhase);
    // The timer must stay within 0..SUPER_EXEC_FRAMES.
    if (!Within(gSuperTimer, 0, SUPER_EXEC_FRAMES)) return Broken("super timer %d out of range", gSuperTimer);
    for (const Fighter* f : {&gP1, &gP2}) {
        // Runs for each fighter before its action check, so a renewed flinch clears the busy count
        // before that count is tested.
        ForgiveRenewedFlinch(*f, watch);
        if (const char* broken = BrokenActionInvariant(*f, watch)) return broken;
    }
    // The field is checked last, only once the settings and both fighters have passed.
    return BrokenFieldInvariant(watch);
}
