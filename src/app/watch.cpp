/*
 * Runs this program as a spectator of a bout played elsewhere, keeping one session in the global
 * gWatching and the shared gOnline flags. OpenWatch builds the transport and NetWatch. Each frame,
 * WatchFrameStart polls the link and Follow reacts to the session's phase and to the facts it
 * hands over. WatchBattleScene steps the bout from the frames the session plans, recording the
 * replay and reporting hashes, and WatchFrameEnd sends. Leave only queues a quit and starts a
 * countdown; Close tears everything down when that countdown reaches zero, or at once from
 * CloseWatch or an ended watch.
 */
#include "app/watch.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/online.h"
#include "app/replay.h"
#include "bout/battle_state.h"
#include "bout/bout_step.h"
#include "bout_view/bout_view.h"
#include "bout_view/render.h"
#include "kit/kit.h"
#include "net/enet_transport.h"
#include "net/watch_session.h"
#include "screens/online_state.h"
#include "screens/scene_machine.h"
#include "services/printable_text.h"

namespace {

// WatchFrameEnd counts this down after each send. CloseWatch runs the same number of poll and send
// rounds in a loop when the window closes.
constexpr int LEAVE_FLUSH_FRAMES = 15;  // frames a leaving spectator keeps sending its QUIT

// State of one spectator session. OpenWatch replaces it whole, so no counter carries over from an
// earlier session.
struct Watching {
    std::unique_ptr<NetWatch> watch;
    std::unique_ptr<NetEnetTransport> transport;
    int unattended = 0;  // ends after the first bout, once its replay is kept
    // Set by StartWatchedBout. Together with boutOver it decides whether an ended watch saves its
    // replay as cut short.
    int boutRunning = 0;
    // Set by PlayedOut. It stops RunPlan and WatchBattleScene from stepping the bout any further.
    int boutOver = 0;
    // Counts bouts played to their end. LeaveWhenDone leaves once it is above 0.
    int bouts = 0;
    int leaving = 0;     // frames left before the transport closes
    // Raised only by Close, and only when unattended. WatchWantsExit reports it.
    int exitNow = 0;
    // Keeps the watching status line and the connected flag from being set again on every frame.
    int announced = 0;   // the waiting line says the link is up
};

Watching gWatching;

std::int64_t Now() { return GetNowHiPerformanceCount(); }
// Does not check for null. Every caller first returns early when gWatching.watch is empty.
NetWatch& Watch() { return *gWatching.watch; }

void SetStatus(const char* text) { std::snprintf(gOnline.status, sizeof gOnline.status, "%s", text); }
void SetNotice(const char* text) { std::snprintf(gOnline.notice, sizeof gOnline.notice, "%s", text); }

// Closes the transport before freeing it. It then clears the session pointers, so every later
// frame call returns at its first check.
void Close() {
    if (gWatching.transport) NetEnetClose(*gWatching.transport);
    gWatching.transport.reset();
    gWatching.watch.reset();
    gOnline.active = 0;
    gOnline.watching = 0;
    gOnline.connected = 0;
    gWatching.boutRunning = 0;
    gWatching.leaving = 0;
    if (gWatching.unattended) gWatching.exitNow = 1;
}

void Leave() {
    // A second call while the countdown runs sends no second quit and does not restart the
    // countdown.
    if (!gWatching.watch || gWatching.leaving > 0) return;
    NetWatchQuit(Watch(), Now());
    gWatching.leaving = LEAVE_FLUSH_FRAMES;
}

// The watch ended under this spectator: one line for the player, then the
// title (or, unattended, the end of the game).
void WatchEnded() {
    const NetWatch& w = Watch();
    char line[ONLINE_LINE];
    switch (w.end) {
        case NET_WATCH_END_PLAYERS_LEFT: std::snprintf(line, sizeof line, "対戦者が退出しました"); break;
        case NET_WATCH_END_FULL: std::snprintf(line, sizeof line, "観戦できません: 観戦者が満員です (8 人)"); break;
        case NET_WATCH_END_BEHIND:
            std::snprintf(line, sizeof line, "観戦を打ち切られました: 対戦から 5 秒以上遅れました"); break;
        case NET_WATCH_END_REFUSED: std::snprintf(line, sizeof line, "観戦を断られました: %.100s", w.endLine); break;
        case NET_WATCH_END_DESYNC: std::snprintf(line, sizeof line, "観戦中の対戦が対戦者のものとずれました"); break;
        case NET_WATCH_END_LOST: std::snprintf(line, sizeof line, "ホストとの接続が切れました"); break;
        default: std::snprintf(line, sizeof line, "観戦が終わりました"); break;
    }
    // A bout that started but was never played out keeps its replay, marked as cut short.
    if (gWatching.boutRunning && !gWatching.boutOver) EndReplayRecording(REPLAY_CUT_SHORT, "");
    // The log gets the whole endLine. The player's refusal line keeps at most 100 characters of
    // it.
    std::fprintf(stderr, "galvein: watch: %s%s%s\n", NetWatchEndName(w.end), w.endLine[0] ? ": " : "", w.endLine);
    SetNotice(line);
    Close();
    EnterNetworkNotice();
    gFadeAlpha = 255;
    gFadingOut = 0;
}

void StartWatchedBout(const NetBoutStart& start) {
    // A non-null result describes why the bout start was refused. The spectator then leaves
    // through the flush countdown and records nothing.
    if (const char* broken = OnlineSetUpBout(start)) {
        std::fprintf(stderr, "galvein: watch: refused bout start: %s\n", PrintableText(broken, 160).c_str());
        SetNotice("観戦できません (ホストから届いた対戦の設定が正しくありません)");
        Leave();
        EnterNetworkNotice();
        return;
    }
    gWatching.boutRunning = 1;
    gWatching.boutOver = 0;
    BeginReplayRecording();
    std::printf("galvein: watch: bout started\n");
    std::fflush(stdout);
}

void Follow() {
    NetWatch& w = Watch();
    // While this spectator's own quit is still being flushed, an ended session is left for Close
    // at the end of the countdown.
    if (w.phase == NET_WATCH_PHASE_ENDED && gWatching.leaving == 0) {
        WatchEnded();
        return;
    }
    if (w.phase == NET_WATCH_PHASE_WATCHING && !gWatching.announced) {
        gWatching.announced = 1;
        gOnline.connected = 1;
        SetStatus("観戦: 対戦の開始を待っています…");
        std::printf("galvein: watch: watching\n");
        std::fflush(stdout);
    }
    NetMessage fact;
    // Drains every fact received this frame, but stops once gOnline.active is cleared.
    while (gOnline.active && NetWatchNextFact(w, fact)) {
        if (fact.kind == NET_MSG_BOUT_START) StartWatchedBout(fact.boutStart);
        // A rematch is announced only outside the battle scene.
        if (fact.kind == NET_MSG_REMATCH && gScene != SCENE_BATTLE) SetStatus("観戦: 対戦者が再戦を選びました…");
    }
}

// The bout's end as the players confirmed it: the replay is whole.
void PlayedOut(std::int32_t frame) {
    gWatching.boutOver = 1;
    gWatching.bouts += 1;
    EndReplayRecording(REPLAY_BOUT_OVER, "");
    std::printf("galvein: watch: bout over at frame %d\n", static_cast<int>(frame));
    std::fflush(stdout);
}

// Steps frames plan.first through plan.first + count - 1, and stops at the frame the bout
// finishes. For example, first 120 and count 3 step frames 120, 121 and 122, and only frame 122
// plays its sounds. A hash goes out whenever the frame is a multiple of NET_FEED_HASH_INTERVAL,
// frame 0 included.
void RunPlan(const NetWatchPlan& plan) {
    for (int i = 0; i < plan.count && !gWatching.boutOver; ++i) {
        const std::int32_t frame = plan.first + i;
        std::uint32_t words[2];
        NetWatchFrameInputs(Watch(), frame, words);
        BoutInput input;
        input.side1 = words[0];
        input.side2 = words[1];
        const BoutEvents events = StepBout(input);
        if (i == plan.count - 1) PlayBoutEvents(events);  // catching up, only the newest frame is heard
        AddReplayFrame(input, gBout);
        if (frame % NET_FEED_HASH_INTERVAL == 0) NetWatchReportHash(Watch(), frame, HashBout(gBout));
        if (BoutFinished(gBout)) PlayedOut(frame);
    }
}

void DrawOverlay() {
    if (!gOnline.overlay || !gWatching.watch) return;
    NetWatch& w = Watch();
    DrawOnlineOverlayBox(3);
    char text[96];
    // The lag shown is the frames the session holds minus those already played.
    std::snprintf(text, sizeof text, "観戦: %d フレーム遅れ", static_cast<int>(w.held - w.played));
    DrawOnlineOverlayLine(0, text);
    std::snprintf(text, sizeof text, "受信 %d B/s", NetByteMeterPerSecond(w.bytesIn, Now()));
    DrawOnlineOverlayLine(1, text);
    std::snprintf(text, sizeof text, "一致した検査 %d", w.hashesMatched);
    DrawOnlineOverlayLine(2, text);
}

// Unattended, the spectator leaves once its first bout is played out and kept.
void LeaveWhenDone() {
    if (gWatching.unattended && gWatching.bouts > 0 && gWatching.leaving == 0) Leave();
}

}  // namespace

// Both failures return before gWatching or gOnline is touched, and the temporary transport is
// freed. Global state is replaced only after the connection attempt succeeds.
bool OpenWatch(const OnlineOptions& o) {
    std::string host;
    int port = 0;
    if (!SplitAddress(o.address, &host, &port)) {
        SetNotice("アドレスのポートが正しくありません");
        return false;
    }
    auto transport = std::make_unique<NetEnetTransport>();
    char line[ONLINE_LINE];
    if (!NetEnetWatch(*transport, host.c_str(), static_cast<std::uint16_t>(port))) {
        std::snprintf(line, sizeof line, "%s に接続できません (アドレスを確かめてください)", host.c_str());
        SetNotice(line);
        return false;
    }
    gWatching = Watching();
    gWatching.transport = std::move(transport);
    gWatching.watch = std::make_unique<NetWatch>();
    gWatching.unattended = o.unattended;
    NetWatchStart(Watch(), GameVersion(), BoutLayoutFingerprint(), Now());
    gOnline = OnlineState();
    gOnline.active = 1;
    gOnline.watching = 1;
    std::snprintf(line, sizeof line, "観戦: %s:%d に接続しています…", host.c_str(), port);
    SetStatus(line);
    std::printf("galvein: watching\n");
    std::fflush(stdout);
    return true;
}

void WatchFrameStart() {
    if (!gWatching.watch) return;
    // Polls before Follow, so facts received this frame are acted on in the same frame.
    NetWatchPoll(Watch(), *gWatching.transport, Now());
    Follow();
}

void WatchFrameEnd() {
    if (!gWatching.watch) return;
    LeaveWhenDone();
    // The send comes after LeaveWhenDone and before the countdown, so a quit queued this frame
    // goes out now. A leave started before this point is sent on 15 frames, and the transport
    // closes at the end of the 15th.
    NetWatchSend(Watch(), *gWatching.transport, Now());
    if (gWatching.leaving > 0 && --gWatching.leaving == 0) Close();
}

void WatchBattleScene() {
    // The bout is stepped only while it is unfinished and no leave is pending. Drawing and the
    // view advance run regardless.
    if (gWatching.watch && !gWatching.boutOver && gWatching.leaving == 0) RunPlan(NetWatchPlanFrame(Watch()));
    DrawBattle();
    DrawOverlay();
    AdvanceBoutView();
}

bool WatchBoutOver() { return gWatching.boutOver != 0; }

// Cursor 0 with a live session waits for the next bout. Any other choice, or no session, leaves
// and flags the return to the title.
void WatchResultChosen(int menuCursor) {
    if (menuCursor == 0 && gWatching.watch) {
        SetStatus("観戦: 対戦者の次の対戦を待っています…");
        EnterNetworkWaiting();
        return;
    }
    Leave();
    gOnline.leavingToTitle = 1;
}

void WatchLeave() { Leave(); }

// Runs the flush rounds back to back instead of spreading them over frames, then closes. Leave is
// a no-op if a countdown is already running.
void CloseWatch() {
    if (!gWatching.watch) return;
    Leave();
    for (int i = 0; i < LEAVE_FLUSH_FRAMES && gWatching.transport; ++i) {
        NetWatchPoll(Watch(), *gWatching.transport, Now());
        NetWatchSend(Watch(), *gWatching.transport, Now());
    }
    Close();
}

bool WatchWantsExit() { return gWatching.exitNow != 0; }
