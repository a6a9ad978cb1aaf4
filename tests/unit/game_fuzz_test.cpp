// The whole game from its first frame with random keys and pad buttons on
// every source: it must never leave a scene, a cursor or a fighter in an
// impossible state, whatever is pressed. Bouts are ended by knocking a
// fighter out now and then, so the run passes through every scene, and an
// arcade run is steered on to the boss. GAME_FUZZ_FRAMES and GAME_FUZZ_SEED
// change the length and the seed of the run.
#include <gtest/gtest.h>

#include <random>

#include "bout/actions/actions.h"
#include "bout/battle_state.h"
#include "kit/kit.h"
#include "screens/opening.h"
#include "screens/select.h"
#include "screens/title.h"
#include "app/main_loop.h"
#include "screens/scene_machine.h"
#include "fuzz_settings.h"
#include "invariants.h"
#include "test_support.h"

namespace {

// Keys players actually use, weighted toward confirm so the run moves on.
const int kKeyChoices[] = {
    PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_10, PAD_INPUT_10, PAD_INPUT_10,
    PAD_INPUT_3,  PAD_INPUT_2,    PAD_INPUT_1,    PAD_INPUT_5,     PAD_INPUT_9,  PAD_INPUT_4,  0,
};

// What the run reached, counted in frames, so that a later change cannot
// quietly stop it from getting there.
struct Visits {
    int frames[SCENE_TRAINING + 1] = {};  // by scene
    int bossBouts = 0;   // the arcade's sixth stage
    int bossBeaten = 0;  // the arcade cleared
    int level1Supers = 0;
    int level2Supers = 0;
    int flinches = 0;
};

void CountVisit(Visits& visits) {
    visits.frames[gScene] += 1;
    if (gScene == SCENE_BATTLE) {
        visits.bossBouts += gArcadeMode == 1 && gArcadeStage == ARCADE_BOSS_STAGE && gP2.isBoss == 1;
        for (const Fighter* f : {&gP1, &gP2}) {
            visits.level1Supers += f->isBoss == 0 && f->action == ACTION_SUPER1;
            visits.level2Supers += f->isBoss == 0 && f->action == ACTION_SUPER2;
            visits.flinches += f->isBoss == 0 && f->action == ACTION_FLINCH;
        }
    }
    if (gScene == SCENE_RESULT && gArcadeMode == 1 && gArcadeStage == ARCADE_BOSS_STAGE && gP1.won == 1 &&
        gP2.won == 0) {
        visits.bossBeaten += 1;
    }
}

// Random bouts hardly ever end by themselves: now and then someone is
// knocked out. In an arcade run it is mostly the opponent, so that the run
// gets on to the boss.
void KnockSomeoneOut(std::mt19937& random) {
    const bool opponent = gArcadeMode == 1 ? random() % 4 != 0 : random() % 2 == 0;
    FighterOfSide(opponent ? 2 : 1).hp = 0;
}

// In an arcade run the pause and result menus mostly keep their cursor on
// the first entry, so that the run goes on rather than back to a menu.
bool KeepMenuCursor(std::mt19937& random) {
    const bool inMenu = gScene == SCENE_RESULT || (gScene == SCENE_BATTLE && gPaused == 1);
    return gArcadeMode == 1 && inMenu && random() % 16 != 0;
}

// One source's random hand: a mix of keys held for a few frames (or tapped).
// Now and then the shot button is held long enough for a charge shot, with
// only the direction keys of the mixes beside it (another attack button would
// cut the charge short).
struct Hand {
    int source;
    int shotBit;
    int bits = 0;
    int framesLeft = 0;
    int chargeLeft = 0;
};

int NextBits(Hand& hand, std::mt19937& random) {
    if (hand.framesLeft-- <= 0) {
        hand.bits = kKeyChoices[random() % std::size(kKeyChoices)];
        if (random() % 4 == 0) hand.bits |= kKeyChoices[random() % std::size(kKeyChoices)];
        if (KeepMenuCursor(random)) hand.bits &= ~(PAD_INPUT_UP | PAD_INPUT_DOWN);
        hand.framesLeft = static_cast<int>(random() % 12);
    }
    if (hand.chargeLeft > 0) {
        hand.chargeLeft -= 1;
    } else if (random() % 400 == 0) {
        hand.chargeLeft = 90 + static_cast<int>(random() % 60);
    }
    constexpr int directions = PAD_INPUT_UP | PAD_INPUT_DOWN | PAD_INPUT_LEFT | PAD_INPUT_RIGHT;
    return hand.chargeLeft > 0 ? (hand.bits & directions) | hand.shotBit : hand.bits;
}

}  // namespace

TEST(GameFuzz, RandomInputThroughEveryScene) {
    const FuzzSettings settings = ReadFuzzSettings("GAME_FUZZ", 60000, 20261213);
    SCOPED_TRACE(Describe(settings));
    ResetGame();
    FakeSetRecording(false);
    std::mt19937 random(settings.seed);
    Visits visits;
    // The shot button: C on the keyboard, square on a pad.
    Hand hands[] = {{DX_INPUT_KEY, PAD_INPUT_3}, {DX_INPUT_PAD1, PAD_INPUT_4}, {DX_INPUT_PAD2, PAD_INPUT_4}};
    int battleFrames = 0;
    for (long frame = 0; frame < settings.frames && !HasFatalFailure(); ++frame) {
        for (Hand& hand : hands) FakeSetInput(hand.source, NextBits(hand, random));
        battleFrames = gScene == SCENE_BATTLE ? battleFrames + 1 : 0;
        if (battleFrames > 0 && battleFrames % 600 == 0) KnockSomeoneOut(random);
        // Now and then a side's super gauge is filled, to full or to the
        // first level, so that both levels of super come up.
        if (gScene == SCENE_BATTLE && random() % 400 == 0) {
            Fighter& f = FighterOfSide(1 + static_cast<int>(random() % 2));
            f.superGauge = random() % 3 == 0 ? 100 : 50 + static_cast<int>(random() % 50);
        }
        RunFramePass();
        CountVisit(visits);
        CheckShellInvariants();
        CheckFighterInvariants(gP1, 1);
        CheckFighterInvariants(gP2, 2);
    }
    if (!settings.fullRun) return;
    // The run went everywhere a player can go.
    for (int scene : {SCENE_OPENING, SCENE_TITLE, SCENE_SELECT, SCENE_BATTLE, SCENE_RESULT, SCENE_ARCADE_VS,
                      SCENE_HOWTO, SCENE_TRAINING}) {
        EXPECT_GT(visits.frames[scene], 0) << "never reached scene " << scene;
    }
    EXPECT_GT(visits.bossBouts, 0) << "never fought the boss";
    EXPECT_GT(visits.bossBeaten, 0) << "never beat the boss";
    EXPECT_GT(visits.level1Supers, 0) << "no level-1 super";
    EXPECT_GT(visits.level2Supers, 0) << "no level-2 super";
    EXPECT_GT(visits.flinches, 0) << "no fighter ever flinched";
}
