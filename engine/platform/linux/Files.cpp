/*
 * Opens, reads and writes files through raw descriptors. ReadRegularFile builds a RegularFile,
 * which keeps its descriptor only if the opening and the type check both succeed, and compares the
 * size with the limit before reading. Read and WriteAll loop over partial transfers, trying again
 * after a signal and stopping at an error.
 */
#include "engine/platform/linux/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::os {

RegularFile::RegularFile(const std::filesystem::path& file, bool followLinks) {
    // Without O_NONBLOCK, opening a FIFO would wait here until something opened it for writing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        why_ = errno == ENOENT ? "" : errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return;
    }
    struct stat st {};
    // Asking the open descriptor, not the path, means the file checked is the one later read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why_ = "it is not a regular file";
        return;
    }
    fd_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t RegularFile::Read(void* into, size_t bytes) {
    size_t got = 0;
    while (fd_ >= 0 && got < bytes) {
        const ssize_t n = ::read(fd_, static_cast<char*>(into) + got, bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

void RegularFile::Touch() {
    if (fd_ >= 0) (void)::futimens(fd_, nullptr);
}

bool ReadRegularFile(const std::filesystem::path& file, size_t most, std::string& text, std::string& why,
                     bool followLinks) {
    RegularFile in(file, followLinks);
    if (!in.Ok()) {
        why = in.Why();
        return false;
    }
    if (in.Size() > most) {
        why = "it is larger than " + std::to_string(most) + " bytes";
        return false;
    }
    text.resize(static_cast<size_t>(in.Size()));
    // Cuts the text to what was read: if the file shrank from 100 bytes to 60 after it was
    // measured, 60 characters remain.
    text.resize(in.Read(text.data(), text.size()));
    return true;
}

int CreateNewFile(const std::filesystem::path& file, unsigned mode) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, static_cast<mode_t>(mode));
}

bool WriteAll(int fd, const void* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, static_cast<const char*>(bytes) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Bytes already written stay in the file, so the caller must treat it as incomplete.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine::os
