// The special attacks and super moves, one file per move kind, reached by the
// generic action code (action_start.cpp, action_machine.cpp) through the
// table in move_table.cpp.
//
// A move kind (MoveKind, bout/battle_state.h) names the character whose
// moves are performed (圧縮 draws one at random for every use): MOVE_BAKUZAN
// bakuzan.cpp 爆斬, MOVE_OUHAN ouhan.cpp 殴反, MOVE_CHIKUFUU chikufuu.cpp 竹風,
// MOVE_SODAME sodame.cpp 狙溜, MOVE_SOUIN souin.cpp 双隕, MOVE_TAIHOU taihou.cpp
// 大砲, MOVE_HATEN haten.cpp 波転, MOVE_OOKAMA ookama.cpp 大鎌, MOVE_FUSOU
// fusou.cpp 斧槍, MOVE_NINJA ninja.cpp 忍者, MOVE_SOUHA souha.cpp 双刃, MOVE_HOUJU
// houju.cpp 放受, MOVE_SHIMA shima.cpp 使魔. Each file holds the four moves of
// its kind (special 1, special 2, level-1 super, level-2 super) and ends with
// the kind's KindMoves record, which names its hooks.
//
// How to add a move's behaviour: open its kind's file and
//  - write what it does frame by frame in its steps function (each move has
//    one, empty until the move is built). The steps of the kinds a fighter
//    can have in play run on every frame, also while paused: its own kind's,
//    or every kind's for 圧縮, kind by kind (special 1 of kind 1, special 2
//    of kind 1, special 1 of kind 2, ...; supers the same way, after the
//    super action has started). So a step guards itself: its kind field and
//    action (InSpecial1 and friends below), and whether it acts while
//    paused, frozen or outside PHASE_FIGHT. What must run for every fighter
//    whatever its kind goes in EVERY_FIGHTER_STEPS in move_table.cpp;
//  - put what a hit or paralysis undoes in a breakOff hook (called for the
//    kinds in play; guards itself the same way) and name it in the record;
//  - what a super's hit does beyond its damage goes in its hit hooks
//    (damage, onMark, onHit), and what a guard does when it blocks in
//    onBlock: the hit resolution reaches them through the record;
//  - start values and extra start conditions go in `start` and `allowed` of
//    a special, `start`, `check` (reads only) and `arm` of a super; the cost
//    of a special is a row of SPECIAL_COSTS in move_table.cpp;
//  - the end of a vanish (ACTION_MOVE with a warp or decoy state) is the
//    kind's vanishEnd. A null hook means there is nothing to do.
// Shared pieces of the warp moves (position save, return, WarpCollides) are
// in warps.cpp; the battle's words (panels ahead, ColumnAt, fpi) in
// battle/battle_words.h.
#pragma once

#include "bout/actions/action_common.h"

// The action a special's press starts.
enum SpecialOpening {
    SPECIAL_OPENS_IN_ACTION,    // ACTION_SPECIAL1 or ACTION_SPECIAL2
    SPECIAL_OPENS_WITH_VANISH,  // a warp: ACTION_MOVE with warpState 1 first (the vanish)
    SPECIAL_OPENS_CHARGING,     // the fighter keeps its action and charges (放受's special 2)
};

// How a super's action begins once it is valid.
enum SuperOpening {
    SUPER_OPENS_AFTER_CUTIN,  // the freeze; after the cut-in, ACTION_SUPER1 or ACTION_SUPER2
    SUPER_OPENS_AT_ONCE,      // no freeze: the super action starts on the press (パリフレクション)
    SUPER_OPENS_WITH_VANISH,  // the freeze; after the cut-in a vanish, then ACTION_SUPER2 (デブリクロスカット)
};

// What the check of a super press decides.
enum SuperCheck {
    SUPER_VALID,
    SUPER_INVALID,  // nothing starts, nothing is paid
    SUPER_STOP,     // as invalid, and the rest of StartFighterActions is skipped this frame
};

using MoveSteps = void (*)(Fighter& self, Fighter& opponent);

struct SpecialMove {
    bool (*allowed)(const Fighter& self) = nullptr;  // an extra condition besides the cost; false refuses the press
    void (*start)(Fighter& self) = nullptr;          // start values, once the press is paid for
    SpecialOpening opening = SPECIAL_OPENS_IN_ACTION;
    MoveSteps steps = nullptr;
    void (*breakOff)(Fighter& self) = nullptr;
    // The move raises a guard that stops the other hits but lets a super's
    // through while its action runs (殴反's special 2).
    bool guardLetsSupersThrough = false;
};

struct SuperMove {
    void (*start)(Fighter& self) = nullptr;                                       // start values, written before the check
    SuperCheck (*check)(const Fighter& self, const Fighter& opponent) = nullptr;  // null: always valid
    void (*arm)(Fighter& self) = nullptr;                                         // set-up after a valid check
    SuperOpening opening = SUPER_OPENS_AFTER_CUTIN;
    MoveSteps steps = nullptr;
    void (*breakOff)(Fighter& self, Fighter& opponent) = nullptr;
    // The hit of its super mark: the damage (null: 300 + 2 × the combo), and
    // what finding the mark on the defender's panel does once the hit went
    // in (landed) or was blocked or lost.
    int (*damage)(const Fighter& self) = nullptr;
    void (*onMark)(Fighter& self, Fighter& defender, bool landed) = nullptr;
    // What any super-class hit of its own adds once it lands, after the hit
    // points, the flinch and the gauges.
    void (*onHit)(Fighter& self, Fighter& defender, int damage) = nullptr;
    // Its guard blocked a hit of the attacker's, while its action runs.
    void (*onBlock)(Fighter& self, Fighter& attacker) = nullptr;
};

// The four moves of one kind, and the end of its vanishes: true when the
// ended vanish was this kind's. The vanish ends are asked in kind order and
// the first that claims it ends it; an unclaimed vanish ends as a step does.
struct KindMoves {
    SpecialMove special1;
    SpecialMove special2;
    SuperMove super1;
    SuperMove super2;
    bool (*vanishEnd)(Fighter& self, const Fighter& opponent) = nullptr;
};

// The records, one in each kind's file.
extern const KindMoves BAKUZAN_MOVES;
extern const KindMoves OUHAN_MOVES;
extern const KindMoves CHIKUFUU_MOVES;
extern const KindMoves SODAME_MOVES;
extern const KindMoves SOUIN_MOVES;
extern const KindMoves TAIHOU_MOVES;
extern const KindMoves HATEN_MOVES;
extern const KindMoves OOKAMA_MOVES;
extern const KindMoves FUSOU_MOVES;
extern const KindMoves NINJA_MOVES;
extern const KindMoves SOUHA_MOVES;
extern const KindMoves HOUJU_MOVES;
extern const KindMoves SHIMA_MOVES;

// The moves of a kind (second: special 2; level 1 or 2), null outside the kinds.
const SpecialMove* SpecialOf(int kind, bool second);
const SuperMove* SuperOf(int kind, int level);
// The sp a special costs; more than SP_MAX (never affordable) outside the kinds.
int SpecialCost(int kind, bool second);
// Whether a kind's moves can be in play for a fighter: its own kind's, or
// every kind's for 圧縮, which draws one for every use.
bool KindInPlay(const Fighter& f, int kind);

// The steps every fighter runs, then the special-attack steps of the kinds in
// play, in kind order, special 1 before special 2.
void RunSpecialAttackSteps(Fighter& self, Fighter& opponent);
// The super-move steps of the kinds in play, in kind order, level 1 before level 2.
void RunSuperMoveSteps(Fighter& self, Fighter& opponent);
// A hit or paralysis: the special break-offs of the kinds in play, then the warp's.
void BreakOffSpecials(Fighter& self);
// The same for the supers.
void BreakOffSupers(Fighter& self, Fighter& opponent);
// The end of a vanish: true when a kind in play claimed it.
bool EndVanish(Fighter& self, const Fighter& opponent);

// The usual guard of a step: the move's kind field holds its kind and the
// fighter is in the move's action.
inline bool InSpecial1(const Fighter& f, int kind) { return f.special1Kind == kind && f.action == ACTION_SPECIAL1; }
inline bool InSpecial2(const Fighter& f, int kind) { return f.special2Kind == kind && f.action == ACTION_SPECIAL2; }
inline bool InSuper1(const Fighter& f, int kind) { return f.super1Kind == kind && f.action == ACTION_SUPER1; }
inline bool InSuper2(const Fighter& f, int kind) { return f.super2Kind == kind && f.action == ACTION_SUPER2; }

// Warps (warps.cpp): the press saves the position; the return vanish puts
// the fighter back there.
void SaveWarpPosition(Fighter& self);
void ReturnToWarpPosition(Fighter& self);
// True when the fighter stands on the opponent's panel or on the panel of any
// of the three clone records (active or not); then every panel's danger
// highlight is cleared. A warp strike that collides returns at once.
bool WarpCollides(const Fighter& self, const Fighter& opponent);
// The return of a warp strike, every unpaused frame of the strike action
// without a super phase: once the strike has set warpHoldTimer the fighter
// stands on its strike image (duration - 3) while the timer runs, and
// vanishes again (warpState 3) when it runs out or when WarpCollides.
void HoldThenReturn(Fighter& self, const Fighter& opponent, int strikeAction);
// A hit or paralysis during a warp (the row of the special break-offs that
// follows the warp rather than a kind): the strike's marks and every warning
// go, and on an unpaused frame a fighter that has appeared goes back to its
// saved panel.
void BreakOffWarp(Fighter& self);

// A warp whose vanish was replaced on its press frame (by a charge shot let
// go, or 放受's charge released) never started: its vanish state goes, so
// that no later step's end takes it for a warp. One of EVERY_FIGHTER_STEPS:
// both 波転's and 忍者's warps can be left so.
void DropStrayWarp(Fighter& self, Fighter& opponent);

// The charged special 2 of 放受 (houju.cpp), the step of StartFighterActions
// after the shot charge: false when it stops StartFighterActions.
bool ChargeAccumulation(Fighter& self, const Fighter& opponent);
// Letting go of B ends 狙溜's aim (sodame.cpp), the last step of StartFighterActions.
void ReleaseAim(Fighter& self);

// Panels around a fighter as the moves count them (move_panels.cpp): the
// column +ahead block is the three panels of that column in the rows above,
// of and below the fighter. Cells off the 5 x 8 grid are left alone.
void WarnBlock(const Fighter& f, int ahead);
void MarkBlock(const Fighter& f, int ahead, HitMark mark, int value);
// Sets one field (a mark, danger, pushDir ...) to 0 on every panel.
void ClearOnEveryPanel(HitMark field);

// A guard stands only inside the action of the move that raised it, 殴反's
// special 2 or パリフレクション. One whose action or kind was taken over (a
// charge shot let go on the press frame, the end of the other fighter's super
// freeze clearing the kinds) goes down instead of standing for the rest of the
// bout. Both guard moves call it every frame.
void LowerStrayGuard(Fighter& self);

// Throws the bomb of 爆斬's special 1 (BOMB_BLAST) or 大砲's special 2
// (BOMB_DARKENING) from the fighter's hand (bakuzan.cpp); its flight is the
// projectile's.
void ThrowBomb(Fighter& self, int bombKind);
