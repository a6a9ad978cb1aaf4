// A battle frame on the SDL software renderer (update and drawing), and the
// battle update alone as simulated frames per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bench_support.h"
#include "kit/kit.h"
#include "services/input.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"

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

// Whole battle frames of the bout set up, drawn on the SDL kit.
void RunDrawnFrames(benchmark::State& state) {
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

void BM_BattleFrameDrawn(benchmark::State& state) {
    if (!StartBenchKit()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    StartBenchBout(0, 5, static_cast<int>(state.range(0)));
    RunDrawnFrames(state);
}
// Every stage kind: normal (two blended layers), fire and water (animated),
// iron (scrolling), light, dark (tall scrolling), and the random panels (over
// the normal background).
BENCHMARK(BM_BattleFrameDrawn)->DenseRange(0, STAGE_RANDOM_PANELS)->Unit(benchmark::kMicrosecond);

// The arcade's boss bout: the boss's large body and its attacks.
void BM_BossFrameDrawn(benchmark::State& state) {
    if (!StartBenchKit()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    StartBenchBossBout(0);
    RunDrawnFrames(state);
}
BENCHMARK(BM_BossFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_BattleUpdateOnly(benchmark::State& state) {
    StartBenchBout(3, 10, 0);
    int frame = 0;
    for (auto _ : state) {
        PressLikeAPlayer(gP1, frame);
        PressLikeAPlayer(gP2, frame + 45);
        KeepBoutAlive();
        UpdateBoutFrame();
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleUpdateOnly);

// Every button of a side pressed or let go at random on every frame, as a
// player mashing all of them would: steps, shots, specials and supers start
// all the time. Both sides play from the keyboard's layout, so no computer
// decides for them: the bits are those its keys would give.
std::uint32_t MashEveryButton(std::uint32_t& random) {
    std::uint32_t bits = 0;
    for (int button = 0; button < 8; ++button) {  // the four directions, A, B, C and D
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        if ((random >> 31) != 0) bits |= static_cast<std::uint32_t>(KeyboardLayoutBit(button));
    }
    return bits;
}

// The battle update alone while both sides mash every button.
void BM_BattleUpdateMashing(benchmark::State& state) {
    StartBenchBout(3, 10, 0);
    gP1.selectedControlType = gP2.selectedControlType = CONTROL_KEYBOARD;
    gP1.controlType = gP2.controlType = CONTROL_KEYBOARD;
    AssignInputSources();
    std::uint32_t random = 2463534242u;
    for (auto _ : state) {
        BoutInput input;
        input.side1 = MashEveryButton(random);
        input.side2 = MashEveryButton(random);
        KeepBoutAlive();
        StepBout(input);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleUpdateMashing);

// What a rollback costs: a bout restored eight frames back and those frames
// simulated again, each one saved, as online play does when a late input
// arrives. The frames are a mashing bout's, played ahead and kept.
void BM_RollbackEightFrames(benchmark::State& state) {
    constexpr int kRollback = 8;
    constexpr int kPlayed = 600;
    StartBenchBout(3, 10, 0);
    gP1.selectedControlType = gP2.selectedControlType = CONTROL_KEYBOARD;
    gP1.controlType = gP2.controlType = CONTROL_KEYBOARD;
    AssignInputSources();
    std::vector<Bout> played(kPlayed);
    std::vector<BoutInput> inputs(kPlayed);
    std::uint32_t random = 2463534242u;
    for (int frame = 0; frame < kPlayed; ++frame) {
        KeepBoutAlive();
        played[static_cast<std::size_t>(frame)] = gBout;
        inputs[static_cast<std::size_t>(frame)].side1 = MashEveryButton(random);
        inputs[static_cast<std::size_t>(frame)].side2 = MashEveryButton(random);
        StepBout(inputs[static_cast<std::size_t>(frame)]);
    }
    Bout saved[kRollback];
    int from = 0;
    for (auto _ : state) {
        gBout = played[static_cast<std::size_t>(from)];
        for (int i = 0; i < kRollback; ++i) {
            StepBout(inputs[static_cast<std::size_t>(from + i)]);
            saved[i] = gBout;
        }
        benchmark::DoNotOptimize(saved);
        from = (from + 1) % (kPlayed - kRollback);
    }
}
BENCHMARK(BM_RollbackEightFrames)->Unit(benchmark::kMicrosecond);

// The battle update with both sides on the computer: its decisions on both
// sides every frame, kept from ending.
void BM_BattleUpdateTwoComputers(benchmark::State& state) {
    SRand(1);
    StartBenchBout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
    for (auto _ : state) {
        KeepBoutAlive();
        UpdateBoutFrame();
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
        SRand(pairing + 1);
        StartBenchBout(p1, p2, pairing % 6);
        ++pairing;
        for (int frame = 0; frame < kFrameLimit && gBattlePhase == PHASE_FIGHT; ++frame) {
            UpdateBoutFrame();
            ++frames;
        }
    }
    state.counters["bouts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames/bout"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ComputerBouts)->Unit(benchmark::kMillisecond);

}  // namespace
