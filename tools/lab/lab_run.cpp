// The lab's workers: the game's state is one set of globals, so each worker
// is a process of its own (fork), playing every jobs-th bout of the plan and
// sending each result back through its own pipe. The parent gathers them and
// shows the progress.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "kit/fake/fake_kit.h"
#include "lab.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PROGRESS_BAR_WIDTH = 30;

// The first Ctrl-C asks for a clean stop; a second one ends the run at once.
void OnInterrupt(int) {
    gLabStop = 1;
    signal(SIGINT, SIG_DFL);
}

// Writes all of the bytes, going on after a signal.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One worker: the bouts numbered worker, worker + jobs, ... of the plan.
[[noreturn]] void Work(const LabSettings& settings, const std::vector<LabPairing>& plan, int worker, int jobs, int fd) {
    FakeKitReset();
    FakeSetRecording(false);
    const int total = static_cast<int>(plan.size()) * settings.bouts;
    for (int index = worker; index < total && !gLabStop; index += jobs) {
        // Bout by bout through the pairings, so that every pairing fills in evenly.
        const LabBoutResult result = RunLabBout(settings, plan, index % static_cast<int>(plan.size()),
                                                index / static_cast<int>(plan.size()));
        if (result.abandoned || !WriteAll(fd, &result, sizeof result)) break;
    }
    close(fd);
    _exit(0);
}

std::string Duration(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else if (s >= 60) std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    else std::snprintf(text, sizeof text, "%lds", s);
    return text;
}

struct Progress {
    bool show = false;
    bool terminal = false;
    Clock::time_point start;
    Clock::time_point lastShown;
    int lastTenth = -1;
    int lastDone = -1;  // the count the last plain line showed
};

void ShowProgress(Progress& progress, int done, int planned, bool last) {
    if (!progress.show) return;
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - progress.start).count();
    const double left = done > 0 ? elapsed / done * (planned - done) : 0;
    const int percent = planned > 0 ? done * 100 / planned : 100;
    if (progress.terminal) {
        if (!last && now - progress.lastShown < std::chrono::milliseconds(200)) return;
        progress.lastShown = now;
        char bar[PROGRESS_BAR_WIDTH + 1];
        const int filled = planned > 0 ? done * PROGRESS_BAR_WIDTH / planned : PROGRESS_BAR_WIDTH;
        for (int i = 0; i < PROGRESS_BAR_WIDTH; ++i) bar[i] = i < filled ? '#' : '.';
        bar[PROGRESS_BAR_WIDTH] = '\0';
        std::fprintf(stderr, "\r[%s] %d/%d bouts %3d%%  %s left ", bar, done, planned, percent,
                     done > 0 ? Duration(left).c_str() : "?");
        if (last) std::fputc('\n', stderr);
    } else {
        const int tenth = percent / 10;
        if ((tenth == progress.lastTenth && !last) || done == progress.lastDone) return;
        progress.lastTenth = tenth;
        progress.lastDone = done;
        std::fprintf(stderr, "galvein-lab: %d of %d bouts (%d%%), %s left\n", done, planned, percent,
                     Duration(left).c_str());
    }
    std::fflush(stderr);
}

// Reads what the pipe holds into its buffer and takes every whole result out.
bool Drain(int fd, std::vector<char>& buffer, LabRun& run, int& resultsOfWorker) {
    char chunk[8192];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    buffer.insert(buffer.end(), chunk, chunk + n);
    while (buffer.size() >= sizeof(LabBoutResult)) {
        LabBoutResult result;
        std::memcpy(&result, buffer.data(), sizeof result);
        buffer.erase(buffer.begin(), buffer.begin() + sizeof result);
        run.results.push_back(result);
        resultsOfWorker += 1;
    }
    return true;
}

}  // namespace

LabRun RunLab(const LabSettings& settings, const std::vector<LabPairing>& plan, bool showProgress) {
    LabRun run;
    run.planned = static_cast<int>(plan.size()) * settings.bouts;
    run.jobs = settings.jobs > 0 ? settings.jobs : static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    if (run.jobs < 1) run.jobs = 1;
    if (run.jobs > run.planned) run.jobs = run.planned > 0 ? run.planned : 1;
    gLabStop = 0;
    struct sigaction interrupt{}, previous{};
    interrupt.sa_handler = OnInterrupt;
    sigaction(SIGINT, &interrupt, &previous);

    Progress progress;
    progress.show = showProgress;
    progress.terminal = isatty(STDERR_FILENO) != 0;
    progress.start = Clock::now();
    std::fflush(nullptr);  // nothing buffered is written twice by the workers

    std::vector<pid_t> workers;
    std::vector<pollfd> pipes;
    for (int worker = 0; worker < run.jobs; ++worker) {
        int ends[2];
        if (pipe(ends) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ends[0]);
            for (const pollfd& other : pipes) close(other.fd);
            Work(settings, plan, worker, run.jobs, ends[1]);
        }
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            break;
        }
        workers.push_back(pid);
        pipes.push_back({ends[0], POLLIN, 0});
    }
    std::vector<std::vector<char>> buffers(pipes.size());
    std::vector<int> resultsOf(pipes.size(), 0);
    bool stopSent = false;
    int open = static_cast<int>(pipes.size());
    while (open > 0) {
        if (gLabStop && !stopSent) {
            // A Ctrl-C reaches the workers too; a stop asked another way is passed on.
            for (pid_t pid : workers) kill(pid, SIGINT);
            stopSent = true;
        }
        if (poll(pipes.data(), pipes.size(), 500) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            if (!Drain(pipes[i].fd, buffers[i], run, resultsOf[i])) {
                close(pipes[i].fd);
                pipes[i].fd = -1;
                open -= 1;
            }
        }
        ShowProgress(progress, static_cast<int>(run.results.size()), run.planned, false);
    }
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int status = 0;
        while (waitpid(workers[i], &status, 0) < 0 && errno == EINTR) {
        }
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // The bout after the worker's last result is the one it died in.
        const int index = static_cast<int>(i) + resultsOf[i] * run.jobs;
        if (!clean && !gLabStop && index < run.planned) run.crashed.push_back(index);
    }
    run.interrupted = gLabStop != 0;
    ShowProgress(progress, static_cast<int>(run.results.size()), run.planned, true);
    sigaction(SIGINT, &previous, nullptr);
    run.seconds = std::chrono::duration<double>(Clock::now() - progress.start).count();
    return run;
}
