/*
 * Write sends the bytes through WriteAll into the file TemporaryPathFor names, then flushes,
 * closes and renames it before SyncFolder flushes the folder. Read collects a file in chunks until
 * end of file. A failure that spoils a read or a write reaches the caller as AtomicFileError with
 * the errno text; a failed folder flush does not. No lock is taken and the temporary name is
 * fixed, so callers must not write one path from two threads at once.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::atomic<bool> gStopBeforeRename{false};

// Uses errno as it stands, so call it before any close or unlink that could change it.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: of 10000 it may take 4096, and the loop then
        // sends the other 5904.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw AtomicFileError(ErrnoText("Could not write", path));
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; a folder we cannot open only loses durability
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    auto tmp = path;
    tmp += ".tmp";
    return tmp;
}

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const auto tmp = TemporaryPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw AtomicFileError(ErrnoText("Could not create", tmp));
    try {
        WriteAll(fd, bytes, tmp);
        // The content must be on disk before the rename, or a power cut could leave the real name
        // on an incomplete file.
        if (::fsync(fd) != 0) throw AtomicFileError(ErrnoText("Could not flush", tmp));
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // close can report a late write error. It stands outside the try so that the descriptor is not
    // closed twice.
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        throw AtomicFileError(ErrnoText("Could not close", tmp));
    }
    // Unlike the failures above, this one leaves the temporary file in place.
    if (gStopBeforeRename) throw AtomicFileError("Stopped before renaming " + tmp.string() + " (test)");
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        auto message = ErrnoText("Could not replace", path);
        ::unlink(tmp.c_str());
        throw AtomicFileError(message);
    }
    SyncFolder(path.parent_path());
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw AtomicFileError(ErrnoText("Could not open", path));
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            auto message = ErrnoText("Could not read", path);
            ::close(fd);
            throw AtomicFileError(message);
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

void AtomicFile::SetStopBeforeRenameForTests(bool stop) {
    gStopBeforeRename = stop;
}

}  // namespace platform
