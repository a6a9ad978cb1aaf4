#include "app/online.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/command_line.h"
#include "app/replay.h"
#include "app/replay_files.h"
#include "app/settings.h"
#include "app/watch.h"
#include "bout/battle_state.h"
#include "bout/bout_fields.h"
#include "bout/bout_start_checks.h"
#include "bout/bout_step.h"
#include "bout/buttons.h"
#include "bout_view/bout_pictures.h"
#include "bout_view/bout_view.h"
#include "bout_view/render.h"
#include "kit/kit.h"
#include "net/enet_transport.h"
#include "net/relay_protocol.h"
#include "net/session.h"
#include "net/watch_feed.h"
#include "screens/online_state.h"
#include "screens/scene_machine.h"
#include "screens/select.h"
#include "services/assets.h"
#include "services/game_words.h"
#include "services/printable_text.h"
#include "services/sounds.h"

namespace {

constexpr bool SameText(const char* a, const char* b) { return *a == *b && (*a == '\0' || SameText(a + 1, b + 1)); }
static_assert(SameText(NETWORK_CODE_ALPHABET, NET_ROOM_ALPHABET) && NETWORK_CODE_LENGTH == NET_ROOM_CODE_LENGTH,
              "the network menu types the codes the relay makes");

constexpr int LEAVE_FLUSH_FRAMES = 15;      // frames a leaving end keeps sending its QUIT before it closes
constexpr int WAIT_FOR_PEER_FRAMES = 180;   // a leaving end waits this long at most for the other to have its inputs
constexpr int SELECTION_EVERY = 2;          // frames between two selection messages at most
constexpr int RING = NET_SAVED_STATES;      // bouts kept by frame for a rollback
constexpr int OVERLAY_LEFT = 368, OVERLAY_TOP = 8, OVERLAY_LINE = 18;

struct OnlinePlay {
    OnlineOptions options;
    OnlineOptions pending;
    int pendingSet = 0;
    std::unique_ptr<NetSession> session;
    std::unique_ptr<NetEnetTransport> transport;
    std::unique_ptr<NetFeed> feed;  // the host's spectators
    int seedUsed = 0;                // the first bout took the command line's seed
    int spectatorsJoined = 0;        // joins already logged
    int boutRunning = 0;     // an online bout is under way (or its end is being shown)
    int boutOver = 0;        // its end is confirmed by both sides' buttons
    int recorded = 0;        // confirmed frames recorded, in order
    int remoteFighter = 0;   // the other player's choice, as its messages said
    int remoteComputer = 0;
    int boutsPlayed = 0;     // bouts of this session whose end both ends confirmed
    int hostSide = 0;        // the side of the bout the host plays: the players change sides at each rematch
    int remoteRematch = 0;
    int remoteReselect = 0;  // the other player went back to the selection: this one follows from the result
    int lastStage = 0, lastBackground = 0;
    int leaving = 0;         // frames left before the transport closes, counting down; 0 while open
    int waitingForPeer = 0;  // frames this end has waited for the other to have all its inputs before leaving
    int exitAfterClose = 0;
    int exitNow = 0;
    int f3WasHeld = 0;
    int selectionTimer = 0;
    NetSelection lastSent{};
    int haveSent = 0;
    Bout matching[2];        // the confirmed bout at the last two frames whose hashes the ends compare
    int matchingFrame[2] = {-1, -1};
    int roomShown = 0;       // the room's code went to the status line and standard output
    int pathShown = 0;       // the rendezvous's path (direct or through the relay) went to the status line
};

OnlinePlay gPlay;
Bout gRing[RING];  // the bout before each of the last RING frames, by frame

std::int64_t Now() { return GetNowHiPerformanceCount(); }

NetSession& Session() { return *gPlay.session; }

Fighter& LocalFighter() { return gOnline.localSide == 0 ? gP1 : gP2; }
Fighter& RemoteFighter() { return gOnline.localSide == 0 ? gP2 : gP1; }

void SetStatus(const char* text) { std::snprintf(gOnline.status, sizeof gOnline.status, "%s", text); }
void SetNotice(const char* text) { std::snprintf(gOnline.notice, sizeof gOnline.notice, "%s", text); }

// This machine's own addresses, for the host to give the other player.
void OwnAddresses(char* out, int size) {
    out[0] = '\0';
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return;
    int used = 0;
    for (ifaddrs* a = list; a != nullptr && used < size - 1; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN];
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) continue;
        if (std::strncmp(text, "127.", 4) == 0) continue;
        used += std::snprintf(out + used, static_cast<std::size_t>(size - used), "%s%s", used ? ", " : "", text);
    }
    freeifaddrs(list);
}

std::uint64_t NewSeed() {
    std::uint64_t seed = 0;
    for (int i = 0; i < 4; ++i) seed = (seed << 16) | static_cast<std::uint64_t>(GetRand(0xFFFF));
    return seed;
}

// By room code: the host opens a room on one of the relays (any: the code
// says which), the guest joins on the relay its code names.
bool OpenRoom(NetEnetTransport& transport, const OnlineOptions& o, char* line, int size) {
    char code[NET_ROOM_CODE_LENGTH + 1] = {};
    if (!o.host && !NetNormalizeRoomCode(o.address.c_str(), code)) {
        std::snprintf(line, static_cast<std::size_t>(size), "ルームコードは 6 文字です");
        return false;
    }
    if (gSettings.relayCount == 0) {
        std::snprintf(line, static_cast<std::size_t>(size), "リレーが設定されていません (--relay か設定ファイルの [online])");
        return false;
    }
    const int index = o.host ? GetRand(gSettings.relayCount - 1) : NetRoomRelayIndex(code);
    if (index < 0 || index >= gSettings.relayCount) {
        std::snprintf(line, static_cast<std::size_t>(size), "このコードのリレー (%d 番目) が設定にありません", index + 1);
        return false;
    }
    std::string host;
    int port = 0;
    if (!SplitAddress(gSettings.relays[index], &host, &port, NETWORK_RELAY_DEFAULT_PORT)) return false;
    const bool opened = o.host ? NetEnetHostRoom(transport, host.c_str(), static_cast<std::uint16_t>(port), index,
                                                 o.relayOnly != 0)
                               : NetEnetJoinRoom(transport, host.c_str(), static_cast<std::uint16_t>(port), code,
                                                 o.relayOnly != 0);
    if (!opened) {
        std::snprintf(line, static_cast<std::size_t>(size), "リレー %.80s に届きません (アドレスを確かめてください)",
                      gSettings.relays[index]);
        return false;
    }
    if (o.host) std::snprintf(line, static_cast<std::size_t>(size), "リレーに部屋を開いています…");
    else std::snprintf(line, static_cast<std::size_t>(size), "ルーム %s に参加しています…", code);
    return true;
}

bool OpenSession(const OnlineOptions& o) {
    auto transport = std::make_unique<NetEnetTransport>();
    std::string host = o.address;
    int port = o.port;
    char line[ONLINE_LINE];
    if (o.byRoom) {
        if (!OpenRoom(*transport, o, line, sizeof line)) {
            SetNotice(line);
            return false;
        }
    } else if (!o.host && !SplitAddress(o.address, &host, &port)) {
        SetNotice("アドレスのポートが正しくありません");
        return false;
    }
    const bool opened = o.byRoom ||
                        (o.host ? NetEnetListen(*transport, "0.0.0.0", static_cast<std::uint16_t>(port))
                                : NetEnetConnect(*transport, host.c_str(), static_cast<std::uint16_t>(port)));
    if (!opened) {
        if (o.host) std::snprintf(line, sizeof line, "ポート %d で待つことができません (使われているかもしれません)", port);
        else std::snprintf(line, sizeof line, "%s に接続できません (アドレスを確かめてください)", host.c_str());
        SetNotice(line);
        return false;
    }
    gPlay.options = o;
    gPlay.transport = std::move(transport);
    gPlay.session = std::make_unique<NetSession>();
    gPlay.seedUsed = 0;
    gPlay.spectatorsJoined = 0;
    if (o.host) {
        gPlay.feed = std::make_unique<NetFeed>();
        NetFeedStart(*gPlay.feed, GameVersion(), BoutLayoutFingerprint());
        NetEnetTakeSpectators(*gPlay.transport);
    }
    const int delay = o.inputDelay == NETWORK_AUTO_DELAY ? NET_AUTO_INPUT_DELAY : o.inputDelay;
    NetSessionStart(Session(), NetMakeSessionConfig(o.host ? 0 : 1, GameVersion(), BoutLayoutFingerprint(), delay, 0),
                    Now());
    gOnline = OnlineState();
    gOnline.active = 1;
    gOnline.host = o.host;
    gOnline.localSide = o.host ? 0 : 1;  // until the bouts change sides
    gOnline.localComputer = o.computer;
    gOnline.presetFighter = o.fighter;
    gOnline.presetStage = o.stage;
    gPlay.boutRunning = gPlay.boutOver = gPlay.boutsPlayed = 0;
    gPlay.leaving = gPlay.waitingForPeer = 0;
    gPlay.haveSent = 0;
    gPlay.roomShown = gPlay.pathShown = 0;
    if (o.byRoom) {
        // The line OpenRoom wrote.
    } else if (o.host) {
        char addresses[80];  // fits the status line whole
        OwnAddresses(addresses, sizeof addresses);
        std::snprintf(line, sizeof line, "相手を待っています: ポート %d\nこのマシンのアドレス: %s", NetEnetPort(*gPlay.transport),
                      addresses[0] ? addresses : "(見つかりません)");
    } else {
        std::snprintf(line, sizeof line, "%s:%d に接続しています…", host.c_str(), port);
    }
    SetStatus(line);
    std::printf("galvein: %s\n", o.host ? "hosting" : "joining");
    std::fflush(stdout);
    return true;
}

// What each spectator still watching cost, for the log.
void ReportSpectators(const NetFeed& feed) {
    const std::int64_t now = Now();
    for (int slot = 0; slot < NET_MAX_SPECTATORS; ++slot) {
        const NetWatcher& w = feed.watchers[slot];
        const std::int64_t micros = now - w.connectedAt;
        if (w.state != NET_WATCHER_FED || micros <= 0) continue;
        std::fprintf(stderr, "galvein: online: spectator %d: %lld bytes a second over %lld s\n", slot,
                     static_cast<long long>(w.bytesOut.total * 1000000 / micros), static_cast<long long>(micros / 1000000));
    }
}

// The line for a rendezvous the relay refused, or that found no relay.
const char* RendezvousFailureLine(int failure) {
    switch (failure) {
        case NET_RELAY_REFUSED_FULL: return "リレーが満員です (しばらくしてからもう一度)";
        case NET_RELAY_REFUSED_TOO_MANY: return "このアドレスからの部屋が多すぎます (1 分待ってください)";
        case NET_RELAY_REFUSED_UNKNOWN: return "そのルームコードの部屋はありません (閉じたか、打ち間違い)";
        case NET_RELAY_REFUSED_TAKEN: return "その部屋にはもう相手がいます";
        case NET_RELAY_REFUSED_VERSION: return "リレーのバージョンがこのゲームと違います";
        case NET_RELAY_REFUSED_RATE: return "リレーが転送しきれないほど送っています";
        case NET_RV_NO_GUEST: return "参加した相手が接続してきませんでした";
        default: return "リレーから返事がありません (アドレスを確かめてください)";
    }
}

// While the ends meet through a relay: the room's code as soon as it is
// open (on the screen, and one line on standard output for scripts), then
// the path found. No address of the other end is ever shown.
void FollowRendezvous() {
    if (!gPlay.transport || !gPlay.transport->viaRelay) return;
    const NetRendezvous& rv = gPlay.transport->rendezvous;
    char line[ONLINE_LINE];
    if (rv.side == 0 && rv.code[0] != '\0' && !gPlay.roomShown) {
        gPlay.roomShown = 1;
        std::snprintf(line, sizeof line, "ルームコード: %s\n相手にこのコードを伝えてください", rv.code);
        SetStatus(line);
        std::printf("room %s\n", rv.code);
        std::fflush(stdout);
    }
    const bool pathKnown = rv.side == 1 ? rv.phase == NET_RV_CONNECT : rv.phase == NET_RV_PROBING;
    if (pathKnown && !gPlay.pathShown) {
        gPlay.pathShown = 1;
        if (rv.side == 1) {
            SetStatus(rv.relayed ? "リレー経由で接続しています…" : "相手に直接接続しています…");
            std::printf("galvein: online: %s\n", rv.relayed ? "through the relay" : "direct");
            std::fflush(stdout);
        } else {
            SetStatus("相手が参加しました: 接続しています…");
        }
    }
}

// The transport closes; the screens learn there is no session any more.
void CloseSession() {
    // The spectators hear that the players left, and play out what they hold.
    if (gPlay.feed && gPlay.transport) {
        ReportSpectators(*gPlay.feed);
        NetFeedPlayersLeft(*gPlay.feed);
        NetFeedTick(*gPlay.feed, Now());
        NetFeedSend(*gPlay.feed, *gPlay.transport, Now());
        NetTransportFlush(*gPlay.transport);
    }
    if (gPlay.transport) NetEnetClose(*gPlay.transport);
    gPlay.transport.reset();
    gPlay.session.reset();
    gPlay.feed.reset();
    gOnline.active = 0;
    gOnline.connected = 0;
    gPlay.boutRunning = 0;
    gPlay.leaving = 0;
    if (gPlay.exitAfterClose) gPlay.exitNow = 1;
}

int Winner() {
    if (gP1.won == 1 && gP2.won == 0) return 0;
    if (gP2.won == 1 && gP1.won == 0) return 1;
    return 2;
}

// The session ended under this end (the other left, the link was lost, the
// handshake refused): a bout under way is won by forfeit, and a line for the
// player goes up before the title.
void SessionEnded() {
    const NetSession& s = Session();
    char line[ONLINE_LINE];
    const bool relayFailed = gPlay.transport && gPlay.transport->viaRelay &&
                             gPlay.transport->rendezvous.phase == NET_RV_FAILED;
    if (relayFailed) {
        const int failure = gPlay.transport->rendezvous.failure;
        std::snprintf(line, sizeof line, "%s", RendezvousFailureLine(failure));
        std::fprintf(stderr, "galvein: online: relay: %s\n", NetRendezvousFailureName(failure));
        SetNotice(line);
        CloseSession();
        EnterNetworkNotice();
        gFadeAlpha = 255;
        gFadingOut = 0;
        return;
    }
    switch (s.end) {
        case NET_END_PEER_QUIT: std::snprintf(line, sizeof line, "相手が退出しました"); break;
        case NET_END_LOST:
            if (gOnline.connected) std::snprintf(line, sizeof line, "接続が切れました (5 秒のあいだ相手から届きませんでした)");
            else std::snprintf(line, sizeof line, "相手に接続できませんでした (アドレスとポートを確かめてください)");
            break;
        case NET_END_GARBAGE: std::snprintf(line, sizeof line, "相手から壊れたデータが届き続けたので切断しました"); break;
        case NET_END_REFUSED: std::snprintf(line, sizeof line, "接続を断られました: %.100s", s.endLine); break;
        default: std::snprintf(line, sizeof line, "接続が終わりました"); break;
    }
    if (gPlay.boutRunning && !gPlay.boutOver) {
        LocalFighter().won = 1;
        RemoteFighter().won = 0;
        std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), " — 不戦勝です");
        EndReplayRecording(REPLAY_CUT_SHORT, "");
    }
    std::fprintf(stderr, "galvein: online: %s%s%s\n", NetEndReasonName(s.end), s.endLine[0] ? ": " : "", s.endLine);
    SetNotice(line);
    CloseSession();
    EnterNetworkNotice();
    gFadeAlpha = 255;
    gFadingOut = 0;
}

// This end leaves: the QUIT goes out for a few frames, then the transport
// closes. A bout's end waits first until the other end holds every input
// it needs to see the same end.
void Leave() {
    if (!gOnline.active || gPlay.leaving > 0) return;
    NetSessionQuit(Session(), Now());
    gPlay.leaving = LEAVE_FLUSH_FRAMES;
}

// ---- The bout ----

// Each player's fighter on the side it plays in this bout.
void PlaceFighters(const NetBoutStart& start) {
    const int hostSide = NetHostBoutSide(start.bout);
    Fighter* players[2] = {hostSide == 0 ? &gP1 : &gP2, hostSide == 0 ? &gP2 : &gP1};
    for (int player = 0; player < 2; ++player) {
        players[player]->charId = start.fighters[player];
        players[player]->selectedControlType = players[player]->controlType =
            start.computers[player] ? CONTROL_CPU : CONTROL_KEYBOARD;
    }
}

void StartOnlineBout(const NetBoutStart& start) {
    gPlay.hostSide = NetHostBoutSide(start.bout);
    gOnline.localSide = gOnline.host ? gPlay.hostSide : 1 - gPlay.hostSide;
    if (const char* broken = OnlineSetUpBout(start)) {
        std::fprintf(stderr, "galvein: online: refused bout start: %s\n", PrintableText(broken, 160).c_str());
        SetNotice("対戦を始められませんでした (相手から届いた対戦の設定が正しくありません)");
        Leave();
        EnterNetworkNotice();
        return;
    }
    gPlay.boutRunning = 1;
    gPlay.boutOver = 0;
    gPlay.recorded = 0;
    gPlay.matchingFrame[0] = gPlay.matchingFrame[1] = -1;
    gPlay.remoteRematch = gPlay.remoteReselect = 0;
    gOnline.rematchAsked = 0;
    gPlay.lastStage = start.stageKind;
    gPlay.lastBackground = start.backgroundKind;
    if (gPlay.feed) NetFeedBoutStart(*gPlay.feed, start);
    BeginReplayRecording();
    std::printf("galvein: online: bout started\n");
    std::fflush(stdout);
}

}  // namespace

void DrawOnlineOverlayBox(int rows) {
    SetFontSize(15);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    DrawBox(OVERLAY_LEFT, OVERLAY_TOP, 632, OVERLAY_TOP + rows * OVERLAY_LINE + 8, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawOnlineOverlayLine(int row, const char* text) {
    DrawString(OVERLAY_LEFT + 6, OVERLAY_TOP + 4 + row * OVERLAY_LINE, text, ColorWhite, 0);
}

const char* OnlineSetUpBout(const NetBoutStart& start) {
    gBout = Bout();  // nothing of an earlier bout runs on: both machines start from the same bytes
    PlaceFighters(start);
    gStageKind = start.stageKind;
    gBackgroundKind = start.backgroundKind;
    gArcadeMode = 0;  // a versus bout, as the replay's header says on both machines
    gArcadeStage = 0;
    gArcadeDifficulty = 2;
    BoutStart setUp;
    setUp.seed = start.seed;
    setUp.noPause = 1;
    SetUpBout(setUp);
    // The start is built from fields the decoder checked, but what came over
    // the network is checked whole before a frame is played, as a replay's is.
    if (const char* broken = BrokenBoutStart(gBout)) return broken;
    EnterBoutView();
    PrepareBoutPictures();
    gScene = SCENE_BATTLE;
    gFadeAlpha = 255;
    gFadingOut = 0;
    gMenuCursor = 0;
    return nullptr;
}

namespace {

// The host starts a bout on the field given; the guest starts on its BOUT_START.
void HostStartsBout(int stageKind, int backgroundKind) {
    // A test fixes the first bout's seed, so a bout can be played again the same.
    const bool fixed = gPlay.options.seed != 0 && !gPlay.seedUsed;
    gPlay.seedUsed = 1;
    const NetMessage m =
        NetMakeBoutStart(0, fixed ? gPlay.options.seed : NewSeed(), stageKind, backgroundKind, LocalFighter().charId,
                         gPlay.remoteFighter,
                         gOnline.localComputer != 0, gPlay.remoteComputer != 0);
    if (NetSessionStartBout(Session(), m.boutStart, Now())) StartOnlineBout(Session().lastBoutStart);
}

// A frame both sides' buttons are known for, the bout as they left it: the
// frame is recorded, and the bout's end taken from it, never from a guess.
void ConfirmFrame(std::int32_t frame, const BoutInput& input, const Bout& after) {
    AddReplayFrame(input, after);
    gPlay.recorded += 1;
    if (gPlay.feed) {
        NetFeedConfirm(*gPlay.feed, frame, input.side1, input.side2);
        if (frame % NET_FEED_HASH_INTERVAL == 0) NetFeedHash(*gPlay.feed, frame, HashBout(after));
    }
    if (frame % NET_HASH_INTERVAL == 0) {
        gPlay.matching[0] = gPlay.matching[1];
        gPlay.matchingFrame[0] = gPlay.matchingFrame[1];
        gPlay.matching[1] = after;
        gPlay.matchingFrame[1] = frame;
    }
    if (!BoutFinished(after)) return;
    gPlay.boutOver = 1;
    gPlay.boutsPlayed += 1;
    if (&after != &gBout) gBout = after;  // the bout shows, and the result reads, its confirmed end
    NetSessionEndBout(Session(), frame, Winner());
    if (gPlay.feed) NetFeedBoutEnd(*gPlay.feed, frame, Winner());
    EndReplayRecording(REPLAY_BOUT_OVER, "");
    std::printf("galvein: online: bout over at frame %d\n", static_cast<int>(frame));
    std::fflush(stdout);
}

// Every frame whose buttons both sides now know, in order. A frame whose
// guess was right is confirmed without being simulated again: the bout as it
// left it is the one kept before the next frame (or the bout itself, after
// the newest frame).
void RecordConfirmedFrames() {
    const NetSession& s = Session();
    const std::int32_t confirmed = NetSessionConfirmedFrame(s);
    while (!gPlay.boutOver && gPlay.recorded <= confirmed) {
        const std::int32_t frame = gPlay.recorded;
        const Bout& after = frame == s.queue.frame - 1 ? gBout : gRing[(frame + 1) % RING];
        const std::uint32_t local = NetLocalInput(s.queue, frame);
        const std::uint32_t remote = s.queue.remote[frame & (NET_INPUT_RING - 1)];
        BoutInput input;
        input.side1 = gOnline.localSide == 0 ? local : remote;
        input.side2 = gOnline.localSide == 0 ? remote : local;
        ConfirmFrame(frame, input, after);
    }
}

void RunPlan(const NetFramePlan& plan) {
    if (plan.restoreFrame != NET_NO_FRAME) gBout = gRing[plan.restoreFrame % RING];
    for (int i = 0; i < plan.stepCount; ++i) {
        const NetFrameStep& step = plan.steps[i];
        gRing[step.frame % RING] = gBout;
        BoutInput input;
        input.side1 = step.inputs[gPlay.hostSide];
        input.side2 = step.inputs[1 - gPlay.hostSide];
        PlayBoutEvents(StepBout(input));
        if (step.hashWanted) NetSessionReportHash(Session(), step.frame, HashBout(gBout));
    }
    RecordConfirmedFrames();
}

// Both ends no longer play the same bout: the bout ends on both with one
// line, and a report is kept (the replay up to the frame, both hashes, and
// the bout at the last frame both agreed on).
void DesyncFound() {
    const NetDesyncReport& report = NetSessionDesync(Session());
    char line[NET_END_LINE];
    NetDesyncLine(report, line, sizeof line);
    std::fprintf(stderr, "galvein: online: %s\n", line);
    char note[200];
    std::snprintf(note, sizeof note, "desync at frame %d: this end's hash %016llx, the other end's %016llx",
                  static_cast<int>(report.frame), static_cast<unsigned long long>(report.localHash),
                  static_cast<unsigned long long>(report.remoteHash));
    EndReplayRecording(REPLAY_CUT_SHORT, note);
    const int last = gPlay.matchingFrame[0] >= 0 && gPlay.matchingFrame[0] < report.frame ? 0 : 1;
    if (gPlay.matchingFrame[last] >= 0 && gPlay.matchingFrame[last] < report.frame) {
        std::string error;
        const std::string folder = ReplayFolder();
        char name[96];
        std::snprintf(name, sizeof name, "desync-frame%d-matching-frame%d.bout", static_cast<int>(report.frame),
                      gPlay.matchingFrame[last]);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&gPlay.matching[last]);
        if (!folder.empty())
            WriteFileAtomically(folder + "/" + name, std::vector<unsigned char>(bytes, bytes + sizeof(Bout)), &error);
    }
    SetNotice("同期がずれたため対戦を終えました (記録を残しました)");
    gPlay.boutOver = 1;
    gPlay.boutRunning = 0;
    Leave();
    EnterNetworkNotice();
    gFadeAlpha = 255;
    gFadingOut = 0;
}

// The players change sides at each rematch: the countdown says which is yours.
void DrawOwnSide() {
    const bool left = gOnline.localSide == 0;
    const int x = left ? 112 : 408;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 190);
    DrawBox(x, 404, x + 120, 428, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawString(x + 10, 408, left ? "あなた: 左 (1P)" : "あなた: 右 (2P)", ColorYellow, 0);
}

void DrawLine(int row, const char* text) { DrawOnlineOverlayLine(row, text); }

void DrawOverlay() {
    if (!gOnline.active) return;
    SetFontSize(15);
    if (NetSessionInterrupted(Session())) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 190);
        DrawBox(160, 226, 480, 254, ColorBlack, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawString(196, 232, "接続が途切れています…", ColorYellow, 0);
    }
    if (gBattlePhase == PHASE_READY) DrawOwnSide();
    if (!gOnline.overlay) return;
    const NetStats stats = NetSessionStats(Session(), Now());
    const int spectators = gPlay.feed ? NetFeedSpectators(*gPlay.feed) : 0;
    DrawOnlineOverlayBox(spectators > 0 ? 5 : 4);
    char text[96];
    std::snprintf(text, sizeof text, "ping %d ms   遅延 %d フレーム", stats.pingMs, stats.inputDelay);
    DrawLine(0, text);
    std::snprintf(text, sizeof text, "巻き戻し %d (平均 %d.%d, 最長 %d)", stats.lastRollback,
                  stats.meanRollbackTenths / 10, stats.meanRollbackTenths % 10, stats.longestRollback);
    DrawLine(1, text);
    std::snprintf(text, sizeof text, "損失 受信 %d%%  送信 %d%%   待ち %d", stats.lossInPercent < 0 ? 0 : stats.lossInPercent,
                  stats.lossOutPercent < 0 ? 0 : stats.lossOutPercent, stats.stallFrames);
    DrawLine(2, text);
    std::snprintf(text, sizeof text, "受信 %d B/s  送信 %d B/s", stats.bytesInPerSecond, stats.bytesOutPerSecond);
    DrawLine(3, text);
    if (spectators == 0) return;
    std::snprintf(text, sizeof text, "観戦 %d 人", spectators);
    DrawLine(4, text);
}

// ---- The lobby ----

void ApplyRemoteSelection(const NetSelection& sel) {
    Fighter& remote = RemoteFighter();
    remote.cursorX = sel.x;
    remote.cursorY = sel.y;
    gPlay.remoteComputer = sel.computer;
    remote.controlType = remote.selectedControlType = sel.computer ? CONTROL_CPU : CONTROL_KEYBOARD;
    if (sel.decided == 1 && sel.fighter < PLAYABLE_CHARACTERS) {
        gPlay.remoteFighter = sel.fighter;
        remote.charId = sel.fighter;
        if (remote.decided == 0) {
            remote.decided = 1;
            remote.flashRecharge = 0;
            PlayOnce(gSndDecide);
        }
    } else if (sel.decided == 0 && remote.decided == 1) {
        remote.decided = 0;
        remote.flashRecharge = 1;
    }
}

void HandleMessage(const NetMessage& m) {
    switch (m.kind) {
        case NET_MSG_SELECTION: ApplyRemoteSelection(m.selection); break;
        case NET_MSG_BOUT_START: StartOnlineBout(m.boutStart); break;
        case NET_MSG_REMATCH:
            gPlay.remoteRematch = m.rematch.choice == NET_REMATCH_YES;
            gPlay.remoteReselect = m.rematch.choice == NET_REMATCH_SELECTION;
            if (gPlay.feed && gPlay.remoteRematch) NetFeedRematch(*gPlay.feed);
            break;
        default: break;
    }
}

void SendSelection() {
    if (gScene != SCENE_SELECT || ++gPlay.selectionTimer < SELECTION_EVERY) return;
    const Fighter& self = LocalFighter();
    const int x = self.cursorX < 0 ? 0 : (self.cursorX >= NET_POINTER_WIDTH ? NET_POINTER_WIDTH - 1 : self.cursorX);
    const int y = self.cursorY < 0 ? 0 : (self.cursorY >= NET_POINTER_HEIGHT ? NET_POINTER_HEIGHT - 1 : self.cursorY);
    const bool decided = self.decided == 1 && self.charId >= 0 && self.charId < PLAYABLE_CHARACTERS;
    const NetMessage m = NetMakeSelection(gOnline.host ? 0 : 1, x, y, decided ? self.charId : NET_NO_FIGHTER, decided,
                                          gOnline.localComputer != 0);
    if (gPlay.haveSent && std::memcmp(&m.selection, &gPlay.lastSent, sizeof gPlay.lastSent) == 0) return;
    if (NetSessionSendControl(Session(), m)) {
        gPlay.lastSent = m.selection;
        gPlay.haveSent = 1;
        gPlay.selectionTimer = 0;
    }
}

// Both players pick their fighters again, each on the side it plays in the
// next bout (the sides change with every bout).
void ReturnToOnlineSelection() {
    const int hostSide = NetHostBoutSide((Session().bout + 1) & 0xFF);
    gOnline.localSide = gOnline.host ? hostSide : 1 - hostSide;
    gOnline.rematchAsked = 0;
    gPlay.remoteRematch = gPlay.remoteReselect = 0;
    gPlay.haveSent = 0;
    EnterOnlineSelection();
    gFadeAlpha = 255;
    gFadingOut = 0;
}

// The other player went back to the selection: this one follows once its
// own bout has shown its end (from the result screen, or from waiting for a
// rematch the other no longer wants).
void FollowToSelection() {
    if (!gPlay.remoteReselect || gFadingOut == 1) return;
    if (gScene != SCENE_RESULT && gScene != SCENE_NETWORK) return;
    ReturnToOnlineSelection();
}

// Both players want a rematch: the host starts it on the same field (the
// "変" stage with a new background).
void StartRematchWhenAgreed() {
    if (!gOnline.rematchAsked || !gPlay.remoteRematch || !gOnline.host) return;
    if (Session().phase != NET_PHASE_LOBBY) return;
    const int background = gPlay.lastStage == STAGE_RANDOM_PANELS ? GetRand(5) : gPlay.lastBackground;
    HostStartsBout(gPlay.lastStage, background);
}

void HandleRequest() {
    const int request = gOnline.request;
    gOnline.request = ONLINE_REQUEST_NONE;
    if (gPlay.pendingSet && gScene != SCENE_LOADING) {
        gPlay.pendingSet = 0;
        gPlay.exitAfterClose = gPlay.pending.unattended;
        const bool opened = gPlay.pending.watch ? OpenWatch(gPlay.pending) : OpenSession(gPlay.pending);
        if (opened) EnterNetworkWaiting();
        else EnterNetworkNotice();
        gFadeAlpha = 255;
        gFadingOut = 0;
        return;
    }
    switch (request) {
        case ONLINE_REQUEST_HOST:
        case ONLINE_REQUEST_JOIN: {
            OnlineOptions o;
            o.host = request == ONLINE_REQUEST_HOST;
            o.address = gNetworkMenu.address;
            o.inputDelay = gNetworkMenu.delay;
            o.byRoom = o.host ? gNetworkMenu.byRoom : gSettings.relayCount > 0 && NetIsRoomCode(o.address.c_str());
            if (OpenSession(o)) EnterNetworkWaiting();
            break;
        }
        case ONLINE_REQUEST_WATCH: {
            OnlineOptions o;
            o.watch = 1;
            o.address = gNetworkMenu.address;
            if (OpenWatch(o)) EnterNetworkWaiting();
            break;
        }
        case ONLINE_REQUEST_LEAVE:
            if (gOnline.active && gOnline.watching) WatchLeave();
            else if (gOnline.active) Leave();
            SetNotice("");
            gOnline.leavingToTitle = 1;
            gFadingOut = 1;  // the scene leaves for the title
            break;
        case ONLINE_REQUEST_REMATCH:
            if (!gOnline.active) break;
            gOnline.rematchAsked = 1;
            NetSessionSendControl(Session(), NetMakeRematch(NET_REMATCH_YES));
            if (gPlay.feed) NetFeedRematch(*gPlay.feed);
            SetStatus("再戦: 相手の返事を待っています… (左右を入れ替えて戦います)");
            EnterNetworkWaiting();
            break;
        default: break;
    }
}

void FollowSession() {
    NetSession& s = Session();

    if (s.phase == NET_PHASE_ENDED && gPlay.leaving == 0) {
        SessionEnded();
        return;
    }
    if (!gOnline.connected && (s.phase == NET_PHASE_LOBBY || s.phase == NET_PHASE_BOUT)) {
        gOnline.connected = 1;
        ReturnToOnlineSelection();
    }
    NetMessage m;
    while (gOnline.active && NetSessionNextControl(s, m)) HandleMessage(m);
    if (gPlay.boutRunning && !gPlay.boutOver && NetSessionDesync(s).found) DesyncFound();
    FollowToSelection();
    StartRematchWhenAgreed();
}

// What the frame owes the spectators, and a line for each one dropped.
void SendToSpectators() {
    NetFeed& feed = *gPlay.feed;
    for (; gPlay.spectatorsJoined < feed.joined; ++gPlay.spectatorsJoined)
        std::fprintf(stderr, "galvein: online: a spectator joined\n");
    NetFeedSend(feed, *gPlay.transport, Now());
    for (int i = 0; i < feed.closedCount; ++i)
        std::fprintf(stderr, "galvein: online: spectator %d closed: %s\n", feed.closedSlots[i],
                     NetFeedDropName(feed.closedCodes[i]));
    feed.closedCount = 0;
}

// The unattended game asks for a rematch from the result screen until it has
// played its bouts; then it leaves once the other end has every input of the
// last bout (it has seen the same end) and the replay is written.
void LeaveWhenDone() {
    if (!gPlay.exitAfterClose || !gPlay.boutOver || gPlay.leaving > 0) return;
    if (gPlay.boutsPlayed < gPlay.options.bouts) {
        if (gScene == SCENE_RESULT && !gOnline.rematchAsked) gOnline.request = ONLINE_REQUEST_REMATCH;
        return;
    }
    if (Session().peerEnded || ++gPlay.waitingForPeer >= WAIT_FOR_PEER_FRAMES) Leave();
}

}  // namespace

OnlineOptions OnlineOptionsFromCommandLine() {
    OnlineOptions o;
    o.host = gCommandLine.host;
    o.address = gCommandLine.join;
    if (gCommandLine.host && gCommandLine.hostPort > 0) o.port = gCommandLine.hostPort;
    o.inputDelay = gCommandLine.inputDelay;
    o.computer = gCommandLine.computer;
    o.fighter = gCommandLine.fighter;
    o.stage = gCommandLine.stage;
    o.unattended = gCommandLine.computer || gCommandLine.exitAfterBout;
    o.relayOnly = gCommandLine.relayOnly;
    // A room when a relay is known and no port was asked for; a code is told
    // from an address by its form.
    o.byRoom = o.host ? gSettings.relayCount > 0 && gCommandLine.hostPort == 0 : NetIsRoomCode(o.address.c_str());
    o.bouts = gCommandLine.bouts;
    o.watch = gCommandLine.watch.empty() ? 0 : 1;
    if (o.watch) o.address = gCommandLine.watch;
    o.seed = gCommandLine.seed;
    return o;
}

bool SplitAddress(const std::string& text, std::string* host, int* port, int defaultPort) {
    *port = defaultPort;
    std::string name = text;
    std::string portText;
    if (!name.empty() && name[0] == '[') {
        const std::size_t close = name.find(']');
        if (close == std::string::npos) return false;
        if (close + 1 < name.size()) {
            if (name[close + 1] != ':') return false;
            portText = name.substr(close + 2);
        }
        name = name.substr(1, close - 1);
    } else if (name.find(':') != std::string::npos && name.find(':') == name.rfind(':')) {
        portText = name.substr(name.find(':') + 1);
        name = name.substr(0, name.find(':'));
    }
    if (!portText.empty()) {
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) return false;
        *port = std::stoi(portText);
        if (*port < 1 || *port > 65535) return false;
    }
    *host = name;
    return !name.empty();
}

void RequestOnline(const OnlineOptions& options) {
    gPlay.pending = options;
    gPlay.pendingSet = 1;
}

void OnlineFrameStart() {
    gNetworkMenu.roomsOffered = gSettings.relayCount > 0 ? 1 : 0;
    HandleRequest();
    if (!gOnline.active) return;
    const bool f3 = CheckHitKey(KEY_INPUT_F3) != 0;
    if (f3 && !gPlay.f3WasHeld) gOnline.overlay = !gOnline.overlay;
    gPlay.f3WasHeld = f3;
    if (gOnline.watching) {
        WatchFrameStart();
        return;
    }
    NetPoll(Session(), *gPlay.transport, Now());
    if (gPlay.feed) NetFeedPoll(*gPlay.feed, *gPlay.transport, Now());
    FollowRendezvous();
    FollowSession();
}

void OnlineFrameEnd() {
    if (!gOnline.active) return;
    if (gOnline.watching) {
        WatchFrameEnd();
        return;
    }
    if (gOnline.connected && gPlay.leaving == 0) SendSelection();
    LeaveWhenDone();
    if (gPlay.feed) SendToSpectators();
    NetSend(Session(), *gPlay.transport, Now());
    DelayNextFrame(NetSessionExtraWait(Session()));
    if (gPlay.leaving > 0 && --gPlay.leaving == 0) CloseSession();
}

void OnlineBattleScene() {
    if (gOnline.watching) {
        WatchBattleScene();
        return;
    }
    if (!gPlay.boutOver && gPlay.leaving == 0) {
        NetSessionAddLocalInput(Session(), gOnline.localComputer ? 0u : OnlineLocalWord());
        RunPlan(NetSessionPlanFrame(Session(), Now()));
    }
    DrawBattle();
    DrawOverlay();
    AdvanceBoutView();
}

bool OnlineBoutOver() { return gOnline.watching ? WatchBoutOver() : gPlay.boutOver != 0; }

void ReadOnlineButtons() {
    if (gOnline.watching) {
        ApplyButtons(gP1, static_cast<int>(OnlineLocalWord()));
        ApplyButtons(gP2, 0);
        return;
    }
    ApplyButtons(LocalFighter(), static_cast<int>(OnlineLocalWord()));
    ApplyButtons(RemoteFighter(), 0);
}

void CloseOnline() {
    if (!gOnline.active) return;
    if (gOnline.watching) {
        CloseWatch();
        return;
    }
    Leave();
    // A few frames' worth of sending, so the other end hears of it at once.
    for (int i = 0; i < LEAVE_FLUSH_FRAMES && gPlay.transport; ++i) {
        NetPoll(Session(), *gPlay.transport, Now());
        NetSend(Session(), *gPlay.transport, Now());
    }
    CloseSession();
}

bool OnlineWantsExit() { return gPlay.exitNow != 0 || WatchWantsExit(); }

std::uint32_t OnlineLocalWord() {
    std::uint32_t word = static_cast<std::uint32_t>(GetJoypadInputState(DX_INPUT_KEY));
    const int pad = GetJoypadInputState(DX_INPUT_PAD1);
    for (int button = 0; button < BUTTON_COUNT; ++button)
        if (pad & LayoutBit(button, CONTROL_PAD)) word |= static_cast<std::uint32_t>(KeyboardLayoutBit(button));
    return word;
}

void OnlineHostStartsBout(int stageKind, int backgroundKind) { HostStartsBout(stageKind, backgroundKind); }

void OnlineResultChosen(int menuCursor) {
    if (gOnline.active && gOnline.watching) {
        WatchResultChosen(menuCursor);
        return;
    }
    if (menuCursor == 1 && gOnline.active) {
        NetSessionSendControl(Session(), NetMakeRematch(NET_REMATCH_SELECTION));
        ReturnToOnlineSelection();
    } else if (menuCursor == 0 && gOnline.active) {
        gOnline.request = ONLINE_REQUEST_REMATCH;
        EnterNetworkWaiting();
        SetStatus("再戦: 相手の返事を待っています… (左右を入れ替えて戦います)");
    } else {
        Leave();
        gOnline.leavingToTitle = 1;
    }
}
