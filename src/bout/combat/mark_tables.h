// What the hit tables of the fighters and of the objects share: whether any
// mark a table reads stands on a panel. Most panels hold none, and no hit
// writes a mark, so a panel without one is left out of a table's rows at once.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "bout/battle_state.h"

// The marks of a table's rows or'ed together, read straight from their places.
template <const auto& RULES, std::size_t... I>
int OrTableMarks(const PanelCell& cell, std::index_sequence<I...>) {
    return ((cell.*RULES[I].mark) | ...);
}

// Any mark of the rows read before the boss's missiles, of the missiles, or
// of the rows after them.
template <const auto& BEFORE, const auto& AFTER>
bool AnyTableMark(const PanelCell& cell) {
    return (cell.hitBossMissile | OrTableMarks<BEFORE>(cell, std::make_index_sequence<std::size(BEFORE)>()) |
            OrTableMarks<AFTER>(cell, std::make_index_sequence<std::size(AFTER)>())) != 0;
}
