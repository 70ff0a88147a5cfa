#pragma once
#include <atomic>
// The key-value preference store: integers, floats and texts by key, kept in memory and written to
// one JSON file ("prefs.json" in the data folder) by Save. Safe to use from any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Preferences {
public:
    // Reads the file now. A missing file starts empty; a damaged one is renamed aside
    // ("prefs.json.damaged-<ms>"), logged, and the store starts empty.
    explicit Preferences(std::filesystem::path file);

    // The process-wide store in the data folder, loaded on first use.
    static Preferences& Shared();
    // Drops the shared store so the next Shared() reads the current data folder again (tests).
    static void ResetSharedForTests();

    // A key holding another type answers the default, as a missing key does.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int32_t value);
    // Not-a-number and infinities cannot be stored in the file; they are refused and logged.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically when something changed since the last write. Answers false (and
    // logs) when the write failed; the values stay in memory and the next Save tries again.
    bool Save();
    // A data folder that cannot be written: the values live in memory only and Save writes
    // nothing (and logs nothing: the game has said once why nothing is kept).
    static void SetWritesOff(bool off) { writesOff_ = off; }
    static bool WritesOff() { return writesOff_; }
    bool HasUnsavedChanges() const;
    const std::filesystem::path& File() const { return file_; }

private:
    static inline std::atomic<bool> writesOff_{false};
    using Value = std::variant<int32_t, float, std::string>;
    void Load();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace platform
