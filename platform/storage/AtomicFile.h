#pragma once
// Whole-file reads and crash-safe replacement. A writer never leaves a half-written file under the
// real name: the new content goes to a temporary file in the same folder, is flushed to disk and
// renamed over the old one, and the folder itself is flushed so the rename survives a power cut.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class AtomicFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AtomicFile {
public:
    // Replaces the file with `bytes` (mode 0600). Throws AtomicFileError; the old file is then
    // untouched and the temporary file removed.
    static void Write(const std::filesystem::path& path, std::string_view bytes);
    // The whole file, or nothing when it does not exist. Throws AtomicFileError on a read error.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // The temporary file a write of `path` uses (leftovers of a crash are overwritten by the next write).
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // Tests: the next writes stop after the temporary file is complete and before the rename, as
    // a crash at that moment would, and throw AtomicFileError.
    static void SetStopBeforeRenameForTests(bool stop);
};

}  // namespace platform
