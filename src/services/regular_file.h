// Reading a file the player or anybody else may have put anywhere: only a
// regular file is read, its size is known before a byte is read, and
// nothing ever blocks on it (a FIFO, a device or a link to one is refused
// at once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct RegularFile {
    int fd = -1;
    std::uint64_t size = 0;  // bytes, as fstat gives them
};

// Opens the file (links followed) without blocking and checks that it is a
// regular file. False, with the reason in *why ("it is a folder", "it is not
// a regular file (a FIFO)", "cannot read it: <errno text>"), when not; the
// file is then closed. *missing tells a file that does not exist.
bool OpenRegularFile(const std::string& path, RegularFile* file, std::string* why, bool* missing = nullptr);
// Reads exactly `count` bytes; false (with *why) on an error or an early end.
bool ReadExactly(RegularFile& file, void* into, std::size_t count, std::string* why);
void CloseRegularFile(RegularFile& file);
