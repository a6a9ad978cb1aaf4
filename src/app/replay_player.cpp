#include "app/replay_player.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/main_loop.h"
#include "app/replay_files.h"
#include "app/settings.h"
#include "bout/battle_state.h"
#include "bout_view/bout_pictures.h"
#include "bout_view/bout_view.h"
#include "bout_view/render.h"
#include "kit/kit.h"
#include "screens/scene_machine.h"
#include "screens/training.h"
#include "services/printable_text.h"

namespace {

constexpr int VIEWER_LINE_TOP = 458;  // the viewer's strip along the bottom edge, over the gauges' frame
constexpr int VIEWER_STRIP_ALPHA = 170;

// The viewer's keys, read from the keyboard itself: the recorded bits feed
// the game, these only steer the playback. They are the keys its line
// names, whatever keys the settings give the buttons.
constexpr int VIEWER_PAUSE = 1;         // Space
constexpr int VIEWER_FAST_FORWARD = 2;  // → held
constexpr int VIEWER_STOP = 4;          // Esc

struct Viewer {
    int keys = 0;
    int pressed = 0;
    bool paused = false;
};

void ReadViewerKeys(Viewer& viewer) {
    const int keys = (CheckHitKey(KEY_INPUT_SPACE) ? VIEWER_PAUSE : 0) |
                     (CheckHitKey(KEY_INPUT_RIGHT) ? VIEWER_FAST_FORWARD : 0) |
                     (CheckHitKey(KEY_INPUT_ESCAPE) ? VIEWER_STOP : 0);
    viewer.pressed = keys & ~viewer.keys;
    viewer.keys = keys;
    if (viewer.pressed & VIEWER_PAUSE) viewer.paused = !viewer.paused;
}

// "mm:ss" of a frame count at 60 frames a second.
void FormatTime(char* out, std::size_t size, int frames) {
    const int seconds = frames / 60;
    std::snprintf(out, size, "%d:%02d", seconds / 60, seconds % 60);
}

void DrawViewerLine(const Viewer& viewer, int played, int frames, bool training) {
    char now[16], total[16], line[160];
    FormatTime(now, sizeof now, played);
    FormatTime(total, sizeof total, frames);
    const char* state = viewer.paused ? "一時停止中" : (viewer.keys & VIEWER_FAST_FORWARD) ? "早送り" : "再生中";
    std::snprintf(line, sizeof line, "%s %s  %s / %s      Space 一時停止   → 早送り   Esc 終了",
                  training ? "トレーニング" : "リプレイ", state, now, total);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, VIEWER_STRIP_ALPHA);
    DrawBox(0, VIEWER_LINE_TOP, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetFontSize(15);
    DrawString(8, VIEWER_LINE_TOP + 3, line, ColorWhite, 0);
}

std::string ChooseFile(const std::string& path) {
    std::error_code error;
    if (path == "last" && !std::filesystem::exists(path, error)) return NewestReplay(ReplayFolder());
    return path;
}

}  // namespace

void StartReplay(const Replay& replay) { RestoreBout(replay.start); }

bool StepReplay(const Replay& replay, int index) {
    StepBout(replay.frames[static_cast<std::size_t>(index)]);
    const int played = index + 1;
    if (played % REPLAY_HASH_PERIOD == 0 &&
        ReplayStateHash() != replay.hashes[static_cast<std::size_t>(played / REPLAY_HASH_PERIOD - 1)])
        return false;
    return played < replay.header.frames || ReplayStateHash() == replay.hashes.back();
}

ReplayOutcome PlayReplayHeadless(const Replay& replay) {
    ReplayOutcome outcome;
    StartReplay(replay);
    for (int i = 0; i < replay.header.frames; ++i) {
        const bool agrees = StepReplay(replay, i);
        outcome.framesPlayed = i + 1;
        if (!agrees) {
            outcome.desyncFrame = i + 1;
            break;
        }
    }
    outcome.p1Won = gP1.won;
    outcome.p2Won = gP2.won;
    outcome.finalHash = ReplayStateHash();
    return outcome;
}

int PlayReplayFile(const std::string& path) {
    const std::string file = ChooseFile(path);
    if (file.empty()) {
        std::fprintf(stderr, "galvein: no replay to play: none is kept in %s\n", ReplayFolder().c_str());
        return REPLAY_EXIT_REFUSED;
    }
    auto replay = std::make_unique<Replay>();  // the bout record is too large for the stack
    std::string why;
    if (!ReadReplayFile(file, replay.get(), &why)) {
        std::fprintf(stderr, "galvein: cannot play %s: %s\n", file.c_str(), why.c_str());
        return REPLAY_EXIT_REFUSED;
    }
    if (!replay->header.note.empty())
        std::printf("galvein: %s: %s\n", file.c_str(), PrintableText(replay->header.note).c_str());

    if (!OpenGameWindow()) return -1;
    // The loading scene's two passes load every picture and sound.
    while (gScene == SCENE_LOADING && ProcessMessage() == 0) {
        RunFramePassUnflipped();
        ScreenFlip();
    }
    // Closed while loading: end at once, as the game does, rather than
    // wait for the bout's pictures.
    if (ProcessMessage() != 0) {
        DxLib_End();
        return REPLAY_EXIT_PLAYED;
    }

    StartReplay(*replay);
    EnterBoutView();
    PrepareBoutPictures();
    // A training session shows its displays, every one, the input history
    // rebuilt from the frames as they play.
    const bool training = replay->header.training == 1;
    const TrainingDisplay displays;
    InputHistory history[3];
    const int frames = replay->header.frames;
    int played = 0;
    int exitCode = REPLAY_EXIT_PLAYED;
    Viewer viewer;
    while (played < frames && ProcessMessage() == 0) {
        UpdateSettingKeys();
        ReadViewerKeys(viewer);
        if (viewer.pressed & VIEWER_STOP) break;
        const int steps = viewer.paused ? 0 : (viewer.keys & VIEWER_FAST_FORWARD) ? REPLAY_FAST_FORWARD : 1;
        for (int i = 0; i < steps && played < frames; ++i) {
            if (!StepReplay(*replay, played)) {
                std::fprintf(stderr,
                             "galvein: %s: desync at frame %d: the game no longer plays this bout as it was "
                             "recorded\n",
                             file.c_str(), played + 1);
                exitCode = REPLAY_EXIT_DESYNC;
                break;
            }
            PlayBoutEvents(gBoutEvents);
            AdvanceBoutView();
            if (training)
                for (int side = 1; side <= 2; ++side) NoteInputs(history[side], HeldButtons(side));
            played += 1;
        }
        if (exitCode == REPLAY_EXIT_DESYNC) break;
        // Drawing only reads the bout: while paused the same frame is drawn again.
        ClearDrawScreen(nullptr);
        DrawBattle();
        if (training) DrawTrainingOverlays(displays, history);
        DrawBoutFade();
        DrawViewerLine(viewer, played, frames, training);
        ScreenFlip();
    }
    DxLib_End();
    return exitCode;
}
