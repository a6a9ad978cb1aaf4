// The fighters' actions and how long each lasts: the table gActionTiming.
// Character 13 copies the entry of the fighter whose move it performs into
// its own record (Fighter::drawnTiming), which travels with a saved bout.
#pragma once

#include <array>

// A fighter's current action, in its `action` field. The arcade boss keeps
// its own action numbers in the same field.
enum Action {
    ACTION_IDLE = 0,
    ACTION_FLINCH = 1,
    ACTION_KO = 2,
    ACTION_MOVE = 3,          // a step; also the vanish / reappear of warps
    ACTION_SHOT = 4,
    ACTION_CHARGE_SHOT = 5,
    ACTION_SPECIAL1 = 6,
    ACTION_SPECIAL2 = 7,
    ACTION_SUPER1 = 8,
    ACTION_SUPER2 = 9,        // also the decoy's counter strike
};
constexpr int ACTION_COUNT = 10;
constexpr int TIMING_ROWS = 15;  // characters 0..13 and the boss

// How long an action lasts and which sprite cells it shows.
struct ActionTiming {
    int duration = 0;        // frames; framesPerImage * imageCount
    int framesPerImage = 0;
    int imageCount = 0;
    int firstImage = 0;      // first cell in the sprite sheet
};

// [charId][action].
using ActionTimingTable = std::array<std::array<ActionTiming, ACTION_COUNT>, TIMING_ROWS>;

// The table every program starts with.
constexpr ActionTimingTable StartingActionTiming() {
    // {duration, framesPerImage, imageCount, firstImage}; the shared values.
    constexpr ActionTiming kIdle = {1, 1, 1, 0};
    constexpr ActionTiming kFlinch = {12, 4, 3, 1};
    constexpr ActionTiming kKo = {1, 1, 1, 5};
    constexpr ActionTiming kStep = {6, 2, 3, 6};
    constexpr ActionTiming kShot = {5, 1, 5, 10};
    constexpr ActionTiming kChargeShot = {10, 2, 5, 15};
    constexpr ActionTiming kSpecial1 = {20, 2, 10, 20};
    constexpr ActionTiming kSpecial2 = {20, 2, 10, 30};
    constexpr ActionTiming kSuper1 = {10, 1, 10, 40};
    constexpr ActionTiming kSuper2 = {10, 1, 10, 50};
    constexpr ActionTiming kBossMove = {18, 2, 9, 1};
    constexpr ActionTiming kBossDefeated = {1, 1, 1, 10};
    constexpr ActionTiming kUnused = {1, 1, 1, 0};
    return {{
        // idle, flinch, KO, step, shot, charge shot, special 1, special 2, super 1, super 2
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 0 爆斬
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 1 殴反
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 2 竹風
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, {30, 3, 10, 20}, {40, 4, 10, 30}, kSuper1, kSuper2}},    // 3 狙溜
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, {30, 3, 10, 20}, {30, 3, 10, 30}, kSuper1, kSuper2}},    // 4 双隕
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, {30, 3, 10, 20}, kSpecial2, kSuper1, kSuper2}},          // 5 大砲
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, {10, 1, 10, 20}, kSpecial2, kSuper1, kSuper2}},          // 6 波転
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 7 大鎌
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 8 斧槍
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 9 忍者
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, {10, 10, 1, 0}}},         // 10 双刃
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 11 放受
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 12 使魔
        {{kIdle, kFlinch, kKo, kStep, kShot, kChargeShot, kSpecial1, kSpecial2, kSuper1, kSuper2}},                // 13 圧縮
        // 14 the boss: one animation for moves 1..5, its defeat in 6; 7..9 are never read.
        {{kIdle, kBossMove, kBossMove, kBossMove, kBossMove, kBossMove, kBossDefeated, kUnused, kUnused, kUnused}},
    }};
}
