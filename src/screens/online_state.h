// What the screens know of an online session. The application's online play
// (app/online.cpp) owns the session and writes this record; the screens read
// it, draw it, and ask for what they want through `request`.
#pragma once

constexpr int ONLINE_LINE = 160;  // bytes of one line of text to show

// What a screen asks the online play to do, on its next frame.
enum OnlineRequest {
    ONLINE_REQUEST_NONE = 0,
    ONLINE_REQUEST_HOST,     // open a session as the host
    ONLINE_REQUEST_JOIN,     // connect to the address typed in the network menu
    ONLINE_REQUEST_LEAVE,    // leave the session (the other player is told) and go back to the title
    ONLINE_REQUEST_REMATCH,  // this player wants a rematch: one starts when the other does too
};

struct OnlineState {
    int active = 0;          // 1 while a session is open: the screens read the local side only
    int connected = 0;       // 1 once the handshake is done: the selection may begin
    int host = 0;            // 1 this machine hosts the session: it picks the stage and starts each bout
    int localSide = 0;       // the side this player plays: the host's is the left in the first bout, and
                             // the players change sides at each rematch
    int localComputer = 0;   // the computer plays this side (--computer): its choices are made ahead
    int presetFighter = -1;  // this side's fighter chosen ahead (--fighter), -1 none
    int presetStage = -1;    // the host's stage chosen ahead (--stage), -1 none
    int request = ONLINE_REQUEST_NONE;
    int rematchAsked = 0;    // this player asked for a rematch and waits for the other
    int leavingToTitle = 0;  // the scene fading out goes to the title: the player left the session
    int overlay = 0;         // the figures of the link are shown (F3)
    char status[ONLINE_LINE] = {};  // what the session is doing, for the network screen
    char notice[ONLINE_LINE] = {};  // a line for the player to read: the other left, a refusal, a desync
};
extern OnlineState gOnline;

// The side (0 or 1) the other player plays.
inline int RemoteSide() { return 1 - gOnline.localSide; }
