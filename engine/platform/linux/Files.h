// Opening files the game reads but did not write itself (preferences, kept pictures, scripts,
// replays, videos) so that what sits at the path cannot stall or mislead it: opened without
// blocking, and only a regular file is taken, never a FIFO, a device or a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::os {

// An open regular file, closed when it goes.
class RegularFile {
public:
    // `followLinks` false refuses a symbolic link at the path (the link itself, not its folder).
    // Not Ok() when the path is missing (Why() empty) or is anything but a regular file.
    explicit RegularFile(const std::filesystem::path& file, bool followLinks = true);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool Ok() const { return fd_ >= 0; }
    const std::string& Why() const { return why_; }
    uint64_t Size() const { return size_; }
    // Reads up to `bytes`, through short reads and interruptions; what it got.
    size_t Read(void* into, size_t bytes);
    // Marks the file as used now (its modification time), this file and nothing it links to.
    void Touch();

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string why_;
};

// The whole of a regular file of at most `most` bytes; false with the reason otherwise (an
// empty reason: there is no such file).
bool ReadRegularFile(const std::filesystem::path& file, size_t most, std::string& text, std::string& why,
                     bool followLinks = true);

// Creates `file` afresh for writing (never through a link or over an existing file), mode 0600
// unless told. A file descriptor, or -1.
int CreateNewFile(const std::filesystem::path& file, unsigned mode = 0600);
// Writes all of `bytes` to fd, through short writes and interruptions.
bool WriteAll(int fd, const void* bytes, size_t size);

}  // namespace engine::os
