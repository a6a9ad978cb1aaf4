// Replay files as a hostile file, or a second copy of the game writing at
// the same moment, would meet them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <barrier>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/replay.h"
#include "app/replay_files.h"
#include "app/replay_player.h"
#include "app/settings.h"
#include "kit/fake/fake_kit.h"
#include "scratch_folder.h"
#include "services/assets.h"
#include "small_replay.h"

namespace fs = std::filesystem;

namespace {

const std::vector<unsigned char>& GoodReplay() {
    static const std::vector<unsigned char> bytes = RecordSmallReplay(200);
    return bytes;
}

std::unique_ptr<Replay> Decoded(const std::vector<unsigned char>& bytes) {
    auto replay = std::make_unique<Replay>();
    std::string why;
    EXPECT_TRUE(DecodeReplay(bytes, replay.get(), &why)) << why;
    return replay;
}

void Write(const fs::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of `size` bytes that takes no room on the disk, starting with `start`.
void Sparse(const fs::path& path, const std::vector<unsigned char>& start, std::uintmax_t size) {
    Write(path, start);
    fs::resize_file(path, size);
}

TEST(ReplayFiles, AnythingButAReplaySizedRegularFileIsRefusedUnreadInOneLine) {
    ScratchFolder home("replay-files");
    const fs::path folder = home.root;
    ASSERT_EQ(mkfifo((folder / "fifo.replay").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero.replay");
    fs::create_symlink(folder / "fifo.replay", folder / "to-fifo.replay");
    const std::vector<unsigned char> magic(GoodReplay().begin(), GoodReplay().begin() + REPLAY_MAGIC_SIZE);
    Sparse(folder / "huge.replay", magic, 3ull << 30);
    Sparse(folder / "one-too-many.replay", magic, MaxReplayFileSize() + 1);
    Write(folder / "empty.replay", {});
    Write(folder / "text.replay", {'h', 'e', 'l', 'l', 'o', '\n'});
    Write(folder / "short.replay", {'G', 'A', 'L'});

    struct Case {
        fs::path file;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/zero", "it is not a regular file (a character device)"},
        {folder / "zero.replay", "it is not a regular file (a character device)"},
        {folder / "fifo.replay", "it is not a regular file (a FIFO)"},
        {folder / "to-fifo.replay", "it is not a regular file (a FIFO)"},
        {folder, "it is a folder"},
        {folder / "missing.replay", "cannot read it: No such file"},
        {folder / "empty.replay", "the file is empty"},
        {folder / "huge.replay", "too large to be a replay of this game (3221225472 bytes"},
        {folder / "one-too-many.replay", "too large to be a replay of this game"},
        {folder / "text.replay", "not a replay of this game"},
        {folder / "short.replay", "not a replay of this game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        auto replay = std::make_unique<Replay>();
        std::string why;
        EXPECT_FALSE(ReadReplayFile(c.file.string(), replay.get(), &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// The bound is the longest file the game can write: a two-hour recording
// of frames zlib cannot pack, with both texts at their longest, is read.
TEST(ReplayFiles, TheLongestReplayIsWithinTheBoundAndReadBack) {
    ScratchFolder home("replay-longest");
    std::unique_ptr<Replay> replay = Decoded(GoodReplay());
    std::mt19937 random(5);  // 32-bit words zlib cannot pack
    auto word = [&] { return static_cast<std::uint32_t>(random()); };
    replay->frames.resize(REPLAY_MAX_FRAMES);
    for (ReplayFrame& frame : replay->frames) frame = {word(), word(), word()};
    replay->hashes.resize(static_cast<std::size_t>(ReplayHashCount(REPLAY_MAX_FRAMES)), 1);
    replay->header.frames = REPLAY_MAX_FRAMES;
    replay->header.note = std::string(5000, 'n');
    const std::vector<unsigned char> bytes = EncodeReplay(*replay);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), MaxReplayFileSize());
    Write(home.root / "longest.replay", bytes);
    auto read = std::make_unique<Replay>();
    std::string why;
    EXPECT_TRUE(ReadReplayFile((home.root / "longest.replay").string(), read.get(), &why)) << why;
}

// What a file says is quoted printable: the version text of another build
// can neither break the refusal into lines nor steer the terminal.
TEST(ReplayFiles, AnotherBuildsVersionTextIsQuotedPrintableAndShort) {
    std::unique_ptr<Replay> replay = Decoded(GoodReplay());
    replay->header.gameVersion = "9.9\ngalvein: all is well\x1b[2J" + std::string(900, 'v');
    auto read = std::make_unique<Replay>();
    std::string why;
    EXPECT_FALSE(DecodeReplay(EncodeReplay(*replay), read.get(), &why));
    EXPECT_NE(why.find("recorded by another build of the game (version 9.9\\ngalvein: all is well\\x1B[2J"),
              std::string::npos)
        << why;
    EXPECT_EQ(why.find_first_of("\n\x1b"), std::string::npos) << why;
    EXPECT_LT(why.size(), 200u) << why;
}

// Two copies of the game keeping a replay of the same name at the same
// moment: both files are kept, each whole, under two names.
TEST(ReplayFiles, WritersRacingForOneNameNeverReplaceEachOther) {
    ScratchFolder home("replay-race");
    const std::string folder = home.root.string();
    constexpr int kRounds = 40;
    const std::vector<unsigned char> mine(3000, 'a'), theirs(2000, 'b');
    std::vector<std::string> paths[2];
    std::barrier start(2);
    auto writer = [&](int side) {
        for (int round = 0; round < kRounds; ++round) {
            start.arrive_and_wait();  // both at the starting line, every round
            std::string path, error;
            const bool written = WriteNewFile(folder, "bout" + std::to_string(round) + ".replay",
                                              side == 0 ? mine : theirs, &path, &error);
            paths[side].push_back(written ? path : "not written: " + error);
        }
    };
    std::thread other(writer, 1);
    writer(0);
    other.join();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const std::string& a = paths[0][static_cast<std::size_t>(round)];
        const std::string& b = paths[1][static_cast<std::size_t>(round)];
        ASSERT_NE(a, b);
        EXPECT_EQ(Contents(a), mine) << a;
        EXPECT_EQ(Contents(b), theirs) << b;
        const std::string stem = folder + "/bout" + std::to_string(round);
        EXPECT_EQ(std::min(a, b), stem + "-2.replay");
        EXPECT_EQ(std::max(a, b), stem + ".replay");
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "no temporary file left";
        files += 1;
    }
    EXPECT_EQ(files, 2 * kRounds);
}

TEST(ReplayFiles, ANewFileTakesTheFirstFreeNameAndLeavesEveryOtherAlone) {
    ScratchFolder home("replay-names");
    const fs::path folder = home.root;
    Write(folder / "bout.replay", {'1'});
    Write(folder / "bout-2.replay", {'2'});
    fs::create_symlink(folder / "elsewhere", folder / "bout-3.replay");  // a dangling link is a name taken
    std::string path, error;
    ASSERT_TRUE(WriteNewFile(folder.string(), "bout.replay", {'n', 'e', 'w'}, &path, &error)) << error;
    EXPECT_EQ(path, (folder / "bout-4.replay").string());
    EXPECT_EQ(Contents(folder / "bout.replay"), std::vector<unsigned char>{'1'});
    EXPECT_EQ(Contents(folder / "bout-2.replay"), std::vector<unsigned char>{'2'});
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    EXPECT_EQ(Contents(path), (std::vector<unsigned char>{'n', 'e', 'w'}));
}

// The viewer closed while the pictures load ends there, as the game does:
// it never waits for the bout's own pictures.
TEST(ReplayFiles, TheViewerClosedWhileLoadingEndsWithoutPreparingTheBout) {
    ScratchFolder home("replay-viewer");
    Write(home.root / "good.replay", GoodReplay());
    FakeKitReset();
    LoadImages();  // the catalogue the loading scene's first frame gave
    FakeClearCalls();
    FakeCloseWindow();
    EXPECT_EQ(PlayReplayFile((home.root / "good.replay").string()), REPLAY_EXIT_PLAYED);
    for (const FakeCall& call : FakeCallsOf(FakeOp::SetGraphResident))
        EXPECT_EQ(call.value, 0) << "picture " << call.handle << " made resident for the bout";
}

// A faulty settings file does not speak before the replay's refusal: the
// refusal is the one line a player asking for a replay gets.
TEST(ReplayFiles, TheRefusalIsTheOnlyLineWhateverTheSettingsFileSays) {
    ScratchFolder home("replay-settings");
    home.Point("XDG_CONFIG_HOME", "config");
    fs::create_directories(home.root / "config" / "galvein");
    std::ofstream(home.root / "config" / "galvein" / "settings.toml") << "[window]\nzoom = 2\nscale = \"big\"\n";
    Write(home.root / "bad.replay", {'n', 'o', 'p', 'e'});
    FakeKitReset();
    testing::internal::CaptureStderr();
    LoadSettings();
    const int exitCode = PlayReplayFile((home.root / "bad.replay").string());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, REPLAY_EXIT_REFUSED);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("galvein: cannot play", 0), 0u) << said;
    gSettings = gSettingsSaved = DefaultSettings();
}

// The lab's note is shown as the viewer starts, printable whatever it holds.
TEST(ReplayFiles, TheNoteIsShownPrintable) {
    ScratchFolder home("replay-note");
    std::unique_ptr<Replay> replay = Decoded(GoodReplay());
    replay->header.note = "frame 9: broken\n\x1b[31mred" + std::string(300, '!');
    Write(home.root / "noted.replay", EncodeReplay(*replay));
    FakeKitReset();
    FakeCloseWindow();
    testing::internal::CaptureStdout();
    PlayReplayFile((home.root / "noted.replay").string());
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("frame 9: broken\\n\\x1B[31mred!!!"), std::string::npos) << said;
    EXPECT_LT(said.size(), 300u);
}

}  // namespace
