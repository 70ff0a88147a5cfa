#pragma once
// The encrypted save store: one file per key in the "saves" folder of the data folder, each an
// AES-256-GCM sealed copy of the text with a key derived (PBKDF2-HMAC-SHA256) from the build's
// password setting and a fresh salt and nonce per write. The same sealing serializes a value to
// bytes for the cloud copy.
//
// Sealed layout (all of the header is authenticated):
//   "ASHS" | version 1 (1 byte) | iterations (u32, big-endian) | salt (16) | nonce (12) |
//   text length (u32, big-endian) | ciphertext | tag (16)
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SaveStoreErrorReason {
    Missing,        // no copy under that key
    Truncated,      // shorter than its header says
    Damaged,        // authentication failed: altered bytes, or another password
    ForeignFormat,  // not a sealed save of ours (or a newer format version)
    InvalidKey,     // a key other than letters, digits, '_' and '-' (a key is never a path)
    NotConfigured,  // the password setting is missing
    Io,             // the file could not be read or written
};

const char* SaveStoreErrorReasonName(SaveStoreErrorReason reason);

class SaveStoreError : public std::runtime_error {
public:
    SaveStoreError(SaveStoreErrorReason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}
    SaveStoreErrorReason Reason() const { return reason_; }

private:
    SaveStoreErrorReason reason_;
};

struct SaveStoreSettings {
    // Modest on purpose: the password is one fixed build setting, so stretching protects little,
    // while every save seals up to three copies that pausing and quitting wait for.
    static constexpr uint32_t kDefaultIterations = 1000;

    std::string password;
    uint32_t iterations = kDefaultIterations;

    // Reads the password from assets/config/save.json ("password"). Nothing (logged) when missing.
    static std::optional<SaveStoreSettings> FromConfig();
};

class SaveStore {
public:
    SaveStore(std::filesystem::path folder, SaveStoreSettings settings);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The store in <data folder>/saves with the configured password. Without a password setting
    // every sealing operation throws NotConfigured.
    static SaveStore& Shared();
    static void ResetSharedForTests();

    // All operations throw SaveStoreError.
    void Save(std::string_view key, std::string_view text);
    std::string Load(std::string_view key) const;
    bool Exists(std::string_view key) const;
    void Delete(std::string_view key);

    std::vector<uint8_t> Serialize(std::string_view text) const;
    std::string Deserialize(std::span<const uint8_t> bytes) const;

    static bool IsValidKey(std::string_view key);
    std::filesystem::path FileFor(std::string_view key) const;

private:
    std::filesystem::path folder_;
    SaveStoreSettings settings_;
    mutable std::mutex mutex_;
};

}  // namespace platform
