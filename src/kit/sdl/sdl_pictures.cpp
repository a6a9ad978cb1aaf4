// Picture files and their handles: loading them at once, or checking them at
// once and decoding them on a thread of the kit; turning decoded pixels into
// textures; and which files keep their pixels in memory.
//
// A file's state moves RESTING -> QUEUED -> DECODING -> DECODED -> READY (or
// FAILED). The loading thread only ever takes a QUEUED file to DECODING and on
// to DECODED, FAILED or back to RESTING; everything else happens on the main
// thread, which alone touches SDL. Both hold gMutex while they look at or
// change a state.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/sdl_internal.h"
#include "kit/sdl/sdl_pictures.h"
#include "kit/sdl/sdl_png.h"

using namespace kit_sdl;

namespace {

constexpr int kMaxFiles = 1024;     // one per loaded file
constexpr int kMaxPictures = 8192;  // one per handle: whole pictures and cut cells
constexpr int kErrorSize = 512;
constexpr Uint64 kAdoptMillisecondsPerFrame = 4;

enum FileState {
    FILE_RESTING,   // checked when loaded; its pixels are not in memory
    FILE_QUEUED,    // waiting for the loading thread
    FILE_DECODING,  // being decoded, by the thread or by a draw that would not wait
    FILE_DECODED,   // pixels in memory, not yet in a texture
    FILE_READY,     // in a texture
    FILE_FAILED,    // could not be decoded: its handles draw nothing
};

struct PictureFile {
    // Set when the file is loaded and left alone after (the thread reads them).
    std::string name;   // as the game named it, for messages
    std::string path;   // where it was found, to decode it (again)
    int width = 0, height = 0;
    int firstPicture = 0, cells = 0;  // its handles' pictures in gPictures
    // Under gMutex.
    int state = FILE_RESTING;
    bool resident = true;       // its pixels are wanted in memory
    Uint32* pixels = nullptr;   // FILE_DECODED: the decoded picture, width * height
    // Main thread only.
    SDL_Texture* plain = nullptr;
    const Uint32* plainPixels = nullptr;  // software renderer: the plain texture's own pixels
    int plainPitch = 0;                   // in pixels
    SDL_Texture* mirrored = nullptr;
    bool mirrorFailed = false;
};

PictureFile gFiles[kMaxFiles];
int gFileCount = 0;
Picture gPictures[kMaxPictures];  // handle h lives at gPictures[h - 1]
int gPictureCount = 0;

// The loading thread and what it shares with the main thread.
std::mutex gMutex;
std::condition_variable gChanged;  // a file changed state, or the queue got work
std::deque<int> gQueue;            // files to decode, in the order they were asked for
std::thread gThread;
std::atomic<bool> gStop{false};    // the kit is ending: drop everything
bool gAsync = false;               // SetUseASyncLoadFlag
bool gStopsAtExit = false;         // StopThread is registered with atexit
char gProgram[256] = "";           // the caption, naming the program in messages

// ---- decoding, on either thread -------------------------------------------

// Bands shorter than this are blended with their neighbours: each band
// drawn costs a call into the renderer.
constexpr int kShortestBand = 8;

// The kind of one row of a cell.
int KindOfRow(const Uint32* row, int width) {
    bool clear = true, opaque = true;
    for (int x = 0; x < width; ++x) {
        const Uint32 alpha = row[x] >> 24;
        clear = clear && alpha == 0;
        opaque = opaque && alpha == 255;
    }
    return clear ? ROWS_CLEAR : opaque ? ROWS_OPAQUE : ROWS_MIXED;
}

// Appends rows top .. bottom - 1 of one kind, joining the last band when it
// is of the same kind.
void AddRows(std::vector<RowBand>& bands, int top, int bottom, int kind) {
    if (!bands.empty() && bands.back().kind == kind) {
        bands.back().bottom = bottom;
    } else {
        bands.push_back(RowBand{top, bottom, kind});
    }
}

// The rows in bands; a short band between two others is blended with them.
std::vector<RowBand> BandsOf(const std::vector<int>& kinds) {
    std::vector<RowBand> raw;
    for (int y = 0; y < static_cast<int>(kinds.size()); ++y) AddRows(raw, y, y + 1, kinds[y]);
    std::vector<RowBand> bands;
    for (size_t i = 0; i < raw.size(); ++i) {
        const bool inner = i > 0 && i + 1 < raw.size();
        const int kind = inner && raw[i].bottom - raw[i].top < kShortestBand ? ROWS_MIXED : raw[i].kind;
        AddRows(bands, raw[i].top, raw[i].bottom, kind);
    }
    return bands;
}

// Fills content and bands of every cell of the file from its pixels. The
// rows are told apart within the content's columns: drawing never reaches
// the clear margin beside them.
void Measure(const PictureFile& file, const Uint32* pixels) {
    std::vector<int> kinds;
    for (int i = 0; i < file.cells; ++i) {
        Picture& picture = gPictures[file.firstPicture + i];
        const SDL_Rect& cell = picture.source;
        int left = cell.w, top = cell.h, right = 0, bottom = 0;
        for (int y = 0; y < cell.h; ++y) {
            const Uint32* row = pixels + (cell.y + y) * file.width + cell.x;
            for (int x = 0; x < cell.w; ++x) {
                if (row[x] >> 24 == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = y + 1;
            }
        }
        picture.content = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
        kinds.assign(static_cast<size_t>(cell.h), ROWS_CLEAR);
        for (int y = top; y < bottom; ++y) {
            kinds[static_cast<size_t>(y)] = KindOfRow(pixels + (cell.y + y) * file.width + cell.x + left, right - left);
        }
        picture.bands = BandsOf(kinds);
    }
}

// Decodes a file outside the lock. Its cells' measures are written here too:
// nobody reads them before the file is READY.
bool Decode(const PictureFile& file, Uint32** pixels, char* error) {
    DecodedPng decoded;
    if (!DecodePng(file.path.c_str(), &gStop, decoded, error, kErrorSize)) return false;
    if (decoded.width != file.width || decoded.height != file.height) {
        std::snprintf(error, kErrorSize, "the file changed while the game ran: it is now %d x %d, was %d x %d",
                      decoded.width, decoded.height, file.width, file.height);
        std::free(decoded.pixels);
        return false;
    }
    Measure(file, decoded.pixels);
    *pixels = decoded.pixels;
    return true;
}

// Under gMutex: the end of a decode, by whichever thread did it.
void FinishDecode(PictureFile& file, bool ok, Uint32* pixels, const char* error) {
    if (gStop.load() || !file.resident) {
        std::free(pixels);
        file.state = gStop.load() || ok ? FILE_RESTING : FILE_FAILED;
    } else if (ok) {
        file.pixels = pixels;
        file.state = FILE_DECODED;
    } else {
        file.state = FILE_FAILED;
    }
    if (!ok && !gStop.load()) std::fprintf(stderr, "%s: cannot load %s: %s\n", gProgram, file.name.c_str(), error);
    gChanged.notify_all();
}

void LoadingThread() {
    char error[kErrorSize];
    std::unique_lock<std::mutex> lock(gMutex);
    for (;;) {
        gChanged.wait(lock, [] { return gStop.load() || !gQueue.empty(); });
        if (gStop.load()) return;
        PictureFile& file = gFiles[gQueue.front()];
        gQueue.pop_front();
        if (file.state != FILE_QUEUED) continue;  // rested, or taken by a draw meanwhile
        file.state = FILE_DECODING;
        lock.unlock();
        Uint32* pixels = nullptr;
        const bool ok = Decode(file, &pixels, error);
        lock.lock();
        FinishDecode(file, ok, pixels, error);
    }
}

void StopThread() {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gStop = true;
        gChanged.notify_all();
    }
    if (gThread.joinable()) gThread.join();
    gStop = false;
}

void StartThread() {
    if (gThread.joinable()) return;
    // A program may end without DxLib_End; a thread still running then
    // would end it with std::terminate.
    if (!gStopsAtExit) gStopsAtExit = std::atexit(StopThread) == 0;
    gStop = false;
    gThread = std::thread(LoadingThread);
}

// ---- textures, on the main thread -----------------------------------------

// Takes the pixels (frees them); false when no texture could be made.
bool MakeTexture(PictureFile& file, Uint32* pixels) {
    // The software renderer's streaming textures are its plain surfaces, so
    // a mirrored twin can be read from them; elsewhere a static texture
    // keeps no second copy in memory.
    const int access = gVideo.software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    file.plain = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_ARGB8888, access, file.width, file.height);
    if (file.plain && SDL_UpdateTexture(file.plain, nullptr, pixels, file.width * 4) != 0) {
        SDL_DestroyTexture(file.plain);
        file.plain = nullptr;
    }
    std::free(pixels);
    if (!file.plain) return false;
    SDL_SetTextureBlendMode(file.plain, SDL_BLENDMODE_BLEND);
    // The software renderer's texture is a plain surface that stays put:
    // the kit may read it without locking it each time.
    void* texturePixels = nullptr;
    int pitch = 0;
    if (gVideo.software && SDL_LockTexture(file.plain, nullptr, &texturePixels, &pitch) == 0) {
        file.plainPixels = static_cast<const Uint32*>(texturePixels);
        file.plainPitch = pitch / 4;
        SDL_UnlockTexture(file.plain);
    }
    return true;
}

void DropTextures(PictureFile& file) {
    if (file.plain) SDL_DestroyTexture(file.plain);
    if (file.mirrored) SDL_DestroyTexture(file.mirrored);
    file.plain = nullptr;
    file.plainPixels = nullptr;
    file.mirrored = nullptr;
    file.mirrorFailed = false;
}

// Under the lock given: a DECODED file gets its texture. The lock is let go
// meanwhile; the thread never touches a DECODED file.
void Adopt(PictureFile& file, std::unique_lock<std::mutex>& lock) {
    Uint32* pixels = file.pixels;
    file.pixels = nullptr;
    lock.unlock();
    const bool ok = MakeTexture(file, pixels);
    if (!ok) std::fprintf(stderr, "%s: cannot load %s: %s\n", gProgram, file.name.c_str(), SDL_GetError());
    lock.lock();
    file.state = ok ? FILE_READY : FILE_FAILED;
}

// Under the lock given: the file decoded here and now, as a draw needs it.
void DecodeHere(PictureFile& file, std::unique_lock<std::mutex>& lock) {
    file.state = FILE_DECODING;
    file.resident = true;
    lock.unlock();
    char error[kErrorSize];
    Uint32* pixels = nullptr;
    const bool ok = Decode(file, &pixels, error);
    lock.lock();
    FinishDecode(file, ok, pixels, error);
}

// Brings the file to READY (or FAILED): adopts it, decodes it, or waits for
// the thread, as its state asks. True when it is READY.
bool ReadyFile(PictureFile& file) {
    std::unique_lock<std::mutex> lock(gMutex);
    for (;;) {
        switch (file.state) {
            case FILE_READY: return true;
            case FILE_FAILED: return false;
            case FILE_DECODED: Adopt(file, lock); break;
            case FILE_DECODING: gChanged.wait(lock); break;
            default: DecodeHere(file, lock); break;  // resting or queued: no need to wait for the thread
        }
    }
}

// Under gMutex: files still to be decoded.
int FilesLoading() {
    int count = 0;
    for (int i = 0; i < gFileCount; ++i) count += gFiles[i].state == FILE_QUEUED || gFiles[i].state == FILE_DECODING;
    return count;
}

const Picture* FindPicture(int handle) {
    if (!gVideo.renderer || handle < 1 || handle > gPictureCount) return nullptr;
    return &gPictures[handle - 1];
}

// Reverses every row of 32-bit pixels from `from` into `to`.
void MirrorRows(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(from + y * fromPitch);
        auto* out = reinterpret_cast<Uint32*>(to + y * toPitch);
        for (int x = 0; x < width; ++x) out[width - 1 - x] = in[x];
    }
}

// ---- loading ---------------------------------------------------------------

void Report(const char* name, const char* reason) {
    std::fprintf(stderr, "%s: cannot load %s: %s\n", gProgram, name, reason);
}

// Checks the file and enters it with its cells (allNum 0: the whole picture),
// queued or decoded at once. The first handle, or -1.
int AddFile(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize) {
    {
        std::lock_guard<std::mutex> lock(gMutex);
        std::snprintf(gProgram, sizeof gProgram, "%s", Caption());
    }
    const char* found = FindDataFile(path);
    if (!found) {
        Report(path, "no such file");
        return -1;
    }
    char error[kErrorSize];
    int width = 0, height = 0;
    if (!ReadPngSize(found, &width, &height, error, kErrorSize)) {
        Report(path, error);
        return -1;
    }
    const bool whole = allNum == 0;
    if (!whole && (width < xNum * xSize || height < yNum * ySize)) {
        std::snprintf(error, kErrorSize, "the picture is %d x %d, too small for %d x %d cells of %d x %d", width,
                      height, xNum, yNum, xSize, ySize);
        Report(path, error);
        return -1;
    }
    const int cells = whole ? 1 : allNum;
    if (gFileCount >= kMaxFiles || gPictureCount + cells > kMaxPictures) {
        Report(path, "too many pictures");
        return -1;
    }
    PictureFile& file = gFiles[gFileCount];
    file = PictureFile();
    file.name = path;
    file.path = found;
    file.width = width;
    file.height = height;
    file.firstPicture = gPictureCount;
    file.cells = cells;
    for (int cell = 0; cell < cells; ++cell) {
        Picture& picture = gPictures[gPictureCount + cell];
        picture = Picture();
        picture.file = gFileCount;
        picture.source = whole ? SDL_Rect{0, 0, width, height}
                               : SDL_Rect{(cell % xNum) * xSize, (cell / xNum) * ySize, xSize, ySize};
    }
    const int firstHandle = gPictureCount + 1;
    if (gAsync) {
        StartThread();
        std::lock_guard<std::mutex> lock(gMutex);
        ++gFileCount;
        gPictureCount += cells;
        file.state = FILE_QUEUED;
        gQueue.push_back(gFileCount - 1);
        gChanged.notify_all();
        return firstHandle;
    }
    ++gFileCount;
    gPictureCount += cells;
    if (ReadyFile(file)) return firstHandle;
    // A picture loaded at once that fails leaves no trace.
    --gFileCount;
    gPictureCount -= cells;
    return -1;
}

PictureFile* FileOf(int handle) {
    if (handle < 1 || handle > gPictureCount) return nullptr;
    return &gFiles[gPictures[handle - 1].file];
}

}  // namespace

namespace kit_sdl {

const Picture* DrawablePicture(int handle) {
    const Picture* picture = FindPicture(handle);
    if (!picture || !ReadyFile(gFiles[picture->file])) return nullptr;
    return picture;
}

SDL_Texture* PlainTexture(const Picture& picture) { return gFiles[picture.file].plain; }

int FileWidth(const Picture& picture) { return gFiles[picture.file].width; }

const Uint32* PlainPixels(const Picture& picture, int* pitch) {
    *pitch = gFiles[picture.file].plainPitch;
    return gFiles[picture.file].plainPixels;
}

SDL_Texture* MirroredTexture(const Picture& picture) {
    PictureFile& file = gFiles[picture.file];
    if (file.mirrored || file.mirrorFailed) return file.mirrored;
    file.mirrorFailed = true;
    void* plainPixels = nullptr;
    int plainPitch = 0;
    if (SDL_LockTexture(file.plain, nullptr, &plainPixels, &plainPitch) != 0) return nullptr;
    SDL_Texture* twin = SDL_CreateTexture(gVideo.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          file.width, file.height);
    void* twinPixels = nullptr;
    int twinPitch = 0;
    if (twin && SDL_LockTexture(twin, nullptr, &twinPixels, &twinPitch) == 0) {
        MirrorRows(static_cast<const Uint8*>(plainPixels), plainPitch, static_cast<Uint8*>(twinPixels), twinPitch,
                   file.width, file.height);
        SDL_UnlockTexture(twin);
        SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
        file.mirrored = twin;
        file.mirrorFailed = false;
    } else if (twin) {
        SDL_DestroyTexture(twin);
    }
    SDL_UnlockTexture(file.plain);
    return file.mirrored;
}

void AdoptDecodedPictures() {
    const Uint64 start = SDL_GetTicks64();
    std::unique_lock<std::mutex> lock(gMutex);
    for (int i = 0; i < gFileCount && SDL_GetTicks64() - start < kAdoptMillisecondsPerFrame; ++i) {
        if (gFiles[i].state == FILE_DECODED) Adopt(gFiles[i], lock);
    }
}

void PicturesInit() {
    // Pictures come and go between bouts. Big blocks in mappings of their
    // own go back to the system when freed, rather than staying in the
    // heap; glibc would otherwise raise this threshold after each free.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void PicturesShutdown() {
    StopThread();
    gQueue.clear();
    for (int i = 0; i < gFileCount; ++i) {
        DropTextures(gFiles[i]);
        std::free(gFiles[i].pixels);
        gFiles[i] = PictureFile();
    }
    gFileCount = 0;
    gPictureCount = 0;
    gAsync = false;
}

}  // namespace kit_sdl

int LoadGraph(const char* path, int) {
    if (!gVideo.renderer || !path || !*path) return -1;
    return AddFile(path, 0, 1, 1, 0, 0);
}

int LoadDivGraph(const char* path, int allNum, int xNum, int yNum, int xSize, int ySize, int* handleBuf, int) {
    if (!gVideo.renderer || !path || !*path || !handleBuf) return -1;
    if (allNum <= 0 || xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0 || allNum > xNum * yNum) return -1;
    const int first = AddFile(path, allNum, xNum, yNum, xSize, ySize);
    if (first < 0) return -1;
    for (int cell = 0; cell < allNum; ++cell) handleBuf[cell] = first + cell;
    return 0;
}

int GetGraphSize(int handle, int* width, int* height) {
    if (handle < 1 || handle > gPictureCount) return -1;
    const SDL_Rect& source = gPictures[handle - 1].source;
    if (width) *width = source.w;
    if (height) *height = source.h;
    return 0;
}

int SetUseASyncLoadFlag(int flag) {
    gAsync = flag != FALSE;
    return 0;
}

int CheckHandleASyncLoad(int handle) {
    const PictureFile* file = FileOf(handle);
    if (!file) return -1;
    std::lock_guard<std::mutex> lock(gMutex);
    switch (file->state) {
        case FILE_FAILED: return -1;
        case FILE_QUEUED: case FILE_DECODING: return TRUE;
        default: return FALSE;
    }
}

int GetASyncLoadNum() {
    std::lock_guard<std::mutex> lock(gMutex);
    return FilesLoading();
}

// The main thread does not sit idle: it takes the queue's last files while
// the thread works from its front.
int WaitHandleASyncLoadAll() {
    std::unique_lock<std::mutex> lock(gMutex);
    for (;;) {
        while (!gQueue.empty() && gFiles[gQueue.back()].state != FILE_QUEUED) gQueue.pop_back();
        if (!gQueue.empty()) {
            PictureFile& file = gFiles[gQueue.back()];
            gQueue.pop_back();
            DecodeHere(file, lock);
        } else if (FilesLoading() > 0) {
            gChanged.wait(lock);
        } else {
            break;
        }
    }
    for (int i = 0; i < gFileCount; ++i) {
        if (gFiles[i].state == FILE_DECODED) Adopt(gFiles[i], lock);
    }
    return 0;
}

int SetGraphResident(int handle, int resident) {
    PictureFile* file = FileOf(handle);
    if (!file || !gVideo.renderer) return -1;
    if (resident && gAsync) StartThread();
    std::unique_lock<std::mutex> lock(gMutex);
    file->resident = resident != FALSE;
    if (!file->resident) {
        if (file->state == FILE_DECODED) std::free(file->pixels);
        file->pixels = nullptr;
        if (file->state == FILE_READY) DropTextures(*file);
        // A file being decoded rests when its decode ends.
        if (file->state == FILE_QUEUED || file->state == FILE_DECODED || file->state == FILE_READY) {
            file->state = FILE_RESTING;
        }
        return 0;
    }
    if (file->state != FILE_RESTING) return 0;
    if (gAsync) {
        file->state = FILE_QUEUED;
        gQueue.push_back(static_cast<int>(file - gFiles));
        gChanged.notify_all();
        return 0;
    }
    lock.unlock();
    return ReadyFile(*file) ? 0 : -1;
}
