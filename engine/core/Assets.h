#pragma once
// Packaged assets, read by path relative to the asset root: the setting ASHROAD_ASSETS, else an
// "assets" folder next to the executable, else the source tree's.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);

    // The file's text, or nothing (logged as "Could not load: " + name). Names are relative
    // paths inside the root; anything that could leave it is refused.
    static std::optional<std::string> LoadText(std::string_view name);
    // Same, without logging a missing file.
    static std::optional<std::string> TryLoadText(std::string_view name);
    static bool Exists(std::string_view name);
    // The full path of an asset, or nothing when the name is unsafe.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    // Releases what caches hold and nobody uses (scene changes call it).
    static void UnloadUnused();
    static int AddUnloadHook(std::function<void()> hook);
    static void RemoveUnloadHook(int id);
};

}  // namespace engine
