// Watching a bout as a spectator: the link to the host (net/watch_session),
// the bout played from the inputs it feeds, a second behind the players,
// and the screens a spectator passes through (waiting, the bout, the
// result, the next bout). online.cpp hands its entry points here while
// gOnline.watching is set.
#pragma once

struct OnlineOptions;

// Connects to the host named in `options.address`; false, with a notice for
// the player, when it cannot even start.
bool OpenWatch(const OnlineOptions& options);
void WatchFrameStart();
void WatchFrameEnd();
void WatchBattleScene();
bool WatchBoutOver();
// The result menu's choice: wait for the players' next bout, or leave.
void WatchResultChosen(int menuCursor);
void WatchLeave();
// The window is closing.
void CloseWatch();
// The unattended spectator has watched its bout and written its replay.
bool WatchWantsExit();
