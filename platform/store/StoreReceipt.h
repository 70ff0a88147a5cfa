#pragma once
// The receipt the local store gives with every completed purchase, and its check. The receipt text
// is a JSON object:
//
//     {"Store": "AshroadLocalStore", "ProductId": "...", "TransactionId": "...", "Signature": "..."}
//
// where Signature is the lower-case hexadecimal HMAC-SHA256, keyed with the store's receipt key,
// of ProductId + "\n" + TransactionId. Both ids are 1-128 printable ASCII characters. The key is a
// setting (assets/config/store.json, "receiptKey"), never logged.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct StoreReceipt {
    std::string productId;
    std::string transactionId;

    bool operator==(const StoreReceipt&) const = default;
};

class StoreReceipts {
public:
    static constexpr const char* kStoreName = "AshroadLocalStore";
    static constexpr std::size_t kMaxIdLength = 128;

    // The receipt text of a purchase; nothing when an id breaks the rules above or the key is empty.
    static std::optional<std::string> Sign(const StoreReceipt& receipt, std::string_view key);
    // The purchase a receipt text proves: nothing, with the reason in `why`, when the text is not a
    // receipt of this store or its signature does not match (compared in constant time).
    static std::optional<StoreReceipt> Verify(std::string_view receiptText, std::string_view key,
                                              std::string* why = nullptr);
    static bool ValidId(std::string_view id);

    // The receipt key setting; nothing (logged) when missing.
    static std::optional<std::string> Key();
};

}  // namespace platform
