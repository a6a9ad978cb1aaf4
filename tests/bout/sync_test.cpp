// What rollback stands on: a bout restored a few frames back and simulated
// again, first with the wrong buttons (each side's last ones repeated, as a
// prediction would) and then with the real ones, is on every frame the bout
// it was the first time, with the same events. Every pairing on every stage
// kind and against the boss, both sides mashing at random. This program
// links the bout alone: no kit, no screen, no sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_fields.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bout/bout_checks.h"
#include "bout/training.h"
#include "fuzz_settings.h"

namespace {

constexpr int ROLLBACKS[] = {1, 8};  // frames restored back before each frame is checked
constexpr int BOSS_STAGE = -1;       // the arcade's boss on the normal stage
constexpr long SYNC_FRAMES = 200;    // frames of each bout (SYNC_TEST_FRAMES)
constexpr unsigned SYNC_SEED = 20261214;  // SYNC_TEST_SEED

struct Pairing {
    int p1Char, p2Char, stageKind;
};

// The bout in its fight from the first frame, both gauges and sp full so
// that both levels of super come early: P1 on the keyboard, P2 on a pad (the
// boss on the computer, as the arcade plays it).
void StartPairing(const Pairing& p, std::uint64_t seed) {
    gBout = Bout();
    gP1.charId = p.p1Char;
    gP2.charId = p.p2Char;
    gP1.selectedControlType = CONTROL_KEYBOARD;
    gP2.selectedControlType = p.p2Char == CHAR_BOSS ? CONTROL_CPU : CONTROL_PAD;
    gP2.isBoss = p.p2Char == CHAR_BOSS ? 1 : 0;
    gStageKind = p.stageKind;
    gBackgroundKind = p.stageKind == STAGE_RANDOM_PANELS ? 0 : p.stageKind;
    BoutStart start;
    start.seed = seed;
    SetUpBout(start);
    gBout.fade = 0;
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
    OwnPanel(gP1).occupant = 1;
    OwnPanel(gP2).occupant = 2;
    gP1.superGauge = gP2.superGauge = SUPER_GAUGE_MAX;
}

// Each side presses the four directions and the four attack buttons of its
// layout at random, every one of them on about one frame in three; START
// stays up, so the pause menu never ends the bout.
std::uint32_t Mash(std::mt19937& random, const Fighter& f) {
    std::uint32_t bits = 0;
    for (int button = 0; button < 8; ++button)
        if (random() % 3 == 0) bits |= static_cast<std::uint32_t>(LayoutBit(button, f.selectedControlType));
    return bits;
}

// A training session's words: the settings change now and then (the dummy
// handed to the computer at each strength and back, each side's gauges), and
// now and then a frame resets the bout.
std::uint32_t NextTrainingWord(std::mt19937& random, TrainingWord& word) {
    if (random() % 40 == 0) word.dummyComputer = static_cast<int>(random() % 4);
    for (int side = 1; side <= 2; ++side) {
        if (random() % 30 != 0) continue;
        TrainingSideSettings& s = word.sides[side];
        s.refillHp = static_cast<int>(random() % 3 == 0);
        s.fullSp = static_cast<int>(random() % 2);
        s.superGauge = static_cast<int>(random() % SUPER_GAUGE_MODES);
    }
    word.reset = random() % 250 == 0;
    return EncodeTrainingWord(word);
}

// The first run: the bout after every frame, and every frame's input and
// events. Kept from bout to bout, so its room is made once.
struct Run {
    std::vector<Bout> bouts;        // [0] the start; [f] after frame f
    std::vector<BoutInput> inputs;  // [f] what frame f read
    std::vector<BoutEvents> events;
};

void PlayFirstRun(int frames, std::uint32_t seed, Run& run, bool training) {
    std::mt19937 random(seed);
    TrainingWord word;
    Watch watch;
    run.bouts.resize(static_cast<std::size_t>(frames) + 1);
    run.inputs.resize(static_cast<std::size_t>(frames) + 1);
    run.events.resize(static_cast<std::size_t>(frames) + 1);
    run.bouts[0] = gBout;
    int frame = 1;
    for (; frame <= frames && !BoutFinished(); ++frame) {
        const std::size_t at = static_cast<std::size_t>(frame);
        run.inputs[at].side1 = Mash(random, gP1);
        run.inputs[at].side2 = Mash(random, gP2);
        if (training) run.inputs[at].training = NextTrainingWord(random, word);
        run.events[at] = StepBout(run.inputs[at]);
        run.bouts[at] = gBout;
        // A session's resets and restarts keep every invariant of a bout.
        if (training)
            if (const char* broken = BrokenBoutInvariant(watch)) FAIL() << "frame " << frame << ": " << broken;
    }
    run.bouts.resize(static_cast<std::size_t>(frame));
}

// Restores the bout `back` frames before `frame`, plays those frames with
// the input before them repeated, then restores again and plays them with
// the real inputs: every frame must be the first run's, byte for byte (so
// its hash is too). Fails naming the frame and the first field that differs.
void CheckRollback(const Run& run, int frame, int back, const char* pairing) {
    const int from = frame - back;
    gBout = run.bouts[static_cast<std::size_t>(from)];
    for (int f = from + 1; f <= frame; ++f) StepBout(run.inputs[static_cast<std::size_t>(from)]);
    gBout = run.bouts[static_cast<std::size_t>(from)];
    for (int f = from + 1; f <= frame; ++f) {
        const std::size_t at = static_cast<std::size_t>(f);
        const BoutEvents& events = StepBout(run.inputs[at]);
        if (!(gBout == run.bouts[at])) {
            char field[160];
            DescribeFirstDifference(run.bouts[at], gBout, field, sizeof field);
            FAIL() << pairing << ": frame " << f << " simulated again " << back << " back differs at " << field;
        }
        ASSERT_TRUE(events == run.events[at]) << pairing << ": frame " << f << "'s events differ when simulated again";
    }
}

// A training pairing: the dummy (side 2) in its own layout, both sides low
// on hit points so that knock-outs and the restarts after them come early.
void StartTraining(const Pairing& p, std::uint64_t seed) {
    StartPairing(p, seed);
    gP2.selectedControlType = gP2.controlType = TRAINING_DUMMY_LAYOUT;
    gP1.hp = gP1.hpShown = 40;
    gP2.hp = gP2.hpShown = 40;
}

void CheckPairing(const Pairing& p, const FuzzSettings& settings, int number, bool training = false) {
    char name[112];
    std::snprintf(name, sizeof name, "P1 %d against P2 %d on stage kind %d (bout %d%s)", p.p1Char, p.p2Char,
                  p.stageKind, number, training ? ", training" : "");
    const std::uint32_t seed = settings.seed + static_cast<std::uint32_t>(number) * 7919u;
    if (training) StartTraining(p, seed);
    else StartPairing(p, seed);
    static Run run;  // its room made once for every bout
    PlayFirstRun(static_cast<int>(settings.frames) * (training ? 2 : 1), seed, run, training);
    if (::testing::Test::HasFatalFailure()) return;
    const int played = static_cast<int>(run.bouts.size()) - 1;
    for (int frame = 1; frame <= played; ++frame)
        for (int back : ROLLBACKS) {
            if (back > frame) continue;
            CheckRollback(run, frame, back, name);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

// Every pairing on one stage kind (or against the boss), bouts numbered
// over the whole table so a bout keeps its seed whichever test plays it.
void CheckStage(int stageKind) {
    const FuzzSettings settings = ReadFuzzSettings("SYNC_TEST", SYNC_FRAMES, SYNC_SEED);
    SCOPED_TRACE(Describe(settings));
    if (stageKind == BOSS_STAGE) {
        for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1) {
            CheckPairing({p1, CHAR_BOSS, 0}, settings, 7 * PLAYABLE_CHARACTERS * PLAYABLE_CHARACTERS + p1);
            if (::testing::Test::HasFatalFailure()) return;
        }
        return;
    }
    for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1)
        for (int p2 = 0; p2 < PLAYABLE_CHARACTERS; ++p2) {
            const int number = (stageKind * PLAYABLE_CHARACTERS + p1) * PLAYABLE_CHARACTERS + p2;
            CheckPairing({p1, p2, stageKind}, settings, number);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

class SyncTest : public ::testing::TestWithParam<int> {};

TEST_P(SyncTest, EveryFrameSimulatedAgainAfterAWrongGuessIsTheSame) { CheckStage(GetParam()); }

INSTANTIATE_TEST_SUITE_P(StageKinds, SyncTest, ::testing::Values(0, 1, 2, 3, 4, 5, STAGE_RANDOM_PANELS, BOSS_STAGE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == BOSS_STAGE ? std::string("Boss")
                                                             : "Stage" + std::to_string(info.param);
                         });

// Training sessions: every frame carries a training word whose settings and
// resets the step applies, knock-outs restart the fighters; all of it is
// simulated again the same. Each fighter against another, the stage kind
// turning with them.
TEST(SyncTest, TrainingSessionsSimulatedAgainAreTheSame) {
    const FuzzSettings settings = ReadFuzzSettings("SYNC_TEST", SYNC_FRAMES, SYNC_SEED);
    SCOPED_TRACE(Describe(settings));
    for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1) {
        const Pairing pairing = {p1, (p1 + 5) % PLAYABLE_CHARACTERS, p1 % (STAGE_RANDOM_PANELS + 1)};
        CheckPairing(pairing, settings, 8 * PLAYABLE_CHARACTERS * PLAYABLE_CHARACTERS + p1, true);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The first differing field is named with its path and both values.
TEST(BoutFields, TheFirstDifferenceIsNamedWithItsPathAndValues) {
    struct Case {
        void (*change)(Bout& b);
        const char* says;
    };
    const Case cases[] = {
        {[](Bout&) {}, "nothing"},
        {[](Bout& b) { b.p2.animFrame = 7; }, "p2.animFrame: 0 against 7"},
        {[](Bout& b) { b.panelGrid[2][5].hitShot = 1; }, "panelGrid[2][5].hitShot: 0 against 1"},
        {[](Bout& b) { b.blocks[3].life = 9; }, "blocks[3].life: 0 against 9"},
        {[](Bout& b) { b.koPieces[1][4].frame = 2; }, "koPieces[1][4].frame: 0 against 2"},
        {[](Bout& b) { b.panelSide[4][0] = 1; }, "panelSide[4][0]: -1 against 1"},
        {[](Bout& b) { b.fade = 20; }, "fade: 0 against 20"},
    };
    for (const Case& c : cases) {
        Bout a;
        Bout b;
        c.change(b);
        char said[160];
        DescribeFirstDifference(a, b, said, sizeof said);
        EXPECT_STREQ(said, c.says);
    }
}

}  // namespace
