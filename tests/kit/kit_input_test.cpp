// Keyboard and pad bits on the SDL kit: keys pushed as events, and virtual
// pads attached and pulled out while the kit runs.
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit_keys.h"
#include "kit_test_support.h"

namespace {

using InputTest = KitTest;

// Keys the game leaves alone.
constexpr KeyCase UNBOUND_KEYS[] = {{SDL_SCANCODE_B, 0}, {SDL_SCANCODE_RETURN, 0}};

// Presses the key, pumps events and checks every input source, then releases it and checks the
// keyboard bits clear again; a case whose bit is 0 asserts that the key sets nothing anywhere.
void ExpectBitWhileHeld(const KeyCase& c) {
    // Names the key in any failure raised inside this helper.
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    PushKey(c.key, true);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), c.bit);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), c.bit);
    // The pad-only source leaves the keyboard out, so a key press must not show here.
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    // A source of 0 selects no device and reads nothing.
    EXPECT_EQ(GetJoypadInputState(0), 0);
    PushKey(c.key, false);
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), 0);
}

TEST_F(InputTest, EachKeySetsItsBitWhileHeld) {
    for (const KeyCase& c : DEFAULT_KEYS) ExpectBitWhileHeld(c);
    // Unbound keys carry bit 0, so they pass only if pressing them leaves every source at zero.
    for (const KeyCase& c : UNBOUND_KEYS) ExpectBitWhileHeld(c);
}

TEST_F(InputTest, HeldKeysCombineAndTwoKeysOfOneBitBothCount) {
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_KP_4, true);
    PushKey(SDL_SCANCODE_Z, true);
    // All three presses are read in one pump: LEFT and KP_4 are both defaults of PAD_INPUT_LEFT,
    // and Z is the default of PAD_INPUT_1.
    ProcessMessage();
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), PAD_INPUT_LEFT | PAD_INPUT_1);
    // Letting go of one of two held keys behind the same bit must not clear that bit.
    PushKey(SDL_SCANCODE_LEFT, false);
    ProcessMessage();
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), PAD_INPUT_LEFT | PAD_INPUT_1) << "keypad 4 still held";
}

// A virtual pad: a game controller with every standard button and axis, or
// a plain joystick SDL knows no layout for.
class VirtualPad {
public:
    VirtualPad(SDL_JoystickType type, int buttons, int axes, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nhats = static_cast<Uint16>(hats);
        // For a controller, the masks mark every button and axis as present, so with buttons equal
        // to SDL_CONTROLLER_BUTTON_MAX the mask has that many low bits set; for other types the
        // masks stay zero from the value-initialised desc.
        if (type == SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
            desc.button_mask = (1u << buttons) - 1;
            desc.axis_mask = (1u << axes) - 1;
        }
        desc.name = "kit test pad";
        // A negative index means the attach failed; joystick_ then stays null, so ok() is false
        // and Detach does nothing.
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) {
            // The instance id is kept because device indexes shift as devices come and go;
            // isController and Detach find the device by this id.
            id_ = SDL_JoystickGetDeviceInstanceID(index_);
            joystick_ = SDL_JoystickOpen(index_);
        }
    }
    ~VirtualPad() { Detach(); }

    bool ok() const { return joystick_ != nullptr; }
    // As layout files write it: without the check sum SDL keeps in bytes 2
    // and 3, which SDL leaves out when it looks a layout up.
    std::string Guid() const {
        SDL_JoystickGUID guid = SDL_JoystickGetGUID(joystick_);
        guid.data[2] = guid.data[3] = 0;
        // 64 bytes is enough for SDL's GUID text of 32 hex digits and its terminator.
        char text[64];
        SDL_JoystickGetGUIDString(guid, text, sizeof text);
        return text;
    }
    bool isController() const {
        // SDL_IsGameController takes a device index, so the pad's current index is found from its
        // instance id; a pad no longer listed reads false.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) return SDL_IsGameController(i);
        }
        return false;
    }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    // Always drives hat 0, the only hat any pad here is given.
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    void Detach() {
        // Makes a second call a no-op, so an explicit Detach followed by the destructor detaches
        // only once.
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // The device is closed first and then detached by its current index, found again from the
        // stable instance id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    // Device index at attach time, used only to read the id and open the device.
    int index_ = -1;
    SDL_JoystickID id_ = -1;
    // The open handle; null when the attach failed or after Detach, which is what ok() reports.
    SDL_Joystick* joystick_ = nullptr;
};

// Lets the kit see attach and detach events and the pads' new state.
int PadBitsAfterPump(int source) {
    ProcessMessage();
    return GetJoypadInputState(source);
}

VirtualPad MakeController() {
    // Every standard button and axis, and no hat.
    return VirtualPad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
}

TEST_F(InputTest, ControllerButtonsMapByPositionToTheKitBits) {
    VirtualPad pad = MakeController();
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_TRUE(pad.isController());
    // The first pump lets the kit see the attach; an untouched pad reads no bits.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0);
    struct Case {
        SDL_GameControllerButton button;
        int bit;
        const char* name;
    };
    // Buttons map by position: north, east, south and west give bits 1 to 4, the shoulders give 7
    // and 8, start gives 9 and back gives 10; guide and stick click give nothing.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_Y, PAD_INPUT_1, "north (triangle)"},
        {SDL_CONTROLLER_BUTTON_B, PAD_INPUT_2, "east (circle)"},
        {SDL_CONTROLLER_BUTTON_A, PAD_INPUT_3, "south (cross)"},
        {SDL_CONTROLLER_BUTTON_X, PAD_INPUT_4, "west (square)"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_INPUT_7, "L1"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_INPUT_8, "R1"},
        {SDL_CONTROLLER_BUTTON_START, PAD_INPUT_9, "start"},
        {SDL_CONTROLLER_BUTTON_BACK, PAD_INPUT_10, "select"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_INPUT_DOWN, "d-pad down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_INPUT_LEFT, "d-pad left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_INPUT_RIGHT, "d-pad right"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_INPUT_UP, "d-pad up"},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0, "guide"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0, "left stick click"},
    };
    for (const Case& c : cases) {
        pad.Button(c.button, true);
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), c.bit) << c.name;
        // The keyboard-and-pad source shows the pad's bit, the keyboard-only source stays clear,
        // and the second pad slot is empty because only one pad is attached.
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY_PAD1), c.bit) << c.name;
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), 0) << c.name;
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD2), 0) << c.name;
        pad.Button(c.button, false);
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0) << c.name;
    }
}

TEST_F(InputTest, ControllerStickAndTriggersGiveBitsPastTheirDeadZones) {
    VirtualPad pad = MakeController();
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        int bit;
    };
    // Full deflection gives each direction, -16000 still counts as left, and ±9000 gives nothing,
    // so the dead zone lies between 9000 and 16000 in size; the right stick sets no bit and the
    // triggers give bits 5 and 6.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, PAD_INPUT_LEFT},  {SDL_CONTROLLER_AXIS_LEFTX, 32767, PAD_INPUT_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, PAD_INPUT_UP},    {SDL_CONTROLLER_AXIS_LEFTY, 32767, PAD_INPUT_DOWN},
        {SDL_CONTROLLER_AXIS_LEFTX, -16000, PAD_INPUT_LEFT},  {SDL_CONTROLLER_AXIS_LEFTX, 9000, 0},
        {SDL_CONTROLLER_AXIS_LEFTY, -9000, 0},                {SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, PAD_INPUT_5}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, PAD_INPUT_6},
    };
    for (const Case& c : cases) {
        pad.Axis(c.axis, c.value);
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), c.bit) << "axis " << c.axis << " at " << c.value;
        // Returns the axis to the value the test treats as released: -32768 for the triggers,
        // which come after the stick axes in SDL's axis order, and 0 for the sticks.
        pad.Axis(c.axis, c.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT ? -32768 : 0);
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0) << "axis " << c.axis << " released";
    }
}

TEST_F(InputTest, PadsArePluggedInAndPulledOutWhileRunning) {
    VirtualPad first = MakeController();
    VirtualPad second = MakeController();
    ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
    first.Button(SDL_CONTROLLER_BUTTON_A, true);
    second.Button(SDL_CONTROLLER_BUTTON_B, true);
    // Pads take slots in the order they are attached: first is PAD1 and second is PAD2.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_3);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD2), PAD_INPUT_2);

    first.Detach();
    // Slots are not compacted: pulling out the first pad leaves PAD1 empty, and the second pad
    // stays in PAD2.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0) << "a pulled-out pad reads nothing";
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD2), PAD_INPUT_2) << "the other pad keeps its place";

    VirtualPad third = MakeController();
    ASSERT_TRUE(third.ok()) << SDL_GetError();
    third.Button(SDL_CONTROLLER_BUTTON_START, true);
    // The third pad fills the free PAD1 slot instead of taking a new one.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_9) << "a new pad takes the free place";
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD2), PAD_INPUT_2);
}

TEST_F(InputTest, AnUnknownJoystickFallsBackToRawButtonsHatAndAxes) {
    // Type unknown with both masks zero, so SDL has no controller layout for it and the kit reads
    // it raw.
    VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 12, 2, 1);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_FALSE(pad.isController());
    for (int button = 0; button < 12; ++button) {
        pad.Button(button, true);
        // Raw button n sets PAD_INPUT_1 << n for n from 0 to 9, so button 3 gives PAD_INPUT_4 and
        // buttons 10 and 11 give nothing.
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), button < 10 ? PAD_INPUT_1 << button : 0) << "button " << button;
        pad.Button(button, false);
    }
    struct HatCase {
        Uint8 hat;
        int bits;
    };
    // A diagonal sets both of its directions, and centred clears them.
    const HatCase hats[] = {{SDL_HAT_UP, PAD_INPUT_UP},       {SDL_HAT_DOWN, PAD_INPUT_DOWN},
                            {SDL_HAT_LEFT, PAD_INPUT_LEFT},   {SDL_HAT_RIGHT, PAD_INPUT_RIGHT},
                            {SDL_HAT_RIGHTUP, PAD_INPUT_RIGHT | PAD_INPUT_UP}, {SDL_HAT_CENTERED, 0}};
    for (const HatCase& c : hats) {
        pad.Hat(c.hat);
        EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), c.bits) << "hat " << int(c.hat);
    }
    // Raw axis 0 reads as horizontal and axis 1 as vertical.
    pad.Axis(0, -32768);
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_LEFT);
    // Axis 0 is centred before axis 1 moves, so only DOWN is expected.
    pad.Axis(0, 0);
    pad.Axis(1, 32767);
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_DOWN);
    // A button still held when the pad is pulled out must not linger in the bits.
    pad.Button(0, true);
    pad.Detach();
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0);
}

// Key names are SDL's, read in any case, and name each key of a plain
// keyboard and of the Japanese one.
TEST(KitKeys, NamesAreSdlsAndWorkBothWays) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const char* ours = GetKeyNameByCode(code);
        // Codes in these three ranges must have a name; codes outside them may have none.
        const bool plainKey = code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_KP_PERIOD;
        const bool japaneseKey = code >= SDL_SCANCODE_INTERNATIONAL1 && code <= SDL_SCANCODE_INTERNATIONAL5;
        const bool modifier = code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI;
        if (plainKey || japaneseKey || modifier) {
            EXPECT_NE(ours, nullptr) << "no name for key " << code;
        }
        if (!ours) continue;
        // Each name given must lead back to its own code.
        EXPECT_EQ(GetKeyCodeByName(ours), code) << ours;
        const char* sdl = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        // SDL gives an empty string for codes it has no name for, so the spelling is compared only
        // where SDL has one.
        if (*sdl) {
            EXPECT_STREQ(ours, sdl);
        }
    }
    struct Case {
        const char* name;
        int code;
    };
    // "SPACE" and "z" show that names are matched in any case; "Keypad8", without SDL's space, is
    // not a name, and empty or null input gives -1.
    const Case cases[] = {
        {"keypad 8", SDL_SCANCODE_KP_8}, {"SPACE", SDL_SCANCODE_SPACE}, {"z", SDL_SCANCODE_Z},
        {"Muhenkan", SDL_SCANCODE_INTERNATIONAL5}, {"Foo", -1}, {"", -1}, {"Keypad8", -1}, {nullptr, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(GetKeyCodeByName(c.name), c.code) << (c.name ? c.name : "(null)");
    // Code 0 is SDL's unknown scancode and has no name.
    EXPECT_EQ(GetKeyNameByCode(0), nullptr);
    EXPECT_EQ(GetKeyNameByCode(-1), nullptr);
}

int Keys(std::initializer_list<SDL_Scancode> keys, int padBit) {
    // SetJoypadKeyInput takes an array of int, so the scancodes are copied into one and passed
    // with their count.
    std::vector<int> codes(keys.begin(), keys.end());
    return SetJoypadKeyInput(padBit, codes.data(), static_cast<int>(codes.size()));
}

TEST_F(InputTest, KeysPutBehindABitReplaceItsDefaults) {
    // J replaces C as the key for bit 3, so C now gives nothing.
    ASSERT_EQ(Keys({SDL_SCANCODE_J}, PAD_INPUT_3), 0);
    // Three keys replace both defaults of UP, so KP_8 now gives nothing.
    ASSERT_EQ(Keys({SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_I}, PAD_INPUT_UP), 0);
    // A null list with a count of 0 clears bit 10, so SPACE gives nothing.
    ASSERT_EQ(SetJoypadKeyInput(PAD_INPUT_10, nullptr, 0), 0);
    // J also replaces D behind bit 6, so holding J sets both bit 3 and bit 6.
    ASSERT_EQ(Keys({SDL_SCANCODE_J}, PAD_INPUT_6), 0);  // one key behind two bits
    const KeyCase cases[] = {
        {SDL_SCANCODE_J, PAD_INPUT_3 | PAD_INPUT_6}, {SDL_SCANCODE_C, 0}, {SDL_SCANCODE_D, 0},
        {SDL_SCANCODE_W, PAD_INPUT_UP | PAD_INPUT_8},  // W is still the default of bit 8 too
        {SDL_SCANCODE_UP, PAD_INPUT_UP}, {SDL_SCANCODE_I, PAD_INPUT_UP}, {SDL_SCANCODE_KP_8, 0},
        {SDL_SCANCODE_SPACE, 0}, {SDL_SCANCODE_Z, PAD_INPUT_1}, {SDL_SCANCODE_ESCAPE, PAD_INPUT_9},
    };
    // The same cases run twice, once before and once after DxLib_End and DxLib_Init.
    for (int restart = 0; restart < 2; ++restart) {
        for (const KeyCase& c : cases) EXPECT_EQ(BitsWhileHeld(c.key), c.bit) << SDL_GetScancodeName(c.key);
        DxLib_End();  // the keys stay put across a restart
        ASSERT_EQ(DxLib_Init(), 0);
    }
}

TEST_F(InputTest, SetJoypadKeyInputRefusesWhatItCannotDo) {
    const int j = SDL_SCANCODE_J;
    const int five[] = {SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_M, SDL_SCANCODE_N};
    const int bad[] = {0, SDL_NUM_SCANCODES, -3};
    // Refused: no bit, two bits at once, a bit past PAD_INPUT_10 and a negative value.
    EXPECT_EQ(SetJoypadKeyInput(0, &j, 1), -1);
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_1 | PAD_INPUT_2, &j, 1), -1);
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_10 << 1, &j, 1), -1);
    EXPECT_EQ(SetJoypadKeyInput(-1, &j, 1), -1);
    // Five keys are refused while four are accepted below, so a bit takes at most four keys.
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_3, five, 5), -1);
    // A negative count, a null list with a non-zero count, and key codes of 0, SDL_NUM_SCANCODES
    // or below zero are all refused.
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_3, &j, -1), -1);
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_3, nullptr, 1), -1);
    for (int code : bad) EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_3, &code, 1), -1) << code;
    // C is still the default of bit 3, so none of the refused calls changed the bindings.
    EXPECT_EQ(BitsWhileHeld(SDL_SCANCODE_C), PAD_INPUT_3) << "a refused call changes nothing";
    EXPECT_EQ(SetJoypadKeyInput(PAD_INPUT_3, five, 4), 0);
}

TEST_F(InputTest, CheckHitKeyReadsOneKeyWhetherOrNotItHasABit) {
    PushKey(SDL_SCANCODE_F5, true);
    PushKey(SDL_SCANCODE_C, true);
    ProcessMessage();
    // KEY_INPUT_F5 reads the key pushed as SDL_SCANCODE_F5, and a raw scancode is accepted as
    // well.
    EXPECT_EQ(CheckHitKey(KEY_INPUT_F5), 1);
    EXPECT_EQ(CheckHitKey(SDL_SCANCODE_C), 1);
    EXPECT_EQ(CheckHitKey(KEY_INPUT_F6), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_KEY), PAD_INPUT_3) << "F5 sets no bit";
    // Codes of 0, negative or out of range read 0 rather than failing.
    for (int code : {0, -1, int(SDL_NUM_SCANCODES), 100000}) EXPECT_EQ(CheckHitKey(code), 0) << code;
    PushKey(SDL_SCANCODE_F5, false);
    ProcessMessage();
    EXPECT_EQ(CheckHitKey(KEY_INPUT_F5), 0);
}

// A pad SDL has no layout for: raw button 3 is kit button 4 (square). A
// layouts file naming it as a controller, with b3 as its south button,
// makes the same button a cross.
std::string WriteLayout(const std::string& path, const std::string& guid, const char* south) {
    // Writes a comment line and one mapping line, with the given raw button as the south button
    // "a"; the path is returned so the call can sit inside LoadJoypadMappingFile.
    std::ofstream(path) << "# a layout for the kit's test pad\n"
                        << guid << ",kit test stick,a:" << south << ",b:b0,x:b1,y:b4,start:b9,back:b8,platform:Linux,\n";
    return path;
}

TEST_F(InputTest, APadLayoutsFileMapsAnUnknownPadAndReopensItAtOnce) {
    VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 12, 2, 1);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_FALSE(pad.isController());
    pad.Button(3, true);
    // Before any layout is loaded, raw button 3 reads as bit 4.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_4);
    // A file that does not exist is refused with -1.
    EXPECT_EQ(LoadJoypadMappingFile(Scratch("missing.txt").c_str()), -1);
    EXPECT_EQ(LoadJoypadMappingFile(WriteLayout(Scratch("gamecontrollerdb.txt"), pad.Guid(), "b3").c_str()), 0);
    // The pad already attached becomes a controller as soon as the file loads, without being
    // plugged in again, and b3 now reads as south, giving bit 3.
    EXPECT_TRUE(pad.isController());
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_3);
}

// SDL_GAMECONTROLLERCONFIG is the player's word for this run: it wins over
// the file for the same pad.
TEST_F(InputTest, SdlGameControllerConfigWinsOverTheLayoutsFile) {
    std::string guid;
    {
        // A throwaway pad supplies the GUID and is detached at the end of this scope, before the
        // kit is ended.
        VirtualPad probe(SDL_JOYSTICK_TYPE_UNKNOWN, 12, 2, 1);
        ASSERT_TRUE(probe.ok()) << SDL_GetError();
        guid = probe.Guid();
    }
    // The kit is ended so that the variable set next is in place when DxLib_Init runs.
    DxLib_End();
    // The environment maps raw button 2 as south for the same GUID.
    const std::string fromEnvironment = guid + ",kit test stick,a:b2,platform:Linux,";
    setenv("SDL_GAMECONTROLLERCONFIG", fromEnvironment.c_str(), 1);
    // The file, loaded while the kit is down, maps raw button 3 as south.
    EXPECT_EQ(LoadJoypadMappingFile(WriteLayout(Scratch("gamecontrollerdb.txt"), guid, "b3").c_str()), 0);
    const int started = DxLib_Init();
    // The variable is removed before the result is checked, so a failed start still leaves it
    // unset for later tests.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    ASSERT_EQ(started, 0);
    VirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN, 12, 2, 1);
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    EXPECT_TRUE(pad.isController());
    pad.Button(2, true);
    // Raw button 2 gives bit 3, so the environment mapping is the one in force.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), PAD_INPUT_3);
    pad.Button(2, false);
    pad.Button(3, true);
    // The environment mapping names only "a", so raw button 3 gives nothing.
    EXPECT_EQ(PadBitsAfterPump(DX_INPUT_PAD1), 0) << "the file's south button is not the pad's";
}

}  // namespace
