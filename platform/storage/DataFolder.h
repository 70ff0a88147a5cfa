#pragma once
// The user data folder: saves, preferences, the local cloud copy, the game server's state, logs.
#include <filesystem>

namespace platform {

class DataFolder {
public:
    // ASHROAD_DATA_DIR when set, else $XDG_DATA_HOME/ashroad, else ~/.local/share/ashroad.
    // Created (with its parents) on first use; a folder that cannot be created is logged once and
    // still answered, so every writer then fails with its own clear error.
    static std::filesystem::path Path();
    // A sub-folder of the data folder, created on demand.
    static std::filesystem::path SubFolder(const std::filesystem::path& name);
    // Tests use a fresh temporary folder; an empty path returns to the environment's choice.
    static void SetForTests(const std::filesystem::path& path);

    // Nothing can be written in the folder (read-only, or no folder can be made there): the game
    // has said so once, so no writer of the platform tries and logs again. Reads still happen.
    static void SetUnwritable(bool unwritable);
    static bool IsWritable();
};

}  // namespace platform
