// Keyboard and pads as the kit's bit masks. The keyboard state is our own,
// kept from key events, so that keys pushed as events count like real ones.
// Pads go through SDL's game-controller API and may come and go while the
// game runs: pad 1 is the first one connected, pad 2 the second.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxPads = 2;
constexpr Sint16 kStickDeadZone = 13107;    // 40 % of full tilt
constexpr Sint16 kTriggerThreshold = 16384;  // half pulled counts as pressed
constexpr int kRawButtons = 10;             // buttons of an unknown pad that map to bits

constexpr int kPadBits = 14;  // PAD_INPUT_DOWN (bit 0) .. PAD_INPUT_10 (bit 13)

// The keys behind one bit of the keyboard source.
struct BitKeys {
    int count;
    SDL_Scancode keys[KEYS_PER_PAD_BIT];
};

// Keys by position (scancodes), as on the layout the game describes, by bit.
constexpr BitKeys kDefaultBitKeys[kPadBits] = {
    {2, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2}},   // PAD_INPUT_DOWN
    {2, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4}},   // PAD_INPUT_LEFT
    {2, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6}},  // PAD_INPUT_RIGHT
    {2, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8}},     // PAD_INPUT_UP
    {1, {SDL_SCANCODE_Z}},      {1, {SDL_SCANCODE_X}},  {1, {SDL_SCANCODE_C}},  // PAD_INPUT_1 .. 3
    {1, {SDL_SCANCODE_A}},      {1, {SDL_SCANCODE_S}},  {1, {SDL_SCANCODE_D}},  // PAD_INPUT_4 .. 6
    {1, {SDL_SCANCODE_Q}},      {1, {SDL_SCANCODE_W}},                          // PAD_INPUT_7, 8
    {1, {SDL_SCANCODE_ESCAPE}}, {1, {SDL_SCANCODE_SPACE}},                      // PAD_INPUT_9, 10
};

// The keys in force: the defaults until SetJoypadKeyInput replaces them.
BitKeys gBitKeys[kPadBits] = {
    kDefaultBitKeys[0], kDefaultBitKeys[1], kDefaultBitKeys[2],  kDefaultBitKeys[3],  kDefaultBitKeys[4],
    kDefaultBitKeys[5], kDefaultBitKeys[6], kDefaultBitKeys[7],  kDefaultBitKeys[8],  kDefaultBitKeys[9],
    kDefaultBitKeys[10], kDefaultBitKeys[11], kDefaultBitKeys[12], kDefaultBitKeys[13],
};

struct ButtonBit {
    SDL_GameControllerButton button;
    int bit;
};

// Face buttons by position, as on a PlayStation pad: north (triangle) is
// button 1, east (circle) 2, south (cross) 3, west (square) 4.
constexpr ButtonBit kControllerBits[] = {
    {SDL_CONTROLLER_BUTTON_Y, PAD_INPUT_1},
    {SDL_CONTROLLER_BUTTON_B, PAD_INPUT_2},
    {SDL_CONTROLLER_BUTTON_A, PAD_INPUT_3},
    {SDL_CONTROLLER_BUTTON_X, PAD_INPUT_4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_INPUT_7},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_INPUT_8},
    {SDL_CONTROLLER_BUTTON_START, PAD_INPUT_9},
    {SDL_CONTROLLER_BUTTON_BACK, PAD_INPUT_10},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_INPUT_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_INPUT_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_INPUT_RIGHT},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_INPUT_UP},
};

// One connected pad; a controller when SDL knows its layout, else a plain
// joystick read by raw button number.
struct Pad {
    SDL_JoystickID id = -1;  // -1: slot empty
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
};

bool gKeyDown[SDL_NUM_SCANCODES];
char gTyped[256];  // text typed since the game last asked (GetTypedText)
Pad gPads[kMaxPads];
bool gPadsStarted = false;
char gMappingFile[4096];  // pad layouts to add when the pads start; "" for none

int StickBits(Sint16 x, Sint16 y) {
    int bits = 0;
    if (x <= -kStickDeadZone) bits |= PAD_INPUT_LEFT;
    if (x >= kStickDeadZone) bits |= PAD_INPUT_RIGHT;
    if (y <= -kStickDeadZone) bits |= PAD_INPUT_UP;
    if (y >= kStickDeadZone) bits |= PAD_INPUT_DOWN;
    return bits;
}

int HatBits(Uint8 hat) {
    int bits = 0;
    if (hat & SDL_HAT_DOWN) bits |= PAD_INPUT_DOWN;
    if (hat & SDL_HAT_LEFT) bits |= PAD_INPUT_LEFT;
    if (hat & SDL_HAT_RIGHT) bits |= PAD_INPUT_RIGHT;
    if (hat & SDL_HAT_UP) bits |= PAD_INPUT_UP;
    return bits;
}

int ControllerBits(SDL_GameController* pad) {
    int bits = 0;
    for (const ButtonBit& b : kControllerBits) {
        if (SDL_GameControllerGetButton(pad, b.button)) bits |= b.bit;
    }
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerThreshold) bits |= PAD_INPUT_5;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerThreshold) bits |= PAD_INPUT_6;
    bits |= StickBits(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                      SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    return bits;
}

int JoystickBits(SDL_Joystick* pad) {
    int bits = 0;
    const int buttons = SDL_JoystickNumButtons(pad);
    for (int i = 0; i < buttons && i < kRawButtons; ++i) {
        if (SDL_JoystickGetButton(pad, i)) bits |= PAD_INPUT_1 << i;
    }
    if (SDL_JoystickNumHats(pad) > 0) bits |= HatBits(SDL_JoystickGetHat(pad, 0));
    if (SDL_JoystickNumAxes(pad) >= 2) bits |= StickBits(SDL_JoystickGetAxis(pad, 0), SDL_JoystickGetAxis(pad, 1));
    return bits;
}

int PadBits(const Pad& pad) {
    if (pad.id < 0) return 0;
    if (pad.controller) return ControllerBits(pad.controller);
    return JoystickBits(pad.joystick);
}

int KeyboardBits() {
    int bits = 0;
    for (int b = 0; b < kPadBits; ++b) {
        for (int k = 0; k < gBitKeys[b].count; ++k) {
            if (gKeyDown[gBitKeys[b].keys[k]]) bits |= 1 << b;
        }
    }
    return bits;
}

bool IsKeyCode(int keyCode) { return keyCode > SDL_SCANCODE_UNKNOWN && keyCode < SDL_NUM_SCANCODES; }

bool PadIsOpen(SDL_JoystickID id) {
    for (const Pad& pad : gPads) {
        if (pad.id == id) return true;
    }
    return false;
}

// Opens the device into the first empty slot, if there is one.
void OpenPad(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || PadIsOpen(id)) return;
    for (Pad& pad : gPads) {
        if (pad.id >= 0) continue;
        if (SDL_IsGameController(deviceIndex)) {
            pad.controller = SDL_GameControllerOpen(deviceIndex);
            pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
        } else {
            pad.joystick = SDL_JoystickOpen(deviceIndex);
        }
        if (pad.joystick) pad.id = id;
        return;
    }
}

void ClosePad(Pad& pad) {
    if (pad.controller) {
        SDL_GameControllerClose(pad.controller);
    } else if (pad.joystick) {
        SDL_JoystickClose(pad.joystick);
    }
    pad = Pad();
}

// Fills empty slots from devices already connected (at start, or when a pad
// is pulled out while a third one waits).
void AdoptConnectedPads() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) OpenPad(i);
}

}  // namespace

namespace kit_sdl {

void InputInit() {
    for (bool& down : gKeyDown) down = false;
    gPadsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Before any pad opens, so that each opens with its layout. SDL added
    // SDL_GAMECONTROLLERCONFIG's layouts as the user's own, which no file's
    // replace.
    if (gPadsStarted && gMappingFile[0]) SDL_GameControllerAddMappingsFromFile(gMappingFile);
    if (gPadsStarted) AdoptConnectedPads();
}

void InputResetSettings() {
    for (int b = 0; b < kPadBits; ++b) gBitKeys[b] = kDefaultBitKeys[b];
    gMappingFile[0] = '\0';
}

void InputShutdown() {
    for (Pad& pad : gPads) ClosePad(pad);
    if (gPadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gPadsStarted = false;
}

void InputHandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT: {
            // Kept until the game asks; what does not fit waits for no one.
            const std::size_t used = std::strlen(gTyped);
            std::snprintf(gTyped + used, sizeof gTyped - used, "%s", event.text.text);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode key = event.key.keysym.scancode;
            if (IsKeyCode(key)) gKeyDown[key] = event.type == SDL_KEYDOWN;
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (bool& down : gKeyDown) down = false;
            }
            break;
        case SDL_JOYDEVICEADDED:
            if (gPadsStarted) OpenPad(event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            for (Pad& pad : gPads) {
                if (pad.id == event.jdevice.which) ClosePad(pad);
            }
            if (gPadsStarted) AdoptConnectedPads();
            break;
        default:
            break;
    }
}

}  // namespace kit_sdl

int GetJoypadInputState(int inputType) {
    switch (inputType) {
        case DX_INPUT_KEY: return KeyboardBits();
        case DX_INPUT_PAD1: return PadBits(gPads[0]);
        case DX_INPUT_PAD2: return PadBits(gPads[1]);
        case DX_INPUT_KEY_PAD1: return KeyboardBits() | PadBits(gPads[0]);
        default: return 0;
    }
}

int CheckHitKey(int keyCode) { return IsKeyCode(keyCode) && gKeyDown[keyCode] ? 1 : 0; }

int GetTypedText(char* out, int size) {
    if (!out || size <= 0) return 0;
    const int length = std::snprintf(out, static_cast<std::size_t>(size), "%s", gTyped);
    gTyped[0] = '\0';
    return length < size ? length : size - 1;
}

int GetClipboardText(char* out, int size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    if (!SDL_HasClipboardText()) return 0;
    char* text = SDL_GetClipboardText();
    if (!text) return 0;
    const int length = std::snprintf(out, static_cast<std::size_t>(size), "%s", text);
    SDL_free(text);
    return length < size ? length : size - 1;
}

int SetJoypadKeyInput(int padBit, const int* keyCodes, int count) {
    if (padBit <= 0 || padBit >= (1 << kPadBits) || (padBit & (padBit - 1)) != 0) return -1;
    if (count < 0 || count > KEYS_PER_PAD_BIT || (count > 0 && !keyCodes)) return -1;
    for (int k = 0; k < count; ++k) {
        if (!IsKeyCode(keyCodes[k])) return -1;
    }
    BitKeys& bitKeys = gBitKeys[std::countr_zero(static_cast<unsigned int>(padBit))];
    bitKeys.count = count;
    for (int k = 0; k < count; ++k) bitKeys.keys[k] = static_cast<SDL_Scancode>(keyCodes[k]);
    return 0;
}

int LoadJoypadMappingFile(const char* path) {
    if (!path || !*path || std::strlen(path) >= sizeof gMappingFile) return -1;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) return -1;
    SDL_RWclose(file);
    std::strcpy(gMappingFile, path);
    if (!gPadsStarted) return 0;
    // Pads already open may have a layout now: open them again.
    SDL_GameControllerAddMappingsFromFile(gMappingFile);
    for (Pad& pad : gPads) ClosePad(pad);
    AdoptConnectedPads();
    return 0;
}
