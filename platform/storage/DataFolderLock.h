#pragma once
// The lock one running game holds on its data folder. Two instances on one folder would write
// the same temporary files and break each other's saves, so the second one is told and stops.
#include <filesystem>
#include <memory>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "ashroad.lock";

    // The lock on the folder (created when missing), or nothing while another process holds it.
    // A folder where no lock file can be made at all is not locked (logged): the game still runs.
    static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
