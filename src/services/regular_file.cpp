/*
 * Opens a path read-only without blocking and keeps it only when fstat shows a regular file, then
 * reads exact byte counts from it. After a successful open, the RegularFile owns fd until
 * CloseRegularFile, which sets fd to -1 so that a second close does nothing. A failed open closes
 * its own descriptor and leaves *file untouched.
 */
#include "services/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of another kind";
}

}  // namespace

bool OpenRegularFile(const std::string& path, RegularFile* file, std::string* why, bool* missing) {
    if (missing) *missing = false;
    // O_NONBLOCK: opening a FIFO with no writer, or some devices, would
    // otherwise wait; a regular file reads the same either way.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT marks the file as missing; any other errno leaves *missing false.
        if (missing) *missing = errno == ENOENT;
        *why = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    struct stat status{};
    if (fstat(fd, &status) != 0) {
        *why = std::string("cannot read it: ") + std::strerror(errno);
        close(fd);
        return false;
    }
    // The kind is checked on the opened descriptor, not on the path, so the file that is tested is
    // the one that will be read.
    if (!S_ISREG(status.st_mode)) {
        *why = S_ISDIR(status.st_mode) ? "it is a folder"
                                       : std::string("it is not a regular file (") + KindOf(status.st_mode) + ")";
        close(fd);
        return false;
    }
    file->fd = fd;
    file->size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

bool ReadExactly(RegularFile& file, void* into, std::size_t count, std::string* why) {
    auto* at = static_cast<unsigned char*>(into);
    while (count > 0) {
        const ssize_t got = read(file.fd, at, count);
        // A read broken by a signal is retried, and a short positive read just goes round the loop
        // again for the rest.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            *why = got == 0 ? "cannot read it: it ended early (it changed while read)"
                            : std::string("cannot read it: ") + std::strerror(errno);
            return false;
        }
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

void CloseRegularFile(RegularFile& file) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
}
