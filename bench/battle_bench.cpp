// A battle frame on the SDL software renderer (update and drawing), and the
// battle update alone as simulated frames per second.
#include <benchmark/benchmark.h>

#include "battle/battle_state.h"
#include "battle/flow.h"
#include "battle/panel_timers.h"
#include "bench_support.h"
#include "kit/kit.h"
#include "shell/input.h"
#include "shell/main_loop.h"
#include "shell/shell.h"

namespace {

// Both sides hold the shot for a charge, release it, tap a few shots and
// step up and down: a busy but endless exchange.
void PressLikeAPlayer(Fighter& f, int frame) {
    const int t = frame % 90;
    f.cpuA = (t < 50) || (t >= 60 && t < 62) || (t >= 70 && t < 72);
    f.cpuUp = t == 80;
    f.cpuDown = t == 85;
}

// Keeps the bout going: nobody is knocked out, the gauges stay in play.
void KeepBoutAlive() {
    for (Fighter* f : {&gP1, &gP2}) {
        if (f->hp < 200) f->hp = f->maxHp;
        if (f->superGauge >= 100) f->superGauge = 0;
    }
    if (gBattlePhase != PHASE_FIGHT) gBattlePhase = PHASE_FIGHT;
}

void BM_BattleFrameDrawn(benchmark::State& state) {
    if (!StartBenchKit()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    StartBenchBout(0, 5, static_cast<int>(state.range(0)));
    gP1.superGauge = gP2.superGauge = 75;  // super icons and gauges on the HUD
    int frame = 0;
    for (auto _ : state) {
        PressLikeAPlayer(gP1, frame);
        PressLikeAPlayer(gP2, frame + 45);
        KeepBoutAlive();
        RunFramePass();  // clear, battle update and drawing, fade box, buttons, present
        ++frame;
    }
}
// Normal (two blended layers), fire (animated) and dark (tall scrolling) stages.
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_BattleUpdateOnly(benchmark::State& state) {
    StartBenchBout(3, 10, 0);
    int frame = 0;
    for (auto _ : state) {
        PressLikeAPlayer(gP1, frame);
        PressLikeAPlayer(gP2, frame + 45);
        KeepBoutAlive();
        ++gBattleFrame;
        UpdateBattle();
        UpdatePanelEffectTimers();
        UpdateButtons(&gP1);
        UpdateButtons(&gP2);
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleUpdateOnly);

// The battle update with both sides on the computer: its decisions on both
// sides every frame, kept from ending.
void BM_BattleUpdateTwoComputers(benchmark::State& state) {
    StartBenchBout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
    SRand(1);
    for (auto _ : state) {
        KeepBoutAlive();
        ++gBattleFrame;
        UpdateBattle();
        UpdatePanelEffectTimers();
        UpdateButtons(&gP1);
        UpdateButtons(&gP2);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// 殴反 against 斧槍, and 圧縮 (random moves) against 使魔 (clones).
BENCHMARK(BM_BattleUpdateTwoComputers)->Args({1, 8})->Args({13, 12});

// Whole bouts between two computers, from set-up to the knock-out, update
// only, going round the pairings.
void BM_ComputerBouts(benchmark::State& state) {
    constexpr int kFrameLimit = 200000;  // a stuck bout ends the measure rather than the run
    int pairing = 0;
    long frames = 0;
    for (auto _ : state) {
        const int p1 = pairing % PLAYABLE_CHARACTERS;
        const int p2 = (pairing / PLAYABLE_CHARACTERS) % PLAYABLE_CHARACTERS;
        StartBenchBout(p1, p2, pairing % 6);
        SRand(pairing + 1);
        ++pairing;
        for (int frame = 0; frame < kFrameLimit && gBattlePhase == PHASE_FIGHT; ++frame) {
            ++gBattleFrame;
            UpdateBattle();
            UpdatePanelEffectTimers();
            UpdateButtons(&gP1);
            UpdateButtons(&gP2);
            ++frames;
        }
    }
    state.counters["bouts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/bout"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerBouts)->Unit(benchmark::kMillisecond);

}  // namespace
