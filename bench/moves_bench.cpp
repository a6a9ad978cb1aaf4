// The specials and supers: the battle update with both sides pressing every
// button at random on every pairing, and whole drawn frames while a
// fighter's moves fill the field with their effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/flow.h"
#include "bout/panel_timers.h"
#include "bench_support.h"
#include "services/input.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"

namespace {

constexpr int FRAMES_PER_PAIRING = 1000;
constexpr int GAUGE_EVERY = 150;  // frames between two fillings of the gauges

// Every button of a side pressed or let go at random on every frame, as
// virtual presses, which the input read turns into held buttons whatever the
// side's control: steps, shots, specials and supers start all the time.
void MashVirtualButtons(Fighter& f, std::uint32_t& random) {
    int Fighter::*const presses[] = {&Fighter::cpuUp, &Fighter::cpuDown, &Fighter::cpuLeft, &Fighter::cpuRight,
                                     &Fighter::cpuA,  &Fighter::cpuB,    &Fighter::cpuC,    &Fighter::cpuD};
    for (int Fighter::*press : presses) {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        f.*press = (random >> 31) != 0 ? 1 : 0;
    }
}

// Nobody is knocked out, and every so often both sides get the sp and the
// gauge for a super, of the first level and of the second by turns.
void KeepMovesComing(int frame) {
    for (Fighter* f : {&gP1, &gP2})
        if (f->hp < 200) f->hp = f->maxHp;
    if (gBattlePhase != PHASE_FIGHT) gBattlePhase = PHASE_FIGHT;
    if (frame % GAUGE_EVERY != 0) return;
    for (Fighter* f : {&gP1, &gP2}) {
        f->sp = SP_MAX;
        f->superGauge = (frame / GAUGE_EVERY) % 2 == 0 ? SUPER_GAUGE_MAX : SUPER_GAUGE_LEVEL1 + 10;
    }
}

// A bout of the pairing with both sides played from the keyboard, so no
// computer decides for them.
void StartMashingBout(int p1Char, int p2Char, int stageKind) {
    StartBenchBout(p1Char, p2Char, stageKind);
    gP1.controlType = gP1.selectedControlType = CONTROL_KEYBOARD;
    gP2.controlType = gP2.selectedControlType = CONTROL_KEYBOARD;
    gP1.padType = gP2.padType = 0;  // no device: only the virtual presses
}

// The battle update alone, going round all 196 pairings (a new one every
// 1000 frames, the stage kind turning with it) while both sides press every
// button at random and have the gauge for their supers now and then.
void BM_BattleUpdateEveryPairing(benchmark::State& state) {
    std::uint32_t random = 2463534242u;
    int frame = 0;
    int pairing = 0;
    for (auto _ : state) {
        if (frame % FRAMES_PER_PAIRING == 0) {
            const int p1 = pairing % PLAYABLE_CHARACTERS;
            const int p2 = (pairing / PLAYABLE_CHARACTERS) % PLAYABLE_CHARACTERS;
            StartMashingBout(p1, p2, pairing % (STAGE_RANDOM_PANELS + 1));
            ++pairing;
        }
        MashVirtualButtons(gP1, random);
        MashVirtualButtons(gP2, random);
        KeepMovesComing(frame);
        UpdateBoutFrame();
        ++frame;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pairings"] = pairing;
}
BENCHMARK(BM_BattleUpdateEveryPairing);

// Frame times in buckets of a tenth of a millisecond, for a percentile: the
// slowest frames are those with the most effects, but the very slowest one
// is whichever frame the system happened to stop.
struct FrameTimes {
    static constexpr int BUCKETS = 200;  // up to 20 ms; slower frames count in the last
    long counts[BUCKETS] = {};
    long total = 0;
    void Add(double ms) {
        const int bucket = static_cast<int>(ms * 10);
        counts[std::min(std::max(bucket, 0), BUCKETS - 1)] += 1;
        total += 1;
    }
    // The time under which the given share of the frames took.
    double Percentile(double share) const {
        long seen = 0;
        for (int b = 0; b < BUCKETS; ++b) {
            seen += counts[b];
            if (seen >= share * static_cast<double>(total)) return (b + 1) / 10.0;
        }
        return BUCKETS / 10.0;
    }
};

// Whole drawn frames (update, drawing and present) of a fighter against
// itself, both sides pressing every button at random with the gauge for
// their supers: the field full of that fighter's specials, supers and
// projectiles. Besides the mean, the time under which 99 frames in 100 took.
void BM_MovesFrameDrawn(benchmark::State& state) {
    if (!StartBenchKit()) {
        state.SkipWithError("the kit could not start");
        return;
    }
    const int character = static_cast<int>(state.range(0));
    StartMashingBout(character, character, 0);
    std::uint32_t random = 88172645u;
    int frame = 0;
    FrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        MashVirtualButtons(gP1, random);
        MashVirtualButtons(gP2, random);
        KeepMovesComing(frame);
        RunFramePass();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        times.Add(took.count());
        ++frame;
    }
    state.counters["p99_ms"] = times.Percentile(0.99);
}
BENCHMARK(BM_MovesFrameDrawn)->DenseRange(0, PLAYABLE_CHARACTERS - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
