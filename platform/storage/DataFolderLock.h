#pragma once
// The lock one running game holds on its data folder. Two instances on one folder would write
// the same temporary files and break each other's saves, so the second one is told and stops.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "ashroad.lock";

    // The lock on the folder (created when missing), or nothing while another process holds it.
    // A folder where no lock file can be made at all is not locked (see Held): the game still runs.
    static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder);
    // Whether the lock is held; when no lock file could be made, why (the folder is read-only,
    // say), and nothing can be written there either.
    bool Held() const { return fd_ >= 0; }
    const std::string& Problem() const { return problem_; }
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd, std::string problem = {}) : fd_(fd), problem_(std::move(problem)) {}
    int fd_ = -1;
    std::string problem_;
};

}  // namespace platform
