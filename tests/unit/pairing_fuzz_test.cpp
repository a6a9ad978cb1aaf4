// Every fighter against every fighter and the boss, on every stage kind,
// through the whole frame pass with random input on the human sides: two
// players mashing, a player against the computer in versus (on either
// side), and a player against the computer in the arcade at each
// difficulty. Gauge and sp are handed out so that every fighter's specials
// and supers come up. On every frame every invariant of the whole game
// holds (nothing off the grid, no impossible state, nothing stuck, no mark
// left standing, every pool's objects on the field).
//
// The controls and difficulty of a pairing's bout turn with the stage kind
// and the seed, so one run plays every pairing on every stage kind with
// every control, and five seeds in a row play every pairing on every stage
// kind with every control. Each bout draws its own seed from the run's, so
// a failing bout can be played alone: PAIRING_FUZZ_BOUT=<its number>.
// PAIRING_FUZZ_FRAMES (frames of each bout) and PAIRING_FUZZ_SEED change the
// run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "bout/battle_words.h"
#include "bout/bout_step.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "bout/buttons.h"
#include "screens/battle_scene.h"
#include "services/input.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "bout_driver.h"
#include "bout/bout_checks.h"
#include "fuzz_settings.h"
#include "mashing.h"
#include "test_support.h"

namespace {

// Who plays a bout: the human sides press random buttons.
enum Controls {
    TWO_PLAYERS = 0,         // versus, keyboard against pad
    VERSUS_COMPUTER = 1,     // versus, a player against the computer on either side
    ARCADE_DIFFICULTY_1 = 2, // the arcade: the player on the left, the computer at difficulty 1..3
    ARCADE_DIFFICULTY_2 = 3,
    ARCADE_DIFFICULTY_3 = 4,
    CONTROLS = 5,
};
const char* const CONTROL_NAMES[CONTROLS] = {"two players", "versus computer", "arcade difficulty 1",
                                             "arcade difficulty 2", "arcade difficulty 3"};

constexpr int END_FRAMES = 60;  // frames played on past the knock-out: the falling pieces and the banner
constexpr int LOW_HP = 100;

struct BoutPlan {
    int p1Char;
    int p2Char;
    int stage;
    int controls;
    bool computerOnLeft;  // versus against the computer: which side it plays
    std::uint32_t seed;
};

// The bout as the arcade's versus screen or the versus selection sets it up,
// from the program-start state of the bout so that no earlier bout plays
// into it.
void EnterPlannedBout(const BoutPlan& plan) {
    gBout = Bout();
    const bool arcade = plan.controls >= ARCADE_DIFFICULTY_1;
    gArcadeMode = arcade ? 1 : 0;
    gArcadeDifficulty = arcade ? plan.controls - ARCADE_DIFFICULTY_1 + 1 : 1;
    gArcadeStage = plan.p2Char == CHAR_BOSS ? ARCADE_BOSS_STAGE : 1;
    gP1.charId = plan.p1Char;
    gP2.charId = plan.p2Char;
    int p1Control = CONTROL_KEYBOARD;
    int p2Control = plan.controls == TWO_PLAYERS ? CONTROL_PAD : CONTROL_CPU;
    if (plan.controls == VERSUS_COMPUTER && plan.computerOnLeft) {
        p1Control = CONTROL_CPU;
        p2Control = CONTROL_KEYBOARD;
    }
    gP1.selectedControlType = gP1.controlType = p1Control;
    gP2.selectedControlType = gP2.controlType = p2Control;
    gP2.isBoss = plan.p2Char == CHAR_BOSS ? 1 : 0;
    ClearButtonState(&gP1);
    ClearButtonState(&gP2);
    gStageKind = plan.stage;
    gBackgroundKind = plan.stage == STAGE_RANDOM_PANELS ? 0 : plan.stage;
    SRand(static_cast<int>(plan.seed));
    BoutStart start;
    start.seed = GetRandState();
    start.computerPace = arcade ? gArcadeDifficulty : 0;
    SetUpBout(start);
    gBout.fade = 0;
    // One bout in four (against the boss one in two) starts near its end, so
    // knock-outs come up, in the middle of moves and supers as well.
    if (plan.seed % (gP2.isBoss == 1 ? 2 : 4) == 0) gP1.hp = gP2.hp = LOW_HP;
    gScene = SCENE_BATTLE;
    gFadeAlpha = 0;
    gFadingOut = 0;
    gBattlePhase = PHASE_FIGHT;
    gReadyCount = -1;
}

// A hand's buttons as the kit bits of the side's layout.
int KitBits(int buttons, int controlType) {
    struct Map {
        int button, key, pad;
    };
    static const Map kMap[] = {
        {BTN_UP, PAD_INPUT_UP, PAD_INPUT_UP},          {BTN_DOWN, PAD_INPUT_DOWN, PAD_INPUT_DOWN},
        {BTN_LEFT, PAD_INPUT_LEFT, PAD_INPUT_LEFT},    {BTN_RIGHT, PAD_INPUT_RIGHT, PAD_INPUT_RIGHT},
        {BTN_A, PAD_INPUT_3, PAD_INPUT_4},             {BTN_B, PAD_INPUT_2, PAD_INPUT_3},
        {BTN_C, PAD_INPUT_1, PAD_INPUT_2},             {BTN_D, PAD_INPUT_5, PAD_INPUT_1},
    };
    int bits = 0;
    for (const Map& m : kMap)
        if (buttons & m.button) bits |= controlType == CONTROL_PAD ? m.pad : m.key;
    return bits;
}

// What the run reached, so that a later change cannot quietly stop it from
// getting there: frames of each fighter's four moves, by who pressed them.
struct Reached {
    int moves[PLAYABLE_CHARACTERS][4] = {};     // special 1, special 2, level-1 super, level-2 super
    int computerMoves[PLAYABLE_CHARACTERS][4] = {};
    int bossAttacks[4] = {};                    // by arcade difficulty
    int bossSupers = 0;
    int bossKnockOuts = 0;
    int knockOuts = 0;
};

void CountReached(Reached& reached) {
    for (const Fighter* f : {&gP1, &gP2}) {
        if (f->isBoss == 1) {
            reached.bossAttacks[gArcadeDifficulty] += f->action >= ACTION_SHOT;
            reached.bossSupers += f->superActive;
            continue;
        }
        // A super that opens at once has no freeze: it is seen by its action.
        int move = f->action >= ACTION_SPECIAL1 && f->action <= ACTION_SUPER2 ? f->action - ACTION_SPECIAL1 : -1;
        if (f->superActive == 1 && gSuperPhase == SUPER_EXEC) move = 1 + f->superTier;
        if (move >= 0 && f->charId < PLAYABLE_CHARACTERS)
            (f->controlType == CONTROL_CPU ? reached.computerMoves : reached.moves)[f->charId][move] += 1;
    }
    const bool knockOut = gBattlePhase == PHASE_END && gPhaseTimer == 1;
    reached.knockOuts += knockOut;
    reached.bossKnockOuts += knockOut && gP2.isBoss == 1 && gP2.hp <= 0;
}

constexpr int SUPER_PRESS_FRAMES = 4;  // a player given the gauge holds the super button this long

// Now and then a side gets the gauge of either level and the sp a super
// needs (and a player then presses the super button), or, while it stands
// idle as after 双刃's power-up, a spell of double speed.
void HandOutGauge(std::mt19937& random, int (&superPress)[3]) {
    std::uniform_int_distribution<int> chance(0, 999);
    for (Fighter* f : {&gP1, &gP2}) {
        if (chance(random) < 10) {
            f->superGauge = chance(random) < 500 ? SUPER_GAUGE_MAX : SUPER_GAUGE_LEVEL1 + chance(random) % 50;
            f->sp = SP_MAX;
            superPress[f->side] = SUPER_PRESS_FRAMES;
        }
        if (chance(random) < 1 && f->action == ACTION_IDLE) f->hasteTimer = 200;
    }
}

// Plays one bout until it has ended or run its frames; fatal on the first
// broken invariant.
void PlayBout(const BoutPlan& plan, long frames, Reached& reached) {
    EnterPlannedBout(plan);
    std::mt19937 random(plan.seed);
    Hand hands[3];
    int superPress[3] = {0, 0, 0};
    Watch watch;
    int endFrames = 0;
    for (long frame = 0; frame < frames && gScene == SCENE_BATTLE && endFrames < END_FRAMES; ++frame) {
        HandOutGauge(random, superPress);
        for (int side = 1; side <= 2; ++side) {
            const Fighter& f = FighterOfSide(side);
            int buttons = NextButtons(hands[side], random);
            // The super button let go for a frame, then pressed.
            if (superPress[side] > 0) buttons = superPress[side]-- == SUPER_PRESS_FRAMES ? buttons & ~BTN_D : buttons | BTN_D;
            if (f.controlType == CONTROL_KEYBOARD || f.controlType == CONTROL_PAD) {
                const int source = f.controlType == CONTROL_PAD ? DX_INPUT_PAD1 : DX_INPUT_KEY;
                FakeSetInput(source, KitBits(buttons, f.controlType));
            }
        }
        RunFramePass();
        CountReached(reached);
        if (const char* broken = BrokenBoutInvariant(watch)) FAIL() << "frame " << frame << ": " << broken;
        if (gBattlePhase == PHASE_END) ++endFrames;
    }
}

// Every pairing of a fighter on the left against every fighter on the stage
// kinds of one parity, and against the boss (on the normal stage) as often.
// The bouts are numbered, and their seeds drawn, over every stage kind, so a
// bout keeps its number and seed whichever half plays it.
void PlayPairings(int stageParity) {
    const FuzzSettings settings = ReadFuzzSettings("PAIRING_FUZZ", 300, 20261214);
    SCOPED_TRACE(Describe(settings));
    ResetGame();
    FakeSetRecording(false);
    std::seed_seq seeds{settings.seed};
    std::mt19937 boutSeeds(seeds);
    const long onlyBout = EnvNumber("PAIRING_FUZZ_BOUT", -1);
    Reached reached;
    int bout = 0;
    for (int p1 = 0; p1 < PLAYABLE_CHARACTERS; ++p1) {
        for (int p2 = 0; p2 <= CHAR_BOSS; ++p2) {
            for (int stage = 0; stage <= STAGE_RANDOM_PANELS; ++stage, ++bout) {
                BoutPlan plan;
                plan.p1Char = p1;
                plan.p2Char = p2;
                const int turn = static_cast<int>((p1 + p2 + stage + settings.seed) % CONTROLS);
                // The boss is met only in the arcade, on the normal stage.
                plan.controls = p2 == CHAR_BOSS ? ARCADE_DIFFICULTY_1 + turn % 3 : turn;
                plan.stage = p2 == CHAR_BOSS ? 0 : stage;
                plan.computerOnLeft = (p1 + p2 + settings.seed / CONTROLS) % 2 == 0;
                plan.seed = static_cast<std::uint32_t>(boutSeeds());
                if (stage % 2 != stageParity || (onlyBout >= 0 && bout != onlyBout)) continue;
                SCOPED_TRACE(::testing::Message()
                             << "bout " << bout << ": " << p1 << " against " << p2 << " on stage " << plan.stage
                             << ", " << CONTROL_NAMES[plan.controls]
                             << (plan.controls != VERSUS_COMPUTER ? "" : plan.computerOnLeft ? " on the left" : " on the right")
                             << ", bout seed " << plan.seed);
                PlayBout(plan, settings.frames, reached);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
    if (!settings.fullRun || onlyBout >= 0) return;
    const char* moveNames[4] = {"special 1", "special 2", "level-1 super", "level-2 super"};
    int computerSupers[4] = {};
    for (int c = 0; c < PLAYABLE_CHARACTERS; ++c)
        for (int move = 0; move < 4; ++move) {
            EXPECT_GT(reached.moves[c][move], 0) << "a player's " << moveNames[move] << " of character " << c;
            if (move < 2) {
                EXPECT_GT(reached.computerMoves[c][move], 0) << "the computer's " << moveNames[move] << " of character " << c;
            } else {
                computerSupers[move] += reached.computerMoves[c][move];
            }
        }
    // The computer's supers only of some fighters: its rules choose some of
    // them rarely (大砲's with a dark panel three ahead, 狙溜's parry against a
    // threat) and 爆斬's level-1 super never (wherever its rule holds, a
    // special's rule after it holds too and wins).
    EXPECT_GT(computerSupers[2], 0) << "the computer never used a level-1 super";
    EXPECT_GT(computerSupers[3], 0) << "the computer never used a level-2 super";
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        EXPECT_GT(reached.bossAttacks[difficulty], 0) << "the boss never attacked at difficulty " << difficulty;
    EXPECT_GT(reached.bossSupers, 0) << "the boss never used its super";
    EXPECT_GT(reached.knockOuts, 0) << "no bout ever ended";
    EXPECT_GT(reached.bossKnockOuts, 0) << "the boss was never knocked out";
}

}  // namespace

// Two halves, so that the sanitizer build's two shards share the run.
TEST(PairingFuzz, EveryPairingOnTheEvenStageKindsWithEveryControl) { PlayPairings(0); }
TEST(PairingFuzz, EveryPairingOnTheOddStageKindsWithEveryControl) { PlayPairings(1); }
