/*
 * Finds the asset root once, keeps it behind a mutex and resolves names against it. The loading
 * and lookup calls all go through PathOf, which refuses an unsuitable name before the disk is
 * touched. The same mutex guards a table of hooks that UnloadUnused runs so that caches can let go
 * of what they hold.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path root;
    std::map<int, std::function<void()>> hooks;
    int nextHook = 1;
};

State& S() {
    static State* s = new State();
    return *s;
}

std::filesystem::path ExecutableDir() {
    char buffer[4096];
    // readlink writes no terminator, so one byte is kept free for it.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return {};
    buffer[n] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

std::filesystem::path FindRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("ASHROAD_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exeDir = ExecutableDir();
    if (!exeDir.empty() && std::filesystem::is_directory(exeDir / "assets", ec)) return exeDir / "assets";
    return std::filesystem::path(ASHROAD_SOURCE_DIR) / "assets";
}

bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(name)};
    // Compared part by part, so "a/../b" is refused while "a..b" is an ordinary name.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::filesystem::path Assets::Root() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Looked up on first use, or again after SetRoot was given an empty path.
    if (s.root.empty()) s.root = FindRoot();
    return s.root;
}

void Assets::SetRoot(const std::filesystem::path& root) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

std::optional<std::filesystem::path> Assets::PathOf(std::string_view name) {
    if (!SafeName(name)) return std::nullopt;
    return Root() / std::string(name);
}

std::optional<std::string> Assets::TryLoadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, which callers can tell from the nothing returned for a
    // missing one.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> Assets::LoadText(std::string_view name) {
    auto text = TryLoadText(name);
    if (!text) Log::Error("Could not load: " + std::string(name));
    return text;
}

bool Assets::Exists(std::string_view name) {
    auto path = PathOf(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

void Assets::UnloadUnused() {
    std::map<int, std::function<void()>> hooks;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        // Hooks are copied under the lock and run outside it. The mutex is not recursive, so a
        // hook that called Root or AddUnloadHook would otherwise deadlock.
        hooks = s.hooks;
    }
    for (auto& [id, hook] : hooks) hook();
}

int Assets::AddUnloadHook(std::function<void()> hook) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    int id = s.nextHook++;
    s.hooks[id] = std::move(hook);
    return id;
}

void Assets::RemoveUnloadHook(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.hooks.erase(id);
}

}  // namespace engine
