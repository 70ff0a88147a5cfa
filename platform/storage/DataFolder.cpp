/*
 * Path picks the data folder anew on every call, from the override, the environment or the home
 * folder, and creates it unless it is known to exist, known to have failed or marked unwritable.
 * SubFolder builds on Path and creates a folder below it, without remembering the outcome. One
 * FolderState, guarded by its mutex, holds the override, the two remembered folders and the
 * unwritable flag.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "platform/storage/StorageWorker.h"

namespace platform {
namespace {

struct FolderState {
    std::mutex mutex;
    std::filesystem::path overridePath;
    std::filesystem::path created;  // the folder known to exist
    std::filesystem::path failed;   // the folder that could not be made, already logged
    bool unwritable = false;
};

// Stays allocated until the process ends, so code that runs during static destruction can still
// use it.
FolderState& State() {
    static FolderState* state = new FolderState();
    return *state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        // pw_dir points into buffer, so the returned path copies the text before buffer goes.
        return result->pw_dir;
    }
    return {};
}

std::filesystem::path Choose(const FolderState& s) {
    if (!s.overridePath.empty()) return s.overridePath;
    if (const char* dir = std::getenv("ASHROAD_DATA_DIR"); dir && *dir) return dir;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "ashroad";
    }
    auto home = HomeFolder();
    if (home.empty()) return std::filesystem::temp_directory_path() / "ashroad";
    return home / ".local" / "share" / "ashroad";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto path = Choose(s);
    // Comparing paths lets a changed environment variable lead to a new attempt, while the folder
    // that failed last is not tried again.
    if (path != s.created && path != s.failed && !s.unwritable) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) {
            engine::Log::Error("Could not create the data folder " + path.string() + ": " + ec.message());
            s.failed = path;
        } else {
            s.created = path;
        }
    }
    return path;
}

std::filesystem::path DataFolder::SubFolder(const std::filesystem::path& name) {
    // Path releases the mutex before IsWritable takes it; holding it across both would deadlock,
    // as std::mutex is not recursive.
    auto path = Path() / name;
    if (!IsWritable()) return path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) engine::Log::Error("Could not create the folder " + path.string() + ": " + ec.message());
    return path;
}

void DataFolder::SetUnwritable(bool unwritable) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.unwritable = unwritable;
}

bool DataFolder::IsWritable() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return !s.unwritable;
}

void DataFolder::SetForTests(const std::filesystem::path& path) {
    // Copies on their way are written to the folder they were meant for.
    StorageWorker::WaitIdle(30.0);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overridePath = path;
    // Forgotten even when the path is the same, so the next Path call creates the folder afresh.
    s.created.clear();
    s.failed.clear();
    s.unwritable = false;
}

}  // namespace platform
