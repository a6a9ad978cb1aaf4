// Replays: bouts recorded through the real frame pass, from the transition
// into the battle to the pass that leaves it, play back frame for frame to
// the same state; damaged and foreign files are refused with one line; a
// playback that parts from its recording names the frame; the game keeps
// the last fifty in its data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bout/battle_state.h"
#include "kit/fake/fake_kit.h"
#include "kit/kit.h"
#include "screens/select.h"
#include "app/main_loop.h"
#include "app/replay.h"
#include "app/replay_files.h"
#include "app/replay_player.h"
#include "app/settings.h"
#include "screens/scene_machine.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// A side's buttons in its layout.
struct Layout {
    int up, down, left, right, a, b, c, d, select;
};
constexpr Layout KEYBOARD = {PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_3,
                             PAD_INPUT_2,  PAD_INPUT_1,    PAD_INPUT_5,    PAD_INPUT_9};
constexpr Layout PAD = {PAD_INPUT_UP, PAD_INPUT_DOWN, PAD_INPUT_LEFT, PAD_INPUT_RIGHT, PAD_INPUT_4,
                        PAD_INPUT_3,  PAD_INPUT_2,    PAD_INPUT_1,    PAD_INPUT_10};

// Buttons held for runs of random length, the shot long enough to charge.
struct Hand {
    Layout layout;
    int left[9] = {};
};

int NextBits(Hand& hand, std::mt19937& random) {
    const int bits[] = {hand.layout.up, hand.layout.down, hand.layout.left, hand.layout.right, hand.layout.a,
                        hand.layout.b,  hand.layout.c,    hand.layout.d,    hand.layout.select};
    const int chance[] = {30, 30, 30, 30, 40, 15, 15, 10, 3};  // per mille per frame
    const int longest[] = {8, 8, 8, 8, 120, 30, 30, 10, 5};
    int out = 0;
    for (int i = 0; i < 9; ++i) {
        if (hand.left[i] == 0 && static_cast<int>(random() % 1000) < chance[i])
            hand.left[i] = 1 + static_cast<int>(random() % longest[i]);
        if (hand.left[i] > 0) {
            out |= bits[i];
            --hand.left[i];
        }
    }
    return out;
}

struct RecordCase {
    const char* name;
    int p1Char, p2Char;
    int p1Control, p2Control;
    int difficulty;  // 1..3: an arcade bout; 0: versus
    int stageKind;
    int hp;          // both sides' hit points once the bout has begun, so that it ends soon
    unsigned seed;
    bool leaveByMenu;  // the keyboard pauses and leaves for the selection screen
    int ending;        // ReplayEnding expected
};

// The source a side's device bits come from in the fake kit.
int SourceOf(int control) { return control == CONTROL_KEYBOARD ? DX_INPUT_KEY : DX_INPUT_PAD1; }

// The frames of the scripted walk through the pause menu: open, down to
// "to the selection screen", confirm.
int MenuKeys(int frame) {
    if (frame == 300) return PAD_INPUT_10;
    if (frame == 320) return PAD_INPUT_DOWN;
    if (frame == 330) return PAD_INPUT_3;
    return 0;
}

// The pass before the transition into the bout, as the selection screen or
// the arcade versus screen leaves it.
void ArriveAtTheBout(const RecordCase& c) {
    ResetGame();
    FakeSetRecording(false);
    gP1.charId = c.p1Char;
    gP2.charId = c.p2Char;
    gP1.selectedControlType = gP1.controlType = c.p1Control;
    gP2.selectedControlType = gP2.controlType = c.p2Control;
    if (c.difficulty > 0) {
        gArcadeMode = 1;
        gArcadeDifficulty = c.difficulty;
        gArcadeStage = c.p2Char == CHAR_BOSS ? ARCADE_BOSS_STAGE : 2;
        gScene = SCENE_ARCADE_VS;
    } else {
        gArcadeMode = 0;
        gStageCursor = c.stageKind;
        gScene = SCENE_SELECT;
        gSelectStep = SELECT_DONE;
    }
    gFadeAlpha = 240;
    gFadingOut = 1;
    SRand(static_cast<int>(c.seed));
}

// Plays the case through RunFramePass with the recorder on and gives the
// bout's hash after every recorded frame.
std::vector<std::uint64_t> RecordCaseBout(const RecordCase& c) {
    ArriveAtTheBout(c);
    gReplayRecorder.on = 1;
    RunFramePass();  // the transition: the recording begins
    EXPECT_EQ(gScene, SCENE_BATTLE);
    EXPECT_EQ(gReplayRecorder.recording, 1);
    // Short bouts: the recording starts again from the lowered hit points.
    gP1.hp = gP1.hpShown = std::min(gP1.hp, c.hp);
    gP2.hp = gP2.hpShown = std::min(gP2.hp, c.hp);
    BeginReplayRecording();

    std::mt19937 random(c.seed);
    Hand hands[] = {{KEYBOARD}, {PAD}};
    std::vector<std::uint64_t> hashes;
    for (int frame = 0; gReplayRecorder.recording == 1 && frame < 20000; ++frame) {
        FakeSetInput(DX_INPUT_KEY, 0);
        FakeSetInput(DX_INPUT_PAD1, 0);
        for (int side = 0; side < 2; ++side) {
            const int control = side == 0 ? c.p1Control : c.p2Control;
            if (control != CONTROL_CPU) FakeSetInput(SourceOf(control), NextBits(hands[side], random));
        }
        if (c.leaveByMenu) FakeSetInput(DX_INPUT_KEY, MenuKeys(frame));
        RunFramePass();
        // The last step's hash as the recorder took it: the transition out
        // of the bout then writes the sides' choices for the next one.
        hashes.push_back(gReplayRecorder.recording == 1 ? ReplayStateHash() : gReplayRecorder.replay.hashes.back());
    }
    EndReplayRecording(REPLAY_CUT_SHORT, "");
    return hashes;
}

const RecordCase CASES[] = {
    {"keyboard against pad on random panels", CHAR_BAKUZAN, CHAR_OUHAN, CONTROL_KEYBOARD, CONTROL_PAD, 0,
     STAGE_RANDOM_PANELS, 150, 11, false, REPLAY_BOUT_OVER},
    {"keyboard against the computer, copying moves", CHAR_ASSHUKU, CHAR_TAIHOU, CONTROL_KEYBOARD, CONTROL_CPU, 1,
     0, 200, 23, false, REPLAY_BOUT_OVER},
    {"pad against the boss", CHAR_CHIKUFUU, CHAR_BOSS, CONTROL_PAD, CONTROL_CPU, 3, 0, 150, 5, false,
     REPLAY_BOUT_OVER},
    {"two computers, left from the pause menu", CHAR_NINJA, CHAR_HOUJU, CONTROL_CPU, CONTROL_CPU, 0, PANEL_WATER,
     1000, 41, true, REPLAY_LEFT},
};

std::unique_ptr<Replay> Decoded(const std::vector<unsigned char>& bytes) {
    auto replay = std::make_unique<Replay>();
    std::string why;
    EXPECT_TRUE(DecodeReplay(bytes, replay.get(), &why)) << why;
    return replay;
}

// A short recorded bout's file, for the refusals.
const std::vector<unsigned char>& SmallReplayFile() {
    static const std::vector<unsigned char> bytes = [] {
        RecordCase c = CASES[0];
        c.hp = 20;
        RecordCaseBout(c);
        return EncodeReplay(gReplayRecorder.replay);
    }();
    return bytes;
}

void PutU32At(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Writes a fresh CRC-32 over the file, so that only the change made is wrong.
void Reseal(std::vector<unsigned char>& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i + 4 < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    PutU32At(bytes, bytes.size() - 4, ~crc);
}

std::string Refusal(const std::vector<unsigned char>& bytes) {
    auto replay = std::make_unique<Replay>();
    std::string why;
    if (DecodeReplay(bytes, replay.get(), &why)) return "";
    return why.empty() ? "(no reason)" : why;
}

// A scratch data folder for the game's replays; XDG_DATA_HOME points there
// while the test runs.
struct DataHome {
    fs::path root;
    std::string oldValue;
    bool hadValue;
    DataHome() {
        root = fs::temp_directory_path() / ("galvein-replay-test-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const char* old = std::getenv("XDG_DATA_HOME");
        hadValue = old != nullptr;
        oldValue = old ? old : "";
        setenv("XDG_DATA_HOME", root.c_str(), 1);
    }
    ~DataHome() {
        if (hadValue) setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }
    fs::path Replays() const { return root / "galvein" / "replays"; }
};

}  // namespace

TEST(Replay, ARecordedBoutPlaysBackToTheSameStateOnEveryFrame) {
    for (const RecordCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint64_t> recorded = RecordCaseBout(c);
        ASSERT_EQ(gReplayRecorder.finished, 1);
        const ReplayHeader& header = gReplayRecorder.replay.header;
        EXPECT_EQ(header.ending, c.ending);
        EXPECT_EQ(header.frames, static_cast<int>(recorded.size()));
        EXPECT_EQ(header.p1Char, c.p1Char);
        EXPECT_EQ(header.p2Char, c.p2Char);
        const int endScene = gScene;
        const int p1Won = gP1.won, p2Won = gP2.won;
        EXPECT_EQ(header.p1Won, p1Won);
        EXPECT_EQ(header.p2Won, p2Won);
        const std::unique_ptr<Replay> replay = Decoded(EncodeReplay(gReplayRecorder.replay));

        // Another bout first, so that nothing of the recorded one is left in the game.
        ResetGame();
        FakeSetRecording(false);
        gBattleFrame = 777;
        gP1.drawnTiming[ACTION_SPECIAL1] = gActionTiming[CHAR_FUSOU][ACTION_SPECIAL1];
        SRand(99);
        FakeSetInput(DX_INPUT_KEY, PAD_INPUT_3);  // the devices are not read

        StartReplay(*replay);
        for (int i = 0; i < replay->header.frames; ++i) {
            ASSERT_TRUE(StepReplay(*replay, i)) << "frame " << i + 1;
            ASSERT_EQ(ReplayStateHash(), recorded[static_cast<std::size_t>(i)]) << "frame " << i + 1;
        }
        // A bout that was left ends with its fade-out complete.
        EXPECT_EQ(BoutFinished(), endScene != SCENE_BATTLE);
        EXPECT_EQ(gP1.won, p1Won);
        EXPECT_EQ(gP2.won, p2Won);

        const ReplayOutcome outcome = PlayReplayHeadless(*replay);
        EXPECT_EQ(outcome.desyncFrame, 0);
        EXPECT_EQ(outcome.framesPlayed, replay->header.frames);
        EXPECT_EQ(outcome.finalHash, recorded.back());
    }
}

TEST(Replay, RecordsOnlyWhileOnAndFromTheBoutsFirstFrame) {
    // Off (tests, and the player itself): nothing is recorded.
    ArriveAtTheBout(CASES[0]);
    RunFrames(30);
    EXPECT_EQ(gReplayRecorder.recording, 0);
    EXPECT_TRUE(gReplayRecorder.replay.frames.empty());

    // On: the transition's pass takes the start; its own frame is not recorded.
    ArriveAtTheBout(CASES[0]);
    gReplayRecorder.on = 1;
    RunFramePass();
    const Bout start = SaveBout();
    EXPECT_TRUE(gReplayRecorder.replay.start == start);
    EXPECT_EQ(gReplayRecorder.replay.header.seed, start.randState);
    EXPECT_EQ(gReplayRecorder.replay.start.fade, 255);
    RunFrames(REPLAY_HASH_PERIOD * 2 + 5);
    EXPECT_EQ(gReplayRecorder.replay.frames.size(), static_cast<std::size_t>(REPLAY_HASH_PERIOD * 2 + 5));
    EXPECT_EQ(gReplayRecorder.replay.hashes.size(), 2u);
    // A reset forgets the recording and turns the recorder off.
    ResetGame();
    EXPECT_EQ(gReplayRecorder.on, 0);
    EXPECT_EQ(gReplayRecorder.recording, 0);
}

TEST(Replay, APlaybackThatPartsFromItsRecordingNamesTheFrame) {
    const std::unique_ptr<Replay> good = Decoded(SmallReplayFile());
    ASSERT_GT(good->header.frames, 7 * REPLAY_HASH_PERIOD);
    struct Case {
        const char* name;
        int changedFrame;  // 0-based
        bool changeHash;   // else the frame's buttons
        int expectedDesync;
    };
    const Case cases[] = {
        {"a hash", 2 * REPLAY_HASH_PERIOD - 1, true, 2 * REPLAY_HASH_PERIOD},
        {"the buttons of a second of the fight", 5 * REPLAY_HASH_PERIOD, false, 6 * REPLAY_HASH_PERIOD},
        {"the last hash", -1, true, good->header.frames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = std::make_unique<Replay>(*good);
        if (c.changeHash) {
            std::uint64_t& hash = c.changedFrame < 0 ? changed->hashes.back()
                                                     : changed->hashes[(c.changedFrame + 1) / REPLAY_HASH_PERIOD - 1];
            hash ^= 1;
        } else {
            // Other buttons up to the check: the bits the side read last differ there.
            for (int i = c.changedFrame; i < c.changedFrame + REPLAY_HASH_PERIOD; ++i)
                changed->frames[static_cast<std::size_t>(i)].side1 ^= PAD_INPUT_3 | PAD_INPUT_UP;
        }
        ResetGame();
        const ReplayOutcome outcome = PlayReplayHeadless(*changed);
        EXPECT_EQ(outcome.desyncFrame, c.expectedDesync);
        EXPECT_EQ(outcome.framesPlayed, c.expectedDesync);
    }
}

TEST(Replay, DamagedForeignAndOtherVersionFilesAreRefusedWithOneLine) {
    const std::vector<unsigned char>& good = SmallReplayFile();
    ASSERT_EQ(Refusal(good), "");
    const std::size_t versionAt = 8;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "empty"});
    cases.push_back({"not a replay", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, "not a replay"});
    cases.push_back({"the magic alone", {good.begin(), good.begin() + 8}, "damaged"});
    for (std::size_t keep : {good.size() / 2, good.size() - 1, std::size_t{20}}) {
        cases.push_back({"truncated", {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep)}, "damaged"});
    }
    for (std::size_t at : {versionAt, versionAt + 6, good.size() / 2, good.size() - 2}) {
        std::vector<unsigned char> bytes = good;
        bytes[at] ^= 0x40;
        cases.push_back({"one byte changed", bytes, "damaged"});
    }
    {
        std::vector<unsigned char> bytes = good;
        PutU32At(bytes, versionAt, REPLAY_FORMAT_VERSION + 1);
        Reseal(bytes);
        cases.push_back({"a newer format", bytes, "another version"});
        PutU32At(bytes, versionAt, 0);
        Reseal(bytes);
        cases.push_back({"an older format", bytes, "another version"});
    }
    {
        // The game's version string is the first field after the format version.
        std::vector<unsigned char> bytes = good;
        bytes[versionAt + 4 + 2] ^= 0x01;
        Reseal(bytes);
        cases.push_back({"another build", bytes, "another build"});
    }
    {
        // Sealed, but the header and the start state disagree.
        auto replay = std::make_unique<Replay>();
        std::string why;
        ASSERT_TRUE(DecodeReplay(good, replay.get(), &why));
        replay->header.p1Char = (replay->header.p1Char + 1) % PLAYABLE_CHARACTERS;
        cases.push_back({"contents that disagree", EncodeReplay(*replay), "do not add up"});
        replay->header.p1Char = 99;
        cases.push_back({"a character out of range", EncodeReplay(*replay), "do not add up"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = Refusal(c.bytes);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    }
}

TEST(Replay, EveryCutAndEveryFlippedByteIsRefused) {
    const std::vector<unsigned char>& good = SmallReplayFile();
    for (std::size_t keep = 0; keep < good.size(); ++keep) {
        const std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
        ASSERT_NE(Refusal(cut), "") << "cut to " << keep << " bytes";
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::vector<unsigned char> bytes = good;
        bytes[at] ^= static_cast<unsigned char>(1u << (at % 8));
        ASSERT_NE(Refusal(bytes), "") << "byte " << at << " changed";
    }
}

TEST(Replay, ThePlayerRefusesBeforeOpeningAWindowAndStopsWithCodeTwoOnADesync) {
    DataHome home;
    const fs::path good = home.root / "good.replay";
    const fs::path bad = home.root / "bad.replay";
    const fs::path parted = home.root / "parted.replay";
    std::vector<unsigned char> bytes = SmallReplayFile();
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(good.string(), bytes, &error)) << error;
    bytes[bytes.size() / 2] ^= 1;
    ASSERT_TRUE(WriteFileAtomically(bad.string(), bytes, &error)) << error;
    auto changed = Decoded(SmallReplayFile());
    changed->hashes.front() ^= 1;
    ASSERT_TRUE(WriteFileAtomically(parted.string(), EncodeReplay(*changed), &error)) << error;

    struct Case {
        fs::path file;
        int exitCode;
        bool windowOpened;
        const char* says;
    };
    const Case cases[] = {
        {good, REPLAY_EXIT_PLAYED, true, ""},
        {bad, REPLAY_EXIT_REFUSED, false, "damaged"},
        {home.root / "missing.replay", REPLAY_EXIT_REFUSED, false, "cannot read"},
        {home.root, REPLAY_EXIT_REFUSED, false, "folder"},
        {"last", REPLAY_EXIT_REFUSED, false, "no replay to play"},
        {parted, REPLAY_EXIT_DESYNC, true, "desync at frame 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        ResetGame();
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlayReplayFile(c.file.string()), c.exitCode);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FakeFrameCount() > 0, c.windowOpened);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// The viewer steers by the keyboard's own keys, the ones its line names
// (Space, the right arrow, Esc), not by the buttons' bits, which a settings
// file may give to other keys.
TEST(Replay, TheViewerStepsByItsOwnKeysWhateverKeysTheButtonsHave) {
    DataHome home;
    const fs::path file = home.root / "good.replay";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file.string(), SmallReplayFile(), &error)) << error;
    const int frames = Decoded(SmallReplayFile())->header.frames;
    struct Case {
        const char* name;
        int key;    // held on the keyboard
        int bits;   // the keyboard's button bits held
        int shown;  // frames the viewer showed
    };
    const Case cases[] = {
        {"Esc stops at once", KEY_INPUT_ESCAPE, 0, 0},
        {"nothing held: every frame", 0, 0, frames},
        {"the right arrow held: four frames a shown frame", KEY_INPUT_RIGHT, 0, (frames + 3) / 4},
        {"the bits of the right and back buttons: as nothing held", 0, PAD_INPUT_RIGHT | PAD_INPUT_9, frames},
    };
    int loading = 0;  // frames the loading scene shows, from the first case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        if (c.key) FakeSetKeyDown(c.key, true);
        FakeSetInput(DX_INPUT_KEY, c.bits);
        EXPECT_EQ(PlayReplayFile(file.string()), REPLAY_EXIT_PLAYED);
        if (c.key == KEY_INPUT_ESCAPE) loading = FakeFrameCount();
        EXPECT_EQ(FakeFrameCount() - loading, c.shown);
    }
}

// galvein --replay with --scale, --mute and the like: the viewer's window and
// sound are those the settings in force ask for, as the game's are.
TEST(Replay, TheViewerOpensTheWindowAndSoundTheSettingsAskFor) {
    DataHome home;
    const fs::path file = home.root / "good.replay";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file.string(), SmallReplayFile(), &error)) << error;
    ResetGame();
    gSettings = DefaultSettings();
    gSettings.windowScale = 3;
    gSettings.fullscreen = 1;
    gSettings.musicVolume = 0;
    gSettings.effectVolume = 50;
    FakeSetKeyDown(KEY_INPUT_ESCAPE, true);
    EXPECT_EQ(PlayReplayFile(file.string()), REPLAY_EXIT_PLAYED);
    const FakeSettings& kit = FakeKitSettings();
    EXPECT_EQ(kit.windowScale, 3);
    EXPECT_EQ(kit.windowed, FALSE);
    EXPECT_EQ(kit.musicVolume, 0);
    EXPECT_EQ(kit.effectVolume, 127);
    gSettings = DefaultSettings();
}

TEST(Replay, TheGameKeepsTheLastFiftyDatedReplaysInItsDataFolder) {
    DataHome home;
    RecordCase c = CASES[0];
    c.hp = 20;
    RecordCaseBout(c);
    // Older replays of the game, and a file the player named, which stays.
    fs::create_directories(home.Replays());
    for (int i = 0; i < KEPT_REPLAYS + 3; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2001-01-01_00-00-%02d_ouhan-vs-ninja.replay", i);
        std::ofstream(home.Replays() / name) << "old";
    }
    std::ofstream(home.Replays() / "best-bout.replay") << "mine";

    KeepFinishedReplay();
    EXPECT_EQ(gReplayRecorder.finished, 0);
    int dated = 0;
    for (const auto& entry : fs::directory_iterator(home.Replays())) dated += IsDatedReplayName(entry.path().filename());
    EXPECT_EQ(dated, KEPT_REPLAYS);
    EXPECT_TRUE(fs::exists(home.Replays() / "best-bout.replay"));
    EXPECT_FALSE(fs::exists(home.Replays() / "2001-01-01_00-00-00_ouhan-vs-ninja.replay")) << "the oldest went";
    const std::string newest = NewestReplay(home.Replays().string());
    EXPECT_NE(newest.find("_bakuzan-vs-ouhan.replay"), std::string::npos) << newest;
    auto replay = std::make_unique<Replay>();
    std::string why;
    EXPECT_TRUE(ReadReplayFile(newest, replay.get(), &why)) << why;
    for (const auto& entry : fs::directory_iterator(home.Replays()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "no temporary file left";
}

TEST(Replay, AReplayThatCannotBeWrittenCostsOneLineAndNothingElse) {
    DataHome home;
    // The data folder is a file: no folder can be made below it.
    std::ofstream(home.root / "galvein") << "in the way";
    RecordCase c = CASES[0];
    c.hp = 20;
    RecordCaseBout(c);
    testing::internal::CaptureStderr();
    KeepFinishedReplay();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the replay is not kept"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(gReplayRecorder.finished, 0);
    // The game runs on.
    RunFrames(5);
}

TEST(Replay, FolderNamesAndTheirFallbacks) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/galvein/replays"},
        {nullptr, "/home/p", "/home/p/.local/share/galvein/replays"},
        {"relative/path", "/home/p", "/home/p/.local/share/galvein/replays"},
        {"", "/home/p", "/home/p/.local/share/galvein/replays"},
        {nullptr, nullptr, ""},
    };
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.dataHome) setenv("XDG_DATA_HOME", c.dataHome, 1);
        else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        EXPECT_EQ(ReplayFolder(), c.folder) << (c.dataHome ? c.dataHome : "(unset)");
    }
    if (oldData) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");

    ReplayHeader header;
    header.p1Char = CHAR_SOUHA;
    header.p2Char = CHAR_BOSS;
    const std::string name = ReplayFileName(header, 0);
    EXPECT_TRUE(IsDatedReplayName(name)) << name;
    EXPECT_NE(name.find("_souha-vs-boss.replay"), std::string::npos) << name;
    EXPECT_TRUE(IsDatedReplayName("2030-12-31_23-59-59_ninja-vs-ninja-2.replay"));
    EXPECT_FALSE(IsDatedReplayName("best-bout.replay"));
    EXPECT_FALSE(IsDatedReplayName("2030-12-31_23-59-59_ninja-vs-ninja.replay.part12"));
}
