/*
 * Runs the online play's screen as four steps that share the gNetworkMenu record: a list of items,
 * a field for an address or room code, a waiting view and a notice. Each frame RunNetworkMenu
 * draws the current step and then, once no fade is running, passes that frame's input to the
 * step's handler. The handlers never connect anything themselves. They set gOnline.request and
 * leave the online play to act on it. The Enter functions switch the step and preset the held
 * flags, so the press that led there is not read again.
 */
#include "screens/network_menu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "kit/kit.h"
#include "screens/online_state.h"
#include "screens/scene_machine.h"
#include "screens/screen_common.h"
#include "services/assets.h"
#include "services/input.h"
#include "services/sounds.h"

NetworkMenu gNetworkMenu;

namespace {

constexpr int PANEL_LEFT = 110, PANEL_TOP = 120, PANEL_RIGHT = 530, PANEL_BOTTOM = 400;
constexpr int PANEL_ALPHA = 200;
constexpr int TEXT_LEFT = 150;
constexpr int ITEM_TOP = 190, ITEM_HEIGHT = 34, ROOM_ITEM_HEIGHT = 27;
constexpr int HELP_TOP = 370;
constexpr int BACKSPACE_REPEAT_AFTER = 20;  // frames held before Backspace repeats
constexpr int BACKSPACE_REPEAT_EVERY = 3;
constexpr int NOTICE_FRAMES = 300;          // a notice goes back to the title by itself after five seconds
const unsigned int kCursorColour = GetColor(60, 90, 170);
const unsigned int kDimColour = GetColor(170, 180, 200);

// A whole room code: NETWORK_CODE_LENGTH characters of its alphabet.
bool NetworkTextIsCode(const char* text) {
    // The length is checked first, so a text one character short or long fails even when every
    // character is in the alphabet.
    if (std::strlen(text) != NETWORK_CODE_LENGTH) return false;
    for (const char* c = text; *c; ++c)
        if (std::strchr(NETWORK_CODE_ALPHABET, *c) == nullptr) return false;
    return true;
}

// A press of the menus' confirm or cancel: held now, not on the last frame.
bool ConfirmPressed() {
    // Each call updates the held flag, so it must be called at most once per frame; a second call
    // in the same frame would see the flag already set and return false.
    const bool held = MenuConfirmHeld();
    const bool pressed = held && gNetworkMenu.confirmWasHeld == 0;
    gNetworkMenu.confirmWasHeld = held ? 1 : 0;
    return pressed;
}

bool CancelPressed() {
    const bool held = MenuCancelHeld();
    const bool pressed = held && gNetworkMenu.cancelWasHeld == 0;
    gNetworkMenu.cancelWasHeld = held ? 1 : 0;
    return pressed;
}

void DelayText(char* out, int size) {
    // Both texts are cut to size by snprintf.
    if (gNetworkMenu.delay == NETWORK_AUTO_DELAY) std::snprintf(out, static_cast<std::size_t>(size), "入力遅延: 自動");
    else std::snprintf(out, static_cast<std::size_t>(size), "入力遅延: %d フレーム", gNetworkMenu.delay);
}

// The delay runs auto, 0, 1 ... 6 and round.
void StepDelay(int step) {
    // Worked example: choices is 8, and auto (-1) is index 0; a step of -1 gives (0 - 1 + 8) % 8 =
    // 7, which is delay 6, and from 6 a step of +1 gives index 0, which is auto again.
    const int choices = NETWORK_MAX_DELAY + 2;  // auto and 0..6
    int index = gNetworkMenu.delay + 1;
    index = (index + step + choices) % choices;
    gNetworkMenu.delay = index - 1;
    PlayOnce(gSndSelect);
}

bool ItemShown(int item) {
    // The two room-code items are hidden unless a relay is known; every other item is always
    // shown.
    return gNetworkMenu.roomsOffered || (item != NETWORK_ITEM_HOST_ROOM && item != NETWORK_ITEM_JOIN_ROOM);
}

// The cursor moves over the items shown.
void MoveCursor(int step) {
    int item = gNetworkMenu.cursor;
    // The loop moves at least once and skips hidden items, so with rooms not offered, +1 from HOST
    // (0) passes HOST_ROOM (1) and lands on JOIN (2); HOST is always shown, so the loop ends.
    do item = (item + step + NETWORK_ITEMS) % NETWORK_ITEMS;
    while (!ItemShown(item));
    gNetworkMenu.cursor = item;
    PlayOnce(gSndSelect);
}

void OpenField(bool code, bool watching) {
    gNetworkMenu.step = NETWORK_ADDRESS;
    gNetworkMenu.typingCode = code ? 1 : 0;
    gNetworkMenu.watching = watching ? 1 : 0;
    char discard[64];
    GetTypedText(discard, sizeof discard);  // what was typed before the field opened is not the address
    // The address and the code share one buffer: a code field keeps the old text only if it is
    // already a whole code, while an address field keeps whatever was there.
    if (code && !NetworkTextIsCode(gNetworkMenu.address)) gNetworkMenu.address[0] = '\0';
    PlayOnce(gSndDecide);
}

void MenuInput() {
    ReadMenuPad();
    // If rooms stop being offered while the cursor sits on a room item, the cursor goes back to
    // HOST.
    if (!ItemShown(gNetworkMenu.cursor)) gNetworkMenu.cursor = NETWORK_ITEM_HOST;
    if (gMenuPadPressed & PAD_INPUT_UP) MoveCursor(-1);
    if (gMenuPadPressed & PAD_INPUT_DOWN) MoveCursor(1);
    if (gNetworkMenu.cursor == NETWORK_ITEM_DELAY) {
        if (gMenuPadPressed & PAD_INPUT_LEFT) StepDelay(-1);
        if (gMenuPadPressed & PAD_INPUT_RIGHT) StepDelay(1);
    }
    const bool confirm = ConfirmPressed();
    const bool cancel = CancelPressed();
    // Cancel wins over a confirm made in the same frame.
    if (cancel || (confirm && gNetworkMenu.cursor == NETWORK_ITEM_BACK)) {
        gFadingOut = 1;  // back to the title
        PlayOnce(gSndCancel);
        return;
    }
    if (!confirm) return;
    switch (gNetworkMenu.cursor) {
        case NETWORK_ITEM_HOST:
        case NETWORK_ITEM_HOST_ROOM:
            gOnline.request = ONLINE_REQUEST_HOST;
            // Both host items ask for the same request; byRoom tells the online play which item
            // was chosen.
            gNetworkMenu.byRoom = gNetworkMenu.cursor == NETWORK_ITEM_HOST_ROOM ? 1 : 0;
            PlayOnce(gSndDecide);
            break;
        case NETWORK_ITEM_JOIN: OpenField(false, false); break;
        case NETWORK_ITEM_JOIN_ROOM: OpenField(true, false); break;
        case NETWORK_ITEM_WATCH: OpenField(false, true); break;
        // Confirming on the delay item steps it forward, just as Right does.
        case NETWORK_ITEM_DELAY: StepDelay(1); break;
        default: break;
    }
}

bool ControlHeld() { return CheckHitKey(KEY_INPUT_LCONTROL) || CheckHitKey(KEY_INPUT_RCONTROL); }

void AddressInput() {
    char typed[64];
    GetTypedText(typed, sizeof typed);
    // Ctrl+V types a 'v' as well: what it pastes replaces what was typed.
    const bool paste = ControlHeld() && CheckHitKey(KEY_INPUT_V);
    char clipboard[NETWORK_ADDRESS_LENGTH * 2] = {};
    // The clipboard is read only on the first frame of a held Ctrl+V. On later frames while it is
    // held, the text is the empty buffer, so nothing is added and the typed 'v' is dropped.
    if (paste && gNetworkMenu.pasteWasHeld == 0) GetClipboardText(clipboard, sizeof clipboard);
    // With Ctrl held but not V, the typed text is dropped as well, so a Ctrl shortcut types no
    // letter.
    const char* text = paste ? clipboard : (ControlHeld() ? "" : typed);
    if (gNetworkMenu.typingCode) AppendCodeText(gNetworkMenu.address, text);
    else AppendAddressText(gNetworkMenu.address, sizeof gNetworkMenu.address, text);
    gNetworkMenu.pasteWasHeld = paste ? 1 : 0;
    if (CheckHitKey(KEY_INPUT_BACK)) {
        const int held = ++gNetworkMenu.backspaceFrames;
        // The first frame deletes one character, then the repeat starts on frame 21 (the first
        // held count above 20 divisible by 3) and deletes again on 24, 27 and so on.
        const bool repeat = held > BACKSPACE_REPEAT_AFTER && held % BACKSPACE_REPEAT_EVERY == 0;
        const std::size_t length = std::strlen(gNetworkMenu.address);
        if ((held == 1 || repeat) && length > 0) gNetworkMenu.address[length - 1] = '\0';
    } else {
        gNetworkMenu.backspaceFrames = 0;
    }
    // Enter counts on every frame it is held, not only when pressed; the check below that no
    // request is pending stops a repeat from sending a second request.
    const bool confirm = ConfirmPressed() || CheckHitKey(KEY_INPUT_RETURN);
    if (CancelPressed()) {
        gNetworkMenu.step = NETWORK_MENU;
        PlayOnce(gSndCancel);
    } else if (confirm && gNetworkMenu.address[0] != '\0' && gOnline.request == ONLINE_REQUEST_NONE &&
               (!gNetworkMenu.typingCode || NetworkTextIsCode(gNetworkMenu.address))) {
        // This is reached only with a non-empty field, no request pending and, in a code field, a
        // whole code; a room-code join asks for JOIN like an address join.
        gOnline.request = gNetworkMenu.watching ? ONLINE_REQUEST_WATCH : ONLINE_REQUEST_JOIN;
        PlayOnce(gSndDecide);
    }
}

void WaitingInput() {
    // Called only to keep confirmWasHeld following the button, so a confirm held here is not a
    // fresh press on the next step.
    ConfirmPressed();
    if (CancelPressed()) {
        gOnline.request = ONLINE_REQUEST_LEAVE;
        PlayOnce(gSndCancel);
    }
}

void NoticeInput() {
    // The count runs up to NOTICE_FRAMES, at which point the screen leaves without a press.
    gNetworkMenu.noticeFrames += 1;
    const bool confirm = ConfirmPressed();
    const bool cancel = CancelPressed();
    if ((confirm || cancel || gNetworkMenu.noticeFrames >= NOTICE_FRAMES) && gFadingOut == 0) {
        gFadingOut = 1;  // back to the title
        PlayOnce(gSndDecide);
    }
}

void DrawPanel() {
    DrawGraph(0, 0, gImgTitle2, TRUE);
    // The panel darkens the title picture at alpha 200; blending is turned off again so the text
    // drawn after it is opaque.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, PANEL_ALPHA);
    DrawBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetFontSize(15);
    DrawString(TEXT_LEFT, PANEL_TOP + 20, "ネット対戦", ColorYellow, 0);
}

void DrawMenu() {
    char delay[64];
    DelayText(delay, sizeof delay);
    const char* items[NETWORK_ITEMS] = {"ホストになって相手を待つ", "ルームコードで部屋を開く", "ホストに参加する",
                                        "ルームコードで参加する", "観戦する", delay, "戻る"};
    // Seven items fit closer together than five.
    const int height = gNetworkMenu.roomsOffered ? ROOM_ITEM_HEIGHT : ITEM_HEIGHT;
    int row = 0;
    for (int i = 0; i < NETWORK_ITEMS; ++i) {
        if (!ItemShown(i)) continue;
        // With rooms offered, seven rows 27 apart start 20 higher, at 170, and the last is at 332;
        // otherwise five rows 34 apart run from 190 to 326. Both lists end above the help line at
        // 370.
        const int y = ITEM_TOP - (gNetworkMenu.roomsOffered ? 20 : 0) + row++ * height;
        if (i == gNetworkMenu.cursor) DrawBox(TEXT_LEFT - 12, y - 6, PANEL_RIGHT - 28, y + 22, kCursorColour, TRUE);
        DrawString(TEXT_LEFT, y, items[i], ColorWhite, 0);
    }
    DrawString(TEXT_LEFT, HELP_TOP, "↑↓ 選ぶ   ←→ 遅延   Space 決定   Esc 戻る", kDimColour, 0);
}

void DrawAddress() {
    const bool code = gNetworkMenu.typingCode != 0;
    const char* prompt = code ? "ルームコード (6 文字):"
                              : (gNetworkMenu.watching ? "観戦する対戦のホストのアドレスとポート:" : "ホストのアドレスとポート:");
    DrawString(TEXT_LEFT, ITEM_TOP, prompt, ColorWhite, 0);
    DrawBox(TEXT_LEFT - 4, ITEM_TOP + 32, PANEL_RIGHT - 36, ITEM_TOP + 62, kCursorColour, TRUE);
    // The extra bytes hold the caret and the terminator after a full address.
    char field[NETWORK_ADDRESS_LENGTH + 4];
    // The caret shows while the counter divided by 500000 is even, so it blinks by the clock and
    // not by frames.
    const bool caretShown = (GetNowHiPerformanceCount() / 500000) % 2 == 0;
    std::snprintf(field, sizeof field, "%s%s", gNetworkMenu.address, caretShown ? "_" : "");
    DrawString(TEXT_LEFT, ITEM_TOP + 38, field, ColorWhite, 0);
    char example[64];
    if (code) std::snprintf(example, sizeof example, "部屋を開いた相手から聞いたコード");
    else std::snprintf(example, sizeof example, "例: myhost.example:%d (ポートを省くと %d)", NETWORK_DEFAULT_PORT,
                       NETWORK_DEFAULT_PORT);
    DrawString(TEXT_LEFT, ITEM_TOP + 80, example, kDimColour, 0);
    // A notice from the online play, such as a refusal, shows in red under the field.
    if (gOnline.notice[0] != '\0') DrawString(TEXT_LEFT, ITEM_TOP + 120, gOnline.notice, ColorRed, 0);
    DrawString(TEXT_LEFT, HELP_TOP, "Enter 接続   Ctrl+V 貼り付け   Esc 戻る", kDimColour, 0);
}

void DrawWaiting() {
    // The status may run over two lines, split at a newline.
    const char* text = gOnline.status;
    const char* newline = std::strchr(text, '\n');
    char first[ONLINE_LINE];
    // Only the text before the newline is copied; with no newline, up to ONLINE_LINE - 1
    // characters are copied, which is the whole status.
    std::snprintf(first, sizeof first, "%.*s", newline ? static_cast<int>(newline - text) : ONLINE_LINE - 1, text);
    DrawString(TEXT_LEFT, ITEM_TOP, first, ColorWhite, 0);
    if (newline) DrawString(TEXT_LEFT, ITEM_TOP + 30, newline + 1, ColorWhite, 0);
    DrawString(TEXT_LEFT, HELP_TOP, "Esc 退出", kDimColour, 0);
}

void DrawNotice() {
    DrawString(TEXT_LEFT, ITEM_TOP, gOnline.notice, ColorWhite, 0);
    DrawString(TEXT_LEFT, HELP_TOP, "Space タイトルへ", kDimColour, 0);
}

}  // namespace

void AppendAddressText(char* address, int size, const char* typed) {
    std::size_t length = std::strlen(address);
    for (const char* c = typed; *c != '\0'; ++c) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(*c)) || std::strchr(".:-[]", *c) != nullptr;
        // Characters not allowed are skipped. Once the text holds size - 1 characters (95 for the
        // menu's buffer), the rest are dropped and the terminator keeps its byte.
        if (!allowed || length + 1 >= static_cast<std::size_t>(size)) continue;
        address[length++] = *c;
        address[length] = '\0';
    }
}

void AppendCodeText(char* code, const char* typed) {
    // strnlen stops at the code length and a terminator is written there, so an old text longer
    // than a code is cut to six characters; this is why the buffer needs seven bytes.
    std::size_t length = strnlen(code, NETWORK_CODE_LENGTH);
    code[length] = '\0';
    for (const char* c = typed; *c != '\0' && length < NETWORK_CODE_LENGTH; ++c) {
        // Lower case is raised, so 'k' is kept as 'K', while a character whose upper case is
        // outside the alphabet, such as '0', is dropped.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        // The '\0' test is there because strchr would match the alphabet's own terminator.
        if (std::strchr(NETWORK_CODE_ALPHABET, upper) == nullptr || upper == '\0') continue;
        code[length++] = upper;
        code[length] = '\0';
    }
}

void EnterNetworkMenu() {
    gNetworkMenu.step = NETWORK_MENU;
    gNetworkMenu.cursor = NETWORK_ITEM_HOST;
    gNetworkMenu.confirmWasHeld = 1;  // the press that opened the screen is not a choice in it
    gNetworkMenu.cancelWasHeld = 1;
    gNetworkMenu.noticeFrames = 0;
    // Clears any old notice, so the address field does not show a line from an earlier session.
    gOnline.notice[0] = '\0';
    gScene = SCENE_NETWORK;
}

void EnterNetworkWaiting() {
    gNetworkMenu.step = NETWORK_WAITING;
    // Only cancel is preset here, so a cancel still held when the session opens does not leave it
    // at once.
    gNetworkMenu.cancelWasHeld = 1;
    gScene = SCENE_NETWORK;
}

void EnterNetworkNotice() {
    gNetworkMenu.step = NETWORK_NOTICE;
    // Each notice starts its timeout from zero.
    gNetworkMenu.noticeFrames = 0;
    gNetworkMenu.confirmWasHeld = 1;
    gNetworkMenu.cancelWasHeld = 1;
    gScene = SCENE_NETWORK;
}

void RunNetworkMenu() {
    // Drawing runs on every frame, even during a fade; input is read only when no fade is under
    // way.
    DrawNetworkMenu();
    if (gFadeAlpha > 0 || gFadingOut != 0) return;
    switch (gNetworkMenu.step) {
        case NETWORK_MENU: MenuInput(); break;
        case NETWORK_ADDRESS: AddressInput(); break;
        case NETWORK_WAITING: WaitingInput(); break;
        case NETWORK_NOTICE: NoticeInput(); break;
        default: break;
    }
}

void DrawNetworkMenu() {
    // The panel is drawn first, and each step's content is drawn over it.
    DrawPanel();
    switch (gNetworkMenu.step) {
        case NETWORK_MENU: DrawMenu(); break;
        case NETWORK_ADDRESS: DrawAddress(); break;
        case NETWORK_WAITING: DrawWaiting(); break;
        case NETWORK_NOTICE: DrawNotice(); break;
        default: break;
    }
}
