// Input sources, the two button layouts, counters and the menu read-out.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>

#include "bout/battle_state.h"
#include "kit/kit.h"
#include "bout/buttons.h"
#include "screens/battle_scene.h"
#include "services/input.h"
#include "test_support.h"

// A fighter under CPU or CONFUSED gets source 0. Pads are numbered among the pad-controlled
// fighters in side order, so a keyboard P1 leaves pad 1 to P2.
TEST(Input, SourcesFollowTheControlTypes) {
    struct Case {
        int p1Type, p2Type, p1Source, p2Source;
    };
    const Case cases[] = {
        {CONTROL_KEYBOARD, CONTROL_PAD, DX_INPUT_KEY, DX_INPUT_PAD1},  // the keyboard side leaves pad 1 free
        {CONTROL_PAD, CONTROL_PAD, DX_INPUT_PAD1, DX_INPUT_PAD2},
        {CONTROL_PAD, CONTROL_KEYBOARD, DX_INPUT_PAD1, DX_INPUT_KEY},
        {CONTROL_CPU, CONTROL_PAD, 0, DX_INPUT_PAD1},
        {CONTROL_CONFUSED, CONTROL_CONFUSED, 0, 0},
        {CONTROL_KEYBOARD, CONTROL_CPU, DX_INPUT_KEY, 0},
    };
    for (const Case& c : cases) {
        ResetGame();
        gP1.controlType = c.p1Type;
        gP2.controlType = c.p2Type;
        AssignInputSources();
        EXPECT_EQ(gP1.padType, c.p1Source);
        EXPECT_EQ(gP2.padType, c.p2Source);
    }
}

namespace {
// The twelve buttons' counters, in reading order.
int Fighter::*const kButtonFrames[] = {
    &Fighter::framesUp, &Fighter::framesDown, &Fighter::framesLeft, &Fighter::framesRight,
    &Fighter::framesA,  &Fighter::framesB,    &Fighter::framesC,    &Fighter::framesD,
    &Fighter::framesL,  &Fighter::framesR,    &Fighter::framesStart, &Fighter::framesSelect,
};
// Bit 8 of PressedButtons' result, since framesL is ninth in kButtonFrames.
constexpr int kButtonL = 1 << 8;
// Twelve buttons: the low twelve bits all set.
constexpr int kAllButtons = (1 << std::size(kButtonFrames)) - 1;

// Which buttons (bit i for kButtonFrames[i]) a single kit bit presses under a layout.
int PressedButtons(int selectedControlType, int source, int bit) {
    // Each call starts from a reset game, so a pressed button's counter is exactly 1 after the
    // single UpdateButtons.
    ResetGame();
    gP1.controlType = gP1.selectedControlType = selectedControlType;
    AssignInputSources();
    FakeSetInput(source, bit);
    UpdateButtons(&gP1);
    int pressed = 0;
    for (size_t i = 0; i < std::size(kButtonFrames); ++i)
        if (gP1.*kButtonFrames[i] == 1) pressed |= 1 << i;
    return pressed;
}
}  // namespace

// Whatever the bindings, no key presses two buttons, no two keys share a
// button and every button has a key, in both layouts.
TEST(Input, EachLayoutMapsEachButtonToExactlyOneBit) {
    struct Layout {
        const char* name;
        int controlType, source;
    };
    for (const Layout& layout : {Layout{"keyboard", CONTROL_KEYBOARD, DX_INPUT_KEY},
                                 Layout{"pad", CONTROL_PAD, DX_INPUT_PAD1}}) {
        SCOPED_TRACE(layout.name);
        int reached = 0;
        // Bits 0 to 30 stay below the sign bit of int.
        for (int bit = 0; bit < 31; ++bit) {
            const int pressed = PressedButtons(layout.controlType, layout.source, 1 << bit);
            EXPECT_LE(std::popcount(static_cast<unsigned>(pressed)), 1) << "kit bit " << bit << " presses several buttons";
            EXPECT_EQ(reached & pressed, 0) << "kit bit " << bit << " presses a button another bit presses";
            reached |= pressed;
        }
        // Every button must be reached by some bit.
        EXPECT_EQ(reached, kAllButtons) << "a button without a kit bit";
    }
}

// PAD_INPUT_4 from the keyboard presses only button L.
TEST(Input, TheKeyboardAKeyIsButtonLNotButtonA) {
    EXPECT_EQ(PressedButtons(CONTROL_KEYBOARD, DX_INPUT_KEY, PAD_INPUT_4), kButtonL);
}

// With every kit bit set on both the keyboard and pad 1, only cpuA presses a button. framesA
// counts up from 1 to 5, then drops to 0 together with heldA once cpuA is released.
TEST(Input, TheComputerReadsNoKitBitsOnlyItsVirtualPresses) {
    ResetGame();
    gP1.controlType = gP1.selectedControlType = CONTROL_CPU;
    AssignInputSources();
    FakeSetInput(DX_INPUT_KEY, 0x3FFF);
    FakeSetInput(DX_INPUT_PAD1, 0x3FFF);
    gP1.cpuA = 1;
    for (int frame = 1; frame <= 5; ++frame) {
        UpdateButtons(&gP1);
        EXPECT_EQ(gP1.framesA, frame);  // counts up like a held key
        EXPECT_EQ(gP1.heldA, 1);
    }
    EXPECT_EQ(gP1.framesStart, 0);
    EXPECT_EQ(gP1.framesB, 0);
    gP1.cpuA = 0;
    UpdateButtons(&gP1);
    EXPECT_EQ(gP1.framesA, 0);
    EXPECT_EQ(gP1.heldA, 0);
}

// Under the pad layout, Esc on the keyboard source leaves framesSelect at 0, yet ReadMenuPad still
// reports PAD_INPUT_9.
TEST(Input, PadLayoutIgnoresEscButMenusStillReadTheKeyboard) {
    ResetGame();
    gP1.controlType = gP1.selectedControlType = CONTROL_PAD;
    AssignInputSources();
    FakeSetInput(DX_INPUT_KEY, PAD_INPUT_9);  // Esc
    UpdateButtons(&gP1);
    EXPECT_EQ(gP1.framesSelect, 0);
    ReadMenuPad();
    EXPECT_EQ(gMenuPadPressed, PAD_INPUT_9);
}

// padPressed keeps the bits of padNow that were not in padPrev: PAD_INPUT_1 | PAD_INPUT_2 without
// PAD_INPUT_1 leaves PAD_INPUT_2.
TEST(Input, RawBitsTrackPreviousAndNewlyPressed) {
    ResetGame();
    gP1.controlType = gP1.selectedControlType = CONTROL_KEYBOARD;
    AssignInputSources();
    FakeSetInput(DX_INPUT_KEY, PAD_INPUT_1);
    UpdateButtons(&gP1);
    FakeSetInput(DX_INPUT_KEY, PAD_INPUT_1 | PAD_INPUT_2);
    UpdateButtons(&gP1);
    EXPECT_EQ(gP1.padPrev, PAD_INPUT_1);
    EXPECT_EQ(gP1.padNow, PAD_INPUT_1 | PAD_INPUT_2);
    EXPECT_EQ(gP1.padPressed, PAD_INPUT_2);
}

// ClearButtonState zeroes held flags, counters, virtual presses, walkDir and cpuIntent. It keeps
// both control types, padType and the raw padNow.
TEST(Input, ClearButtonStateKeepsSourceAndTypes) {
    ResetGame();
    gP1.controlType = CONTROL_CONFUSED;
    gP1.selectedControlType = CONTROL_PAD;
    gP1.padType = DX_INPUT_PAD1;
    gP1.padNow = 0x30;
    gP1.heldB = gP1.framesB = 9;
    gP1.heldSelect = gP1.framesSelect = 3;
    gP1.cpuRight = gP1.cpuRightHold = gP1.cpuL = gP1.cpuSelectHold = 1;
    gP1.walkDir = 3;
    gP1.cpuIntent = 4;
    ClearButtonState(&gP1);
    EXPECT_EQ(gP1.heldB + gP1.framesB + gP1.heldSelect + gP1.framesSelect, 0);
    EXPECT_EQ(gP1.cpuRight + gP1.cpuRightHold + gP1.cpuL + gP1.cpuSelectHold, 0);
    EXPECT_EQ(gP1.walkDir + gP1.cpuIntent, 0);
    EXPECT_EQ(gP1.controlType, CONTROL_CONFUSED);
    EXPECT_EQ(gP1.selectedControlType, CONTROL_PAD);
    EXPECT_EQ(gP1.padType, DX_INPUT_PAD1);
    EXPECT_EQ(gP1.padNow, 0x30);
}

// The flag adds the cancel keys: Esc on the keyboard and button 3 on the pad count only when it is
// true. The same bit means different buttons on the keyboard and on the pad.
TEST(Input, AnyButtonHeldKnowsConfirmAndCancelKeys) {
    struct Case {
        int keys, pad;
        bool without, with;
    };
    const Case cases[] = {
        {PAD_INPUT_3, 0, true, true},    // C
        {PAD_INPUT_2, 0, true, true},    // X
        {PAD_INPUT_1, 0, true, true},    // Z
        {PAD_INPUT_5, 0, true, true},    // S
        {PAD_INPUT_10, 0, true, true},   // Space
        {PAD_INPUT_9, 0, false, true},   // Esc
        {PAD_INPUT_4, 0, false, false},  // the A key is not one of them
        {PAD_INPUT_UP, 0, false, false},
        {0, PAD_INPUT_4, true, true},    // pad buttons 4, 10, 2, 1, 9
        {0, PAD_INPUT_10, true, true},
        {0, PAD_INPUT_2, true, true},
        {0, PAD_INPUT_1, true, true},
        {0, PAD_INPUT_9, true, true},
        {0, PAD_INPUT_3, false, true},   // button 3 cancels
        {0, PAD_INPUT_5, false, false},
    };
    for (const Case& c : cases) {
        ResetGame();
        FakeSetInput(DX_INPUT_KEY, c.keys);
        FakeSetInput(DX_INPUT_PAD1, c.pad);
        EXPECT_EQ(AnyButtonHeld(false), c.without) << c.keys << "/" << c.pad;
        EXPECT_EQ(AnyButtonHeld(true), c.with) << c.keys << "/" << c.pad;
    }
}

// Pad 2 has no bits set, so P2 reads padNow 0 while P1's press on pad 1 still counts.
TEST(Input, AMissingSecondPadReadsNothingAndStallsNoOne) {
    ResetGame();
    gP1.controlType = gP1.selectedControlType = CONTROL_PAD;
    gP2.controlType = gP2.selectedControlType = CONTROL_PAD;
    AssignInputSources();
    FakeSetInput(DX_INPUT_PAD1, PAD_INPUT_RIGHT);  // pad 2 is not plugged in: 0 bits
    UpdateButtons(&gP1);
    UpdateButtons(&gP2);
    EXPECT_EQ(gP1.framesRight, 1);
    EXPECT_EQ(gP2.padNow, 0);
    EXPECT_EQ(gP2.framesRight, 0);
}
