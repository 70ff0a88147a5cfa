/*
 * Keeps each save as one encrypted file named after its key. Save turns the text into a sealed
 * block with Serialize and hands it to AtomicFile; Load reads the block back and Deserialize
 * checks and opens it. A block is a header, the AES-256-GCM ciphertext and a tag, and the header
 * carries what is needed besides the password to derive the key again. Failures come out as
 * SaveStoreError with a reason that tells a missing, truncated, damaged or foreign save apart. The
 * mutex covers file access, not the slow key derivation.
 */
#include "platform/storage/SaveStore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/core/Log.h"
#include "platform/common/Settings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StorageWorker.h"

namespace platform {
namespace {

constexpr std::array<uint8_t, 4> kMagic = {'A', 'S', 'H', 'S'};
// Stored straight after the magic bytes and checked before the rest of the header, so a block with
// another version is refused before its fields are read.
constexpr uint8_t kVersion = 1;
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;
// Magic, version, iteration count, salt, nonce and text length: 4 + 1 + 4 + 16 + 12 + 4 = 45
// bytes. With the 16-byte tag, an empty text makes a block of 61 bytes.
constexpr std::size_t kHeaderSize = kMagic.size() + 1 + 4 + kSaltSize + kNonceSize + 4;
// A foreign header must not be able to stall the game with an absurd stretching count.
constexpr uint32_t kMaxIterations = 100000;
constexpr std::size_t kMaxKeyLength = 64;

using Error = SaveStoreError;
using Reason = SaveStoreErrorReason;

// Most significant byte first whatever the machine: 258 is written as 0, 0, 1, 2. GetU32 must keep
// the same order.
void PutU32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v >> 24);
    out[1] = static_cast<uint8_t>(v >> 16);
    out[2] = static_cast<uint8_t>(v >> 8);
    out[3] = static_cast<uint8_t>(v);
}

uint32_t GetU32(const uint8_t* in) {
    // Each byte is widened before the shift; as a plain int, a first byte of 128 or more would be
    // shifted into the sign bit.
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

// The derived key is wiped as soon as the sealing step is done.
struct DerivedKey {
    std::array<uint8_t, kKeySize> bytes{};
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The same password, salt and iteration count give the same key, which is how Deserialize recovers
// the one Serialize used. The key is filled in place, so no second copy is left outside
// DerivedKey's wiping.
void Derive(const SaveStoreSettings& settings, const uint8_t* salt, uint32_t iterations, DerivedKey& key) {
    if (PKCS5_PBKDF2_HMAC(settings.password.data(), static_cast<int>(settings.password.size()), salt,
                          static_cast<int>(kSaltSize), static_cast<int>(iterations), EVP_sha256(),
                          static_cast<int>(kKeySize), key.bytes.data()) != 1) {
        throw Error(Reason::Io, "Key derivation failed");
    }
}

// Checked at each sealing or opening and not in the constructor, so a store without a password can
// still answer Exists and Delete.
void RequirePassword(const SaveStoreSettings& settings) {
    if (settings.password.empty()) throw Error(Reason::NotConfigured, "The save password setting is missing");
}

struct SharedState {
    std::mutex mutex;
    std::unique_ptr<SaveStore> store;
};

SharedState& SharedStore() {
    static SharedState* state = new SharedState();
    return *state;
}

}  // namespace

const char* SaveStoreErrorReasonName(SaveStoreErrorReason reason) {
    switch (reason) {
        case Reason::Missing:
            return "missing";
        case Reason::Truncated:
            return "truncated";
        case Reason::Damaged:
            return "damaged";
        case Reason::ForeignFormat:
            return "foreign format";
        case Reason::InvalidKey:
            return "invalid key";
        case Reason::NotConfigured:
            return "not configured";
        case Reason::Io:
            return "input/output";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets the
    // compiler warn when a new reason is not handled.
    return "unknown";
}

std::optional<SaveStoreSettings> SaveStoreSettings::FromConfig() {
    auto password = Settings::ReadText("save.json", "password");
    // An empty password counts as no setting at all.
    if (!password || password->empty()) return std::nullopt;
    SaveStoreSettings settings;
    settings.password = std::move(*password);
    return settings;
}

SaveStore::SaveStore(std::filesystem::path folder, SaveStoreSettings settings)
    : folder_(std::move(folder)), settings_(std::move(settings)) {
    // Deserialize refuses counts outside 1 to 100000, so sealing with one would make saves that
    // cannot be loaded. A setting of 0 or 200000 falls back to the default, while 100000 is kept.
    if (settings_.iterations == 0 || settings_.iterations > kMaxIterations) {
        settings_.iterations = SaveStoreSettings::kDefaultIterations;
    }
}

SaveStore::~SaveStore() {
    OPENSSL_cleanse(settings_.password.data(), settings_.password.size());
}

SaveStore& SaveStore::Shared() {
    auto& s = SharedStore();
    std::lock_guard lock(s.mutex);
    if (!s.store) {
        auto settings = SaveStoreSettings::FromConfig();
        // Logged when the store is created, not at each later call that fails for want of a
        // password.
        if (!settings) engine::Log::Error("No save password setting: saving and loading will fail");
        s.store = std::make_unique<SaveStore>(DataFolder::SubFolder("saves"),
                                              settings.value_or(SaveStoreSettings{}));
    }
    return *s.store;
}

void SaveStore::ResetSharedForTests() {
    // Copies on their way are written by the store they were meant for.
    StorageWorker::WaitIdle(30.0);
    auto& s = SharedStore();
    // Taken after the wait: a waiting copy that called Shared() would need this mutex, and holding
    // it would block both sides.
    std::lock_guard lock(s.mutex);
    // References obtained from Shared() earlier dangle after this.
    s.store.reset();
}

// The key becomes a file name, so only letters, digits, '_' and '-' pass. "slot_1" is valid;
// "../x" is not, as dots and slashes could lead out of the folder.
bool SaveStore::IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// Save, Load, Exists and Delete get their path here first, so an invalid key throws before the
// disk is touched. "slot_1" becomes "slot_1.sav" in the folder.
std::filesystem::path SaveStore::FileFor(std::string_view key) const {
    if (!IsValidKey(key)) throw Error(Reason::InvalidKey, "Invalid save key");
    return folder_ / (std::string(key) + ".sav");
}

std::vector<uint8_t> SaveStore::Serialize(std::string_view text) const {
    RequirePassword(settings_);
    // OpenSSL takes lengths as int. Leaving room for header and tag keeps the whole block within
    // that range: the longest text is 2147483647 - 45 - 16 = 2147483586 bytes.
    if (text.size() > INT32_MAX - kHeaderSize - kTagSize) throw Error(Reason::Io, "Save text too large");

    std::vector<uint8_t> out(kHeaderSize + text.size() + kTagSize);
    uint8_t* p = out.data();
    std::memcpy(p, kMagic.data(), kMagic.size());
    p += kMagic.size();
    *p++ = kVersion;
    PutU32(p, settings_.iterations);
    p += 4;
    // salt and nonce point into out and are filled below, so out must not be resized from here on.
    uint8_t* salt = p;
    p += kSaltSize;
    uint8_t* nonce = p;
    p += kNonceSize;
    PutU32(p, static_cast<uint32_t>(text.size()));
    // GCM must not use a nonce twice with one key. Both are drawn anew for every call, so sealing
    // the same text twice gives different blocks.
    if (RAND_bytes(salt, static_cast<int>(kSaltSize)) != 1 ||
        RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) {
        throw Error(Reason::Io, "No random bytes for the save salt");
    }

    DerivedKey key;
    Derive(settings_, salt, settings_.iterations, key);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    uint8_t* cipher = out.data() + kHeaderSize;
    // The order matters, and && stops at the first failure. The nonce length is set before key and
    // nonce are given. The update without an output buffer feeds in the header, which stays
    // readable but is covered by the tag; the header must therefore be complete by now. The tag
    // can be fetched only after the final step.
    bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), static_cast<int>(kHeaderSize)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const uint8_t*>(text.data()),
                          static_cast<int>(text.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                            out.data() + kHeaderSize + text.size()) == 1;
    if (!ok) throw Error(Reason::Io, "Save encryption failed");
    return out;
}

// Checks run from the cheapest to the dearest, each making the reads after it possible; the key is
// derived only once the sizes agree.
std::string SaveStore::Deserialize(std::span<const uint8_t> bytes) const {
    RequirePassword(settings_);
    const std::size_t n = bytes.size();
    if (n == 0) throw Error(Reason::Truncated, "Save data empty");
    // Compares as many magic bytes as there are, so a two-byte "AS" is reported as truncated but
    // "XY" as foreign.
    const std::size_t magicSeen = std::min(n, kMagic.size());
    if (std::memcmp(bytes.data(), kMagic.data(), magicSeen) != 0) {
        throw Error(Reason::ForeignFormat, "Not a save of this game");
    }
    // Makes sure the version byte exists before it is read.
    if (n <= kMagic.size()) throw Error(Reason::Truncated, "Save data truncated");
    if (bytes[kMagic.size()] != kVersion) throw Error(Reason::ForeignFormat, "Unknown save format version");
    // Below 61 bytes the fixed header fields and the tag cannot all be there.
    if (n < kHeaderSize + kTagSize) throw Error(Reason::Truncated, "Save data truncated");

    const uint8_t* p = bytes.data() + kMagic.size() + 1;
    // Taken from the block and not from the settings, so saves stay readable after the configured
    // count changes.
    const uint32_t iterations = GetU32(p);
    p += 4;
    const uint8_t* salt = p;
    p += kSaltSize;
    const uint8_t* nonce = p;
    p += kNonceSize;
    const std::size_t length = GetU32(p);

    if (iterations == 0 || iterations > kMaxIterations) throw Error(Reason::Damaged, "Save header damaged");
    // A header giving 100 bytes of text needs 45 + 100 + 16 = 161 in all: 160 is truncated, 162
    // damaged. This comes before the text is allocated, so a false length cannot claim memory that
    // the data does not back.
    const std::size_t expected = kHeaderSize + length + kTagSize;
    if (n < expected) throw Error(Reason::Truncated, "Save data truncated");
    if (n > expected) throw Error(Reason::Damaged, "Save data damaged (trailing bytes)");

    DerivedKey key;
    Derive(settings_, salt, iterations, key);

    std::string text(length, '\0');
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    const uint8_t* cipher = bytes.data() + kHeaderSize;
    // The tag is only read by OpenSSL, but its interface takes a non-const pointer.
    std::array<uint8_t, kTagSize> tag{};
    std::memcpy(tag.data(), cipher + length, kTagSize);
    // Mirrors Serialize, header included, so a change to any header byte makes the final check
    // fail. The text is already decrypted here but not yet verified.
    bool setup =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.bytes.data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes.data(), static_cast<int>(kHeaderSize)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<uint8_t*>(text.data()), &len, cipher,
                          static_cast<int>(length)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1;
    // These steps fail when OpenSSL cannot do its work, not because of the content, hence Io and
    // not Damaged.
    if (!setup) throw Error(Reason::Io, "Save decryption failed");
    // Adds no text in GCM; it compares the tag. A wrong password and altered bytes look the same
    // here.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<uint8_t*>(text.data()) + len, &len) != 1) {
        // Unverified text is wiped and does not reach the caller.
        OPENSSL_cleanse(text.data(), text.size());
        throw Error(Reason::Damaged,
                    "Save data damaged or sealed with another password (authentication failed)");
    }
    return text;
}

void SaveStore::Save(std::string_view key, std::string_view text) {
    auto path = FileFor(key);
    // Sealed before the lock is taken, so other threads do not wait for the key derivation, and a
    // failure here leaves the existing save as it was.
    auto sealed = Serialize(text);
    // Two writes under one key would share a temporary file, so this store lets one through at a
    // time.
    std::lock_guard lock(mutex_);
    try {
        std::error_code ec;
        // The error is ignored on purpose of the next call: without the folder, AtomicFile::Write
        // fails and reports why.
        std::filesystem::create_directories(folder_, ec);
        AtomicFile::Write(path,
                          std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()));
    } catch (const AtomicFileError& e) {
        throw Error(Reason::Io, e.what());
    }
}

std::string SaveStore::Load(std::string_view key) const {
    auto path = FileFor(key);
    std::optional<std::string> raw;
    {
        // The lock ends with this block, before the slow Deserialize; raw is this call's own copy.
        std::lock_guard lock(mutex_);
        try {
            raw = AtomicFile::Read(path);
        } catch (const AtomicFileError& e) {
            throw Error(Reason::Io, e.what());
        }
    }
    if (!raw) throw Error(Reason::Missing, "No save under key " + std::string(key));
    return Deserialize(std::span(reinterpret_cast<const uint8_t*>(raw->data()), raw->size()));
}

bool SaveStore::Exists(std::string_view key) const {
    auto path = FileFor(key);
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // An error while looking counts as no save. The content is not opened, so Load may still fail
    // for a key that exists.
    return std::filesystem::is_regular_file(path, ec);
}

void SaveStore::Delete(std::string_view key) {
    auto path = FileFor(key);
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // A file that is not there sets no error, so deleting a missing save succeeds quietly.
    std::filesystem::remove(path, ec);
    if (ec) throw Error(Reason::Io, "Could not delete save " + std::string(key) + ": " + ec.message());
}

}  // namespace platform
