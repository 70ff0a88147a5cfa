/*
 * Turns a purchase into signed JSON text and turns such text back into a purchase if the signature
 * holds. Sign and Verify both refuse an empty key and malformed ids before they reach the shared
 * Signature helper, which relies on that. Verify works from the cheapest test to the dearest: key,
 * length, JSON form, store name, ids, then the hash. Each refusal leaves through Fail, which
 * records a short reason for callers that asked for one.
 */
#include "platform/store/StoreReceipt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "platform/common/OutsideJson.h"
#include "platform/common/Settings.h"

namespace platform {
namespace {

std::string Signature(const StoreReceipt& receipt, std::string_view key) {
    const std::string message = receipt.productId + "\n" + receipt.transactionId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::optional<StoreReceipt> Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

bool StoreReceipts::ValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        // Bytes from 0x80 up are refused whether char is signed or not: they are either negative,
        // so below 0x21, or above 0x7E.
        if (c < 0x21 || c > 0x7E) return false;
    }
    return true;
}

std::optional<std::string> StoreReceipts::Sign(const StoreReceipt& receipt, std::string_view key) {
    if (key.empty() || !ValidId(receipt.productId) || !ValidId(receipt.transactionId)) return std::nullopt;
    nlohmann::ordered_json json;
    json["Store"] = kStoreName;
    json["ProductId"] = receipt.productId;
    json["TransactionId"] = receipt.transactionId;
    json["Signature"] = Signature(receipt, key);
    return json.dump();
}

std::optional<StoreReceipt> StoreReceipts::Verify(std::string_view receiptText, std::string_view key,
                                                  std::string* why) {
    if (key.empty()) return Fail(why, "no receipt key");
    // Bounds the parser's work. Text made by Sign stays far below it: two ids of 128 quotes, each
    // escaped to two characters, give 654 characters in all.
    if (receiptText.size() > 4096) return Fail(why, "too long");
    auto json = ParseOutsideJson(receiptText);
    if (!json || !json->is_object()) return Fail(why, "not a receipt");
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto it = json->find(name);
        if (it == json->end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto store = text("Store");
    auto product = text("ProductId");
    auto transaction = text("TransactionId");
    auto signature = text("Signature");
    if (!store || *store != kStoreName) return Fail(why, "not a receipt of this store");
    if (!product || !transaction || !signature || !ValidId(*product) || !ValidId(*transaction))
        return Fail(why, "not a receipt");
    StoreReceipt receipt{*product, *transaction};
    // The hash covers the ids as parsed, so JSON spacing and key order don't matter, but
    // upper-case hex digits fail the byte comparison.
    const std::string expected = Signature(receipt, key);
    if (signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return Fail(why, "bad signature");
    return receipt;
}

// Passes on what the setting holds; an empty text would be turned away later by Sign and Verify.
std::optional<std::string> StoreReceipts::Key() { return Settings::ReadText("store.json", "receiptKey"); }

}  // namespace platform
