// A bout is a function of its seed and the buttons of both sides: the same
// seed and the same buttons on every frame give the same bout on every frame,
// in a second run and again after a copy of the bout taken mid-fight is
// restored. Long bouts with random buttons, through the whole frame pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bout/battle_state.h"
#include "battle_support.h"
#include "kit/kit.h"
#include "app/main_loop.h"
#include "screens/battle_scene.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace {

struct FrameButtons {
    int keys = 0;  // player 1, keyboard layout
    int pad = 0;   // player 2, pad layout
};

// The buttons a side can hold in its layout, all but START.
struct Layout {
    int up, down, left, right, a, b, c, d, l, r, select, start;
};
constexpr Layout kKeyboard = {PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_3, PAD_INPUT_2,
                              PAD_INPUT_1,  PAD_INPUT_5,    PAD_INPUT_4,    PAD_INPUT_6,     PAD_INPUT_9, PAD_INPUT_10};
constexpr Layout kPad = {PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_4, PAD_INPUT_3,
                         PAD_INPUT_2,  PAD_INPUT_1,    PAD_INPUT_7,    PAD_INPUT_8,     PAD_INPUT_10, PAD_INPUT_9};

// One side's buttons over a bout: each button is held for runs of random
// length, the shot button long enough to charge.
std::vector<int> SideButtons(std::mt19937& random, const Layout& layout, int frames) {
    struct Held {
        int bit;
        int pressChance;  // per mille, per frame while released
        int longestHold;  // frames
    };
    const Held held[] = {
        {layout.up, 30, 8},  {layout.down, 30, 8}, {layout.left, 30, 8},  {layout.right, 30, 8},
        {layout.a, 40, 120}, {layout.b, 15, 30},   {layout.c, 15, 30},    {layout.d, 10, 10},
        {layout.l, 5, 10},   {layout.r, 5, 10},    {layout.select, 5, 5},
    };
    constexpr int kCount = sizeof(held) / sizeof(held[0]);
    int left[kCount] = {};
    std::vector<int> bits(frames, 0);
    for (int frame = 0; frame < frames; ++frame) {
        for (int i = 0; i < kCount; ++i) {
            if (left[i] == 0 && static_cast<int>(random() % 1000) < held[i].pressChance)
                left[i] = 1 + static_cast<int>(random() % held[i].longestHold);
            if (left[i] > 0) {
                bits[frame] |= held[i].bit;
                --left[i];
            }
        }
    }
    return bits;
}

// Both sides' buttons. Now and then one side opens the pause menu with START
// and closes it again 40 frames later while nobody touches anything else, so
// the menu never leaves the bout.
std::vector<FrameButtons> RandomButtons(unsigned seed, int frames) {
    std::mt19937 random(seed);
    const std::vector<int> keys = SideButtons(random, kKeyboard, frames);
    const std::vector<int> pad = SideButtons(random, kPad, frames);
    std::vector<FrameButtons> out(frames);
    for (int i = 0; i < frames; ++i) out[i] = {keys[i], pad[i]};
    constexpr int kPauseWindow = 60;
    for (int i = 0; i + kPauseWindow < frames; ++i) {
        if (random() % 1000 != 0) continue;
        for (int j = i; j < i + kPauseWindow; ++j) out[j] = {};
        const bool byKeys = random() % 2 == 0;
        for (int j : {i, i + 40}) {
            if (byKeys) out[j].keys = kKeyboard.start;
            else out[j].pad = kPad.start;
        }
        i += kPauseWindow;
    }
    return out;
}

// The scene's part of a saved game: the bout runs inside the battle scene,
// which reads each side's bits after a pass for the next step.
struct Saved {
    Bout bout;
    int scene;
    BattleScreen battleScreen;
};

Saved SaveAll() { return {SaveBout(), gScene, gBattleScreen}; }

void RestoreAll(const Saved& saved) {
    RestoreBout(saved.bout);
    gScene = saved.scene;
    gBattleScreen = saved.battleScreen;
}

// What a run went through, to show that the random buttons reach the moves.
struct Seen {
    bool special1 = false, special2 = false, chargeShot = false, super = false;
    bool flinch = false, panelEffect = false, pause = false, knockOut = false;
};

void Note(Seen& seen) {
    for (const Fighter* f : {&gP1, &gP2}) {
        seen.special1 |= f->action == ACTION_SPECIAL1;
        seen.special2 |= f->action == ACTION_SPECIAL2;
        seen.chargeShot |= f->action == ACTION_CHARGE_SHOT;
        seen.flinch |= f->action == ACTION_FLINCH;
        seen.panelEffect |= f->waterLock > 0 || f->paralysisTimer > 0;
    }
    seen.super |= gSuperPhase != SUPER_NONE;
    seen.pause |= gPaused == 1;
    seen.knockOut |= gBattlePhase == PHASE_END;
}

// Plays the buttons from the current state, one frame pass each, and gives
// the bout's hash after every frame; saves everything after frame saveAt.
std::vector<std::uint64_t> Play(const std::vector<FrameButtons>& buttons, int from, int saveAt, Saved* saved,
                                Seen* seen) {
    std::vector<std::uint64_t> hashes;
    for (int frame = from; frame < static_cast<int>(buttons.size()) && gScene == SCENE_BATTLE; ++frame) {
        FakeSetInput(DX_INPUT_KEY, buttons[frame].keys);
        FakeSetInput(DX_INPUT_PAD1, buttons[frame].pad);
        RunFramePass();
        FakeClearCalls();
        hashes.push_back(HashBout(SaveBout()));
        if (seen != nullptr) Note(*seen);
        if (frame == saveAt && saved != nullptr) *saved = SaveAll();
    }
    return hashes;
}

struct BoutCase {
    int p1Char, p2Char, stageKind;
    int gauge;  // both super gauges at the start, so that supers of both levels happen
    int p2Hp;   // player 2's hit points at the start, low for a bout that ends in a knock-out; 0 keeps them
    unsigned seed;
    int frames;
};

// A bout set up as the scene machine does it, screen clear, then the case's start values.
void StartCase(const BoutCase& c) {
    EnterBout(c.stageKind, c.p1Char, c.p2Char);
    gP1.superGauge = gP2.superGauge = c.gauge;
    if (c.p2Hp > 0) gP2.hp = gP2.hpShown = c.p2Hp;
    gBout.randState = c.seed;
}

TEST(Determinism, SameSeedAndButtonsGiveTheSameBoutEveryFrameAndAfterARestore) {
    const BoutCase cases[] = {
        {CHAR_ASSHUKU, CHAR_SOUIN, STAGE_RANDOM_PANELS, 100, 0, 11, 6000},
        {CHAR_NINJA, CHAR_HOUJU, PANEL_WATER, 60, 0, 23, 6000},
        {CHAR_BAKUZAN, CHAR_BOSS, PANEL_NORMAL, 100, 0, 41, 4000},
        {CHAR_TAIHOU, CHAR_OOKAMA, PANEL_IRON, 50, 5, 5, 4000},
    };
    Seen seen;
    for (const BoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p1Char << " against " << c.p2Char << " on stage " << c.stageKind);
        const std::vector<FrameButtons> buttons = RandomButtons(c.seed, c.frames);

        // The copy is taken a third into the bout, however long the moves let it last.
        StartCase(c);
        const std::vector<std::uint64_t> first = Play(buttons, 0, -1, nullptr, &seen);
        const int saveAt = static_cast<int>(first.size()) / 3;
        ASSERT_GT(saveAt, 0) << "the bout lasts a few frames";

        StartCase(c);
        Saved saved{};
        const std::vector<std::uint64_t> second = Play(buttons, 0, saveAt, &saved, nullptr);
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;

        RestoreAll(saved);
        EXPECT_EQ(HashBout(SaveBout()), first[saveAt]);
        const std::vector<std::uint64_t> replayed = Play(buttons, saveAt + 1, -1, nullptr, nullptr);
        ASSERT_EQ(replayed.size(), first.size() - saveAt - 1);
        for (std::size_t i = 0; i < replayed.size(); ++i)
            ASSERT_EQ(replayed[i], first[saveAt + 1 + i]) << "frame " << saveAt + 1 + i << " after the restore";
    }
    // The random buttons reach the moves, the statuses and the bout's phases.
    EXPECT_TRUE(seen.special1);
    EXPECT_TRUE(seen.special2);
    EXPECT_TRUE(seen.chargeShot);
    EXPECT_TRUE(seen.super);
    EXPECT_TRUE(seen.flinch);
    EXPECT_TRUE(seen.panelEffect);
    EXPECT_TRUE(seen.pause);
    EXPECT_TRUE(seen.knockOut);
}

}  // namespace
