// The network screen: the menu of online play (host, join by address, by
// room code when a relay is known, watch by address, input delay), then
// what the session is doing while it connects, waits for a rematch, or has
// a line for the player to read.
#pragma once

constexpr int NETWORK_ADDRESS_LENGTH = 96;  // an address as typed: a name or numbers, and a port
constexpr int NETWORK_DEFAULT_PORT = 7460;
constexpr int NETWORK_RELAY_DEFAULT_PORT = 7470;  // galvein-relay's own
constexpr int NETWORK_CODE_LENGTH = 6;            // a room code's characters
// The characters of a room code (the relay's wire format has the same: the
// application checks that they agree).
constexpr char NETWORK_CODE_ALPHABET[] = "34679ACDEFGHJKMNPRTUVWXY";
constexpr int NETWORK_AUTO_DELAY = -1;     // the input delay chosen from the ping
constexpr int NETWORK_MAX_DELAY = 6;

enum NetworkStep {
    NETWORK_MENU = 0,     // host, join, input delay, back
    NETWORK_ADDRESS,      // typing the host's address (to join, or to watch), or a room code
    NETWORK_WAITING,      // a session is open: hosting, connecting, or waiting for a rematch
    NETWORK_NOTICE,       // a line to read, then back to the title
};

enum NetworkItem {
    NETWORK_ITEM_HOST = 0,
    NETWORK_ITEM_HOST_ROOM,  // offered when a relay is known
    NETWORK_ITEM_JOIN,
    NETWORK_ITEM_JOIN_ROOM,  // offered when a relay is known
    NETWORK_ITEM_WATCH,
    NETWORK_ITEM_DELAY,
    NETWORK_ITEM_BACK,
    NETWORK_ITEMS,
};

struct NetworkMenu {
    int step = NETWORK_MENU;  // NetworkStep
    int cursor = 0;           // NetworkItem
    int delay = NETWORK_AUTO_DELAY;  // frames of input delay, or NETWORK_AUTO_DELAY
    char address[NETWORK_ADDRESS_LENGTH] = {};
    int watching = 0;         // the address typed is the bout to watch
    int confirmWasHeld = 0;   // the held confirm and cancel of the last frame, so a press counts once
    int cancelWasHeld = 0;
    int backspaceFrames = 0;  // frames Backspace has been held: it repeats
    int pasteWasHeld = 0;
    int noticeFrames = 0;     // frames the notice has shown
    int roomsOffered = 0;     // a relay is known: hosting and joining by room code are offered
    int byRoom = 0;           // the host asked for is by room code
    int typingCode = 0;       // the field takes a room code (upper case, the code's letters only)

    bool operator==(const NetworkMenu&) const = default;
};
extern NetworkMenu gNetworkMenu;

void EnterNetworkMenu();
// A session is open (hosting, connecting, or between bouts): the screen shows
// what it does and lets the player leave.
void EnterNetworkWaiting();
// A line for the player (gOnline.notice): read, then back to the title.
void EnterNetworkNotice();
void RunNetworkMenu();
void DrawNetworkMenu();
// Keeps what may be typed in an address: letters, digits, '.', ':', '-', '[' and ']'.
void AppendAddressText(char* address, int size, const char* typed);
// Keeps what may be typed in a room code: its alphabet's characters, upper
// cased, up to NETWORK_CODE_LENGTH of them (`code` holds 7 bytes at least).
void AppendCodeText(char* code, const char* typed);
