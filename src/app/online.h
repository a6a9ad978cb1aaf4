// Online versus: a session over ENet (src/net), the lobby's messages between
// the screens and the other end, and the bout's rollback, driven from the
// frame loop. Only what the other machine cannot work out for itself goes
// over the network: each side's buttons, the choices made on the selection
// screen, the start of each bout.
#pragma once

#include <cstdint>
#include <string>

#include "screens/network_menu.h"

// How a session is opened: by the network menu or the command line.
struct OnlineOptions {
    int host = 0;                     // 1 the host (left side), 0 the guest (right side)
    std::string address;              // the guest's: the host's name or number, or a room code
    int port = NETWORK_DEFAULT_PORT;
    int inputDelay = NETWORK_AUTO_DELAY;
    int computer = 0;                 // the computer plays this side
    int fighter = -1;                 // this side's fighter chosen ahead
    int stage = -1;                   // the host's stage chosen ahead
    int unattended = 0;               // the game ends after its bouts (--computer, --exit-after-bout)
    int bouts = 1;                    // the unattended player's bouts, each after the first a rematch
    int watch = 0;                    // 1: a spectator of the bout hosted at `address`
    std::uint64_t seed = 0;           // the host's first bout's seed (--seed); 0 drawn at random
    int byRoom = 0;                   // meet through a relay: the host opens a room, the guest's address is its code
    int relayOnly = 0;                // through the relay's forwarding only (--relay-only): no direct path tried
};

// The options a command line gives, or none (host 0, address empty).
OnlineOptions OnlineOptionsFromCommandLine();
// Splits "name:port" or "[v6]:port" (the port optional, `defaultPort` when
// left out); false when the port is not one.
bool SplitAddress(const std::string& text, std::string* host, int* port, int defaultPort = NETWORK_DEFAULT_PORT);

// A session opens on the next frame (the command line's, once the game has loaded).
void RequestOnline(const OnlineOptions& options);
// Before each frame pass: what the screens asked for, the session's events,
// the lobby's messages.
void OnlineFrameStart();
// After it: this end's messages go out, and the frame clock follows the time sync.
void OnlineFrameEnd();
// The battle scene of an online bout: this end's buttons in, the plan of the
// frame run on the bout (a rollback when the other's buttons came late), the
// bout drawn.
void OnlineBattleScene();
// The host's selection is done: the bout starts on this field on both machines.
void OnlineHostStartsBout(int stageKind, int backgroundKind);
// The result menu's choice online: a rematch (once both want one), or leaving.
void OnlineResultChosen(int menuCursor);
// In an online bout the scene leaves once the end is confirmed by both
// machines' buttons, not when a guess of them says so.
bool OnlineBoutOver();
// This end's buttons outside a bout, read into the local fighter.
void ReadOnlineButtons();
// The window is closing: the other player is told.
void CloseOnline();
// The unattended game has played its bout and written its replay.
bool OnlineWantsExit();
// Sets up a bout from its BOUT_START, the same on both players and every
// spectator (each player on the side it plays in that bout), and enters the
// battle scene; or, when the start is not a bout's, says why and changes
// no scene.
struct NetBoutStart;
const char* OnlineSetUpBout(const NetBoutStart& start);
// The battle's figures drawn over it (F3), one line a row.
void DrawOnlineOverlayBox(int rows);
void DrawOnlineOverlayLine(int row, const char* text);
// The bits of this end's player in the keyboard's layout: the keyboard's,
// and pad 1's turned into the keyboard's.
std::uint32_t OnlineLocalWord();
