// The arcade boss 終焉: its own buttons, its computer control and its
// actions, which replace ControlFighter, UpdateCpuOpponent and
// UpdateFighterActions for it. It never moves; its body is the whole right
// half.
#pragma once

struct Fighter;

// The boss's own action numbers, in its `action` field.
enum BossAction {
    BOSS_IDLE = 0,
    BOSS_SHOT = 1,      // the orb (タルドゥス), shot button
    BOSS_BEAM = 2,      // the beam and its wave (ラディウス), special 1
    BOSS_MISSILES = 3,  // three missiles, special 2
    BOSS_BURST = 4,     // the bursts with the centre hit (ロンド), SELECT
    BOSS_REQUIEM = 5,   // 灼熱の鎮魂歌, the super button with a full gauge
    BOSS_DEFEATED = 6,  // knocked out
};

constexpr int BOSS_SPECIAL_COST = 20;  // sp of each special attack
constexpr int BOSS_FIRE_FRAME = 8;     // every attack fires on this frame of its action

// In the arcade run the boss presses at most once in this many idle frames,
// by difficulty 1..3; in versus play on every one.
constexpr int BOSS_PACE_FRAMES[4] = {1, 1, 20, 30};

// Turns the boss's button presses into actions (only while it stands idle).
void BossStartActions(Fighter& boss, Fighter& opponent);
// Chooses the boss's next attack and presses its button at the pace of the
// arcade difficulty; counts the presses down.
void UpdateBossAi(Fighter& opponent, Fighter& boss);
// The boss's action machine: ends actions, launches each attack on its frame
// and runs the super's action through the freeze.
void UpdateBossActions(Fighter& boss, Fighter& opponent);
