/*
 * Builds and checks the text that proves a purchase: two ids, a store name and a keyed hash over
 * the ids, packed as one JSON object. Signing and checking share the private Signature function,
 * so a change to the hashed message there alters both directions at once and makes receipts issued
 * earlier fail. A check runs from Parse, which judges the form, to Verify, which recomputes the
 * hash from the parsed ids and compares. Failures come back as an empty optional or false, and no
 * state is kept between calls.
 */
#include "platform/store/Receipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/common/Settings.h"

namespace platform {
namespace {

std::optional<std::string> Signature(std::string_view productId, std::string_view transactionId,
                                     std::string_view key) {
    if (key.empty()) return std::nullopt;
    // The newline keeps the ids apart: without it "ab" with "c" and "a" with "bc" would hash
    // alike. Both callers pass ids that went through IsValidId, which bars a newline inside them.
    const std::string message = std::string(productId) + "\n" + std::string(transactionId);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length) == nullptr) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

}  // namespace

bool Receipt::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative; as unsigned it is 195
        // and fails the upper bound.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || u > 0x7E) return false;
    }
    return true;
}

std::optional<std::string> Receipt::Sign(std::string_view productId, std::string_view transactionId,
                                         std::string_view key) {
    if (!IsValidId(productId) || !IsValidId(transactionId)) return std::nullopt;
    auto signature = Signature(productId, transactionId, key);
    if (!signature) return std::nullopt;
    // The ordered type keeps the insertion order; plain nlohmann::json would sort the keys and put
    // ProductId first.
    nlohmann::ordered_json receipt;
    receipt["Store"] = kStoreName;
    receipt["ProductId"] = std::string(productId);
    receipt["TransactionId"] = std::string(transactionId);
    receipt["Signature"] = *signature;
    return receipt.dump();
}

std::optional<Receipt> Receipt::Parse(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto field = [&](const char* name) -> std::optional<std::string> {
        auto it = json.find(name);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto store = field("Store");
    auto productId = field("ProductId");
    auto transactionId = field("TransactionId");
    auto signature = field("Signature");
    if (!store || *store != kStoreName || !productId || !transactionId || !signature) return std::nullopt;
    // A SHA-256 digest has 32 bytes and two hex digits each, hence 64.
    if (!IsValidId(*productId) || !IsValidId(*transactionId) || signature->size() != 64) return std::nullopt;
    return Receipt{std::move(*productId), std::move(*transactionId), std::move(*signature)};
}

bool Receipt::Verify(std::string_view text, std::string_view key, std::optional<std::string_view> expectedProductId) {
    const auto receipt = Parse(text);
    if (!receipt) return false;
    if (expectedProductId && *expectedProductId != receipt->productId) return false;
    const auto expected = Signature(receipt->productId, receipt->transactionId, key);
    // CRYPTO_memcmp reads the same count from both buffers, so their lengths must agree before it
    // runs.
    if (!expected || expected->size() != receipt->signature.size()) return false;
    return CRYPTO_memcmp(expected->data(), receipt->signature.data(), expected->size()) == 0;
}

std::optional<std::string> Receipt::ReadReceiptKey() {
    auto key = Settings::ReadText("store.json", "receiptKey");
    if (!key || key->empty()) {
        engine::Log::Error("The store's receipt key is missing: receipts cannot be signed");
        return std::nullopt;
    }
    return key;
}

}  // namespace platform
