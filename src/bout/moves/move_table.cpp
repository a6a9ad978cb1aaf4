// The table of move kinds and the costs of the special attacks; the generic
// action code reaches every move's hooks through here.
#include "bout/moves/moves.h"

namespace {

// By MoveKind; 0 is no move.
const KindMoves* const MOVE_KINDS[MOVE_KIND_COUNT + 1] = {
    nullptr,       &BAKUZAN_MOVES, &OUHAN_MOVES, &CHIKUFUU_MOVES, &SODAME_MOVES, &SOUIN_MOVES, &TAIHOU_MOVES,
    &HATEN_MOVES,  &OOKAMA_MOVES,  &FUSOU_MOVES, &NINJA_MOVES,    &SOUHA_MOVES,  &HOUJU_MOVES, &SHIMA_MOVES,
};

// Special points each special attack costs.
struct SpecialCosts {
    int special1;
    int special2;
};
constexpr SpecialCosts SPECIAL_COSTS[MOVE_KIND_COUNT + 1] = {
    {0, 0},
    {10, 20},  // 1 爆斬
    {10, 20},  // 2 殴反
    {10, 20},  // 3 竹風
    {10, 10},  // 4 狙溜
    {10, 10},  // 5 双隕
    {20, 20},  // 6 大砲
    {10, 30},  // 7 波転
    {20, 30},  // 8 大鎌
    {10, 10},  // 9 斧槍
    {30, 30},  // 10 忍者
    {10, 10},  // 11 双刃
    {30, 0},   // 12 放受: the charge of special 2 needs 30 and pays them on release
    {10, 10},  // 13 使魔
};

// What every fighter runs on every frame, whatever its kind, before the
// special-attack steps of its kinds: pieces one kind's moves share with
// another's.
constexpr MoveSteps EVERY_FIGHTER_STEPS[] = {DropStrayWarp};

const KindMoves* KindOf(int kind) { return kind >= 1 && kind <= MOVE_KIND_COUNT ? MOVE_KINDS[kind] : nullptr; }

}  // namespace

const SpecialMove* SpecialOf(int kind, bool second) {
    const KindMoves* moves = KindOf(kind);
    if (!moves) return nullptr;
    return second ? &moves->special2 : &moves->special1;
}

const SuperMove* SuperOf(int kind, int level) {
    const KindMoves* moves = KindOf(kind);
    if (!moves || (level != 1 && level != 2)) return nullptr;
    return level == 2 ? &moves->super2 : &moves->super1;
}

int SpecialCost(int kind, bool second) {
    if (!KindOf(kind)) return SP_MAX + 1;
    return second ? SPECIAL_COSTS[kind].special2 : SPECIAL_COSTS[kind].special1;
}

bool KindInPlay(const Fighter& f, int kind) { return f.charId == CHAR_ASSHUKU || kind == MoveKindOf(f.charId); }

void RunSpecialAttackSteps(Fighter& self, Fighter& opponent) {
    for (MoveSteps steps : EVERY_FIGHTER_STEPS) steps(self, opponent);
    for (int kind = MOVE_BAKUZAN; kind <= MOVE_KIND_COUNT; ++kind) {
        if (!KindInPlay(self, kind)) continue;
        const KindMoves& moves = *MOVE_KINDS[kind];
        if (moves.special1.steps) moves.special1.steps(self, opponent);
        if (moves.special2.steps) moves.special2.steps(self, opponent);
    }
}

void RunSuperMoveSteps(Fighter& self, Fighter& opponent) {
    for (int kind = MOVE_BAKUZAN; kind <= MOVE_KIND_COUNT; ++kind) {
        if (!KindInPlay(self, kind)) continue;
        const KindMoves& moves = *MOVE_KINDS[kind];
        if (moves.super1.steps) moves.super1.steps(self, opponent);
        if (moves.super2.steps) moves.super2.steps(self, opponent);
    }
}

void BreakOffSpecials(Fighter& self) {
    for (int kind = MOVE_BAKUZAN; kind <= MOVE_KIND_COUNT; ++kind) {
        if (!KindInPlay(self, kind)) continue;
        const KindMoves& moves = *MOVE_KINDS[kind];
        if (moves.special1.breakOff) moves.special1.breakOff(self);
        if (moves.special2.breakOff) moves.special2.breakOff(self);
    }
    BreakOffWarp(self);
}

void BreakOffSupers(Fighter& self, Fighter& opponent) {
    for (int kind = MOVE_BAKUZAN; kind <= MOVE_KIND_COUNT; ++kind) {
        if (!KindInPlay(self, kind)) continue;
        const KindMoves& moves = *MOVE_KINDS[kind];
        if (moves.super1.breakOff) moves.super1.breakOff(self, opponent);
        if (moves.super2.breakOff) moves.super2.breakOff(self, opponent);
    }
}

bool EndVanish(Fighter& self, const Fighter& opponent) {
    for (int kind = MOVE_BAKUZAN; kind <= MOVE_KIND_COUNT; ++kind) {
        if (!KindInPlay(self, kind)) continue;
        const KindMoves& moves = *MOVE_KINDS[kind];
        if (moves.vanishEnd && moves.vanishEnd(self, opponent)) return true;
    }
    return false;
}
